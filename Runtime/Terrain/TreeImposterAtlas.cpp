/*
 * Keeps pictures of the tree prototypes side by side in one render texture and redraws them as the
 * viewing camera turns. The constructor divides the width among the prototypes, makes the texture
 * and then the hidden camera that targets it; if either is lacking, Update does nothing. Update
 * swaps the texture after a colour space change, compares the viewing angles with the last ones
 * drawn and, on a turn, clears the texture and draws each prototype into its own area. The stored
 * angles and camera matrix describe the pictures now in the texture, so callers read them after
 * Update.
 */
#include "Runtime/Terrain/TreeImposterAtlas.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Orvex {

namespace {

// Infinity marks an atlas that was not drawn yet; no real angle equals it.
constexpr float kNotRendered = std::numeric_limits<float>::infinity();
// A tenth of a degree.
constexpr float kTurnThreshold = 0.0017453292f;
// The device state stays as the camera's render left it, because the mesh draws that follow in
// RenderPrototype rely on it.
constexpr uint32_t kStandaloneFlags = Camera::kRenderSetTarget | Camera::kRenderDontRestoreState;

struct ImposterProperties {
    int32_t color = TerrainPropertyID("_Color");
    int32_t halfOverCutoff = TerrainPropertyID("_HalfOverCutoff");
    int32_t bendTree = TerrainPropertyID("_TerrainEngineBendTree");
};

// A prototype's share of the atlas width; a prototype of no height counts as square.
float WidthUnits(const TreeDatabase::Prototype& prototype) {
    // The cap makes an aspect of 0.5 take 128 units, while 1 and 2 both take 256.
    const float aspect = prototype.treeHeight > 0 ? prototype.treeAspectRatio : 1.0f;
    return 256.0f * std::min(aspect, 1.0f);
}

// Has to follow the same rule as WidthUnits, or the camera's aspect would not fit the area laid
// out for the prototype.
float AspectOf(const TreeDatabase::Prototype& prototype) {
    return prototype.treeHeight > 0 ? std::min(prototype.treeAspectRatio, 1.0f) : 1.0f;
}

// Into (-pi, pi].
float WrapAngle(float angle) {
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // A step from 6.28 to 0.001 is a difference of -6.279, which comes out as about 0.004, so
    // crossing zero does not count as a large turn.
    angle -= std::floor(angle / twoPi) * twoPi;
    return angle > std::numbers::pi_v<float> ? angle - twoPi : angle;
}

} // namespace

// The caller owns the texture and gets null when the object cannot be produced. All settings are
// made before OnLoaded runs.
RenderTexture* CreateImposterTexture(int32_t width, int32_t height) {
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(4);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(IsLinearColorSpace());
    texture->SetName("Tree Imposter Texture");
    const int32_t renderer = GetGfxDevice().GetRenderer();
    texture->SetMipMap(renderer != kGfxRendererGLES20 && renderer != kGfxRendererGLES30);
    // A negative bias samples a more detailed mip level than the distance alone would choose.
    texture->SetMipBias(-1.0f);
    texture->OnLoaded(4);
    return texture;
}

TreeImposterAtlas::TreeImposterAtlas(TreeDatabase& database)
    : m_TreeDatabase(&database), m_Areas(database.GetPrototypeRecords().size()),
      m_LastCameraAngleX(kNotRendered), m_LastCameraAngleY(kNotRendered) {
    m_CameraToWorld.SetIdentity();
    // No prototypes would make an atlas of no width.
    if (!RenderTexture::IsEnabled() || m_Areas.empty())
        return;
    // The areas come first because this step also makes the texture that CreateCamera sets as the
    // target.
    LayOutAreas();
    CreateCamera();
    m_Enabled = m_Texture != nullptr && m_Camera != nullptr;
}

TreeImposterAtlas::~TreeImposterAtlas() {
    // The camera targets the texture, so it goes first, together with the game object that holds
    // it.
    if (m_Camera != nullptr)
        DestroyObjectHighLevel(m_Camera->GetGameObject(), true);
    if (m_Texture != nullptr)
        DestroySingleObject(m_Texture);
}

