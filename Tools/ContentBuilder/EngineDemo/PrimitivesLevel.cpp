// Tools/ContentBuilder/EngineDemo/PrimitivesLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/PrimitivesLevel.h"

#include "Game/DemoLevelLayout.h"
#include "Game/DemoScripts.h"
#include "Game/DiffuseShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvex {

namespace {

// Half extents: the floor measures 6 x 1 x 6, and as its centre is at y = 0, its top face is at y
// = 0.5.
const Vector3f kFloorHalfSize(3.0f, 0.5f, 3.0f);
const ColorRGBAf kFloorColor(0.5f, 0.5f, 0.5f, 1.0f);
// Shared by the light and its lens flare, so that the two match.
const ColorRGBAf kSunColor(1.0f, 0.85f, 0.6f, 1.0f);
// At once: the demo's screenshot is of its first frames.
constexpr float kFlareFadeSpeed = 1000.0f;
// Two by two cells of 16 texels: a round glow, a ring, a smaller glow and a star.
constexpr int32_t kAtlasCell = 16;
// 32 texels a side; the cell index in AddFlare relies on there being two cells in a row.
constexpr int32_t kAtlasSize = 2 * kAtlasCell;
constexpr int32_t kFlareLayoutTwoByTwo = 3;
constexpr float kFlareSize = 30.0f;

// How bright image `cell` is at (x, y), in texels from the cell's corner: 0 to 1.
float AtlasImage(int32_t cell, float x, float y) {
    const float half = 0.5f * kAtlasCell;
    // The half texel moves the sample to the texel's centre, and the division maps the cell to -1
    // to 1. With half = 8, x = 0 gives -0.9375 and x = 15 gives 0.9375, so the image is symmetric.
    const float dx = (x + 0.5f - half) / half;
    const float dy = (y + 0.5f - half) / half;
    const float radius = std::sqrt(dx * dx + dy * dy);
    switch (cell) {
    case 0:
        return std::max(0.0f, 1.0f - radius);
    case 1:
        // Brightest at radius 0.7 and falling to zero 0.25 to either side, at 0.45 and 0.95, so
        // the ring closes inside its cell.
        return std::max(0.0f, 1.0f - 4.0f * std::fabs(radius - 0.7f));
    case 2:
        // Twice as steep as the first glow: it is dark from radius 0.5 on.
        return std::max(0.0f, 1.0f - 2.0f * radius);
    default:
        // The first factor keeps what lies within 0.25 of either axis, which makes a cross of four
        // arms; the second fades the arms to nothing at radius 1.
        return std::max(0.0f, 1.0f - 4.0f * std::min(std::fabs(dx), std::fabs(dy))) * std::max(0.0f, 1.0f - radius);
    }
}

} // namespace

// Game objects go first, as their components use the assets. The assets then go in reverse order
// of making, so the material is destroyed before its shader and the flare before its atlas.
PrimitivesLevel::~PrimitivesLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        DestroySingleObject(*asset);
}

// Enters an asset in both lists: the one the destructor empties and the one that gives path IDs. A
// null passes through unrecorded, which lets callers make several assets in a row and test them
// together afterwards.
template <class T>
T* PrimitivesLevel::Keep(T* object) {
    if (object != nullptr) {
        m_Assets.push_back(object);
        m_Objects.Append(*object);
    }
    return object;
}

GameObject* PrimitivesLevel::AddGameObject(const char* name, float x, float y, float z) {
    // Positions are given relative to the corner; the offset along x moves the whole corner at
    // once.
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(kPrimitivesOffsetX + x, y, z));
    if (gameObject != nullptr) {
        // The camera and the sun are masked to this one layer, so an object made without it would
        // be neither seen nor lit by them.
        gameObject->SetLayer(kPrimitivesLayer);
        m_GameObjects.push_back(gameObject);
    }
    return gameObject;
}

