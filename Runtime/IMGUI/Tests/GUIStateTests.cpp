/*
 * Checks the process-wide GUI state by running short OnGUI passes against it and reading back what
 * it hands out. A pass sets the current event's type, opens on an ObjectGUIState, asks for control
 * IDs and closes; the ObjectGUIState carries the IDs from one pass to the next. The keyboard cases
 * build on those kept IDs, since focus moves between them. The event cases set enabled, clip, hot
 * and keyboard control by hand and look at the type a control would see. Because the state
 * outlives each case, the fixture resets it on both sides.
 */
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

constexpr int32_t kKeyboard = static_cast<int32_t>(FocusType::Keyboard);
constexpr int32_t kPassive = static_cast<int32_t>(FocusType::Passive);

class GUIStateTest : public testing::Test {
protected:
    // The state is the process's: other tests' GUI passes leave theirs in it too.
    GUIStateTest() { ResetGUIState(); }
    ~GUIStateTest() override { ResetGUIState(); }

    // Colour, changed flag and depth are left alone here, because BeginOnGUI sets those itself.
    static void ResetGUIState() {
        GUIState& gui = GetGUIState();
        gui.GetCurrentEvent() = InputEvent();
        gui.m_KeyboardControl = 0;
        gui.m_Enabled = true;
        // The pointer counts as outside the clip by default, so a case that needs pointer events
        // to pass must set this to true.
        gui.m_Clip.mouseInside = false;
        // The hot control lives in the utility state, not in GUIState, so it needs its own reset.
        GetGUIUtilityState().hotControl = 0;
    }

    // One OnGUI of the state asking for controls with these hints, in an event of this type.
    static std::vector<int32_t> RunOnGUI(ObjectGUIState& state, int32_t type, const std::vector<int32_t>& hints,
                                         int32_t focusType = kKeyboard) {
        GUIState& gui = GetGUIState();
        gui.GetCurrentEvent().type = type;
        gui.BeginOnGUI(state);
        // IDs come back in the order of the hints, so ids[i] belongs to hints[i], also when a hint
        // occurs twice.
        std::vector<int32_t> ids;
        for (int32_t hint : hints)
            ids.push_back(gui.GetControlID(hint, focusType));
        gui.EndOnGUI();
        return ids;
    }
};

TEST_F(GUIStateTest, ControlIDsOutsideOnGUIAreNewEveryCall) {
    // The process's cases before it took IDs of their own, so each call's is the next one.
    GUIState& gui = GetGUIState();
    const int32_t first = gui.GetControlID(5, kPassive);
    EXPECT_GT(first, 0);
    EXPECT_EQ(gui.GetControlID(5, kPassive), first + 1);
    // The overload with a rectangle draws from the same counter, hence first + 2.
    EXPECT_EQ(gui.GetControlID(5, kPassive, Rectf{}), first + 2);
}

TEST_F(GUIStateTest, HintsKeepTheirIDsAcrossEventsAndAUsedEventGivesNone) {
    ObjectGUIState state;
    // Hint 1 is asked for twice on purpose: equal hints in one pass are different controls and
    // must get different IDs, told apart by their order.
    const std::vector<int32_t> first = RunOnGUI(state, InputEvent::kLayout, {1, 2, 1});
    EXPECT_EQ(RunOnGUI(state, InputEvent::kRepaint, {1, 2, 1}), first);
    EXPECT_NE(first[0], first[2]);
    // The used event must also leave the stored list as it was, because the passes below still
    // look for the IDs of the first one.
    EXPECT_EQ(RunOnGUI(state, InputEvent::kUsed, {1, 2, 1}), (std::vector<int32_t>{-1, -1, -1}));

    // A control left out: the next still finds its ID ahead; one that comes back after its place
    // was passed gets a new one.
    const std::vector<int32_t> skipped = RunOnGUI(state, InputEvent::kRepaint, {2, 1});
    EXPECT_EQ(skipped[0], first[1]);
    EXPECT_EQ(skipped[1], first[2]);
    // The search runs forward from the last match. Hint 2 matches the second entry and the first 1
    // matches the third; the other two 1s find nothing ahead and get new IDs, although the first
    // entry also has hint 1.
    const std::vector<int32_t> late = RunOnGUI(state, InputEvent::kRepaint, {2, 1, 1, 1});
    EXPECT_EQ(late[1], first[2]);
    EXPECT_NE(late[2], first[0]);
    // Three entries from the layout pass plus two added by the last pass; the repaint, used and
    // shortened passes added none.
    EXPECT_EQ(state.GetIDList().size(), 5u);
}

TEST_F(GUIStateTest, OnGUIStartsWhiteEnabledUnchangedAtDepthOne) {
    GUIState& gui = GetGUIState();
    // Each value is set to something BeginOnGUI has to overwrite. Red has no green, so a green of
    // 1 afterwards shows that the colour was replaced.
    gui.m_Color = ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f};
    gui.m_Enabled = false;
    gui.m_Changed = true;
    gui.m_Depth = 7;
    ObjectGUIState state;
    gui.BeginOnGUI(state);
    EXPECT_EQ(gui.GetOnGUIDepth(), 1);
    EXPECT_EQ(gui.m_Color.g, 1.0f);
    EXPECT_TRUE(gui.m_Enabled);
    EXPECT_FALSE(gui.m_Changed);
    // m_Depth is a separate value from GetOnGUIDepth(), which counts the open passes and drops
    // back to 0 at the end.
    EXPECT_EQ(gui.m_Depth, 1);
    gui.EndOnGUI();
    EXPECT_EQ(gui.GetOnGUIDepth(), 0);
    EXPECT_EQ(gui.GetObjectGUIState(), nullptr);
}