int32_t TreeImposterAtlas::ComputeTextureWidth(float widthUnits) {
    // Picks the nearer power of two, the larger one on a tie, and caps it at kMaxWidth. For 386
    // the loop stops at 512; 386 is 130 above 256 and 126 below 512, so the width is 512.
    const auto e = uint32_t(widthUnits + 0.5f);
    uint32_t f = 1;
    while (f < e && f < uint32_t(kMaxWidth) * 2)
        f <<= 1;
    const uint32_t nearer = e - f / 2 < f - e ? f / 2 : f;
    return int32_t(std::min(nearer, uint32_t(kMaxWidth)));
}

void TreeImposterAtlas::LayOutAreas() {
    const auto& records = m_TreeDatabase->GetPrototypeRecords();
    float sum = 0;
    for (const auto& record : records)
        sum += WidthUnits(*record) + 1;
    const int32_t width = ComputeTextureWidth(sum);
    // Areas are in 0-to-1 texture coordinates. Aspects 0.5 and 1 give a sum of 129 + 257 = 386 and
    // a width of 512, so the shares are 128/386 and 256/386.
    const float texel = 1.0f / float(width);
    float x = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const float share = WidthUnits(*records[i]) / sum;
        // Each area is drawn in by one texel on both sides, so that filtering at its edge does not
        // pick up the neighbouring picture.
        m_Areas[i] = Rectf{x + texel, 0, share - 2 * texel, 1};
        x += share;
    }
    m_Texture = CreateImposterTexture(width, m_ImageHeight);
}

void TreeImposterAtlas::CreateCamera() {
    static const char* const kComponents[] = {"Camera", nullptr};
    GameObject* holder =
        CreateGameObjectWithHideFlags("Imposter Camera", true, kTerrainRuntimeHideFlags, kComponents);
    m_Camera =
        holder != nullptr ? static_cast<Camera*>(holder->QueryComponentExactType(Camera::kClassID)) : nullptr;
    if (m_Camera == nullptr) {
        // Without its camera the holder serves nothing.
        if (holder != nullptr)
            DestroyObjectHighLevel(holder, true);
        return;
    }
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(Camera::kClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0));
    m_Camera->SetOrthographic(true);
    // With no layer to cull in, a render of this camera only clears and sets up the device; the
    // trees are drawn by hand.
    m_Camera->SetCullingMask(0);
    // The camera loop must never render it on its own.
    m_Camera->SetEnabled(false);
}

bool TreeImposterAtlas::ReplaceTextureOnColorSpaceChange() {
    if (m_Texture->GetSRGBReadWrite() == IsLinearColorSpace())
        return false;
    RenderTexture* replacement = CreateImposterTexture(m_Texture->GetWidth(), m_Texture->GetHeight());
    if (replacement == nullptr)
        return false;
    // The camera is moved to the new texture before the old one is destroyed. If no replacement
    // could be made, the old texture stays and the next Update tries again.
    m_Camera->SetTargetTexture(replacement);
    DestroySingleObject(m_Texture);
    m_Texture = replacement;
    return true;
}

bool TreeImposterAtlas::HasTurned(float angleX, float angleY) const {
    // A texture that is not created on the device holds no pictures, so it has to be drawn
    // whatever the angles are.
    if (!m_Texture->IsCreated() || m_LastCameraAngleX == kNotRendered || m_LastCameraAngleY == kNotRendered)
        return true;
    return std::fabs(WrapAngle(angleX - m_LastCameraAngleX)) >= kTurnThreshold ||
           std::fabs(WrapAngle(angleY - m_LastCameraAngleY)) >= kTurnThreshold;
}

bool TreeImposterAtlas::Update(Camera& viewingCamera) {
    if (!m_Enabled)
        return false;
    const bool replaced = ReplaceTextureOnColorSpaceChange();
    const Vector3f angles =
        QuaternionToEuler(viewingCamera.GetGameObject()->GetTransformComponent()->GetRotation());
    if (!HasTurned(angles.x, angles.y))
        return replaced;
    m_LastCameraAngleX = angles.x;
    m_LastCameraAngleY = angles.y;
    Transform& transform = *m_Camera->GetGameObject()->GetTransformComponent();
    // Roll is dropped: tilting the viewing camera sideways neither triggers a redraw nor tilts the
    // pictures.
    transform.SetRotation(EulerToQuaternion(Vector3f(angles.x, angles.y, 0)));
    // Taken before RenderPrototype starts moving the camera; the billboards use its axes, which
    // depend on the rotation alone.
    m_Camera->GetCameraToWorldMatrix(m_CameraToWorld);

    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    // The culling mask is 0: this only clears the whole texture to the background.
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 1});
    m_Camera->SetClearFlags(Camera::kClearSolidColor);
    m_Camera->StandaloneRender(kStandaloneFlags, nullptr, EngineString());
    for (size_t i = 0; i < m_Areas.size(); ++i)
        RenderPrototype(i);
    // The atlas camera's renders replaced the current camera and its device state, so both are put
    // back for the caller.
    manager.SetCurrentCamera(previous);
    if (previous != nullptr)
        previous->SetupRender(3);
    return replaced;
}

