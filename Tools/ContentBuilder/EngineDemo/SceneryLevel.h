// Tools/ContentBuilder/EngineDemo/SceneryLevel.h
#pragma once
// The demo level's scenery, apart from its other objects: a camera in the top right corner of the
// screen clearing to a sky through exponential-squared fog, in the first of two rooms of occlusion
// markup whose shared wall has a closed portal; a blue cube near it, a LOD group showing a green cube
// at its distance (a red one nearer), a grey board with a projector throwing a red spot on it, and in
// the second room a yellow cube the closed portal hides. The scene's settings carry the occlusion
// data the rooms and the portal bake to, its render settings the fog and the sky.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Object;
class OcclusionPortal;
class Shader;

namespace Scenery {

// Right of everything else (the text and the ramp lie at 40), so that no other camera sees the
// scenery, nor its camera them.
constexpr float kOffsetX = 80.0f;
const Vector3f kCameraPosition(kOffsetX, 0.0f, 0.5f);
// The camera's normalised viewport: the screen's top right corner.
constexpr float kViewportX = 0.6f;
constexpr float kViewportY = 0.8f;
constexpr float kViewportWidth = 0.4f;
constexpr float kViewportHeight = 0.2f;
constexpr float kFieldOfView = 60.0f;
constexpr float kNear = 0.3f;
constexpr float kFar = 1000.0f;

constexpr float kFogDensity = 0.1f;
const ColorRGBAf kFogColor(0.5f, 0.5f, 0.5f, 1.0f);
const ColorRGBAf kSkyColor(0.25f, 0.5f, 1.0f, 1.0f);

// The rooms: the camera's, then the one behind the portal, which lies in the wall between them.
const Vector3f kRoomSize(12.0f, 8.0f, 10.0f);
const Vector3f kNearRoomCenter(kOffsetX, 0.0f, 5.0f);
const Vector3f kFarRoomCenter(kOffsetX, 0.0f, 15.0f);
const Vector3f kPortalPosition(kOffsetX, 0.0f, 10.0f);
const Vector3f kPortalSize(4.0f, 4.0f, 0.0f);

struct Cube {
    const char* name;
    Vector3f position;
    Vector3f halfSize;
    ColorRGBAf color;
};
const Cube kNearCube{"NearCube", {kOffsetX - 1.5f, -0.6f, 4.5f}, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f, 1.0f}};
const Cube kHiddenCube{"HiddenCube", {kOffsetX, 0.0f, 15.0f}, {1.5f, 1.5f, 1.5f}, {1.0f, 1.0f, 0.0f, 1.0f}};
const Cube kBoard{"Board", {kOffsetX, 1.2f, 6.5f}, {1.0f, 0.5f, 0.1f}, {0.25f, 0.25f, 0.25f, 1.0f}};
// Drawn with a procedural material: its texture is the graph's colour output, (0, 200, 100) with
// red driven by the "tint" input.
const Cube kProceduralCube{"ProceduralCube", {kOffsetX, -1.8f, 7.5f}, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f, 1.0f}};
constexpr float kProceduralTint = 0.8f;
constexpr uint8_t kProceduralColour[4] = {0, 200, 100, 255};
// The LOD group's levels, both at its place: level 0 above this screen-relative height, level 1
// down to the next; at the group's distance level 1 shows.
const Vector3f kLODPosition(kOffsetX + 1.5f, -0.6f, 4.5f);
constexpr float kLODSize = 1.0f;
constexpr float kLODNearHeight = 0.5f;
constexpr float kLODFarHeight = 0.05f;
// The near level is the larger: drawn, it would cover the far one.
const Cube kLODNearCube{"LODNear", kLODPosition, {0.6f, 0.6f, 0.6f}, {1.0f, 0.0f, 0.0f, 1.0f}};
const Cube kLODFarCube{"LODFar", kLODPosition, {0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.0f, 1.0f}};

// The projector in front of the board, looking at it; its texture is red inside a black rim, added
// to what it falls on.
const Vector3f kProjectorPosition(kOffsetX, 1.2f, 4.5f);
constexpr float kProjectorFieldOfView = 20.0f;
// Short of the second room, whose cube it would otherwise reach.
constexpr float kProjectorFar = 3.0f;
constexpr int32_t kSpotTextureSize = 8;

} // namespace Scenery

// The scenery's objects in path ID order, destroyed with it.
class SceneryLevel {
public:
    SceneryLevel() = default;
    SceneryLevel(const SceneryLevel&) = delete;
    SceneryLevel& operator=(const SceneryLevel&) = delete;
    ~SceneryLevel();

    // The shaders (their texts), materials, meshes and texture; the scene's settings and render
    // settings; the camera, the rooms, the portal, the cubes, the LOD group and the projector, all
    // active. The engine's classes must be up. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    template <class T>
    T* Keep(T* object);
    Shader* AddShader(const std::string& text);
    Material* AddMaterial(Shader& shader, const ColorRGBAf& color);
    GameObject* AddGameObject(const char* name, const Vector3f& position);
    MeshRenderer* AddCube(const Scenery::Cube& cube, Shader& shader);
    MeshRenderer* AddCube(const Scenery::Cube& cube, Material& material);
    bool AddCamera();
    bool AddRooms();
    bool AddLODGroup(Shader& shader);
    bool AddProjector(Shader& shader);
    bool AddProceduralCube(Shader& shader);
    bool AddSettings(Shader& skyShader);

    std::vector<Object*> m_Assets;
    std::vector<GameObject*> m_GameObjects;
    // The static renderers with their world bounds, and the portal, for the occlusion data.
    std::vector<std::pair<MeshRenderer*, std::pair<Vector3f, Vector3f>>> m_Statics;
    OcclusionPortal* m_Portal = nullptr;
    Mesh* m_Box = nullptr;
    LevelObjects m_Objects;
};

// Writes a level file of the scenery alone at the path; the needs of SceneryLevel::Build. False, with
// a line, on failure.
bool WriteSceneryLevel(const std::string& path);

} // namespace Orvex
