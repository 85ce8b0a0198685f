// Tools/ContentBuilder/GameContent/InitialScene.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

class DemoContent;
class GameObject;

// An object the game data's first level holds among its assets: the file and its path id there.
struct FirstLevelAsset {
    GameObject* object;
    std::string file;
    int32_t pathID;
};

// The title scene: the title screen's dialog, widgets and download progress below "/UI/Camera/Panel",
// the start-up's managers on one game object with the player's options on its child, the loading
// screen, the test bed, and the hub's answers and the game-server link's connectors on their own.
// The global managers, written with the splash, name its scripts. The player's options name the
// race track's pickup as the game's pickup prefab, and the builder's pickup sound as its sound.
bool WriteInitialScene(const std::string& path, const FirstLevelAsset& pickupPrefab);
// The same scene's objects added to the content, unwritten.
bool AddInitialScene(DemoContent& content, const FirstLevelAsset& pickupPrefab);

} // namespace Orvex
