// Tools/ContentBuilder/EngineDemo/Drop2DLevel.h
#pragma once
// The objects that show 2D physics and its script messages: a box with a 2D body falls onto a 2D
// floor, and the game's 2D reporter script on the box prints the collision it enters and the
// clicks it gets, through a camera of its own. It stands apart from the 3D drop, beside it at
// x = kDrop2DX.
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class ScriptAsset;

constexpr float kDrop2DX = -6.0f;
constexpr float kDrop2DHeight = 3.0f;
// On the floor's top edge at y = 0.5.
constexpr float kDrop2DRestHeight = 1.0f;
// The drop's camera: orthographic, in front of the resting box, which shows at the screen's centre,
// high enough to see the whole fall and narrow enough to see nothing drawn.
constexpr float kDrop2DCameraDistance = 10.0f;
constexpr float kDrop2DCameraSize = 2.5f;

// The drop's objects in path ID order, destroyed with it.
class Drop2DLevel {
public:
    Drop2DLevel() = default;
    Drop2DLevel(const Drop2DLevel&) = delete;
    Drop2DLevel& operator=(const Drop2DLevel&) = delete;
    ~Drop2DLevel();

    // The reporter's script asset, then the floor (a 10 x 1 box collider), the box (a unit box
    // collider, a 2D body and the reporter) and the camera, all active. The engine's classes and a scripting
    // manager that loaded the game assembly must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    GameObject* AddBox(const char* name, float height, float width);
    bool AddCamera();

    ScriptAsset* m_Script = nullptr;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the 2D drop alone at the path. False, with a line, on failure.
bool WriteDrop2DLevel(const std::string& path);

} // namespace Orvex
