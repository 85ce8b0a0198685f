// Tools/ContentBuilder/EngineDemo/CubesLevel.h
#pragma once
// Three cubes drawn by mesh renderers through their own camera on the forward path, lit by their own
// sun with the demo's lit shader: the left one's mesh stored raw, the right one's compressed, and
// between them a taller one, the raw mesh scaled (1, 2, 1). The two small cubes share one material
// and draw as one dynamic batch while the build settings allow it and no shadows are drawn. The sun
// throws their shadows on a ground right of them. Between the tall one and
// the right one a particle system draws one still particle through the demo's particle shader.
#include "Game/DemoLevelLayout.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Object;

// Apart from the demo scene's camera and squares, so that neither camera draws the other's objects.
constexpr float kCubesOffsetX = -40.0f;
constexpr float kCubeHalfSize = 0.25f;
// The raw mesh is stored as it is; the compressed one at this level.
constexpr uint8_t kCubeMeshCompression = 3;
// The particle is green and lives longer than any run: an hour, whose prewarm (a fixed step at a
// time through a lifetime) still takes little of the start-up.
constexpr float kParticleLifetime = 3600.0f;
inline const ColorRGBAf kParticleColor(0.0f, 1.0f, 0.0f, 1.0f);

// The cubes' objects in path ID order, destroyed with it.
class CubesLevel {
public:
    CubesLevel() = default;
    CubesLevel(const CubesLevel&) = delete;
    CubesLevel& operator=(const CubesLevel&) = delete;
    ~CubesLevel();

    // The lit shader (its text), its material and the two box meshes, then the camera (a game object
    // with its transform and a camera that clears nothing), the three cubes (each its transform,
    // a mesh filter and a mesh renderer) and the particle system (the particle shader and material,
    // its transform, the system and its renderer), all active. The engine's classes must be up. False, with a
    // line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    GameObject* AddGameObject(const char* name, const Vector3f& position, const Vector3f& scale);
    bool AddCube(const char* name, float x, const Vector3f& scale, const Mesh& mesh,
                 const Material& material);
    // A game object on the cubes' layer with a mesh filter and renderer of the mesh and material.
    MeshRenderer* AddMeshObject(const char* name, const Vector3f& position, const Vector3f& scale,
                                const Mesh& mesh, const Material& material);
    bool AddGround();
    bool AddSun();
    bool AddParticles();
    Material* AddMaterial(std::string_view text, const char* name);
    template <class T>
    T* Keep(T* object);

    std::vector<Object*> m_Assets;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the cubes alone at the path; the needs of CubesLevel::Build. False, with a
// line, on failure.
bool WriteCubesLevel(const std::string& path);

} // namespace Orvex
