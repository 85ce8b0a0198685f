// Tools/ContentBuilder/DemoData/ClothLevel.h
#pragma once
// Cloth: a free sheet drawn by a cloth renderer, dropped over a static sphere it drapes on, and a
// sheet skinned to its own transform that hangs within its maximum distances as a skinned cloth.
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/DemoData/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Mesh;

// The sphere's centre and radius, and where the free sheet starts above it; the skinned sheet
// hangs kSkinnedClothOffsetX further along x.
constexpr float kClothOffsetX = -40.0f;
constexpr float kClothSphereHeight = 1.0f;
constexpr float kClothSphereRadius = 0.5f;
constexpr float kClothDropHeight = 2.0f;
constexpr float kClothSide = 2.0f;
constexpr float kSkinnedClothOffsetX = 4.0f;

// The cloth's objects in path ID order, destroyed with it.
class ClothLevel {
public:
    ClothLevel() = default;
    ClothLevel(const ClothLevel&) = delete;
    ClothLevel& operator=(const ClothLevel&) = delete;
    ~ClothLevel();

    // The two sheet meshes, then the sphere (a game object with its transform and a sphere
    // collider), the free sheet (its transform, an interactive cloth and a cloth renderer) and the
    // skinned sheet (its transform, a skinned mesh renderer and a skinned cloth), all active. The
    // engine's classes must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    Mesh* AddSheet(const char* name, bool skinned);
    GameObject* AddGameObject(const char* name, const Vector3f& position);

    std::vector<Mesh*> m_Meshes;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the cloth alone at the path. False, with a line, on failure.
bool WriteClothLevel(const std::string& path);

} // namespace Orvex
