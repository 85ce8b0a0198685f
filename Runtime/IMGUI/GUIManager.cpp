#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

constexpr size_t kEntryBubbleSize = 32768;

GUIManager* g_Manager = nullptr;
GUIScriptCalls* g_Calls = nullptr;

struct EntryNodeShape {
    void* links[2];
    GUIScriptEntry entry;
};
static_assert(sizeof(EntryNodeShape) == kGUIScriptEntryNodeSize);

// The shared pool of list nodes, entered into the global list of pools, which owns it from then on.
BlockPool& GetEntryPool() {
    static BlockPool* const s_Pool = [] {
        BlockPool* pool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "mempoolalloc", kGUIScriptEntryNodeSize,
                                    kEntryBubbleSize, kMemPoolAlloc);
        pool->Register();
        return pool;
    }();
    return *s_Pool;
}

struct WalkHead : BehaviourListNode {
    WalkHead() { MakeEmptyHead(); }
    ~WalkHead() { UnlinkAll(); }
};

// Tab or its shifted form in a key down: -1 backwards with Shift, +1 forwards, else 0.
int32_t TabDirection(const InputEvent& event) {
    if (event.type != InputEvent::kKeyDown || (event.character != 9 && event.character != 25))
        return 0;
    return (event.modifiers & InputEvent::kShift) != 0 ? -1 : 1;
}

} // namespace

void GUIKeyboardState::LoadIntoGUIState() const {
    GUIState& gui = GetGUIState();
    gui.m_KeyboardControl = keyboardControl;
    gui.m_KeyboardFocusVisible = keyboardFocusVisible;
}

void GUIKeyboardState::SaveFromGUIState() {
    const GUIState& gui = GetGUIState();
    keyboardControl = gui.m_KeyboardControl;
    keyboardFocusVisible = gui.m_KeyboardFocusVisible;
}

GUIManager::GUIManager() : m_Entries(PoolNodeAllocator<GUIScriptEntry>(GetEntryPool())) {}

void GUIManager::ProcessInputEvents() {
    InputEventQueue& queue = GetInputEventQueue();
    if (queue.Count() == 0)
        return;
    m_LastInputEvent = queue.Get(queue.Count() - 1);
    // Used events leave the queue afterwards, highest index first.
    std::vector<size_t> used;
    for (size_t i = 0; i < queue.Count(); ++i) {
        InputEvent event = queue.Get(i);
        if (event.type == InputEvent::kMouseMove)
            continue;
        DoGUIEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(i);
    }
    for (size_t k = used.size(); k-- > 0;)
        queue.Remove(used[k]);
}

void GUIManager::RepaintAll() {
    InputEvent repaint = m_LastInputEvent;
    repaint.type = InputEvent::kRepaint;
    DoGUIEvent(repaint, false);
}

bool GUIManager::Dispatch(BehaviourListNode& script, int32_t layoutType) {
    return g_Calls->DispatchOnGUI(script, layoutType, 0);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool isInput) {
    GUIState& gui = GetGUIState();
    if (g_Calls != nullptr)
        g_Calls->MakeMasterEventCurrent();
    gui.SetEvent(event);
    if (g_Calls == nullptr || GetGUIScripts().IsEmptyHead()) {
        m_MouseUsed = false;
        return;
    }
    m_KeyboardState.LoadIntoGUIState();
    InputEvent& current = gui.GetCurrentEvent();
    const int32_t direction = TabDirection(current);
    const int32_t typeOnEntry = current.type;

    bool used = false;
    CollectReceivers(m_LayoutReceivers, used);
    m_Entries.clear();
    if (!m_LayoutReceivers.empty())
        DoLayout(m_LayoutReceivers);
    if (isInput) {
        gui.m_MouseUsed = m_MouseUsed;
        used = DoInput(used);
        if (typeOnEntry == InputEvent::kMouseDown && !used)
            gui.m_KeyboardControl = 0;
        if (typeOnEntry == InputEvent::kMouseDown || typeOnEntry == InputEvent::kMouseUp)
            gui.m_MouseUsed = gui.m_MouseUsed || used;
    } else {
        DoRepaint();
    }
    if (direction != 0 && !used && !m_Entries.empty())
        CycleKeyboardFocus(direction > 0);
    m_KeyboardState.SaveFromGUIState();
    m_MouseUsed = gui.m_MouseUsed;
    event.type = gui.GetCurrentEvent().type;
}

void GUIManager::CollectReceivers(std::vector<BehaviourListNode*>& layoutReceivers, bool& used) {
    layoutReceivers.clear();
    // The list is moved aside and each node put back just before its visit: scripts added during
    // the walk wait for the next event, and scripts removed during it are skipped.
    BehaviourListNode& scripts = GetGUIScripts();
    WalkHead pending;
    pending.AppendAllFrom(scripts);
    while (!pending.IsEmptyHead()) {
        BehaviourListNode& script = *pending.next;
        scripts.Append(script);
        if (g_Calls->UsesGUILayout(script))
            layoutReceivers.push_back(&script);
        else if (!used)
            used = Dispatch(script, 0);
    }
}

void GUIManager::DoLayout(const std::vector<BehaviourListNode*>& layoutReceivers) {
    InputEvent& current = GetGUIState().GetCurrentEvent();
    const int32_t type = current.type;
    current.type = InputEvent::kLayout;
    for (BehaviourListNode* script : layoutReceivers) {
        Dispatch(*script, 1);
        m_Entries.push_back({GetGUIState().m_Depth, script});
    }
    m_Entries.sort([](const GUIScriptEntry& a, const GUIScriptEntry& b) { return a.depth < b.depth; });
    current.type = type;
}

bool GUIManager::DoInput(bool used) {
    for (EntryList::iterator it = m_Entries.begin(); it != m_Entries.end() && !used; ++it)
        used = Dispatch(*it->script, 1);
    return used;
}

void GUIManager::DoRepaint() {
    GetGUIState().m_MouseUsed = false;
    m_MouseUsed = false;
    for (EntryList::reverse_iterator it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
        Dispatch(*it->script, 1);
}

void GUIManager::CycleKeyboardFocus(bool forward) {
    std::vector<ObjectGUIState*> states;
    states.reserve(m_Entries.size());
    for (const GUIScriptEntry& entry : m_Entries)
        states.push_back(&g_Calls->GetObjectGUIState(*entry.script));
    GetGUIState().CycleKeyboardFocus(states, forward);
}

GUIManager& GetGUIManager() {
    return *g_Manager;
}

GUIManager* GetGUIManagerPtr() {
    return g_Manager;
}

void InitGUIManager() {
    if (g_Manager == nullptr)
        g_Manager = ORVEX_NEW(GUIManager, kMemManager);
}

void CleanupGUIManager() {
    ORVEX_DELETE(g_Manager, kMemManager);
    g_Manager = nullptr;
}

void SetGUIScriptCalls(GUIScriptCalls* calls) {
    g_Calls = calls;
}

// After the block pools' list is made and before it goes.
RegisterRuntimeInitializeAndCleanup s_GUIManagerCallbacks(&InitGUIManager, &CleanupGUIManager, 1);

} // namespace Orvex
