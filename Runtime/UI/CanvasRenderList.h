// Runtime/UI/CanvasRenderList.h
#pragma once
// A canvas's render entries in hierarchy order with the slot of the renderer that owns each, and
// the two bytes saying that its batches or its order must be rebuilt.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/UI/CanvasRenderEntry.h"

#include <cstdint>
#include <vector>

namespace Orvex::UI {

struct CanvasRenderList;

// A renderer's registration in one render list; all -1 and no list when unregistered.
struct CanvasRenderSlot {
    CanvasRenderList* list = nullptr;
    int32_t entryIndex = -1;
    int32_t ownerIndex = -1;
    // The renderer's place in drawing order across the canvas and its nested canvases.
    int32_t absoluteDepth = -1;

    void Reset() { *this = CanvasRenderSlot(); }
    bool IsRegistered() const { return list != nullptr; }
    CanvasRenderEntry& Entry() const;
};

struct CanvasRenderList {
    // World space to the canvas's space.
    Matrix4x4f canvasMatrix{};
    // Null once the owner left.
    std::vector<CanvasRenderSlot*> owners;
    std::vector<CanvasRenderEntry> entries;
    bool batchDirty = true;
    bool orderDirty = true;

    CanvasRenderList() { canvasMatrix.SetIdentity(); }
    CanvasRenderList(const CanvasRenderList&) = delete;
    CanvasRenderList& operator=(const CanvasRenderList&) = delete;
    ~CanvasRenderList() { Release(); }

    void AddEntry(CanvasRenderSlot& slot);
    // The entry stays in place; its owner cell empties.
    void RemoveEntry(CanvasRenderSlot& slot);
    // Resets every slot pointing here; memory is kept.
    void Clear();
    void Release();
    void SetDirty() { batchDirty = orderDirty = true; }
};

} // namespace Orvex::UI
