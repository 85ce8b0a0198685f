// Runtime/Renderers/BaseRenderer.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Renderers/TransformInfo.h"

#include <cstdint>

namespace Orvex {

class Component;
class Material;
class PropertyBlock;
class Shader;
struct VertexChannelBindings;

// Renderer kinds, as each renderer sets them.
enum RendererKind : uint8_t {
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// The renderable part culling and the render loops see of every renderer: its cached placement
// and bounds, lightmap index and tiling, shadow flags and per-renderer property overrides, and the
// operations through which the loops ask for materials and draw subsets.
class BaseRenderer {
public:
    static constexpr uint8_t kNoLightmap = 255;

    explicit BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType) {}
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;
    virtual ~BaseRenderer() = default;

    // Draws one subset with the current pass.
    virtual void Render(int32_t subsetIndex, const VertexChannelBindings& channels) = 0;
    // Recomputes the transform record and bounds.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisible = true; }
    virtual void RendererBecameInvisible() { m_IsVisible = false; }
    virtual int32_t GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int32_t GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int32_t index) const = 0;
    virtual int32_t GetSubsetIndex(int32_t materialIndex) const { return materialIndex; }
    // 0 when not statically batched.
    virtual int32_t GetStaticBatchIndex() const { return 0; }
    // The runtime ID of the mesh drawn; 0 for none.
    virtual uint32_t GetMeshID() const { return 0; }
    virtual int32_t GetDistanceSortingOrder() const { return 0; }
    // The component that hears the renderer's messages; null for renderers without one.
    virtual Component* GetOwnerComponent() const { return nullptr; }

    uint8_t GetRendererType() const { return m_RendererType; }
    // The renderer's node index in the renderer scene; -1 when not in it. The scene moves it when
    // a removal swaps the node.
    int32_t GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int32_t handle) { m_SceneHandle = handle; }
    // The world bounds, the transform record brought up to date first.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    // Brings the record up to date when the transform or bounds changed.
    const TransformInfo& GetUpdatedTransformInfo();
    void SetTransformDirty() { m_TransformDirty = true; }
    void SetBoundsDirty() { m_BoundsDirty = true; }
    bool IsTransformOrBoundsDirty() const { return m_TransformDirty || m_BoundsDirty; }

    // -1 for none.
    int32_t GetLightmapIndexInt() const { return m_LightmapIndex == kNoLightmap ? -1 : m_LightmapIndex; }
    // -1 is none; anything outside 0..255 is refused with a message and stored as none.
    void SetLightmapIndex(int32_t index);
    bool IsLightmappedForRendering() const { return m_LightmapIndex < 254; }
    bool IsLightmapped() const { return m_LightmapIndex != kNoLightmap; }
    const float* GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool castShadows) { m_CastShadows = castShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receiveShadows) { m_ReceiveShadows = receiveShadows; }
    bool IsVisibleInScene() const { return m_IsVisible; }
    bool GetNeedsForward() const { return m_NeedsForward; }
    void SetNeedsForward(bool needsForward) { m_NeedsForward = needsForward; }

    // Not owned; null for none.
    void SetCustomProperties(const PropertyBlock* block) { m_CustomProperties = block; }
    const PropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    uint32_t UpdateCustomPropertiesHash();
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // The block's values the sub-shader reads, into the material.
    void ApplyCustomProperties(Material& material, const Shader& shader, int32_t subShaderIndex) const;
    // Sorting layer value in the low half, sorting order in the high half.
    uint32_t GetSortingKey() const { return m_SortingKey; }
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }

    // Hands the custom properties to the device for the next draw; nothing without them.
    void ApplyCustomPropertiesToDevice() const;

protected:
    TransformInfo& GetTransformInfoForUpdate() { return m_TransformInfo; }

private:
    // The component renderer stores and reads these fields in place.
    friend class Renderer;

    float m_LightmapTilingOffset[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmap;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisible = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    bool m_NeedsForward = false;
    TransformInfo m_TransformInfo;
    const PropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
    uint32_t m_SortingKey = 0;
    int32_t m_SceneHandle = -1;
};

} // namespace Orvex
