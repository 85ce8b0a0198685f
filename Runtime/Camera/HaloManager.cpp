/*
 * Stores halo entries by handle and draws them for the current camera as one triangle strip.
 * OnLoaded registers the manager with the render manager, which it leaves again on destruction.
 * RenderRenderable moves each entry to camera space, lets WriteHaloVertices cull it or write its
 * 21 vertices, and draws what was written with a material kept by instance ID.
 */
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Position, colour and uv0.
constexpr uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
// Three position floats (12 bytes), a packed colour (4) and two uv floats (8); WriteVertex's
// offsets 12 and 16 follow from this layout.
constexpr size_t kHaloVertexSize = 24;

int32_t g_HaloMaterial = 0;

// Made once the shader can be found; looked up again at the next request until then.
Material* GetHaloMaterial() {
    return ResolveBuiltinMaterial(g_HaloMaterial, "Hidden/Internal-Halo", "Internal-Halo.shader");
}

uint8_t* WriteVertex(uint8_t* out, float x, float y, float z, uint32_t color, float u, float v) {
    const float position[3] = {x, y, z};
    const float uv[2] = {u, v};
    std::memcpy(out, position, sizeof(position));
    std::memcpy(out + 12, &color, 4);
    std::memcpy(out + 16, uv, sizeof(uv));
    return out + kHaloVertexSize;
}

// Close to the camera the disc fades: each byte scaled by (t + 1) / 256.
ColorRGBA32 NearFaded(ColorRGBA32 color, float depth, float size) {
    // Camera space looks down negative z, so depth is negative in front of the camera. At twice
    // the size or further the colour is unchanged; at exactly one size t is 0 and every byte
    // becomes 0.
    if (depth <= -2.0f * size)
        return color;
    // For size 5 at depth -7.5, t is 127.5 rounded to 128, and a byte of 200 becomes 200 * 129 >>
    // 8 = 100. WriteHaloVertices drops anything nearer than one size, which keeps t from going
    // negative.
    const int32_t t = static_cast<int32_t>(std::lround(255.0f * (-depth / size - 1.0f)));
    const auto fade = [t](uint8_t byte) { return static_cast<uint8_t>((byte * (t + 1)) >> 8); };
    color.r = fade(color.r);
    color.g = fade(color.g);
    color.b = fade(color.b);
    color.a = fade(color.a);
    return color;
}

} // namespace

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager() {
    // The render manager may already be gone at shutdown, so it is checked before it is used.
    if (m_Registered && GetRenderManagerPtr() != nullptr)
        GetRenderManager().RemoveRenderable(*this);
}

void HaloManager::OnLoaded(int32_t awakeMode) {
    LevelGameManager::OnLoaded(awakeMode);
    // The flag keeps a repeated load from adding the manager twice. If there is no render manager
    // yet, a later load can still register it.
    if (!m_Registered && GetRenderManagerPtr() != nullptr) {
        GetRenderManager().AddRenderable(*this, kRenderQueue);
        m_Registered = true;
    }
}

int32_t HaloManager::AddHalo() {
    HaloEntry entry;
    // New entries go to the back with the highest handle, so the list stays in ascending order. A
    // handle can return once the last entry is removed: after 1, 2, 3, removing 3 makes the next
    // one 3 again.
    entry.handle = m_Entries.empty() ? 1 : m_Entries.back().handle + 1;
    m_Entries.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size,
                             uint32_t layerMask) {
    for (HaloEntry& entry : m_Entries)
        if (entry.handle == handle) {
            entry.position = position;
            entry.color = color;
            entry.size = size;
            entry.layerMask = layerMask;
            return;
        }
}

void HaloManager::RemoveHalo(int32_t handle) {
    const auto found =
        std::find_if(m_Entries.begin(), m_Entries.end(), [handle](const HaloEntry& e) { return e.handle == handle; });
    if (found != m_Entries.end())
        m_Entries.erase(found);
}

void HaloManager::CleanupMaterial() {
    DestroyBuiltinMaterial(g_HaloMaterial);
}

