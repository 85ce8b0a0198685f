// Tools/ContentBuilder/EngineDemo/CubesLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/CubesLevel.h"

#include "Game/ForwardLitShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include <cmath>

namespace Orvex {

namespace {

const Vector3f kUnscaled(1, 1, 1);
const Vector3f kTall(1, 2, 1);
constexpr float kGroundHalfThickness = 0.01f;
// The demo sun's colour on the cubes' faces towards the camera: the sun's light falls on them at
// cos(pitch) cos(yaw), which its intensity makes up for.
const ColorRGBAf kCubesSunColor(0.8f, 0.5f, 0.2f, 1.0f);
constexpr int32_t kHardShadows = 1;
// Just before the opaque geometry's.
constexpr int32_t kGroundQueue = 1999;

} // namespace

CubesLevel::~CubesLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        DestroySingleObject(*asset);
}

// A shader asset of that text with its material, both kept; the material is named as the text
// names its shader, which the shader cannot tell until the player parses it. Null on failure.
Material* CubesLevel::AddMaterial(std::string_view text, const char* name) {
    auto* shader = Keep(
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    if (shader == nullptr) {
        PrintfConsole("The shader %s cannot be made\n", name);
        return nullptr;
    }
    // The text alone is stored: the player parses it on load, against its device.
    shader->TextAsset::SetScript(text);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    if (material != nullptr)
        material->SetName(name);
    return material;
}

template <class T>
T* CubesLevel::Keep(T* object) {
    if (object != nullptr) {
        m_Assets.push_back(object);
        m_Objects.Append(*object);
    }
    return object;
}

bool CubesLevel::Build() {
    Material* material = AddMaterial(GetForwardLitShaderText(), kForwardLitShaderName);
    const Vector3f halfSize(kCubeHalfSize, kCubeHalfSize, kCubeHalfSize);
    Mesh* raw = Keep(ProduceBoxMesh("Cube", halfSize, 0));
    Mesh* compressed = Keep(ProduceBoxMesh("CompressedCube", halfSize, kCubeMeshCompression));
    GameObject* cameraObject = AddGameObject("CubesCamera", Vector3f(kCubesOffsetX, 0, 0), kUnscaled);
    auto* camera = cameraObject != nullptr ? m_Objects.Add<Camera>(*cameraObject) : nullptr;
    if (material == nullptr || raw == nullptr || compressed == nullptr || camera == nullptr)
        return false;
    // What the demo drew before stays; the camera only adds its cubes.
    camera->SetClearFlags(Camera::kClearNothing);
    // The tall cube is nearest the camera, so the forward loop's distance order keeps the two small
    // ones side by side, where they batch.
    if (!AddCube("RawCube", -kCubesSpacing, kUnscaled, *raw, *material) ||
        !AddCube("TallCube", 0, kTall, *raw, *material) ||
        !AddCube("CompressedCube", kCubesSpacing, kUnscaled, *compressed, *material) || !AddGround() ||
        !AddSun() || !AddParticles())
        return false;
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

// A game object with its transform at the position and scale; null on failure.
GameObject* CubesLevel::AddGameObject(const char* name, const Vector3f& position, const Vector3f& scale) {
    GameObject* gameObject = m_Objects.AddGameObject(name, position);
    if (gameObject == nullptr)
        return nullptr;
    m_GameObjects.push_back(gameObject);
    gameObject->GetTransformComponent()->SetLocalScale(scale);
    return gameObject;
}

// The cubes cast the sun's shadows and receive none, so that their faces keep the sun's colour.
bool CubesLevel::AddCube(const char* name, float x, const Vector3f& scale, const Mesh& mesh,
                         const Material& material) {
    MeshRenderer* renderer =
        AddMeshObject(name, Vector3f(kCubesOffsetX + x, kCubesHeight, kCubesDepth), scale, mesh, material);
    if (renderer != nullptr)
        renderer->SetReceiveShadows(false);
    return renderer != nullptr;
}

MeshRenderer* CubesLevel::AddMeshObject(const char* name, const Vector3f& position, const Vector3f& scale,
                                        const Mesh& mesh, const Material& material) {
    GameObject* gameObject = AddGameObject(name, position, scale);
    auto* filter = gameObject != nullptr ? m_Objects.Add<MeshFilter>(*gameObject) : nullptr;
    auto* renderer = filter != nullptr ? m_Objects.Add<MeshRenderer>(*gameObject) : nullptr;
    if (renderer == nullptr)
        return nullptr;
    gameObject->SetLayer(kCubesLayer);
    filter->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material.GetInstanceID()), 0);
    return renderer;
}

