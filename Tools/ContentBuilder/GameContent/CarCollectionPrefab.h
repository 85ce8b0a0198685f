// Tools/ContentBuilder/GameContent/CarCollectionPrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The car collection screen "UICarCollection"/"CarCollection" as a prefab, laid out from its
// description in the garage's art, its grid holding the page prefab of twelve cards. Null, with a
// line, when a script is missing or the layout strays from a description.
GameObject* AddCarCollectionScreenPrefab(DemoContent& prefab);

} // namespace Orvex
