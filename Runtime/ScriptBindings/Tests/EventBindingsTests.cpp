// Scripts read input events through OrvexEngine.Event: a new event, the queue, the types the GUI
// state lets through, and an event's hash, equality and text. The program's environment is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/EventCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Orvex {
namespace EventBindingsTests {
namespace {

// Drives the Event class as a script would, by member name, while the tests set up native state
// directly. Events made through NewEvent are remembered so that the destructor can finalize them.
class EventBindingsTest : public testing::Test {
protected:
    EventBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        // Events an earlier case of another file queued and left.
        GetInputEventQueue().Clear();
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Class = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Event");
    }
    // The finalizers run first, while the scripting manager is still in its slot. The queue and
    // the GUI state are shared by the whole process and the tests do not restore them, so they are
    // put back here for the next case.
    ~EventBindingsTest() override {
        for (ManagedObject* event : m_Made)
            Call(event, "Finalize");
        GetInputEventQueue().Clear();
        GetGUIState().m_Enabled = true;
        GetGUIState().m_Clip.mouseInside = false;
        // Back on the state's own record, where a case made the master event current.
        GetGUIState().SetNativeEvent(nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Allocation and construction are separate steps: the object comes from the heap first and its
    // constructor is then called by name.
    ManagedObject* NewEvent() {
        ManagedObject* event = ManagedHeap::NewObject(m_Class);
        EXPECT_EQ(Call(event, ".ctor").exception, nullptr);
        m_Made.push_back(event);
        return event;
    }
    // Gives the native record behind a script event, so a test can write fields without going
    // through script setters. The reference must not be used after the event's Finalize.
    static InputEvent& Record(ManagedObject* event) {
        return *static_cast<InputEvent*>(static_cast<EventLayout*>(event)->m_Ptr);
    }
    // A null target calls a static member, as the tests do for PopEvent and get_current.
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments = {}) const {
        return CallMember(*m_Class, target, name, arguments);
    }

    ScriptAssemblyManager m_Scripting;
    ManagedClass* m_Class = nullptr;
    std::vector<ManagedObject*> m_Made;
};

TEST_F(EventBindingsTest, ANewEventIsIgnoreAndThePopOfAnEmptyQueueIsFalse) {
    ManagedObject* event = NewEvent();
    EXPECT_EQ(Call(event, "get_rawType").As<int32_t>(), InputEvent::kIgnore);
    EXPECT_EQ(Call(event, "get_commandName").Text(), "");
    EXPECT_EQ(Call(event, "ToString").Text(), "Ignore");
    // PopEvent takes an existing event and fills it in place; with nothing queued it returns
    // false.
    EXPECT_FALSE(Call(nullptr, "PopEvent", {event}).As<bool>());

    InputEvent queued;
    queued.type = InputEvent::kKeyDown;
    queued.keyCode = 97;
    GetInputEventQueue().QueueEvent(queued);
    // The pop copies the queued key code 97 into the same event and removes the entry, so the
    // count goes back to 0.
    EXPECT_TRUE(Call(nullptr, "PopEvent", {event}).As<bool>());
    EXPECT_EQ(Call(event, "get_keyCode").As<int32_t>(), 97);
    EXPECT_EQ(GetInputEventQueue().Count(), 0);
}

TEST_F(EventBindingsTest, ADisabledGUIShowsScriptsOnlyRepaintLayoutAndUsed) {
    ManagedObject* event = NewEvent();
    // Pairs the type stored in the record with the type scripts should see while the GUI is
    // disabled.
    const struct {
        int32_t raw;
        int32_t seen;
    } cases[] = {{InputEvent::kMouseDown, InputEvent::kIgnore},
                 {InputEvent::kKeyDown, InputEvent::kIgnore},
                 {InputEvent::kRepaint, InputEvent::kRepaint},
                 {InputEvent::kUsed, InputEvent::kUsed}};
    GetGUIState().m_Enabled = false;
    for (const auto& c : cases) {
        Record(event).type = c.raw;
        EXPECT_EQ(Call(event, "get_type").As<int32_t>(), c.seen) << c.raw;
        // The raw type is read past the filter: a stored mouse-down is seen as ignore through
        // get_type but still comes back as mouse-down here.
        EXPECT_EQ(Call(event, "get_rawType").As<int32_t>(), c.raw);
    }
}

TEST_F(EventBindingsTest, KeyAndMouseEventsHashCompareAndPrintByWhatTheyCarry) {
    ManagedObject* key = NewEvent();
    Record(key).type = InputEvent::kKeyDown;
    Record(key).keyCode = 97;
    Record(key).modifiers = InputEvent::kShift;
    // 3589 is 97 * 37, the key code times 37, and it comes out the same with shift held.
    EXPECT_EQ(Call(key, "GetHashCode").As<int32_t>(), 3589);
    Record(key).type = InputEvent::kKeyUp;
    // The character was never set, so it prints as an escaped zero, and the key code prints as its
    // number.
    EXPECT_EQ(Call(key, "ToString").Text(), "Event:KeyUp   Character:\\0   Modifiers:Shift   KeyCode:97");
    Record(key).type = InputEvent::kRepaint;
    Record(key).modifiers = 0;
    // The record still holds key code 97, but a repaint does not hash it: the result is 1 * 37 =
    // 37.
    EXPECT_EQ(Call(key, "GetHashCode").As<int32_t>(), 37);

    // As inside a pass whose pointer lies in the clip, where mouse-down events pass.
    GetGUIState().m_Clip.mouseInside = true;
    ManagedObject* a = NewEvent();
    ManagedObject* b = NewEvent();
    // Both events get the same type and the same y, so only x can decide the first two
    // comparisons.
    for (ManagedObject* event : {a, b}) {
        Record(event).type = InputEvent::kMouseDown;
        Record(event).mousePositionY = 10.0f;
    }
    Record(a).mousePositionX = 10.0f;
    // As floats, 10 and 10.000001 are different values, so equality here has to allow a small
    // tolerance; the difference of 0.01 tried next is beyond it.
    Record(b).mousePositionX = 10.000001f;
    EXPECT_TRUE(Call(a, "Equals", {b}).As<bool>());
    Record(b).mousePositionX = 10.01f;
    EXPECT_FALSE(Call(a, "Equals", {b}).As<bool>());
    Record(a).type = Record(b).type = InputEvent::kRepaint;
    EXPECT_FALSE(Call(a, "Equals", {b}).As<bool>()) << "two repaints are never equal";
}

TEST_F(EventBindingsTest, TheMasterEventIsTheGUIStatesCurrentRecord) {
    EXPECT_EQ(Call(nullptr, "Internal_MakeMasterEventCurrent").exception, nullptr);
    ManagedObject* current = Call(nullptr, "get_current").value;
    ASSERT_NE(current, nullptr);
    // Addresses are compared, not contents: the script's current event wraps the very record the
    // GUI state reads.
    EXPECT_EQ(&GetGUIState().GetCurrentEvent(), &Record(current));
    Call(nullptr, "Internal_MakeMasterEventCurrent");
    EXPECT_EQ(Call(nullptr, "get_current").value, current) << "made once";
}

// A finalized event the GUI state reads would be a freed record: the state goes back to its own.
TEST_F(EventBindingsTest, AFinalizedCurrentEventLeavesTheGUIStateOnItsOwnRecord) {
    GUIState& gui = GetGUIState();
    // Taken before the switch below, this is the state's own record only because each case's
    // destructor puts the state back on it.
    InputEvent& own = gui.GetCurrentEvent();
    ManagedObject* event = NewEvent();
    using SetNative = EventCalls::Internal_SetNativeEvent;
    // The setter is called straight through the internal call table, with the record's address as
    // its argument.
    auto* setNative = reinterpret_cast<SetNative*>(
        GetManagedInternalCallTable().Lookup("OrvexEngine.Event::Internal_SetNativeEvent(System.IntPtr)"));
    ASSERT_NE(setNative, nullptr);
    setNative(&Record(event));
    EXPECT_EQ(&gui.GetCurrentEvent(), &Record(event));
    Call(event, "Finalize");
    // The event is already finalized; leaving it in the list would make the destructor run
    // Finalize on it a second time.
    m_Made.clear();
    EXPECT_EQ(&gui.GetCurrentEvent(), &own);
    EXPECT_EQ(gui.GetCurrentEvent().type, own.type);
}

} // namespace
} // namespace EventBindingsTests
} // namespace Orvex
