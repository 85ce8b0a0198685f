// Tools/ContentBuilder/GameContent/PlayerInfoPrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The nickname panel as a prefab: its component, the input whose label shows the typed nickname,
// and the hint line. Its scripts start switched on, so that an instance of it starts at once.
GameObject* AddPlayerInfoPrefab(DemoContent& prefab);

} // namespace Orvex
