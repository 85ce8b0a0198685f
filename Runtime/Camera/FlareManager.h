// Runtime/Camera/FlareManager.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {

class Camera;
class Flare;
struct VertexChannelBindings;

// Flares are drawn as the dynamic buffer's unindexed quads, four vertices each.
inline constexpr DynamicVBO::Kind kFlareChunkKind = static_cast<DynamicVBO::Kind>(2);

// One placed flare: a light's or a lens-flare component's.
struct FlareEntry {
    ColorRGBAf color;
    // A direction for a directional entry, else a world position.
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    PPtr<Flare> flare;
    uint32_t layerMask = ~0u;
    uint32_t ignoredLayers = ~0u;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

// The lens flares of the scene and, per flare-drawing camera, how far each has faded in. Entries
// are never erased, so the indices their owners keep stay valid; cameras are known by instance ID,
// so a camera made at a destroyed one's address starts with fades of its own.
class FlareManager {
public:
    int32_t AddFlare();
    void UpdateFlare(int32_t index, Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask, uint32_t ignoredLayers);
    void RemoveFlare(int32_t index);
    void AddCamera(int32_t cameraID);
    void RemoveCamera(int32_t cameraID);

    // Fades the render manager's current camera's flares by the frame's time, then draws those
    // faded in.
    void RenderFlares();
    // Each flare's fade moves towards whether the camera sees its source: fade speed per second in,
    // half that out. Flares on an ignored layer of their own keep their fades.
    void UpdateVisibility(Camera& camera, float deltaTime);

    // Destroys the flare material, made again at the next draw; before the shader system stops.
    static void CleanupMaterial();

    // Null for a camera without fades.
    const std::vector<float>* GetFades(int32_t cameraID) const;
    const std::vector<FlareEntry>& GetFlares() const { return m_Flares; }

private:
    float TargetVisibility(Camera& camera, const FlareEntry& entry) const;
    void DrawFlare(Flare& flare, const Vector3f& position, float intensity, const FlareEntry& entry,
                   const VertexChannelBindings& channels) const;

    std::map<int32_t, std::vector<float>> m_Fades;
    std::vector<FlareEntry> m_Flares;
};

FlareManager& GetFlareManager();

} // namespace Orvex
