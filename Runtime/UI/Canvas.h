// Runtime/UI/Canvas.h
#pragma once
// The component owning a tree of UI elements: it keeps the render settings, knows its parent canvas,
// its nested canvases and its place among the root canvases, drives the rect transform of a
// screen-space root, rebuilds its render list when its hierarchy changes and keeps its batch meshes
// up to date. A canvas without a parent canvas, or one overriding sorting, is a root drawn on its own.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/UI/CanvasMeshBatch.h"
#include "Runtime/UI/CanvasRenderList.h"

#include <cstdint>
#include <vector>

namespace Orvex {
class Camera;
class Transform;
}

namespace Orvex::UI {

class RectTransform;

class Canvas : public Behaviour {
public:
    static constexpr int32_t kClassID = 223;
    static constexpr int32_t kVersion = 2;

    enum RenderMode : int32_t { kScreenSpaceOverlay = 0, kScreenSpaceCamera = 1, kWorldSpace = 2 };

    Canvas(MemLabelId label, ObjectCreationMode mode);
    ~Canvas() override;

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The topmost canvas's mode; camera mode without a camera that resolves counts as overlay.
    int32_t GetRenderMode() const;
    int32_t GetStoredRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int32_t mode);
    Canvas* GetRootCanvas();
    const Canvas* GetRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // The topmost canvas's camera, resolved.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr || m_OverrideSorting; }
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    bool GetPixelPerfect() const;
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    int16_t GetCachedSortingLayerValue() const { return m_SortingLayerValue; }
    void SetSortingOrder(int16_t order);
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(uint32_t id);
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);
    // Read from and written to the topmost canvas.
    float GetScaleFactor() const { return GetRootCanvas()->m_ScaleFactor; }
    void SetScaleFactor(float factor);
    float GetReferencePixelsPerUnit() const { return GetRootCanvas()->m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);
    // The parent canvas's alpha through the groups between this canvas and its parent canvas.
    float GetCanvasAlpha() const;
    // The union of the batch meshes' and the nested canvases' bounds, cached.
    AABB GetBounds();

    // Brings the canvas up to date; answers whether it has any sub-mesh to draw.
    bool UpdateBatches();
    void CacheWorldToCanvasMatrix();
    CanvasRenderList& GetRenderList() { return m_RenderList; }
    const CanvasBatchMap& GetBatchMap() const { return m_Batches; }

    void UpdateParentCanvas();
    void OnTransformChanged(uint32_t mask);
    void UpdateCanvasRectTransform(bool alignToCamera);
    void AlignToCameraAndNotify();
    void RebuildRenderList();

    // Drawing, as the canvas manager's passes call it.
    void RenderForCamera(Camera* camera, uint16_t& counter);
    void RenderOverlay();
    // The screen's orthographic projection times the canvas's local-to-world matrix.
    Matrix4x4f GetOverlayViewProjection();

    static void InitializeClass();
    static void CleanupClass();

private:
    Transform* GetTransform() const;
    void SetBoundsDirtyUpwards();
    void SetOrderDirty() { m_RenderList.orderDirty = true; }
    void BroadcastDimensionsChange();
    void BroadcastHierarchyChanged();
    void AddNested(Canvas& nested);
    void RemoveNested(Canvas& nested);
    bool HasNested(const Canvas& nested) const;
    uint32_t AlignToCamera();
    void FillNestedCanvasEntry(Canvas& nested, CanvasRenderEntry& entry);
    void AssignAbsoluteDepths();
    void AssignDepths(int32_t& counter);
    void RefreshSortingLayerValue();
    // Hands the walk of the batch map to draw or to the nested canvases at their placeholders.
    template <class DrawSubMesh, class DrawNested>
    void WalkBatches(DrawSubMesh&& drawSubMesh, DrawNested&& drawNested);
    void SubmitBatch(const CanvasMeshBatch& batch, const Matrix4x4f& matrix, uint32_t subMesh, int32_t layer,
                     Camera* camera, uint16_t counter);
    void DrawOverlayBatch(const CanvasMeshBatch& batch, uint32_t subMesh);

    static bool CompareNestedCanvases(const Canvas* a, const Canvas* b);

    int32_t m_RenderMode = kWorldSpace;
    PPtr<Camera> m_Camera;
    CanvasRenderList m_RenderList;
    CanvasBatchMap m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_NestedOrder = 0.0f;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100.0f;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    MinMaxAABB m_Bounds;
    bool m_BoundsDirty = true;
    int16_t m_SortingLayerValue = 0;
    std::vector<Canvas*> m_NestedCanvases;
};

ORVEX_DECLARE_CLASS(Canvas)

} // namespace Orvex::UI
