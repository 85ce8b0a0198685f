// Runtime/UI/CanvasRenderer.h
#pragma once
// The component through which a UI graphic reaches the screen: it keeps the vertices, colour,
// material, texture and mask switch the scripts push, registers in its canvas's render list and
// mirrors its state into its entries when the canvas updates. Changes only record dirty bits and
// ask the canvas manager to remember the renderer.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/UI/CanvasRenderList.h"
#include "Runtime/UI/UIVertex.h"

#include <cstdint>
#include <vector>

namespace Orvex::UI {

class Canvas;

class CanvasRenderer : public Component {
public:
    static constexpr int32_t kClassID = 222;

    enum DirtyFlags : uint32_t {
        kDirtyRect = 0x001,
        kDirtyMatrix = 0x002,
        kDirtyBounds = 0x004,
        kDirtyMaterial = 0x008,
        kDirtyMaskState = 0x010,
        kDirtyVertices = 0x020,
        kDirtyColor = 0x040,
        kDirtyAlpha = 0x080,
        kDirtyMainIndex = 0x100,
        kSyncWhenInactive = 0x200,
        kMovesRebatch = 0x400,
    };
    // The sets the operations raise.
    static constexpr uint32_t kColorChange = 0x440, kMaterialChange = 0x408, kVerticesChange = 0x425,
                              kClearChange = 0x66d, kRegistration = 0x5ff, kGroupChange = 0x480,
                              kTransformChange = 0x403, kInheritedMove = 0x003;
    // RegisterWithCanvas registers the unmask slot with this mode bit.
    static constexpr int32_t kUnmaskMode = 0x2;

    CanvasRenderer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~CanvasRenderer() override;

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetIsMask(bool isMask);
    bool GetIsMask() const { return m_IsMask; }
    // Instance IDs; 0 for none.
    void SetMaterial(int32_t material, int32_t texture);
    int32_t GetMaterial() const { return m_Material; }
    int32_t GetMaskStencilMaterial() const { return m_MaskStencilMaterial; }
    int32_t GetUnmaskStencilMaterial() const { return m_UnmaskStencilMaterial; }
    // A count of 0 or less frees the vertices.
    void SetVertices(const UIVertex* vertices, int32_t count);
    int32_t GetVertexCount() const { return m_VertexCount; }
    const UIVertex* GetVertices() const { return m_Vertices.data(); }
    void Clear();
    // -1 while no canvas has registered the renderer.
    int32_t GetAbsoluteDepth() const { return m_MainSlot.IsRegistered() ? m_MainSlot.absoluteDepth : -1; }
    uint32_t GetDirtyFlags() const { return m_DirtyFlags; }

    // Caches the nearest canvas and, when it is the given one, registers a slot in its list.
    Canvas* RegisterWithCanvas(Canvas& canvas, int32_t mode);
    void SyncToCanvas();
    void MarkHierarchyStale() { m_HierarchyStale = true; }
    CanvasRenderSlot& GetMainSlot() { return m_MainSlot; }
    CanvasRenderSlot& GetUnmaskSlot() { return m_UnmaskSlot; }
    // The cached canvas; once it is gone, the nearest canvas found again.
    Canvas* GetCanvas() const;

    void OnTransformChanged(uint32_t mask);
    void OnCanvasGroupChanged() { SetDirty(kGroupChange); }
    void OnCanvasHierarchyChanged();

    static void InitializeClass();

private:
    void SetDirty(uint32_t flags);
    Canvas* FindNearestCanvas() const;
    void BuildStencilMaterials();
    void ReleaseStencilMaterials();
    void SetOrderDirtyUpwards(Canvas& canvas);
    // A reallocated vertex buffer goes into the entries at once, synchronised or not.
    void RefreshEntryVertices();
    template <class Update>
    void ForEachSlot(Update&& update);

    void UpdateMainIndex();
    void UpdateMatrix();
    void UpdateBounds(CanvasRenderEntry& entry);
    void UpdateAlpha(CanvasRenderEntry& entry);
    void UpdateMaterial(CanvasRenderEntry& entry) const;

    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<UIVertex> m_Vertices;
    int32_t m_VertexCount = 0;
    int32_t m_Material = 0;
    int32_t m_MaskStencilMaterial = 0;
    int32_t m_UnmaskStencilMaterial = 0;
    int32_t m_Texture = 0;
    uint16_t m_DirtyFlags = 0;
    bool m_IsMask = false;
    // By instance ID: a destroyed canvas leaves nothing dangling here.
    mutable int32_t m_CachedCanvas = 0;
    bool m_HierarchyStale = false;
    CanvasRenderSlot m_MainSlot;
    CanvasRenderSlot m_UnmaskSlot;
};

ORVEX_DECLARE_CLASS(CanvasRenderer)

} // namespace Orvex::UI