// Three scripts' keyboard controls: Tab goes through them in order and wraps round.
TEST_F(GUIStateTest, TabCyclesThroughTheScriptsKeyboardControlsBothWays) {
    ObjectGUIState a, b, c;
    std::vector<ObjectGUIState*> states{&a, &b, &c};
    GUIState& gui = GetGUIState();
    auto keyDown = [&] {
        RunOnGUI(a, InputEvent::kKeyDown, {1, 2});
        // The middle script has a passive control alone, so Tab has to step over it from a2 to c1
        // and back.
        RunOnGUI(b, InputEvent::kKeyDown, {1}, kPassive);
        RunOnGUI(c, InputEvent::kKeyDown, {1});
    };
    keyDown();
    // These IDs are compared after many more passes, which works because the same hints keep their
    // IDs in each state.
    const int32_t a1 = a.GetFirstKeyboardID(), a2 = a.GetLastKeyboardID(), c1 = c.GetFirstKeyboardID();
    EXPECT_EQ(b.GetFirstKeyboardID(), -1);

    // With no focus (0), forward enters at the first control and backward at the last. From either
    // end the step wraps, as in c1 forward to a1 and a1 back to c1.
    const struct {
        int32_t from;
        bool forward;
        int32_t to;
    } cases[] = {
        {0, true, a1}, {a1, true, a2}, {a2, true, c1}, {c1, true, a1},
        {0, false, c1}, {c1, false, a2}, {a2, false, a1}, {a1, false, c1},
    };
    for (const auto& step : cases) {
        gui.m_KeyboardControl = step.from;
        keyDown();
        gui.CycleKeyboardFocus(states, step.forward);
        EXPECT_EQ(gui.m_KeyboardControl, step.to) << step.from << (step.forward ? " forward" : " back");
    }
}

// The answer for no control is 0, the value m_KeyboardControl has without focus, and not the -1
// that GetFirstKeyboardID() gives.
TEST_F(GUIStateTest, KeyboardFocusWithoutKeyboardControlsIsNone) {
    ObjectGUIState passive;
    RunOnGUI(passive, InputEvent::kKeyDown, {1}, kPassive);
    std::vector<ObjectGUIState*> states{&passive};
    EXPECT_EQ(GetNextKeyboardControlID(states, true), 0);
    EXPECT_EQ(GetNextKeyboardControlID(states, false), 0);
    EXPECT_EQ(GetNextKeyboardControlID({}, true), 0);
    EXPECT_EQ(GetNextKeyboardControlID({}, false), 0);
}

TEST_F(GUIStateTest, DisabledOrClippedAwayControlsSeeSomeEventsAsIgnore) {
    GUIState& gui = GetGUIState();
    InputEvent event;
    // Disabling hides mouse and key presses but lets layout and repaint through, so a disabled
    // control is still placed and drawn. Being outside the clip hides the mouse press and the
    // drop, while keys and mouse drags still arrive.
    const struct {
        bool enabled, inside;
        int32_t type, seen;
    } cases[] = {
        {false, true, InputEvent::kMouseDown, InputEvent::kIgnore},
        {false, true, InputEvent::kRepaint, InputEvent::kRepaint},
        {false, true, InputEvent::kLayout, InputEvent::kLayout},
        {false, true, InputEvent::kKeyDown, InputEvent::kIgnore},
        {true, false, InputEvent::kMouseDown, InputEvent::kIgnore},
        {true, false, InputEvent::kDragPerform, InputEvent::kIgnore},
        {true, false, InputEvent::kKeyDown, InputEvent::kKeyDown},
        {true, false, InputEvent::kMouseDrag, InputEvent::kMouseDrag},
        {true, true, InputEvent::kMouseDown, InputEvent::kMouseDown},
    };
    for (const auto& c : cases) {
        gui.m_Enabled = c.enabled;
        gui.m_Clip.mouseInside = c.inside;
        event.type = c.type;
        EXPECT_EQ(gui.GetEventType(event), c.seen) << c.enabled << c.inside << " type " << c.type;
    }
}

// A control holding the pointer keeps getting pointer events outside the clip; the keyboard control
// keeps its keys.
TEST_F(GUIStateTest, TheHotControlKeepsItsEventsOutsideTheClip) {
    GUIState& gui = GetGUIState();
    GetGUIUtilityState().hotControl = 40;
    gui.m_KeyboardControl = 41;
    InputEvent event;
    // The pointer is outside the clip here, as the fixture left it. Control 40 is hot and 41 has
    // the keyboard; 42 is neither, so it loses the key press but still repaints. The hot control
    // gets keys as well, without having the keyboard focus.
    const struct {
        int32_t type, control, seen;
    } cases[] = {
        {InputEvent::kMouseUp, 40, InputEvent::kMouseUp},
        {InputEvent::kMouseUp, 41, InputEvent::kIgnore},
        {InputEvent::kKeyDown, 41, InputEvent::kKeyDown},
        {InputEvent::kKeyDown, 40, InputEvent::kKeyDown},
        {InputEvent::kKeyDown, 42, InputEvent::kIgnore},
        {InputEvent::kRepaint, 42, InputEvent::kRepaint},
    };
    for (const auto& c : cases) {
        event.type = c.type;
        EXPECT_EQ(gui.GetEventTypeForControl(event, c.control), c.seen) << c.type << " for " << c.control;
    }
}

} // namespace
} // namespace Orvex
