// Tools/ContentBuilder/EngineDemo/ClothLevel.h
#pragma once
// Cloth: a free sheet drawn by a cloth renderer, dropped over a static sphere it drapes on, and a
// sheet skinned to its own transform that hangs within its maximum distances as a skinned cloth, seen
// by a camera of their own.
#include "Game/DemoLevelLayout.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Material;
class Mesh;
class Object;
class Shader;

// The cloth's objects in path ID order, destroyed with it.
class ClothLevel {
public:
    ClothLevel() = default;
    ClothLevel(const ClothLevel&) = delete;
    ClothLevel& operator=(const ClothLevel&) = delete;
    ~ClothLevel();

    // The two sheet meshes and the sphere's, the unlit shader and the cloth's and the sphere's
    // materials, then the sphere (a game object with its transform, a sphere collider, a mesh filter
    // and renderer), the free sheet (its transform, an interactive cloth and a cloth renderer), the
    // skinned sheet (its transform, a skinned mesh renderer and a skinned cloth) and the camera (its
    // transform and camera), all active on the cloth's layer. The engine's classes must be up. False,
    // with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    Mesh* AddSheet(const char* name, bool skinned);
    Material* AddMaterial(const char* name, const float (&rgb)[3]);
    GameObject* AddGameObject(const char* name, const Vector3f& position);
    bool AddSphere(Mesh& mesh, Material& material);
    bool AddCamera();

    // The meshes, the shader and the materials, in the order made.
    std::vector<Object*> m_Assets;
    Shader* m_Shader = nullptr;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the cloth alone at the path. False, with a line, on failure.
bool WriteClothLevel(const std::string& path);

} // namespace Orvex
