// Runtime/UI/Core/CanvasUpdateRegistry.cpp
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"

#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <string>

namespace OrvexEngine::UI {
namespace {

// Collects canvas elements in a layout queue and a graphic queue and rebuilds both in
// PerformUpdate, which the canvases' will-render delegate calls. The static functions forward to
// one shared instance, made on demand and held here. PerformUpdate drops destroyed elements, sorts
// and runs the layout queue, then runs the graphic queue, emptying each after its stages. Two
// flags mark which pass is running and decide which queue changes are refused.
CanvasUpdateRegistry* g_Instance = nullptr;

// The canvases' notification, as the kit makes delegates of the engine's class.
struct WillRender : Game::Delegate<void()> {
    using Layout = Orvex::ManagedDelegate;
    static constexpr const char* kClassName = "Canvas/WillRenderCanvases";
};

void LogWithElement(const char* before, const CanvasElement& element, const char* after) {
    const std::string text = std::string(before) + ToUTF8(element.ToString()) + after;
    Debug::LogError(String(text));
}

} // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() {
    if (g_Instance == nullptr)
        g_Instance = new CanvasUpdateRegistry();
    return *g_Instance;
}

// Deleting the instance also unsubscribes it; with the pointer nulled, the next instance() call
// builds and subscribes a new one.
void CanvasUpdateRegistry::Reset() {
    delete g_Instance;
    g_Instance = nullptr;
}

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    ManagedClassOf<WillRender>();
    // The lambda looks the instance up at each call instead of capturing this one.
    m_WillRender.Reset(Game::MakeDelegate<WillRender>([] { instance().PerformUpdate(); }));
    Canvas::add_willRenderCanvases(static_cast<WillRenderCanvases*>(m_WillRender.Get()));
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
    // Removal passes the very delegate that was added; its handle is still held here because
    // members are destroyed after this body.
    Canvas::remove_willRenderCanvases(static_cast<WillRenderCanvases*>(m_WillRender.Get()));
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(const CanvasElement& element) {
    instance().InternalRegisterCanvasElementForLayoutRebuild(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(const CanvasElement& element) {
    instance().InternalRegisterCanvasElementForGraphicRebuild(element);
}

// The queues decide separately: during the layout stages the layout removal is refused with an
// error, yet the element still leaves the graphic queue.
void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(const CanvasElement& element) {
    instance().InternalUnRegisterCanvasElementForLayoutRebuild(element);
    instance().InternalUnRegisterCanvasElementForGraphicRebuild(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    return instance().m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    return instance().m_PerformingGraphicUpdate;
}

// Accepted even during the layout stages, where the running walk can pick the element up. One
// added during the graphic stages waits for the next update.
void CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(const CanvasElement& element) {
    m_LayoutRebuildQueue.Add(element);
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(const CanvasElement& element) {
    if (m_PerformingGraphicUpdate) {
        LogWithElement("Trying to add ", element,
                       " for graphic rebuild while we are already inside a graphic rebuild loop. This is not "
                       "supported.");
        return;
    }
    m_GraphicRebuildQueue.Add(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForLayoutRebuild(const CanvasElement& element) {
    RemoveUnlessRunning(m_LayoutRebuildQueue, m_PerformingLayoutUpdate, element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForGraphicRebuild(const CanvasElement& element) {
    RemoveUnlessRunning(m_GraphicRebuildQueue, m_PerformingGraphicUpdate, element);
}

void CanvasUpdateRegistry::RemoveUnlessRunning(Queue& queue, bool running, const CanvasElement& element) {
    if (running) {
        LogWithElement(
            "Trying to remove ", element,
            " from rebuild list while we are already inside a rebuild loop. This is not supported.");
        return;
    }
    queue.Remove(element);
}

bool CanvasUpdateRegistry::ObjectValidForUpdate(const CanvasElement& element) {
    return element.IsValidForUpdate();
}

// Each stage covers the whole queue before the next begins, so no element reaches Layout before
// the walk for Prelayout is over. Liveness is tested at every visit, since an earlier rebuild may
// have destroyed a later element.
void CanvasUpdateRegistry::RunStages(Queue& queue, CanvasUpdate first, CanvasUpdate last) {
    for (int32_t stage = static_cast<int32_t>(first); stage <= static_cast<int32_t>(last); ++stage) {
        for (int32_t index = 0; index < queue.Count(); ++index) {
            // A copy: the element's rebuild may add to the queue and move its storage.
            const CanvasElement element = queue[index];
            if (!ObjectValidForUpdate(element))
                continue;
            // Caught per element, so one failing rebuild is logged and the rest still run; the
            // failing element itself is tried again in the next stage.
            try {
                element.Rebuild(static_cast<CanvasUpdate>(stage));
            } catch (...) {
                Orvex::ManagedObject* exception = nullptr;
                Orvex::StoreCaughtException(&exception);
                Debug::LogException(static_cast<Orvex::ManagedException*>(exception), element.transform());
            }
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate() {
    const auto invalid = [](const CanvasElement& element) { return element.IsDestroyed(); };
    // Destroyed elements go before the sort, which asks the remaining ones for their transforms.
    m_LayoutRebuildQueue.RemoveAll(invalid);
    m_GraphicRebuildQueue.RemoveAll(invalid);

    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue.Sort(&SortLayoutList);
    RunStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
    // Emptied only after all three stages, as each of them walks the same elements.
    m_LayoutRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;

    // Raised only now, so graphics queued by the layout stages were accepted and are rebuilt in
    // this same update.
    m_PerformingGraphicUpdate = true;
    RunStages(m_GraphicRebuildQueue, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;
}

// The depth below the root: 0 for a root or a missing transform, 2 for a label in a panel in a
// canvas that has no parent.
int32_t CanvasUpdateRegistry::ParentCount(Transform child) {
    if (!child)
        return 0;
    int32_t count = 0;
    for (Transform parent = child.parent(); parent; parent = parent.parent())
        ++count;
    return count;
}

// Negative puts x first: a panel at depth 1 against its label at depth 2 gives -1, so the panel is
// laid out before its content. Equal depths give 0.
int32_t CanvasUpdateRegistry::SortLayoutList(const CanvasElement& x, const CanvasElement& y) {
    return ParentCount(x.transform()) - ParentCount(y.transform());
}

} // namespace OrvexEngine::UI
