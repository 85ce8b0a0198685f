// Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h
#pragma once

namespace Orvex {

class DemoContent;
class ResourceManager;

// The main scene's first screens as prefabs, each a panel the main menu adds under its UI camera:
// the lobby and the tutorial's mission screen, each among the resources by its path. False, with a
// line, when a script is missing.
bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources);

} // namespace Orvex