// A thin box in the cubes' shader that receives their shadows and casts none. Its material draws
// before the cubes, which leave the depth alone and so draw over it.
bool CubesLevel::AddGround() {
    Material* material = AddMaterial(GetForwardLitShaderText(), "CubesGround");
    const Vector3f halfSize(0.5f * (kCubesGroundRight - kCubesGroundLeft), kGroundHalfThickness,
                            0.5f * (kCubesGroundFar - kCubesGroundNear));
    Mesh* box = Keep(ProduceBoxMesh("CubesGround", halfSize, 0));
    if (material == nullptr || box == nullptr)
        return false;
    material->SetCustomRenderQueue(kGroundQueue);
    const Vector3f centre(kCubesOffsetX + 0.5f * (kCubesGroundLeft + kCubesGroundRight),
                          kCubesGroundTop - kGroundHalfThickness, 0.5f * (kCubesGroundNear + kCubesGroundFar));
    MeshRenderer* renderer = AddMeshObject("CubesGround", centre, kUnscaled, *box, *material);
    if (renderer != nullptr)
        renderer->SetCastShadows(false);
    return renderer != nullptr;
}

bool CubesLevel::AddSun() {
    GameObject* gameObject = AddGameObject("CubesSun", Vector3f(kCubesOffsetX, 0, 0), kUnscaled);
    auto* sun = gameObject != nullptr ? m_Objects.Add<Light>(*gameObject) : nullptr;
    if (sun == nullptr)
        return false;
    gameObject->GetTransformComponent()->SetLocalEulerAngles(Vector3f(kCubesSunPitch, kCubesSunYaw, 0.0f));
    sun->SetType(kLightDirectional);
    sun->SetColor(kCubesSunColor);
    constexpr float kDegrees = 3.14159265f / 180.0f;
    sun->SetIntensity(1.0f / (std::cos(kCubesSunPitch * kDegrees) * std::cos(kCubesSunYaw * kDegrees)));
    sun->SetCullingMask(1u << kCubesLayer);
    sun->SetShadows(kHardShadows);
    return true;
}

// One still particle that outlives the run, there from the first frame: a burst at the cycle's
// start, no rate, no speed, no shape, no rotation, prewarmed, and room for one alone, so that every
// frame draws the same square.
bool CubesLevel::AddParticles() {
    Material* material = AddMaterial(GetParticleShaderText(), kParticleShaderName);
    GameObject* gameObject = AddGameObject(
        "Particles", Vector3f(kCubesOffsetX + kParticlesX, kCubesHeight, kCubesDepth), kUnscaled);
    auto* system = gameObject != nullptr ? m_Objects.Add<ParticleSystem>(*gameObject) : nullptr;
    // A new particle system brings its renderer.
    auto* renderer = system != nullptr ? static_cast<ParticleSystemRenderer*>(gameObject->QueryComponentDerivedFrom(
                                             ParticleSystemRenderer::kClassID))
                                       : nullptr;
    if (material == nullptr || renderer == nullptr) {
        PrintfConsole("The particle system cannot be made\n");
        return false;
    }
    m_Objects.Append(*renderer);
    system->GetSettings().prewarm = true;
    EmissionModule& emission = system->GetEmissionModule();
    emission.m_Rate.SetScalar(0.0f);
    emission.m_BurstCount = 1;
    emission.m_BurstTimes[0] = 0.0f;
    emission.m_BurstCounts[0] = 1;
    InitialModule& initial = system->GetInitialModule();
    initial.m_StartLifetime.SetScalar(kParticleLifetime);
    initial.m_StartSpeed.SetScalar(0.0f);
    initial.m_StartRotation.SetScalar(0.0f);
    initial.m_MaxNumParticles = 1;
    initial.m_StartSize.SetScalar(kParticleSize);
    system->SetStartColor(kParticleColor);
    system->GetShapeModule().SetEnabled(false);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);
    return true;
}

bool WriteCubesLevel(const std::string& path) {
    bool written = false;
    {
        CubesLevel level;
        written = level.Build() && level.GetObjects().Write(path);
    }
    CleanupShaderSystem();
    return written;
}

} // namespace Orvex
