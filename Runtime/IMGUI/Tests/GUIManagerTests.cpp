#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The script host's handles, counted so a test sees which are still held.
struct CountingHandles : ScriptingObjectServices {
    uint32_t GCHandleNew(ScriptingObject*, int32_t) override {
        live.insert(next);
        return next++;
    }
    void GCHandleFree(uint32_t handle) override { live.erase(handle); }
    std::set<uint32_t> live;
    uint32_t next = 1;
};

// A window a script declares in each of its OnGUI calls.
struct FakeWindowDeclaration {
    int32_t id;
    Rectf rect;
};

// An OnGUI script as the script host runs one: it sets its depth, asks for one keyboard control
// and uses the event when its name is among the users.
struct FakeScript {
    std::string name;
    int32_t depth = 1;
    bool usesLayout = true;
    bool usesEvents = false;
    int32_t usesEventButton = -1;
    BehaviourListNode node;
    ObjectGUIState state;
    int32_t controlID = 0;
    std::vector<FakeWindowDeclaration> windows;
    // Moved in the next call, after the declarations.
    std::vector<FakeWindowDeclaration> moves;
};

class FakeScriptCalls : public GUIScriptCalls {
public:
    std::vector<std::unique_ptr<FakeScript>> scripts;
    std::vector<std::string> calls;

    FakeScript& Find(BehaviourListNode& node) {
        for (const std::unique_ptr<FakeScript>& script : scripts)
            if (&script->node == &node)
                return *script;
        throw std::logic_error("unknown script");
    }
    bool UsesGUILayout(BehaviourListNode& node) override { return Find(node).usesLayout; }
    ObjectGUIState& GetObjectGUIState(BehaviourListNode& node) override { return Find(node).state; }
    bool DispatchOnGUI(BehaviourListNode& node, int32_t, int32_t) override {
        FakeScript& script = Find(node);
        GUIState& gui = GetGUIState();
        InputEvent& event = gui.GetCurrentEvent();
        GUIClip::BeginOnGUI(gui.m_Clip, event);
        gui.BeginOnGUI(script.state);
        gui.m_Depth = script.depth;
        calls.push_back(script.name + " " + std::to_string(event.type));
        script.controlID = gui.GetControlID(1, static_cast<int32_t>(FocusType::Keyboard));
        // Any live object stands for the window function.
        GUIWindowDeclaration objects;
        objects.function = reinterpret_cast<ScriptingObject*>(&script);
        for (const FakeWindowDeclaration& window : script.windows)
            GUIWindows::DoWindow(gui, window.id, window.rect, {}, objects, false);
        for (const FakeWindowDeclaration& move : script.moves)
            GUIWindows::MoveWindow(gui, move.id, move.rect);
        script.moves.clear();
        const bool pointerEvent = event.type == InputEvent::kMouseDown || event.type == InputEvent::kKeyDown;
        if (pointerEvent && (script.usesEvents || event.button == script.usesEventButton))
            event.type = InputEvent::kUsed;
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, event);
        return event.type == InputEvent::kUsed;
    }
    // Records the window, whether hovering was allowed, and the control IDs it takes.
    void CallWindowDelegate(const GUIWindow& window) override {
        GUIState& gui = GetGUIState();
        InputEvent& event = gui.GetCurrentEvent();
        calls.push_back(
            "window" + std::to_string(window.m_ID) + " " + std::to_string(event.type) +
            (event.type == InputEvent::kRepaint && GetGUIUtilityState().hoverAllowed ? " hover" : ""));
        windowControlIDs[window.m_ID] = gui.GetControlID(1, static_cast<int32_t>(FocusType::Keyboard));
        if (event.type == InputEvent::kMouseDown && windowUsesEvents)
            event.type = InputEvent::kUsed;
    }
    std::map<int32_t, int32_t> windowControlIDs;
    bool windowUsesEvents = false;
};

class GUIManagerTest : public testing::Test {
protected:
    GUIManagerTest() {
        InstallModuleInterface<GUIScriptCalls>(&m_Calls);
        InstallModuleInterface<ScriptingObjectServices>(&m_Handles);
    }
    ~GUIManagerTest() override {
        GetInputEventQueue().Clear();
        // The windows go with the scripts that declared them, in a pass the scripts' calls still
        // take: without them the manager passes nothing, and the windows would stay for the next case.
        for (const std::unique_ptr<FakeScript>& script : m_Calls.scripts)
            script->windows.clear();
        InputEvent pass = Event(InputEvent::kKeyUp);
        GetGUIManager().DoGUIEvent(pass, true);
        InstallModuleInterface<GUIScriptCalls>(nullptr);
        // Then a pass without them, which forgets a used mouse and the receivers.
        GetGUIManager().DoGUIEvent(pass, true);
        InstallModuleInterface<ScriptingObjectServices>(nullptr);
    }