void TreeImposterAtlas::RenderPrototype(size_t index) {
    const TreeDatabase::Prototype& prototype = *m_TreeDatabase->GetPrototypeRecords()[index];
    Mesh* mesh = PPtr<Mesh>::Resolve(prototype.mesh.GetInstanceID());
    // The area of a skipped prototype keeps the cleared background, whose alpha is 0.
    if (prototype.imposterMaterials.empty() || mesh == nullptr)
        return;
    Transform& transform = *m_Camera->GetGameObject()->GetTransformComponent();
    const float height = prototype.treeHeight, width = prototype.treeWidth;
    // Aims at the middle of the picture, then backs off along the view. Height 10, width 6 and
    // visible height 9 give a centre at y = 4 and a distance of 32.
    transform.SetPosition(Vector3f(0, prototype.treeVisibleHeight - height / 2, 0));
    transform.SetPosition(transform.GetPosition() +
                          transform.TransformDirection(Vector3f(0, 0, -2 * (height + width))));
    // Clearing here would wipe the background that Update has already laid down.
    m_Camera->SetClearFlags(Camera::kClearNothing);
    m_Camera->SetNormalizedViewportRect(m_Areas[index]);
    m_Camera->SetAspect(AspectOf(prototype));
    // The orthographic size is half the view's height; taking the larger dimension lets a tree
    // wider than it is tall fit its square area.
    m_Camera->SetOrthographicSize(std::max(height, width) / 2);
    m_Camera->StandaloneRender(kStandaloneFlags, nullptr, EngineString());

    Matrix4x4f identity;
    identity.SetIdentity();
    const ImposterProperties& names = TerrainPropertyIDs<ImposterProperties>();
    // Slot j picks the material, its colour and its cutoff value alike, so these vectors have to
    // stay parallel; a null material is skipped without shifting the others.
    for (size_t j = 0; j < prototype.imposterMaterials.size(); ++j) {
        Material* material = prototype.imposterMaterials[j];
        if (material == nullptr)
            continue;
        material->SetColor(names.color, prototype.prototypeMaterialColors[j]);
        material->SetFloat(names.halfOverCutoff, prototype.halfOverCutoff[j]);
        // The pictures show the tree unbent, which is the pose UpdateMeshTree fades a near tree
        // towards.
        material->SetMatrix(names.bendTree, identity.m_Data);
        const Shader* shader = material->GetShader();
        const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
            if (const VertexChannelBindings* channels = material->SetPass(pass, subShader))
                DrawMeshWithPose(*channels, *mesh, Vector3f::zero, Quaternionf::identity, int32_t(j));
    }
}

void TreeImposterAtlas::GetBillboardFactors(float& angleFactor, float& offsetFactor) const {
    // The stored angle is in radians from 0 up to a full turn or signed; 350 degrees becomes -10.
    float pitch = m_LastCameraAngleX * 0.5f / std::numbers::pi_v<float> * 360.0f;
    if (pitch > 90)
        pitch -= 360;
    angleFactor = 1 - std::cos(pitch / 360 * 2 * std::numbers::pi_v<float>);
    const float a = std::fabs(pitch);
    float s = 0;
    // A smooth step from 40 to 90 degrees: at 65, t is 0.5 and so is s. Below 40 the floor of 0.1
    // applies.
    if (a >= 40) {
        const float t = std::clamp((a - 40) / 50, 0.0f, 1.0f);
        s = 3 * t * t - 2 * t * t * t;
    }
    offsetFactor = std::max(s, 0.1f);
}

} // namespace Orvex
