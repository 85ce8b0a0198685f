// Runtime/IMGUI/GUIManager.h
// The owner of the OnGUI scripts' passes: each queued input event and each repaint goes through a
// layout pass, a stable sort by GUI depth, and then the scripts front to back (input) or back to
// front (repaint); Tab moves the keyboard focus, and the mouse-used flag reaches the player loop.
#pragma once
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Orvex {

struct BehaviourListNode;
class Component;
class ObjectGUIState;
struct GUIWindow;
struct GUIWindowState;

// What the manager asks of an OnGUI script's component; the script host installs the answers in the
// module-interface registry before the runtime starts. With none, passes reach no script.
class GUIScriptCalls {
public:
    virtual ~GUIScriptCalls() = default;
    virtual bool UsesGUILayout(BehaviourListNode& script) = 0;
    // One OnGUI call; whether the event was used.
    virtual bool DispatchOnGUI(BehaviourListNode& script, int32_t layoutType, int32_t skinMode) = 0;
    virtual ObjectGUIState& GetObjectGUIState(BehaviourListNode& script) = 0;
    // The script-side Event goes back to the master event before a pass.
    virtual void MakeMasterEventCurrent() {}
    // The GUI list node of a script component, the authorization dialog's; null for none.
    virtual BehaviourListNode* GetGUINode(Component& /*script*/) { return nullptr; }
    // Runs a window's function with its skin, style and size, as the window declared them.
    virtual void CallWindowDelegate(const GUIWindow& /*window*/) {}
};

// One layout script of the last layout pass, with the depth its layout call left.
struct GUIScriptEntry {
    int32_t depth;
    BehaviourListNode* script;
};

// A list node holding an entry: the size of the shared pool's blocks.
constexpr size_t kGUIScriptEntryNodeSize = 2 * sizeof(void*) + sizeof(GUIScriptEntry);

// The keyboard focus and the windows between passes; they are in the GUI state during one.
struct GUIKeyboardState {
    GUIKeyboardState();
    ~GUIKeyboardState();
    GUIKeyboardState(const GUIKeyboardState&) = delete;
    GUIKeyboardState& operator=(const GUIKeyboardState&) = delete;

    int32_t keyboardControl = 0;
    bool keyboardFocusVisible = true;
    std::unique_ptr<GUIWindowState> windows;

    // The windows move, they are not shared.
    void LoadIntoGUIState();
    void SaveFromGUIState();
};

class GUIManager {
public:
    using EntryList = std::list<GUIScriptEntry, PoolNodeAllocator<GUIScriptEntry>>;

    GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // Every queued event but mouse moves; the used ones leave the queue, the others keep their order.
    void ProcessInputEvents();
    // The last input event as a repaint.
    void RepaintAll();
    // Leaves the type the pass left (12 when used) in the event.
    void DoGUIEvent(InputEvent& event, bool isInput);
    bool GetMouseUsed() const { return m_MouseUsed; }
    const EntryList& GetSortedEntries() const { return m_Entries; }
    const GUIKeyboardState& GetKeyboardState() const { return m_KeyboardState; }

private:
    bool Dispatch(BehaviourListNode& script, int32_t layoutType);
    void CollectReceivers(std::vector<BehaviourListNode*>& layoutReceivers, bool& used);
    // While a camera or microphone request is open the dialog alone takes the GUI's events.
    static BehaviourListNode* FindAuthorizationDialog();
    void DoLayout(const std::vector<BehaviourListNode*>& layoutReceivers);
    void EndWindowsInClip();
    bool DoInput(bool used);
    void DoRepaint();
    void CycleKeyboardFocus(bool forward);

    bool m_MouseUsed = false;
    EntryList m_Entries;
    InputEvent m_LastInputEvent;
    GUIKeyboardState m_KeyboardState;
    std::vector<BehaviourListNode*> m_LayoutReceivers;
};

// The process's one manager, from the runtime's start-up to its clean-up (before the block pools');
// main thread only.
GUIManager& GetGUIManager();
GUIManager* GetGUIManagerPtr();
void InitGUIManager();
void CleanupGUIManager();

} // namespace Orvex