    FakeScript& AddScript(const std::string& name, int32_t depth, bool usesLayout = true) {
        m_Calls.scripts.push_back(std::make_unique<FakeScript>());
        FakeScript& script = *m_Calls.scripts.back();
        script.name = name;
        script.depth = depth;
        script.usesLayout = usesLayout;
        GetGUIScripts().Append(script.node);
        return script;
    }
    // The scripts called for the event, layout calls left out.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : m_Calls.calls)
            if (call.find(" 8") == std::string::npos)
                calls.push_back(call);
        m_Calls.calls.clear();
        return calls;
    }
    static InputEvent Event(int32_t type, int32_t button = 0) {
        InputEvent event;
        event.type = type;
        event.button = button;
        return event;
    }
    static InputEvent PointerEvent(int32_t type, float x, float y) {
        InputEvent event = Event(type);
        event.mousePositionX = x;
        event.mousePositionY = y;
        return event;
    }
    // The windows' IDs front to back.
    std::vector<int32_t> WindowOrder() const {
        std::vector<int32_t> ids;
        if (const GUIWindowState* windows = GetGUIManager().GetKeyboardState().windows.get())
            for (const std::unique_ptr<GUIWindow>& window : windows->m_Windows)
                ids.push_back(window->m_ID);
        return ids;
    }
    int32_t FocusedWindow() const {
        const GUIWindowState* windows = GetGUIManager().GetKeyboardState().windows.get();
        return windows != nullptr ? windows->m_FocusedWindow : -1;
    }
    Rectf WindowRect(int32_t id) const {
        GUIWindow* window = GetGUIManager().GetKeyboardState().windows->FindWindowWithID(id);
        return window != nullptr ? window->m_Position : Rectf{-1.0f, -1.0f, -1.0f, -1.0f};
    }

    FakeScriptCalls m_Calls;
    CountingHandles m_Handles;
};

using Calls = std::vector<std::string>;

TEST_F(GUIManagerTest, ScriptsTakeInputFrontToBackAndRepaintBackToFront) {
    AddScript("A", -1);
    AddScript("B", 2);
    AddScript("C", 5);
    GetInputEventQueue().QueueEvent(Event(InputEvent::kMouseUp));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(TakeCalls(), (Calls{"A 1", "B 1", "C 1"}));
    GetGUIManager().RepaintAll();
    EXPECT_EQ(TakeCalls(), (Calls{"C 7", "B 7", "A 7"}));
}

TEST_F(GUIManagerTest, UsedEventsLeaveTheQueueAndMouseMovesAreNeverDispatched) {
    FakeScript& script = AddScript("A", 1);
    script.usesEventButton = 1;
    InputEventQueue& queue = GetInputEventQueue();
    queue.QueueEvent(Event(InputEvent::kMouseMove, 1));
    for (int32_t button : {1, 5, 1})
        queue.QueueEvent(Event(InputEvent::kMouseDown, button));
    queue.QueueEvent(Event(InputEvent::kMouseMove, 7));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(TakeCalls(), (Calls{"A 0", "A 0", "A 0"}));
    ASSERT_EQ(queue.Count(), 3u);
    EXPECT_EQ(queue.Get(0).button, 1);
    EXPECT_EQ(queue.Get(0).type, InputEvent::kMouseMove);
    EXPECT_EQ(queue.Get(1).button, 5);
    EXPECT_EQ(queue.Get(2).button, 7);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
    // The last queued event is the repaint's template.
    GetGUIManager().RepaintAll();
    EXPECT_EQ(TakeCalls(), (Calls{"A 7"}));
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
}

