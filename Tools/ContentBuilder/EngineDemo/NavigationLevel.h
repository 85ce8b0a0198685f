// Tools/ContentBuilder/EngineDemo/NavigationLevel.h
#pragma once
// The navigation test level over the demo navmesh: the scene's navigation settings naming it, two
// walking agents, an off-mesh link between two transforms, a crowd obstacle and a carving obstacle
// over the corner where the four tiles meet.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Object;

// Where the level's pieces stand (y is the ground).
constexpr float kWalkerAStartX = 1.0f, kWalkerAStartZ = 8.0f;
constexpr float kWalkerBStartX = 8.0f, kWalkerBStartZ = 15.0f;
constexpr float kCarvingObstacleX = 8.0f, kCarvingObstacleZ = 8.0f, kCarvingObstacleHalfSize = 2.0f;

// The level's objects in path ID order, destroyed with it.
class NavigationLevel {
public:
    NavigationLevel() = default;
    NavigationLevel(const NavigationLevel&) = delete;
    NavigationLevel& operator=(const NavigationLevel&) = delete;
    ~NavigationLevel();

    // The navmesh asset, the settings, then the game objects (each with its transform and one
    // component): walkers A and B, the link with its start and end, the crowd obstacle and the
    // carving obstacle, all active. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    GameObject* AddGameObject(const char* name, float x, float z);

    std::vector<Object*> m_Assets;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the navigation level alone at the path. False, with a line, on failure.
bool WriteNavigationLevel(const std::string& path);

} // namespace Orvex
