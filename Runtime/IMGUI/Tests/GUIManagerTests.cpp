#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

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
        const bool pointerEvent = event.type == InputEvent::kMouseDown || event.type == InputEvent::kKeyDown;
        if (pointerEvent && (script.usesEvents || event.button == script.usesEventButton))
            event.type = InputEvent::kUsed;
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, event);
        return event.type == InputEvent::kUsed;
    }
};

class GUIManagerTest : public testing::Test {
protected:
    GUIManagerTest() { SetGUIScriptCalls(&m_Calls); }
    ~GUIManagerTest() override {
        SetGUIScriptCalls(nullptr);
        GetInputEventQueue().Clear();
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

    FakeScriptCalls m_Calls;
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

TEST_F(GUIManagerTest, WithoutScriptsNothingIsUsed) {
    InputEvent down = Event(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(down.type, InputEvent::kMouseDown);
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
    EXPECT_TRUE(GetGUIManager().GetSortedEntries().empty());
}

} // namespace
} // namespace Orvex
