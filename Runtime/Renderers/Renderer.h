// Runtime/Renderers/Renderer.h
#pragma once
// The component base of every renderer on a game object: its stored renderer fields, its place in
// the renderer scene, the visibility messages, the transform and bounds culling reads, its
// materials with their static-batch subsets, and the sorting key.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/RendererUpdateList.h"

#include <cstdint>

namespace Orvex {

class LODGroup;
class Material;
class Transform;

class Renderer : public Component, public BaseRenderer {
public:
    static constexpr int32_t kClassID = 25;

    Renderer(MemLabelId label, ObjectCreationMode mode, uint8_t rendererType);
    ~Renderer() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void MessageInterestChanged(uint32_t mask) override;
    void Deactivate(int32_t deactivateMode) override;

    // The scene's visibility notices; the render loops see them under the renderable's names.
    virtual void BecameVisible();
    virtual void BecameInvisible();
    void RendererBecameVisible() override { BecameVisible(); }
    void RendererBecameInvisible() override { BecameInvisible(); }
    int32_t GetLayer() const override;
    void UpdateTransformInfo() override;
    // Subclasses write their local bounds into the transform record.
    virtual void UpdateLocalAABB() {}
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    // No bounds check: callers stay below the count.
    PPtr<Material> GetMaterial(int32_t index) const override { return m_Materials[static_cast<size_t>(index)]; }
    int32_t GetSubsetIndex(int32_t materialIndex) const override;
    // Out-of-range indices are ignored; the bounds are marked changed either way.
    virtual void SetSubsetIndex(int32_t materialIndex, int32_t subset);
    virtual void UpdateSceneMembership();
    Component* GetOwnerComponent() const override { return const_cast<Renderer*>(this); }

    // Scene membership.
    bool ShouldBeInScene() const;
    void SetVisible(bool visible);
    bool GetVisible() const { return m_Visible; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    void SetInUpdateList(bool linked);
    bool IsInUpdateList() const { return m_UpdateListNode.IsLinked(); }
    void RemoveFromScene();
    void UpdateSceneNode();
    void UpdateNodeLayer();
    bool GetIsVisible() const { return IsVisibleInScene(); }
    // The renderer half of the per-frame renderer update: every queued renderer joins, leaves or
    // refreshes its node.
    static void ProcessUpdateList();

    // The local bounds changed: the node is queued once in the scene's dirty list.
    void BoundsChanged();
    // What the world matrix means changed.
    void SetTransformDirty();

    // The draw transform: a static batch's root (the identity placeholder when it no longer
    // resolves) or the game object's own.
    Transform& GetTransform() const;
    Vector3f GetLightProbeInterpolationPosition(const Vector3f& defaultPosition) const;
    int32_t& GetLightProbeTetrahedronHint() { return m_LightProbeTetrahedronHint; }
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }

    // Materials and subsets.
    void SetMaterialCount(int32_t count);
    // The index must be below the count.
    void SetMaterial(PPtr<Material> material, int32_t index);
    Material* GetAndAssignInstantiatedMaterial(int32_t index);
    bool IsStaticBatched() const { return !m_SubsetIndices.empty(); }
    void SyncSubsetIndices();
    void ClearSubsetIndices();
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    PropertyBlock& GetOrCreateCustomProperties();

    // What the level loader asks of a loaded renderer: whether it uses a lightmap, and its index
    // moved past the lightmaps the current scene already has.
    static bool UsesLevelLightmap(Object& renderer);
    static void OffsetLevelLightmapIndex(Object& renderer, int32_t offset);

    // The LOD group that claimed the renderer; null for none.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // Sorting.
    uint32_t GetSortingLayerID() const;
    int16_t GetSortingOrder() const { return m_SortingOrder; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    RendererUpdateList::Node m_UpdateListNode;
    DynamicArray<PPtr<Material>> m_Materials;
    DynamicArray<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    PropertyBlock* m_OwnedCustomProperties = nullptr;
    LODGroup* m_LODGroup = nullptr;
    bool m_Enabled = true;
    // Subclasses turn it off while they have nothing to draw; never stored.
    bool m_Visible = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    // The light-probe lookup's last tetrahedron for this renderer.
    int32_t m_LightProbeTetrahedronHint = -1;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    // The sorting layer's position relative to the default layer.
    int16_t m_SortingLayer = 0;
};

ORVEX_DECLARE_CLASS(Renderer)

} // namespace Orvex