// Scripts without layout get input before every layout script and paint under them; once one of
// them uses the event, no other script sees it.
TEST_F(GUIManagerTest, ScriptsWithoutLayoutComeFirstAndAUsedEventStopsThePass) {
    AddScript("L", 0);
    FakeScript& first = AddScript("P", 0, false);
    AddScript("Q", 0, false);
    InputEvent down = Event(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(TakeCalls(), (Calls{"P 0", "Q 0", "L 0"}));
    first.usesEvents = true;
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(down.type, InputEvent::kUsed);
    EXPECT_EQ(TakeCalls(), (Calls{"P 0"}));
    InputEvent repaint = Event(InputEvent::kRepaint);
    GetGUIManager().DoGUIEvent(repaint, false);
    EXPECT_EQ(TakeCalls(), (Calls{"P 7", "Q 7", "L 7"}));
}

TEST_F(GUIManagerTest, TabMovesTheKeyboardFocusAndAnUnusedClickClearsIt) {
    FakeScript& a = AddScript("A", 1);
    FakeScript& b = AddScript("B", 2);
    InputEvent tab = Event(InputEvent::kKeyDown);
    tab.character = 9;
    GetGUIManager().DoGUIEvent(tab, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, a.controlID);
    GetGUIManager().DoGUIEvent(tab, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, b.controlID);
    tab.modifiers = InputEvent::kShift;
    GetGUIManager().DoGUIEvent(tab, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, a.controlID);

    // A key a control used does not move the focus.
    a.usesEvents = true;
    tab.modifiers = 0;
    GetGUIManager().DoGUIEvent(tab, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, a.controlID);
    a.usesEvents = false;

    InputEvent down = Event(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, 0);
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
}

TEST_F(GUIManagerTest, WindowsTakeTheirPlaceBetweenScriptsByDepth) {
    AddScript("A", -1).windows = {{4, {0.0f, 0.0f, 50.0f, 50.0f}}};
    AddScript("B", 2);
    AddScript("C", 5);
    InputEvent down = PointerEvent(InputEvent::kMouseDown, 10.0f, 10.0f);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(TakeCalls(), (Calls{"A 0", "window4 0", "B 0", "C 0"}));
    InputEvent repaint = PointerEvent(InputEvent::kRepaint, 10.0f, 10.0f);
    GetGUIManager().DoGUIEvent(repaint, false);
    EXPECT_EQ(TakeCalls(), (Calls{"C 7", "B 7", "window4 7 hover", "A 7"}));
    // Scripts left at the default depth all lie under the windows.
    m_Calls.scripts[0]->depth = 1;
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(TakeCalls(), (Calls{"window4 0", "A 0", "B 0", "C 0"}));
    GetGUIManager().DoGUIEvent(repaint, false);
    EXPECT_EQ(TakeCalls(), (Calls{"C 7", "B 7", "A 7", "window4 7 hover"}));
    // No script object stays held by a window after its event.
    EXPECT_TRUE(m_Handles.live.empty());
}

TEST_F(GUIManagerTest, AClickBringsTheWindowUnderItToTheFrontWithKeyboardFocus) {
    AddScript("S", 1).windows = {{1, {0.0f, 0.0f, 100.0f, 100.0f}}, {2, {50.0f, 50.0f, 100.0f, 100.0f}}};
    // Every input pass starts with a layout pass.
    InputEvent pass = Event(InputEvent::kKeyUp);
    GetGUIManager().DoGUIEvent(pass, true);
    EXPECT_EQ(WindowOrder(), (std::vector<int32_t>{1, 2}));
    TakeCalls();
    struct Case {
        float x, y;
        std::vector<int32_t> order;
        int32_t focused;
        const char* receiver;
    };
    const Case cases[] = {
        {120.0f, 120.0f, {2, 1}, 2, "window2 0"},
        {75.0f, 75.0f, {2, 1}, 2, "window2 0"}, // the front one of two under the pointer
        {10.0f, 10.0f, {1, 2}, 1, "window1 0"},
        {300.0f, 300.0f, {1, 2}, -1, nullptr}, // outside every window the focus goes
    };
    for (const Case& c : cases) {
        InputEvent down = PointerEvent(InputEvent::kMouseDown, c.x, c.y);
        GetGUIManager().DoGUIEvent(down, true);
        EXPECT_EQ(WindowOrder(), c.order) << c.x;
        EXPECT_EQ(FocusedWindow(), c.focused) << c.x;
        const Calls calls = TakeCalls();
        EXPECT_EQ(calls.front(), c.receiver != nullptr ? c.receiver : "S 0") << c.x;
    }
    // On repaint only the window under the pointer hovers, painted back to front.
    InputEvent repaint = PointerEvent(InputEvent::kRepaint, 120.0f, 120.0f);
    GetGUIManager().DoGUIEvent(repaint, false);
    EXPECT_EQ(TakeCalls(), (Calls{"S 7", "window2 7 hover", "window1 7"}));
}

TEST_F(GUIManagerTest, KeysGoToTheFocusedWindowAndADragStaysWithItWhileAControlIsHot) {
    AddScript("S", 1).windows = {{1, {0.0f, 0.0f, 100.0f, 100.0f}}, {2, {200.0f, 0.0f, 100.0f, 100.0f}}};
    InputEvent down = PointerEvent(InputEvent::kMouseDown, 10.0f, 10.0f);
    GetGUIManager().DoGUIEvent(down, true);
    TakeCalls();
    InputEvent key = PointerEvent(InputEvent::kKeyDown, 250.0f, 10.0f);
    GetGUIManager().DoGUIEvent(key, true);
    EXPECT_EQ(TakeCalls().front(), "window1 4");
    InputEvent drag = PointerEvent(InputEvent::kMouseDrag, 250.0f, 10.0f);
    GetGUIUtilityState().hotControl = 99;
    GetGUIManager().DoGUIEvent(drag, true);
    EXPECT_EQ(TakeCalls().front(), "window1 3");
    GetGUIUtilityState().hotControl = 0;
    GetGUIManager().DoGUIEvent(drag, true);
    EXPECT_EQ(TakeCalls().front(), "window2 3");

    // Tab inside the focused window cycles through its own controls.
    InputEvent tab = Event(InputEvent::kKeyDown);
    tab.character = 9;
    GetGUIManager().DoGUIEvent(tab, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, m_Calls.windowControlIDs[1]);
    TakeCalls();

    // A window that uses the click keeps the focus it took and the scripts see the event used.
    m_Calls.windowUsesEvents = true;
    InputEvent click = PointerEvent(InputEvent::kMouseDown, 210.0f, 10.0f);
    GetGUIManager().DoGUIEvent(click, true);
    EXPECT_EQ(click.type, InputEvent::kUsed);
    EXPECT_EQ(TakeCalls(), (Calls{"window2 0", "S 12"}));
    EXPECT_EQ(FocusedWindow(), 2);
}

TEST_F(GUIManagerTest, AWindowNotDeclaredGoesAndAMoveHoldsForOneDeclaration) {
    FakeScript& script = AddScript("S", 1);
    script.windows = {{1, {0.0f, 0.0f, 100.0f, 100.0f}}};
    InputEvent down = PointerEvent(InputEvent::kMouseDown, 10.0f, 10.0f);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(FocusedWindow(), 1);
    const int32_t firstID = m_Calls.windowControlIDs[1];

    // A move in the layout call holds through the next declaration (the same script's input call)
    // only; an unknown ID is ignored.
    const Rectf moved{30.0f, 40.0f, 100.0f, 100.0f};
    script.moves = {{1, moved}, {9, moved}};
    InputEvent pass = Event(InputEvent::kKeyUp);
    GetGUIManager().DoGUIEvent(pass, true);
    EXPECT_EQ(WindowRect(1), moved);
    EXPECT_EQ(GUIWindows::GetWindowRect(GetGUIState(), 9), (Rectf{0.0f, 0.0f, 0.0f, 0.0f}));
    GetGUIManager().DoGUIEvent(pass, true);
    EXPECT_EQ(WindowRect(1), (Rectf{0.0f, 0.0f, 100.0f, 100.0f}));

    script.windows.clear();
    GetGUIManager().DoGUIEvent(pass, true);
    EXPECT_TRUE(WindowOrder().empty());
    EXPECT_EQ(FocusedWindow(), -1);
    // Declared again, it starts afresh, with new control IDs.
    script.windows = {{1, {0.0f, 0.0f, 100.0f, 100.0f}}};
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().windows->m_Windows.front()->m_Order, 0);
    EXPECT_NE(m_Calls.windowControlIDs[1], firstID);
}

TEST_F(GUIManagerTest, WithoutScriptsNothingIsUsed) {
    InputEvent down = Event(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(down.type, InputEvent::kMouseDown);
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
    EXPECT_TRUE(GetGUIManager().GetSortedEntries().empty());
}

} // namespace
} // namespace Orvex
