#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/AuthorizationDialogServices.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

constexpr size_t kEntryBubbleSize = 32768;

GUIManager* g_Manager = nullptr;

// The script host's answers, or null before it has installed them.
GUIScriptCalls* Calls() {
    return FindModuleInterface<GUIScriptCalls>();
}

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

GUIKeyboardState::GUIKeyboardState() = default;
GUIKeyboardState::~GUIKeyboardState() = default;

void GUIKeyboardState::LoadIntoGUIState() {
    GUIState& gui = GetGUIState();
    gui.m_KeyboardControl = keyboardControl;
    gui.m_KeyboardFocusVisible = keyboardFocusVisible;
    gui.m_Windows = std::move(windows);
}

void GUIKeyboardState::SaveFromGUIState() {
    GUIState& gui = GetGUIState();
    keyboardControl = gui.m_KeyboardControl;
    keyboardFocusVisible = gui.m_KeyboardFocusVisible;
    windows = std::move(gui.m_Windows);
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
    return Calls()->DispatchOnGUI(script, layoutType, 0);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool isInput) {
    GUIState& gui = GetGUIState();
    if (Calls() != nullptr)
        Calls()->MakeMasterEventCurrent();
    gui.SetEvent(event);
    BehaviourListNode* dialog = FindAuthorizationDialog();
    if (Calls() == nullptr || (GetGUIScripts().IsEmptyHead() && dialog == nullptr)) {
        // The last event's receivers may be gone since: none took this one.
        m_Entries.clear();
        m_MouseUsed = false;
        return;
    }
    m_KeyboardState.LoadIntoGUIState();
    InputEvent& current = gui.GetCurrentEvent();
    const int32_t direction = TabDirection(current);
    const int32_t typeOnEntry = current.type;

    bool used = false;
    if (dialog != nullptr)
        m_LayoutReceivers.assign(1, dialog);
    else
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
    GUIWindows::ReleaseScriptReferences(m_KeyboardState.windows.get());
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
        if (Calls()->UsesGUILayout(script))
            layoutReceivers.push_back(&script);
        else if (!used)
            used = Dispatch(script, 0);
    }
}

BehaviourListNode* GUIManager::FindAuthorizationDialog() {
    Component* dialog = GetModuleInterface<AuthorizationDialogServices>().UpdateAuthorizationDialog();
    return dialog != nullptr && Calls() != nullptr ? Calls()->GetGUINode(*dialog) : nullptr;
}

void GUIManager::DoLayout(const std::vector<BehaviourListNode*>& layoutReceivers) {
    InputEvent& current = GetGUIState().GetCurrentEvent();
    const int32_t type = current.type;
    current.type = InputEvent::kLayout;
    GUIWindows::BeginWindows(GetGUIState(), false);
    for (BehaviourListNode* script : layoutReceivers) {
        Dispatch(*script, 1);
        m_Entries.push_back({GetGUIState().m_Depth, script});
    }
    EndWindowsInClip();
    m_Entries.sort([](const GUIScriptEntry& a, const GUIScriptEntry& b) { return a.depth < b.depth; });
    current.type = type;
}

// In a layout the windows not declared again go and each window lays itself out; in a repaint
// the windows paint.
void GUIManager::EndWindowsInClip() {
    GUIState& gui = GetGUIState();
    GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
    GUIWindows::EndWindows(gui);
    GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
}

// The windows take the event before the first script in front of depth 0, or before the backmost.
bool GUIManager::DoInput(bool used) {
    GUIState& gui = GetGUIState();
    bool windowsDone = false;
    for (EntryList::iterator it = m_Entries.begin(); it != m_Entries.end() && !used; ++it) {
        const bool last = std::next(it) == m_Entries.end();
        const bool windowsNow = !windowsDone && (last || it->depth > 0);
        if (windowsNow) {
            GUIWindows::BeginWindows(gui, true);
            windowsDone = true;
        }
        used = Dispatch(*it->script, 1);
        if (windowsNow)
            GUIWindows::EndWindows(gui);
    }
    return used;
}

// The windows paint over every script of depth 1 or more, and never under the backmost one.
void GUIManager::DoRepaint() {
    GUIState& gui = GetGUIState();
    gui.m_MouseUsed = false;
    m_MouseUsed = false;
    GUIWindows::BeginWindows(gui, false);
    bool windowsDone = false;
    for (EntryList::reverse_iterator it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
        Dispatch(*it->script, 1);
        const EntryList::reverse_iterator next = std::next(it);
        if (!windowsDone && (next == m_Entries.rend() || next->depth < 1)) {
            EndWindowsInClip();
            windowsDone = true;
        }
    }
}

// Inside a focused window Tab cycles through that window's controls alone.
void GUIManager::CycleKeyboardFocus(bool forward) {
    std::vector<ObjectGUIState*> states;
    if (GUIWindow* focused = GUIWindows::GetFocusedWindow(GetGUIState())) {
        states.push_back(&focused->m_ObjectGUIState);
    } else {
        states.reserve(m_Entries.size());
        for (const GUIScriptEntry& entry : m_Entries)
            states.push_back(&Calls()->GetObjectGUIState(*entry.script));
    }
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

// After the block pools' list is made and before it goes.
RegisterRuntimeInitializeAndCleanup s_GUIManagerCallbacks(&InitGUIManager, &CleanupGUIManager, 1);

} // namespace Orvex
