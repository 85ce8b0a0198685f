// Tools/ContentBuilder/EngineDemo/DropLevel.h
#pragma once
// The objects that show 3D physics and its script messages: a box with a body falls onto a static
// floor, and the game's reporter script on the box prints every collision it enters.
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Object;
class ScriptAsset;

// The box's centre at the start, and where it rests: on the floor's top face at y = 0.5.
constexpr float kDropHeight = 3.0f;
constexpr float kDropRestHeight = 1.0f;

// The drop's objects in path ID order, destroyed with it.
class DropLevel {
public:
    DropLevel() = default;
    DropLevel(const DropLevel&) = delete;
    DropLevel& operator=(const DropLevel&) = delete;
    ~DropLevel();

    // The reporter's script asset, then the floor (a game object with its transform and a
    // 10 x 1 x 10 box collider) and the box (a unit box collider, a body and the reporter), all
    // active. The engine's classes and a scripting manager that loaded the game assembly must be
    // up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    GameObject* AddBox(const char* name, float height, const Vector3f& size);
    bool AddBodyAndReporter(GameObject& gameObject);

    ScriptAsset* m_Script = nullptr;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the drop alone at the path; the needs of DropLevel::Build. False, with a
// line, on failure.
bool WriteDropLevel(const std::string& path);

} // namespace Orvex
