// Runtime/UI/Core/CanvasUpdateRegistry.h
#pragma once
// Rebuilds every queued canvas element once per stage when the canvases are about to render: the
// layout queue, outer rectangles first, through stages 0 to 2, then the graphic queue through 3 and
// 4, so meshes are built from final sizes. Elements never rebuild the moment a property changes.
#include "Assets/kit/ManagedRef.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Runtime/UI/Core/CanvasElement.h"
#include "Runtime/UI/Core/IndexedSet.h"

#include <cstdint>

namespace OrvexEngine::UI {

class CanvasUpdateRegistry {
public:
    // Made on first use, when it subscribes to the canvases' will-render notification.
    static CanvasUpdateRegistry& instance();
    // Drops the instance and its subscription, so tests start without one.
    static void Reset();

    static void RegisterCanvasElementForLayoutRebuild(const CanvasElement& element);
    // Refused, with an error, while the graphic stages run.
    static void RegisterCanvasElementForGraphicRebuild(const CanvasElement& element);
    // Each queue refuses, with an error, while its own stages run.
    static void UnRegisterCanvasElementForRebuild(const CanvasElement& element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // The handler of the will-render notification.
    void PerformUpdate();

    static int32_t ParentCount(Transform child);
    static int32_t SortLayoutList(const CanvasElement& x, const CanvasElement& y);

private:
    using Queue = IndexedSet<CanvasElement, CanvasElement::Hasher>;

    CanvasUpdateRegistry();
    ~CanvasUpdateRegistry();
    CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
    CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

    void InternalRegisterCanvasElementForLayoutRebuild(const CanvasElement& element);
    void InternalRegisterCanvasElementForGraphicRebuild(const CanvasElement& element);
    void InternalUnRegisterCanvasElementForLayoutRebuild(const CanvasElement& element);
    void InternalUnRegisterCanvasElementForGraphicRebuild(const CanvasElement& element);
    // Both queues refuse a removal while their own stages run, with the same error.
    static void RemoveUnlessRunning(Queue& queue, bool running, const CanvasElement& element);
    static bool ObjectValidForUpdate(const CanvasElement& element);
    // Stages first..last over the queue, each walk reading the count again before every element.
    static void RunStages(Queue& queue, CanvasUpdate first, CanvasUpdate last);

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Queue m_LayoutRebuildQueue;
    Queue m_GraphicRebuildQueue;
    // The native instance is not scanned by the collector: the handle keeps the subscriber alive.
    Game::ManagedRef<Orvex::ManagedDelegate*> m_WillRender;
};

} // namespace OrvexEngine::UI
