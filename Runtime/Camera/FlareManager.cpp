/*
 * Keeps a slot for each placed flare and, per registered camera, a parallel list of fades, then
 * draws the faded-in flares as additive quads. Owners take an index from AddFlare, fill the slot
 * through UpdateFlare and give it back with RemoveFlare. RenderFlares first moves the current
 * camera's fades by screen and raycast tests, then places the flares in view space and has
 * DrawFlare write their quads. Index i must mean the same flare in m_Flares and in the fade lists.
 */
#include "Runtime/Camera/FlareManager.h"

#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Position, colour and the first texture coordinate.
constexpr uint32_t kFlareChannels = 13;
// Ray length for directional flares, whose source has no distance of its own.
constexpr float kFlareRaycastLength = 10000.0f;

struct FlareVertex {
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
// The vertices are written straight into the dynamic buffer, so the layout must match its
// channels: 12 bytes of position, 4 of colour and 8 of texture coordinates.
static_assert(sizeof(FlareVertex) == 24);

int32_t g_FlareMaterial = 0;

Material* GetFlareMaterial() {
    return ResolveBuiltinMaterial(g_FlareMaterial, "Hidden/Internal-Flare", "Internal-Flare.shader");
}

int32_t FlareTexturePropertyID() {
    // Asked at use: the name table is rebuilt when the shader system starts again.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "_FlareTexture");
    return id;
}

bool OnScreen(const Vector3f& viewport) {
    // The comparisons are strict, so a source exactly on the screen's edge counts as off screen.
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

// Nothing between the camera and the source along the ray, on the layers that occlude the flare.
float UnoccludedVisibility(const Ray& ray, float length, uint32_t ignoredLayers) {
    IRaycast* raycast = GetIRaycast();
    // Without a raycast module nothing can occlude, so the flare counts as seen.
    if (raycast == nullptr)
        return 1.0f;
    IRaycast::Hit hit{};
    return raycast->Raycast(ray, length, ~ignoredLayers, hit) ? 0.0f : 1.0f;
}

ColorRGBA32 ElementColor(const FlareElement& element, const FlareEntry& entry, float intensity) {
    const ColorRGBAf& own = element.m_Color;
    const ColorRGBAf light = element.m_UseLightColor ? entry.color : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // An element with its own colour is scaled by the intensity whatever m_Fade says; one tinted
    // by the light stays at full strength when m_Fade is off.
    const float scale = !element.m_UseLightColor || element.m_Fade ? intensity : 1.0f;
    const ColorRGBAf color(own.r * light.r * scale, own.g * light.g * scale, own.b * light.b * scale,
                           own.a * light.a * scale);
    ColorRGBA32 out;
    ConvertColorRGBAToColorRGBA32(out, color);
    return out;
}

} // namespace

int32_t FlareManager::AddFlare() {
    // The first free slot is reused. Its fades go back to 0 so that the new flare fades in instead
    // of inheriting the old one's state; the other values stay until UpdateFlare.
    for (size_t i = 0; i < m_Flares.size(); ++i) {
        if (m_Flares[i].used)
            continue;
        m_Flares[i].used = true;
        for (auto& [camera, fades] : m_Fades)
            fades[i] = 0.0f;
        return static_cast<int32_t>(i);
    }
    m_Flares.emplace_back();
    // Each camera's list grows along with m_Flares, which keeps the indices parallel.
    for (auto& [camera, fades] : m_Fades)
        fades.push_back(0.0f);
    return static_cast<int32_t>(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int32_t index, Flare* flare, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                               uint32_t ignoredLayers) {
    if (index < 0 || static_cast<size_t>(index) >= m_Flares.size())
        return;
    FlareEntry& entry = m_Flares[static_cast<size_t>(index)];
    // Stored by instance ID and resolved again at each draw, so no pointer to the asset is held.
    entry.flare = PPtr<Flare>(flare != nullptr ? flare->GetInstanceID() : 0);
    entry.position = position;
    entry.directional = directional;
    entry.brightness = brightness;
    entry.color = color;
    entry.fadeSpeed = fadeSpeed;
    entry.layerMask = layerMask;
    entry.ignoredLayers = ignoredLayers;
}

void FlareManager::RemoveFlare(int32_t index) {
    // Only frees the slot. A later AddFlare may hand out the same index, so the owner must drop it
    // here.
    if (index >= 0 && static_cast<size_t>(index) < m_Flares.size())
        m_Flares[static_cast<size_t>(index)].used = false;
}

void FlareManager::AddCamera(int32_t cameraID) {
    // Adding a camera that is already registered restarts its fades from 0.
    if (cameraID != 0)
        m_Fades[cameraID].assign(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(int32_t cameraID) {
    m_Fades.erase(cameraID);
}

const std::vector<float>* FlareManager::GetFades(int32_t cameraID) const {
    const auto found = m_Fades.find(cameraID);
    // The pointer leads into the map and holds until that camera is removed.
    return found != m_Fades.end() ? &found->second : nullptr;
}

float FlareManager::TargetVisibility(Camera& camera, const FlareEntry& entry) const {
    const Vector3f origin = camera.GetPosition();
    if (entry.directional) {
        if (!OnScreen(camera.WorldToViewportPoint(origin + entry.position)))
            return 0.0f;
        // The ray runs against the stored direction, towards the source.
        return UnoccludedVisibility(Ray{origin, -entry.position}, kFlareRaycastLength, entry.ignoredLayers);
    }
    const Vector3f viewport = camera.WorldToViewportPoint(entry.position);
    // A point source at or beyond the far plane counts as unseen, before any ray is cast.
    if (viewport.z >= camera.GetFar() || !OnScreen(viewport))
        return 0.0f;
    const Vector3f toSource = entry.position - origin;
    const float distance = Magnitude(toSource);
    // A camera exactly at the source has no ray direction; returning here avoids dividing by zero.
    if (!(distance > 0.0f))
        return 1.0f;
    // The ray stops at the source, so objects behind it do not hide the flare.
    return UnoccludedVisibility(Ray{origin, toSource / distance}, distance, entry.ignoredLayers);
}

void FlareManager::UpdateVisibility(Camera& camera, float deltaTime) {
    const auto found = m_Fades.find(camera.GetInstanceID());
    if (found == m_Fades.end())
        return;
    std::vector<float>& fades = found->second;
    fades.resize(m_Flares.size(), 0.0f);
    for (size_t i = 0; i < m_Flares.size(); ++i) {
        const FlareEntry& entry = m_Flares[i];
        // A flare is skipped when no layer of its own lies outside the ignored ones: masks 1 and 3
        // leave nothing. The default masks are both full, so a new entry waits for its first
        // UpdateFlare.
        if (!entry.used || (entry.layerMask & ~entry.ignoredLayers) == 0)
            continue;
        // With fade speed 3 and 0.1 seconds, a fade rises by 0.3 or falls by 0.15. The target is 0
        // or 1, so the clamps below stop it exactly there.
        const float up = entry.fadeSpeed * deltaTime;
        const float down = 0.5f * up;
        const float target = TargetVisibility(camera, entry);
        float& fade = fades[i];
        if (target > fade)
            fade = std::min(1.0f, fade + up);
        else if (target < fade)
            fade = std::max(0.0f, fade - down);
    }
}

void FlareManager::RenderFlares() {
    Material* material = GetFlareMaterial();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (material == nullptr || camera == nullptr)
        return;
    const TimeManager* time = GetTimeManager();
    // Must run before the fades are read. Without a time manager the step is a whole second.
    UpdateVisibility(*camera, time != nullptr ? time->GetDeltaTime() : 1.0f);
    const std::vector<float>* fades = GetFades(camera->GetInstanceID());
    if (fades == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f identity;
    // The vertices are already in view space, so the device must not apply the camera's view
    // again.
    device.SetViewMatrix(identity.SetIdentity());
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    const float nearPlane = camera->GetNear();
    const Texture* previousTexture = nullptr;
    const VertexChannelBindings* channels = nullptr;
    for (size_t i = 0; i < m_Flares.size() && i < fades->size(); ++i) {
        const FlareEntry& entry = m_Flares[i];
        const float fade = (*fades)[i];
        Flare* flare = PPtr<Flare>::Resolve(entry.flare.GetInstanceID());
        if (!entry.used || !(fade > 0.0f) || flare == nullptr)
            continue;
        // A direction is only rotated, then reversed and placed twice the near distance away for a
        // unit vector, such as 0.6 for a near plane of 0.3. A point source gets the full
        // transform.
        const Vector3f position = entry.directional ? view.MultiplyVector3(entry.position) * (-2.0f * nearPlane)
                                                    : view.MultiplyPoint3(entry.position);
        Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        // Consecutive flares that share an atlas reuse the pass. The texture is set before the
        // pass is applied, so that the pass picks it up.
        if (texture != previousTexture) {
            if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet())
                global->SetTexture(FlareTexturePropertyID(), texture);
            Shader* shader = material->GetShader();
            channels = shader != nullptr ? material->SetPassWithShader(0, shader, shader->GetActiveSubShaderIndex()) : nullptr;
            previousTexture = texture;
        }
        if (channels != nullptr)
            DrawFlare(*flare, position, entry.brightness * fade, entry, *channels);
    }
    // Later drawing relies on the camera's own matrices.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void FlareManager::DrawFlare(Flare& flare, const Vector3f& position, float intensity, const FlareEntry& entry,
                             const VertexChannelBindings& channels) const {
    float hx = 0.0f;
    float hy = 0.0f;
    flare.GetHalfTexel(hx, hy);
    float dx = 1.0f;
    float dy = 0.0f;
    const float planar = position.x * position.x + position.y * position.y;
    // Direction from the screen centre to the source, used by rotating elements: (3, 4) gives
    // (0.6, 0.8). Near the centre it falls back to (1, 0) instead of dividing by almost nothing.
    if (planar > 0.00001f) {
        const float length = std::sqrt(planar);
        dx = position.x / length;
        dy = position.y / length;
    }
    if (flare.GetUseFog())
        intensity *= 1.0f - GetRenderSettings().CalculateFogFactor(position.z);
    const std::vector<FlareElement>& elements = flare.GetElements();
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    void* memory = nullptr;
    void* noIndices = nullptr;
    const auto vertexCount = static_cast<uint32_t>(elements.size() * 4);
    // Without elements or buffer space the flare is left out for this draw.
    if (vbo == nullptr || elements.empty() ||
        !vbo->GetChunk(kFlareChannels, vertexCount, 0, kFlareChunkKind, &memory, &noIndices))
        return;
    auto* vertex = static_cast<FlareVertex*>(memory);
    for (const FlareElement& element : elements) {
        float rect[4];
        Flare::GetImageRect(flare.GetTextureLayout(), element.m_ImageIndex, hx, hy, rect);
        // Growing with depth cancels the perspective, so the size on screen stays constant. View
        // space looks down negative z, so size is negative: 0.5 at z -100 gives -0.5, and cx - a
        // is the right edge, which takes rect[2].
        float size = element.m_Size * position.z * 0.01f;
        if (element.m_Zoom)
            size *= intensity;
        // With position.x at 10, an m_Position of 0.5 gives 5, and 2 gives -10, mirrored past the
        // centre.
        const float cx = (1.0f - element.m_Position) * position.x;
        const float cy = (1.0f - element.m_Position) * position.y;
        // A rotating quad has a diagonal along the line through the centre. The factor 1.4, about
        // the square root of 2, gives it the same size as an upright one.
        const float a = element.m_Rotate ? 1.4f * size * dx : size;
        const float b = element.m_Rotate ? 1.4f * size * dy : size;
        const ColorRGBA32 color = ElementColor(element, entry, intensity);
        const float z = position.z;
        *vertex++ = {Vector3f(cx - a, cy - b, z), color, rect[2], 1.0f - rect[1]};
        *vertex++ = {Vector3f(cx + b, cy - a, z), color, rect[0], 1.0f - rect[1]};
        *vertex++ = {Vector3f(cx + a, cy + b, z), color, rect[0], 1.0f - rect[3]};
        *vertex++ = {Vector3f(cx - b, cy + a, z), color, rect[2], 1.0f - rect[3]};
    }
    // The chunk is released with the count just written before it is drawn.
    vbo->ReleaseChunk(vertexCount, 0);
    vbo->DrawChunk(channels);
}

void FlareManager::CleanupMaterial() {
    DestroyBuiltinMaterial(g_FlareMaterial);
}

FlareManager& GetFlareManager() {
    // Created on the first call and shared by all callers.
    static FlareManager manager;
    return manager;
}

} // namespace Orvex
