// Tools/ContentBuilder/GameContent/CarCollectionPrefab.h
#pragma once
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// The grid's page of twelve car cards "CarItem0" to "CarItem11", each with its trigger and the
// select sound, in the art given; its scripts go into `components`. Null when a card strays from
// its description.
GameObject* AddCollectionPagePrefab(DemoContent& prefab, const DemoData::TitleArt& art,
                                    std::vector<ScriptBehaviour*>& components);

// The car collection screen "UICarCollection"/"CarCollection" as a prefab, laid out from its
// description in the garage's art, its grid holding the page prefab of twelve cards. Null, with a
// line, when a script is missing or the layout strays from a description.
GameObject* AddCarCollectionScreenPrefab(DemoContent& prefab);

} // namespace Orvex