// A box mesh drawn in the stored "Diffuse", under a box collider of its size.
bool PrimitivesLevel::AddFloor(Shader& diffuse) {
    Mesh* box = Keep(ProduceBoxMesh("PrimitivesFloor", kFloorHalfSize, 0));
    Material* material = Keep(Material::CreateMaterial(diffuse, 0));
    GameObject* floor = AddGameObject("PrimitivesFloor", kPrimitiveDropX, 0.0f, kPrimitiveDropZ);
    ScriptAsset* reporter = m_Objects.AddReporterScript();
    // AddReporterScript has already put the asset in the object list. Passing it through Keep
    // would list it a second time, under a second path ID, so it joins just the list for
    // destruction.
    if (reporter != nullptr)
        m_Assets.push_back(reporter);
    if (box == nullptr || material == nullptr || floor == nullptr || reporter == nullptr)
        return false;
    // Init turns the property's name into the index by which the material stores the colour.
    int32_t color = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(color, "_Color");
    material->SetSavedColor(color, kFloorColor);
    auto* filter = m_Objects.Add<MeshFilter>(*floor);
    // Each component is tried only if the one before it was made, so the single test of the
    // collider vouches for the filter and the renderer too.
    auto* renderer = filter != nullptr ? m_Objects.Add<MeshRenderer>(*floor) : nullptr;
    auto* collider = renderer != nullptr ? m_Objects.Add<BoxCollider>(*floor) : nullptr;
    if (collider == nullptr)
        return false;
    filter->SetSharedMesh(PPtr<Mesh>(box->GetInstanceID()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);
    // The mesh is built from half extents while the collider takes full ones: (3, 0.5, 3) becomes
    // (6, 1, 6).
    collider->SetSize(kFloorHalfSize * 2.0f);
    return m_Objects.AddReporter(*floor, *reporter);
}

bool PrimitivesLevel::AddDropper() {
    // One constant names both the game object and the script class that is looked up for it.
    GameObject* dropper = AddGameObject(kPrimitiveDropperName, 0.0f, 0.0f, 0.0f);
    ScriptAsset* script = m_Objects.AddScriptAsset(kGameAssemblyName, kGameNamespace, kPrimitiveDropperName);
    if (script != nullptr)
        m_Assets.push_back(script);
    return dropper != nullptr && script != nullptr && m_Objects.AddScript(*dropper, *script) != nullptr;
}

bool PrimitivesLevel::AddCamera() {
    GameObject* gameObject = AddGameObject("PrimitivesCamera", 0.0f, kPrimitivesCameraHeight, 0.0f);
    auto* camera = gameObject != nullptr ? m_Objects.Add<Camera>(*gameObject) : nullptr;
    if (camera == nullptr || m_Objects.Add<FlareLayer>(*gameObject) == nullptr)
        return false;
    // Over the demo's own clear colour, which a test of the window reads wherever no quad stands.
    camera->SetClearFlags(Camera::kClearDepth);
    // A mask with the single bit of the corner's layer, which AddGameObject gives to each object
    // made here.
    camera->SetCullingMask(1u << kPrimitivesLayer);
    camera->SetFieldOfView(kPrimitivesFieldOfView);
    camera->SetFar(50.0f);
    camera->SetNormalizedViewportRect(
        Rectf{kPrimitivesViewportX, kPrimitivesViewportY, kPrimitivesViewportWidth, kPrimitivesViewportHeight});
    return true;
}

Flare* PrimitivesLevel::AddFlare() {
    Texture2D* atlas = Keep(NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject));
    auto* flare = Keep(static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    // The texel memory is asked for after InitTexture has succeeded. On failure whatever was made
    // is already kept, so the destructor deals with it.
    if (atlas == nullptr || flare == nullptr || !atlas->InitTexture(kAtlasSize, kAtlasSize, kTexFormatRGBA32, 0, 1) ||
        atlas->GetRawImageData() == nullptr)
        return nullptr;
    atlas->SetName("SunFlareAtlas");
    uint8_t* texels = atlas->GetRawImageData();
    for (int32_t y = 0; y < kAtlasSize; ++y)
        for (int32_t x = 0; x < kAtlasSize; ++x) {
            // Cells are numbered along x first: texel (20, 5) is in cell 1 at (4, 5), and texel
            // (5, 20) is in cell 2 at (5, 4).
            const int32_t cell = (y / kAtlasCell) * 2 + x / kAtlasCell;
            // AtlasImage stays within 0 to 1, so the product fits a byte; the cast drops the
            // fraction, and 0.5 becomes 127.
            const auto value = static_cast<uint8_t>(
                255.0f * AtlasImage(cell, static_cast<float>(x % kAtlasCell), static_cast<float>(y % kAtlasCell)));
            // Rows are packed with four bytes a texel: (20, 5) starts at byte (5 * 32 + 20) * 4 =
            // 720. The four channels get the same value, so alpha fades along with the colour.
            uint8_t* texel = texels + (y * kAtlasSize + x) * 4;
            texel[0] = texel[1] = texel[2] = texel[3] = value;
        }
    atlas->GetSettings().m_WrapMode = 1;
    atlas->GetSettings().m_FilterMode = 0;
    flare->Reset();
    flare->SetName("SunFlare");
    flare->SetTexture(PPtr<Texture>(atlas->GetInstanceID()));
    // Has to agree with the two by two cells drawn above, or the images would be cut in the wrong
    // places.
    flare->SetTextureLayout(kFlareLayoutTwoByTwo);
    // Size and colour are set here; the element's other fields keep their defaults.
    FlareElement glow;
    glow.m_Size = kFlareSize;
    glow.m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    flare->GetElements() = {glow};
    return flare;
}

bool PrimitivesLevel::AddSun(Flare& flare) {
    GameObject* gameObject = AddGameObject("PrimitivesSun", 0.0f, 0.0f, 0.0f);
    auto* sun = gameObject != nullptr ? m_Objects.Add<Light>(*gameObject) : nullptr;
    auto* lensFlare = sun != nullptr ? m_Objects.Add<LensFlare>(*gameObject) : nullptr;
    if (lensFlare == nullptr)
        return false;
    // Shining from where it stands towards the camera.
    gameObject->GetTransformComponent()->SetLocalEulerAngles(
        Vector3f(kPrimitivesSunElevation, 180.0f + kPrimitivesSunYaw, 0.0f));
    sun->SetType(kLightDirectional);
    sun->SetColor(kSunColor);
    sun->SetCullingMask(1u << kPrimitivesLayer);
    lensFlare->SetFlare(&flare);
    lensFlare->SetDirectional(true);
    lensFlare->SetColor(kSunColor);
    lensFlare->SetFadeSpeed(kFlareFadeSpeed);
    return true;
}

bool PrimitivesLevel::Build() {
    ScriptMapper* mapper = GetScriptMapper();
    // The first object kept, so the shader has path ID 1, ahead of the material that uses it.
    auto* diffuse = Keep(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    if (mapper == nullptr || diffuse == nullptr) {
        PrintfConsole("The primitives' shader cannot be made\n");
        return false;
    }
    // The text alone is stored: the player parses it on load, against its device.
    diffuse->TextAsset::SetScript(GetDiffuseShaderText());
    mapper->AddShader(*diffuse, kDiffuseShaderName);
    // A null flare is not tested at once but in the chain below, just before AddSun needs the
    // reference.
    Flare* flare = AddFlare();
    if (!AddFloor(*diffuse) || !AddDropper() || !AddCamera() || flare == nullptr || !AddSun(*flare)) {
        PrintfConsole("The primitives cannot be made\n");
        return false;
    }
    // Reached once each part is complete, so no object goes active half built.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

} // namespace Orvex