bool HaloManager::WriteHaloVertices(const HaloEntry& entry, const Vector3f& q, uint32_t cullingMask, uint8_t* out) {
    const float s = entry.size;
    // A halo is skipped when its centre is nearer than its size or behind the camera, or when its
    // layer is not in the mask. Nothing has been written by then, so the caller can reuse the
    // space.
    if (q.z > -s || (entry.layerMask & cullingMask) == 0)
        return false;
    const uint32_t c = NearFaded(entry.color, q.z, s).GetUInt32();
    struct Rim {
        float dx, dy, u, v;
    };
    // Round the centre from the left, counter-clockwise, back to the left.
    static constexpr Rim kRim[9] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0},   {0, -1, 0.5f, 0}, {1, -1, 1, 0},
                                    {1, 0, 1, 0.5f},  {1, 1, 1, 1},     {0, 1, 0.5f, 1},  {-1, 1, 0, 1},
                                    {-1, 0, 0, 0.5f}};
    // The centre is pulled towards the camera by a third of the size, making the disc a shallow
    // cone: size 5 at z -10 puts the centre at -8.335 and the rim at -10.
    const float centreZ = q.z + 0.333f * s;
    // The doubled centres join consecutive halos with degenerate triangles.
    out = WriteVertex(out, q.x, q.y, centreZ, c, 0.5f, 0.5f);
    // Alternating centre and rim turns the strip into a fan of eight triangles. One centre before
    // the loop, 9 * 2 in it and two after make the 21 vertices that kVerticesPerHalo promises.
    for (const Rim& rim : kRim) {
        out = WriteVertex(out, q.x, q.y, centreZ, c, 0.5f, 0.5f);
        out = WriteVertex(out, q.x + rim.dx * s, q.y + rim.dy * s, q.z, c, rim.u, rim.v);
    }
    out = WriteVertex(out, q.x, q.y, centreZ, c, 0.5f, 0.5f);
    WriteVertex(out, q.x, q.y, centreZ, c, 0.5f, 0.5f);
    return true;
}

void HaloManager::RenderRenderable(const CullResults& results) {
    // Halos are left out of renders that use a replacement shader.
    if (m_Entries.empty() || results.replacementShader != nullptr)
        return;
    Material* material = GetHaloMaterial();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* dynamic = device.GetDynamicVBO();
    if (material == nullptr || camera == nullptr || dynamic == nullptr)
        return;
    // Only the first 3120 entries are considered, culled ones included; at 21 vertices each that
    // is at most 65520.
    const size_t count = std::min(m_Entries.size(), kMaxDrawnHalos);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!dynamic->GetChunk(kHaloChannels, static_cast<uint32_t>(count * kVerticesPerHalo), 0,
                           DynamicVBO::kUnindexedTriangleStrip, &vertices, &indices))
        return;
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    auto* out = static_cast<uint8_t*>(vertices);
    uint32_t written = 0;
    // The output position depends on the number written, not on i, so culled halos leave no gap in
    // the strip.
    for (size_t i = 0; i < count; ++i)
        if (WriteHaloVertices(m_Entries[i], worldToCamera.MultiplyPoint3(m_Entries[i].position),
                              camera->GetCullingMask(), out + written * kVerticesPerHalo * kHaloVertexSize))
            ++written;
    // The chunk was requested for the full count; only the vertices really written are handed back
    // for drawing.
    dynamic->ReleaseChunk(written * kVerticesPerHalo, 0);
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    // The vertices are already in camera space, so a view transform would apply the camera twice.
    // The saved matrices are put back after the draw.
    device.SetViewMatrix(Matrix4x4f().SetIdentity());
    if (const VertexChannelBindings* channels = material->SetPassWithShader(0, material->GetShader(), 0))
        dynamic->DrawChunk(*channels);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

HaloManager& GetHaloManager() {
    // The cast gives null for an empty slot as well as for a manager of another class, and both
    // fall through to the detached one.
    if (auto* manager = dynamic_cast<HaloManager*>(GetManagerPtrFromContext(kHaloManagerSlot)))
        return *manager;
    // Outside the ID map: no scene owns it, and nothing can destroy it.
    static HaloManager* const detached = new HaloManager(kMemManager, kCreateObjectDefault);
    return *detached;
}

ORVEX_IMPLEMENT_CLASS(HaloManager, HaloManager::kClassID, LevelGameManager::kClassID)

} // namespace Orvex
