// Tools/ContentBuilder/EngineDemo/RampLevel.h
#pragma once
// A car on a mesh ramp: the track's triangle mesh as a static mesh collider, and a car (a body with
// a "CarCollider" child colliding as the convex hull of the car's mesh) dropped onto it; the game's
// reporter script on the car prints every collision it enters.
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Mesh;
class Object;
class ScriptAsset;

// The ramp rises along z at kRampSlope; the car starts kCarDropHeight above the ramp's middle. The
// ramp lies off to the side, clear of the drop's floor and box in the demo level.
constexpr float kRampOffsetX = 40.0f;
constexpr float kRampSlope = 0.1f;
constexpr float kRampCentreHeight = 1.0f;
constexpr float kCarDropHeight = 2.0f;
// The car's hull: a box of these half extents.
constexpr float kCarHalfWidth = 0.8f, kCarHalfHeight = 0.3f, kCarHalfLength = 1.6f;

// The ramp's objects in path ID order, destroyed with it.
class RampLevel {
public:
    RampLevel() = default;
    RampLevel(const RampLevel&) = delete;
    RampLevel& operator=(const RampLevel&) = delete;
    ~RampLevel();

    // The reporter's script asset, the two meshes, then the ramp (a game object with its transform
    // and a mesh collider), the car (its transform, a body and the reporter) and its "CarCollider"
    // child (its transform and a convex mesh collider), all active. The engine's classes and a
    // scripting manager that loaded the game assembly must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    Mesh* AddMesh(const char* name, const std::vector<Vector3f>& vertices,
                  const std::vector<uint16_t>& indices);
    GameObject* AddGameObject(const char* name, const Vector3f& position);
    bool AddMeshCollider(GameObject& gameObject, const Mesh& mesh, bool convex);

    ScriptAsset* m_Script = nullptr;
    std::vector<Mesh*> m_Meshes;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the ramp alone at the path. False, with a line, on failure.
bool WriteRampLevel(const std::string& path);

} // namespace Orvex
