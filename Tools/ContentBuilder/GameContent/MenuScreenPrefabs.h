// Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h
#pragma once

namespace Orvex {

class DemoContent;
class ResourceManager;

// The main scene's first screens as prefabs the main menu adds under its UI camera: the lobby, the
// garage, and the tutorial's mission screen still a bare panel, each among the resources by its
// path. False, with a line, when a script is missing or a layout strays from its description.
bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources);

} // namespace Orvex
