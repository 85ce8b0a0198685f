// Runtime/Camera/HaloManager.h
#pragma once
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Material;

// One glowing disc: where, how bright, how large, and the layers that see it.
struct HaloEntry {
    Vector3f position;
    ColorRGBA32 color{0xFF000000u};
    float size = 1.0f;
    int32_t handle = 0;
    uint32_t layerMask = 1;
};
static_assert(sizeof(HaloEntry) == 28, "halo entries are stored packed");

// The scene's halos from halo components and lights: entries by handle, all drawn at render queue
// 3000 as one dynamic-buffer strip of camera-facing discs that fade as the camera comes close.
class HaloManager : public LevelGameManager, public Renderable {
public:
    static constexpr int32_t kClassID = 127;
    static constexpr int32_t kRenderQueue = 3000;
    // 21 vertices each keep the strip inside 16-bit indexing.
    static constexpr size_t kMaxDrawnHalos = 3120;
    static constexpr int32_t kVerticesPerHalo = 21;

    HaloManager(MemLabelId label, ObjectCreationMode mode);
    ~HaloManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;

    // The last entry's handle + 1, or 1 for the first.
    int32_t AddHalo();
    // Unknown handles change nothing.
    void UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask);
    void RemoveHalo(int32_t handle);
    const std::vector<HaloEntry>& GetEntries() const { return m_Entries; }

    void RenderRenderable(const CullResults& results) override;
    // The 21 strip vertices of one halo at camera-space position q; false when it is not drawn.
    static bool WriteHaloVertices(const HaloEntry& entry, const Vector3f& q, uint32_t cullingMask, uint8_t* out);
    // Destroys the halo material, made again at the next draw; before the shader system stops.
    static void CleanupMaterial();

private:
    std::vector<HaloEntry> m_Entries;
    bool m_Registered = false;
};

// The scene's halo manager, or one of no scene while none is loaded.
HaloManager& GetHaloManager();

ORVEX_DECLARE_CLASS(HaloManager)

} // namespace Orvex
