// The automatic layout: groups measure their children and share out their rectangle, a layout
// event records the calls and the events after it read the same calls back, and the failures of a
// script whose calls differ between the two. The program's environment is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "OrvexEngine/GUIStyleClasses.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex {
namespace GUILayoutTests {
namespace {

// A script's window function: a 40 by 10 layout button, its style set by the test.
struct WindowScript {
    // Static because OnWindow gets nothing but the window's ID. The test has to set it before the
    // window function first runs.
    static inline GUIStyleLayout* s_ButtonStyle = nullptr;
    // One line for each call, as "id type at x,y". A layout event at local (10, 5) in window 5
    // gives "5 8 at 10,5".
    static inline std::vector<std::string> s_Calls;
    static inline int32_t s_Clicks = 0;

    static void OnWindow(int32_t id) {
        const InputEvent& event = GetGUIState().GetCurrentEvent();
        // Recorded before the button is called, so the line shows the event as the window received
        // it. The position is cut to whole numbers.
        s_Calls.push_back(std::to_string(id) + " " + std::to_string(event.type) + " at " +
                          std::to_string(int(event.mousePositionX)) + "," +
                          std::to_string(int(event.mousePositionY)));
        // The button returns true only in the pass that completes a click, so the counter goes up
        // by one for each click and not for each call.
        s_Clicks += GUILayoutMembers::DoButton(GUIContentMembers::None(), s_ButtonStyle,
                                               GUILayoutMembers::Options({GUILayoutMembers::Width(40),
                                                                          GUILayoutMembers::Height(10)}))
                        ? 1
                        : 0;
    }
};

ManagedClass* g_WindowScriptClass = nullptr;

void DefineWindowScripts(ManagedImage& image) {
    g_WindowScriptClass =
        image.DefineClass<ManagedObject>("", "WindowScript", GetCoreClass(kCoreObject), kManagedTypePublic);
    // The declared signature, a static void method with one Int32, has to agree with the native
    // function. The window test finds the method by this name and its parameter count of 1.
    DefineManagedMethod<&WindowScript::OnWindow>(*g_WindowScriptClass, "OnWindow",
                                                 kManagedMethodPublic | kManagedMethodStatic,
                                                 GetCoreType(kCoreVoid), {GetCoreType(kCoreInt32)});
}

class WindowScriptEnvironment : public testing::Environment {
public:
    // Gives the domain the function that defines the image's classes, so that a test can open the
    // assembly by its file name.
    void SetUp() override {
        ManagedRuntime::GetDomain()->RegisterImage("WindowScripts", "WindowScripts.dll",
                                                   &DefineWindowScripts);
    }
};

testing::Environment* const g_WindowEnvironment =
    FileEnvironments::Add(new WindowScriptEnvironment, {"GUILayoutTests.cpp"});

// A fixed screen, so that expected rectangles don't depend on the machine. The width of 320 is the
// limit that the root group meets in TheEventsAfterALayoutEventReadItsRectangles.
class SmallScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 320; }
    int32_t GetHeight() const override { return 240; }
};

class GUILayoutTest : public testing::Test {
protected:
    // The manager, the screen and the current event are process-wide state that the GUI calls use,
    // so each test puts its own in place before it makes any call.
    GUILayoutTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        SetScreenManager(&m_Screen);
        EventMembers::MakeMasterEventCurrent();
        // The copy buffer and the GUI state are the process's: an earlier case may have copied, or
        // had a control take the mouse.
        GUIUtilityMembers::SetSystemCopyBuffer(ManagedStringFromUTF8(""));
        GetGUIState().m_MouseUsed = false;
    }
    // Clears the global pointers before the members they point at are destroyed.
    ~GUILayoutTest() override {
        SetScreenManager(nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // The types used in this file are 0 for a press, 1 for a release, 4 for a key down, 7 for a
    // repaint, 8 for a layout and 12 for a used event.
    static void SetEventType(int32_t type) { GetGUIState().GetCurrentEvent().type = type; }
    static void SetMouse(float x, float y) {
        GetGUIState().GetCurrentEvent().mousePositionX = x;
        GetGUIState().GetCurrentEvent().mousePositionY = y;
    }

    // The calls run as one script's GUI pass for an event of the type; the message of what they
    // raised, or empty.
    std::string Pass(int32_t type, const std::function<void()>& calls, int32_t instanceID = 7) {
        // The type is set before the clip and the GUI state begin, as both steps belong to the
        // event. The begin calls nest, and the end calls below undo them in reverse order.
        SetEventType(type);
        GUIState& gui = GetGUIState();
        GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        // The passes of a test share this object state and, by default, the same instance ID. That
        // is how a repaint finds the layout recorded before it, and how a release finds the button
        // that was pressed.
        gui.BeginOnGUI(m_ObjectState);
        std::string raised;
        try {
            // If the calls raise, EndGUI is skipped and the handler turns the exception into its
            // message. A test that expects success compares the result with an empty string.
            GUIUtilityMembers::BeginGUI(0, instanceID, 1);
            calls();
            GUIUtilityMembers::EndGUI(1);
        } catch (...) {
            ManagedObject* exception = nullptr;
            // It is given only a place for the exception, not the exception itself, so it has to
            // be called inside the handler.
            StoreCaughtException(&exception);
            raised = ManagedStringToUTF8(static_cast<ManagedException*>(exception)->GetMessage());
        }
        // Outside the try block, so the GUI state and the clip are closed after a failed pass too
        // and the next pass can begin normally.
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        return raised;
    }

    // NewObject only allocates, so the constructor is called separately. Margin and padding are
    // then set alike on the four sides, which keeps the sums in the tests simple.
    static GUIStyleMembers* NewStyle(int32_t margin = 0, int32_t padding = 0) {
        auto* style = static_cast<GUIStyleMembers*>(ManagedHeap::NewObject(GetGUIStyleClass()));
        style->Construct();
        SetAll(style->GetMargin(), margin);
        SetAll(style->GetPadding(), padding);
        return style;
    }
    static void SetAll(RectOffsetLayout* offset, int32_t value) {
        auto* o = static_cast<RectOffsetMembers*>(offset);
        o->SetLeft(value);
        o->SetRight(value);
        o->SetTop(value);
        o->SetBottom(value);
    }
    // The height is always exactly 10. A null style becomes the empty style, so the entry then
    // brings no margins of its own.
    static GUILayoutEntryMembers* Entry(float minWidth, float maxWidth, GUIStyleLayout* style = nullptr,
                                        ManagedArray* options = nullptr) {
        return GUILayoutEntryMembers::New(minWidth, maxWidth, 10.0f, 10.0f,
                                          style != nullptr ? style : GUIStyleMembers::GetNone(), options);
    }
    // The children are only added here; their rectangles mean nothing until the test has called
    // CalcWidth and SetHorizontal.
    static GUILayoutGroupMembers* Horizontal(std::initializer_list<GUILayoutEntryLayout*> children) {
        GUILayoutGroupMembers* group = GUILayoutGroupMembers::New();
        group->isVertical = false;
        for (GUILayoutEntryLayout* child : children)
            group->Add(child);
        return group;
    }
    // The group and entry method types share only the entry layout as a base, so the cast goes up
    // to it and down again. The calls still do a group's work, as the group sizes expected below
    // show.
    static GUILayoutEntryMembers* AsEntry(GUILayoutGroupLayout* group) {
        return static_cast<GUILayoutEntryMembers*>(static_cast<GUILayoutEntryLayout*>(group));
    }
    static RectLayout RectAt(GUILayoutGroupLayout* group, int32_t index) {
        return static_cast<GUILayoutGroupMembers*>(group)->At(index)->rect;
    }

    ScriptAssemblyManager m_Scripting;
    SmallScreen m_Screen;
    ObjectGUIState m_ObjectState;
};

TEST_F(GUILayoutTest, NeighbouringMarginsCollapseAndTheOuterOnesPassToAGroupWithoutStyle) {
    GUIStyleMembers* margined = NewStyle(4);
    // The width is 50 + 4 + 50 = 104: the two margins of 4 between the children count once, and
    // the outer ones are handed to the group's own margin instead of widening it.
    GUILayoutGroupMembers* group = Horizontal({Entry(50, 50, margined), Entry(50, 50, margined)});
    AsEntry(group)->CalcWidth();
    EXPECT_EQ(group->minWidth, 104.0f);
    EXPECT_EQ(group->maxWidth, 104.0f);
    EXPECT_EQ(group->m_Margin.left, 4);
    EXPECT_EQ(group->m_Margin.right, 4);
    // The first child starts at 10 and not at 14, because its left margin now belongs to the
    // group. The second starts at 10 + 50 + 4 = 64.
    AsEntry(group)->SetHorizontal(10.0f, 104.0f);
    EXPECT_EQ(RectAt(group, 0).x, 10.0f);
    EXPECT_EQ(RectAt(group, 1).x, 64.0f);
    EXPECT_EQ(RectAt(group, 1).width, 50.0f);

    // Side by side, the group's height is the children's without the tallest margin.
    GUIStyleMembers* tall = NewStyle(0);
    // Only the top margin is raised, to 9, so that the children differ in it. The row still
    // measures 10 high and reports a top margin of 2.
    static_cast<RectOffsetMembers*>(tall->GetMargin())->SetTop(9);
    GUILayoutGroupMembers* row = Horizontal({Entry(10, 10, NewStyle(2)), Entry(10, 10, tall)});
    AsEntry(row)->CalcWidth();
    AsEntry(row)->CalcHeight();
    EXPECT_EQ(row->minHeight, 10.0f);
    EXPECT_EQ(row->m_Margin.top, 2);
}

TEST_F(GUILayoutTest, SpareRoomGoesByStretchWeightAndPositionsRoundHalfAwayFromZero) {
    using O = GUILayoutOptionMembers;
    GUILayoutEntryMembers* fixed = Entry(100, 100);
    GUILayoutEntryMembers* stretching = Entry(0, 0, nullptr, GUILayoutMembers::Options({GUILayoutMembers::ExpandWidth(true)}));
    GUILayoutEntryMembers* space = Entry(0, 0, nullptr, GUILayoutMembers::Options({O::New(O::kStretchWidth, int32_t{10000})}));
    GUILayoutGroupMembers* group = Horizontal({fixed, stretching, space});
    AsEntry(group)->CalcWidth();
    // The fixed entry leaves 300 - 100 = 200 to share. At a weight of 1 against 10000 the
    // stretching entry would get 200 / 10001, about 0.02, which rounds to 0, and the space 199.98,
    // which rounds to 200.
    AsEntry(group)->SetHorizontal(0.0f, 300.0f);
    EXPECT_EQ(RectAt(group, 0).width, 100.0f);
    EXPECT_EQ(RectAt(group, 1).width, 0.0f);
    EXPECT_EQ(RectAt(group, 2).width, 200.0f);

    // Rounding 12.5 to the nearest even number would give 12; away from zero it gives 13, both for
    // the first width and for the second position.
    GUILayoutGroupMembers* halves = Horizontal({Entry(12.5f, 12.5f), Entry(10, 10)});
    AsEntry(halves)->CalcWidth();
    AsEntry(halves)->SetHorizontal(0.0f, 22.5f);
    EXPECT_EQ(RectAt(halves, 0).width, 13.0f);
    EXPECT_EQ(RectAt(halves, 1).x, 13.0f);
}

TEST_F(GUILayoutTest, OptionsAndPaddingSetTheLimits) {
    // A maximum below the minimum pulls the minimum down and stops the stretch.
    GUILayoutEntryMembers* capped =
        Entry(80, 80, nullptr, GUILayoutMembers::Options({GUILayoutOptionMembers::New(GUILayoutOptionMembers::kMaxWidth, 50.0f)}));
    // The entry asks for exactly 80 and the option allows at most 50, so both limits end at 50.
    EXPECT_EQ(capped->minWidth, 50.0f);
    EXPECT_EQ(capped->maxWidth, 50.0f);
    EXPECT_EQ(capped->stretchWidth, 0);

    // A group is never narrower than its content, whatever its option.
    GUILayoutGroupMembers* group = Horizontal({Entry(150, 150)});
    // The option asks for 100 and the content needs 150. CalcWidth runs after the options are
    // applied and raises both limits to the content.
    AsEntry(group)->ApplyOptions(GUILayoutMembers::Options({GUILayoutMembers::Width(100)}));
    AsEntry(group)->CalcWidth();
    EXPECT_EQ(group->minWidth, 150.0f);
    EXPECT_EQ(group->maxWidth, 150.0f);

    // With no children only the padding is left: 3 + 3 = 6 in each direction.
    GUILayoutGroupMembers* empty = GUILayoutGroupMembers::New();
    AsEntry(empty)->SetStyle(NewStyle(0, 3));
    AsEntry(empty)->CalcWidth();
    AsEntry(empty)->CalcHeight();
    EXPECT_EQ(empty->minWidth, 6.0f);
    EXPECT_EQ(empty->maxHeight, 6.0f);

    // An option of the wrong kind is an invalid cast.
    GUILayoutOptionLayout* wrong = GUILayoutOptionMembers::New(GUILayoutOptionMembers::kFixedWidth, int32_t{5});
    std::string raised;
    try {
        // The option holds an integer where a width is read as a float. Options are applied as the
        // entry is made, so making it is enough to raise.
        Entry(0, 0, nullptr, GUILayoutMembers::Options({wrong}));
    } catch (...) {
        ManagedObject* exception = nullptr;
        StoreCaughtException(&exception);
        raised = exception->m_Class->GetName();
    }
    EXPECT_EQ(raised, "InvalidCastException");
}

// A layout event records the calls and gets the dummy rectangle; the next event reads the
// computed ones back in the same order.
TEST_F(GUILayoutTest, TheEventsAfterALayoutEventReadItsRectangles) {
    // Without stretching, the entries keep the widths they ask for, and the flexible space is the
    // only thing in the row that can grow.
    GUIStyleMembers* fixed = NewStyle();
    fixed->SetStretchWidth(false);
    std::vector<RectLayout> rects;
    const auto calls = [fixed, &rects] {
        // Cleared at each pass, so the list holds only the rectangles of the latest event.
        rects.clear();
        rects.push_back(GUILayoutUtilityMembers::GetRect(40, 20, fixed, nullptr));
        GUILayoutMembers::Space(10);
        GUILayoutMembers::BeginHorizontal(nullptr);
        rects.push_back(GUILayoutUtilityMembers::GetRect(30, 20, fixed, nullptr));
        GUILayoutMembers::FlexibleSpace();
        rects.push_back(GUILayoutUtilityMembers::GetRect(50, 20, fixed, nullptr));
        GUILayoutMembers::EndHorizontal();
        rects.push_back(GUILayoutUtilityMembers::GetRect(400, 20, fixed, nullptr));
    };
    ASSERT_EQ(Pass(8, calls), "");
    for (const RectLayout& rect : rects)
        EXPECT_EQ(rect.width, 1.0f) << "a layout event gets the dummy rectangle";
    // The root is as wide as its widest child but never wider than the screen; the flexible space
    // takes the row's spare room.
    EXPECT_EQ(GUILayoutUtilityMembers::Current()->topLevel->rect.width, 320.0f);
    // The heights add up from top to bottom: 20 for the first entry, 10 for the space, 20 for the
    // row and 20 for the last entry.
    EXPECT_EQ(GUILayoutUtilityMembers::Current()->topLevel->rect.height, 70.0f);
    ASSERT_EQ(Pass(7, calls), "");
    ASSERT_EQ(rects.size(), 4u);
    // The row starts at y = 20 + 10 = 30. Its spare room is 320 - 30 - 50 = 240, so the right
    // entry starts at x = 30 + 240 = 270. The last entry starts at 30 + 20 = 50 and keeps its 400,
    // although the root is only 320 wide.
    EXPECT_EQ(rects[0].width, 40.0f);
    EXPECT_EQ(rects[1].y, 30.0f) << "after the space of 10";
    EXPECT_EQ(rects[2].x, 270.0f);
    EXPECT_EQ(rects[2].y, 30.0f);
    EXPECT_EQ(rects[3].y, 50.0f);
    EXPECT_EQ(rects[3].width, 400.0f);
    // A used event reads nothing.
    ASSERT_EQ(Pass(12, calls), "");
    EXPECT_EQ(rects[2].width, 1.0f);
}

TEST_F(GUILayoutTest, CallsThatDifferFromTheLayoutEventsFail) {
    GUIStyleLayout* none = GUIStyleMembers::GetNone();
    const auto one = [none] { GUILayoutUtilityMembers::GetRect(10, 10, none, nullptr); };
    const auto two = [none] {
        GUILayoutUtilityMembers::GetRect(10, 10, none, nullptr);
        GUILayoutUtilityMembers::GetRect(10, 10, none, nullptr);
    };
    ASSERT_EQ(Pass(8, one), "");
    // Positions count from 0, so the second call asks for position 1 in a group that recorded one
    // control.
    EXPECT_EQ(Pass(7, two),
              "Getting control 1's position in a group with only 1 controls when doing Repaint\nAborting");
    // A fresh layout event starts the record again after the failed pass.
    ASSERT_EQ(Pass(8, one), "");
    // The layout event recorded a plain entry where this pass opens a group. The message ends with
    // the name of the event, here type 4.
    EXPECT_EQ(Pass(4, [] { GUILayoutMembers::BeginVertical(nullptr); }), "GUILayout: Mismatched LayoutGroup.KeyDown");
    // Closes a group that was never opened, which fails in the layout event itself.
    EXPECT_EQ(Pass(8, [] { GUILayoutMembers::EndVertical(); }), "Stack empty.");

    // This call is made without Pass, so no GUI pass is open around it. The exception therefore
    // has to be caught here.
    SetEventType(8);
    std::string outside;
    try {
        GUILayoutMembers::Space(4);
    } catch (...) {
        ManagedObject* exception = nullptr;
        StoreCaughtException(&exception);
        outside = ManagedStringToUTF8(static_cast<ManagedException*>(exception)->GetMessage());
    }
    EXPECT_EQ(outside, "You can only call GUI functions from inside OnGUI.");
}

TEST_F(GUILayoutTest, AnAreaLaysItsChildrenOutFromItsOwnCornerAndStaysOpenInAUsedEvent) {
    RectLayout child{};
    const auto area = [&child] {
        GUILayoutMembers::BeginArea({100, 50, 200, 80}, GUIContentMembers::None(), GUIStyleMembers::GetNone());
        // The child asks for 30 but expands, so it fills the area's width of 200. Its position is
        // relative to the area, (0, 0) and not (100, 50).
        child = GUILayoutUtilityMembers::GetRect(30, 10, GUIStyleMembers::GetNone(),
                                                 GUILayoutMembers::Options({GUILayoutMembers::ExpandWidth(true)}));
        GUILayoutMembers::EndArea();
    };
    ASSERT_EQ(Pass(8, area), "");
    ASSERT_EQ(Pass(7, area), "");
    EXPECT_EQ(child.x, 0.0f);
    EXPECT_EQ(child.y, 0.0f);
    EXPECT_EQ(child.width, 200.0f);
    // The area is kept in the list of windows, apart from the root group, and its own rectangle
    // stays in the coordinates it was declared in.
    auto* areas = static_cast<GUILayoutGroupMembers*>(GUILayoutUtilityMembers::Current()->windows);
    ASSERT_EQ(areas->Count(), 1);
    GUILayoutEntryLayout* group = areas->At(0);
    EXPECT_EQ(group->rect.x, 100.0f);
    EXPECT_EQ(group->rect.height, 80.0f);

    ASSERT_EQ(Pass(12, [] {
                  GUILayoutMembers::BeginArea({0, 0, 50, 50}, GUIContentMembers::None(), GUIStyleMembers::GetNone());
                  // Read between the two calls, so this is the group that BeginArea made the top
                  // level. Finding it again after EndArea shows that the area stayed open, and the
                  // empty result of Pass shows that this raises nothing.
                  GUILayoutGroupLayout* area = GUILayoutUtilityMembers::Current()->topLevel;
                  GUILayoutMembers::EndArea();
                  EXPECT_EQ(GUILayoutUtilityMembers::Current()->topLevel, area) << "the used event left it open";
              }),
              "");
}

// A layout button gets the dummy rectangle in the layout event, where it never clicks, and is
// pressed and released at the rectangle the layout gave it.
TEST_F(GUILayoutTest, ALayoutButtonClicksAtItsLaidOutRectangle) {
    GUIStyleMembers* style = NewStyle();
    bool clicked = false;
    const auto button = [style, &clicked] {
        GUILayoutMembers::Space(30);
        clicked = GUILayoutMembers::DoButton(
            GUIContentMembers::None(), style,
            GUILayoutMembers::Options({GUILayoutMembers::Width(100), GUILayoutMembers::Height(20)}));
    };
    // The button covers x from 0 to 100 and y from 30 to 50, below the space of 30, so (50, 40) is
    // inside it.
    SetMouse(50, 40);
    ASSERT_EQ(Pass(8, button), "");
    EXPECT_FALSE(clicked);
    ASSERT_EQ(Pass(0, button), "");
    EXPECT_FALSE(clicked);
    // A layout event comes before the release, as before each other event. The button must not
    // lose its press in it.
    ASSERT_EQ(Pass(8, button), "");
    ASSERT_EQ(Pass(1, button), "");
    EXPECT_TRUE(clicked) << "released where it was pressed, below the space";

    // At y = 10 the pointer is in the space. The variable is overwritten at each pass, so the last
    // check sees the result of the release alone.
    SetMouse(50, 10);
    ASSERT_EQ(Pass(8, button), "");
    ASSERT_EQ(Pass(0, button), "");
    ASSERT_EQ(Pass(8, button), "");
    ASSERT_EQ(Pass(1, button), "");
    EXPECT_FALSE(clicked) << "the space above the button";
}

// A box takes its control ID outside a repaint too, so the controls after it keep theirs; a group's clip
// makes the pointer relative to its corner until it ends.
TEST_F(GUILayoutTest, BoxesKeepTheControlIDsAndGroupsClipToTheirCorner) {
    // The counter belongs to the process, so only the difference is compared. The box is the one
    // control in the pass and moves it by exactly 1.
    const int32_t before = GetGUIUtilityState().nextUniqueID;
    ASSERT_EQ(Pass(4, [] { GUIMembers::Box({0, 0, 10, 10}, GUIContentMembers::None(), GUIStyleMembers::GetNone()); }),
              "");
    EXPECT_EQ(GetGUIUtilityState().nextUniqueID, before + 1) << "outside a repaint too";

    GUIClipPoint inGroup;
    SetMouse(15, 12);
    ASSERT_EQ(Pass(4, [&inGroup] {
                  GUIMembers::BeginGroup({10, 10, 100, 50}, GUIContentMembers::None(), GUIStyleMembers::GetNone());
                  // Read while the group is open, since its clip is undone by EndGroup. The
                  // pointer at (15, 12) becomes (15 - 10, 12 - 10) = (5, 2).
                  inGroup = {GetGUIState().GetCurrentEvent().mousePositionX, GetGUIState().GetCurrentEvent().mousePositionY};
                  GUIMembers::EndGroup();
              }),
              "");
    EXPECT_EQ(inGroup, (GUIClipPoint{5, 2}));
    EXPECT_FALSE(GetGUIState().m_MouseUsed) << "a group without content or style never takes the mouse";
}

// A script's window through the engine assembly: declared in its OnGUI, its function runs in the
// window manager's steps with its own layout cache, at the window's size and in its local coordinates.
TEST_F(GUILayoutTest, AWindowsFunctionLaysOutAndClicksInsideTheWindow) {
    // Opened first, because g_WindowScriptClass is set only when the image is defined.
    ManagedRuntime::GetDomain()->OpenAssembly("WindowScripts.dll");
    ManagedClass* functionClass = ManagedRuntime::GetDomain()
                                      ->OpenAssembly("OrvexEngine.dll")
                                      ->FindClass("OrvexEngine", "GUI/WindowFunction");
    ASSERT_NE(functionClass, nullptr);
    // The target is null because OnWindow is static.
    ManagedDelegate* function =
        ManagedDelegate::New(functionClass, nullptr, g_WindowScriptClass->FindMethod("OnWindow", 1, 0));
    ASSERT_NE(function, nullptr);
    // The frame has no padding, so the button starts at the window's corner and covers the local
    // area from (0, 0) to (40, 10).
    GUIStyleMembers* frame = NewStyle();
    WindowScript::s_ButtonStyle = NewStyle();
    // The link through which the window steps call back into scripts. It is removed at the end, so
    // that later tests don't find it installed.
    InstallModuleInterface<GUIScriptCalls>(&GetScriptBehaviourGUICalls());
    GUIState& gui = GetGUIState();
    // One event as the manager runs it: the script declares the window, then the windows' step.
    const auto event = [&](int32_t type, float x, float y) {
        SetMouse(x, y);
        // The script declares its window in a layout pass, whatever the event to come.
        EXPECT_EQ(Pass(8,
                       [&] {
                           GUIMembers::DoWindow(5, {100, 50, 80, 60}, function, GUIContentMembers::None(),
                                                frame, nullptr, true);
                       }),
                  "");
        // The type is still that of the layout here, so the window's function gets its own layout
        // call in this step. That is the "5 8" line before each real event.
        GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        GUIWindows::EndWindows(gui);
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        // Only now does the event take its real type; the function then reads back the rectangles
        // that its layout call recorded.
        SetEventType(type);
        GUIWindows::BeginWindows(gui, true);
        GUIWindows::EndWindows(gui);
    };
    event(0, 110, 55);
    event(1, 110, 55);
    // Two events give four calls, a layout call and a real one each. The pointer at (110, 55) is
    // local (10, 5) in the window whose corner is (100, 50).
    EXPECT_EQ(WindowScript::s_Calls,
              (std::vector<std::string>{"5 8 at 10,5", "5 0 at 10,5", "5 8 at 10,5", "5 1 at 10,5"}));
    EXPECT_EQ(WindowScript::s_Clicks, 1) << "pressed and released on the button at the window's corner";
    // The press inside the window gave it the focus, and its rectangle stayed as declared.
    EXPECT_EQ(gui.m_Windows->m_FocusedWindow, 5);
    EXPECT_EQ(GUIWindows::GetWindowRect(gui, 5), (Rectf{100, 50, 80, 60}));
    // Below the button, still inside the window.
    event(0, 110, 75);
    event(1, 110, 75);
    EXPECT_EQ(WindowScript::s_Clicks, 1);

    InstallModuleInterface<GUIScriptCalls>(nullptr);
    // The GUI state outlives the test, so the windows are dropped here and no later test meets
    // window 5 or its function.
    gui.m_Windows.reset();
}

TEST_F(GUILayoutTest, OnlyTheGUIsOwnExitEndsAPassQuietly) {
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    // Made by name from the engine assembly. That call takes no inner exception, so the field is
    // set afterwards.
    const auto exit = [engine](ManagedException* inner) {
        ManagedException* made =
            ManagedException::NewFromName(engine, "OrvexEngine", "ExitGUIException", nullptr);
        made->m_InnerException = inner;
        return made;
    };
    const auto other = [](ManagedException* inner) {
        return ManagedException::New(GetCoreClass(kCoreException), nullptr, inner);
    };
    struct Case {
        const char* what;
        ManagedException* exception;
        bool quiet;
    };
    // The exit counts when it is the exception itself or its direct inner one. One level deeper it
    // isn't found, and the exception counts as an ordinary failure.
    const Case cases[] = {
        {"none", nullptr, false},
        {"the exit", exit(nullptr), true},
        {"another", other(nullptr), false},
        {"the exit inside another", other(exit(nullptr)), true},
        {"the exit two levels down", other(other(exit(nullptr))), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIUtilityMembers::EndGUIFromException(c.exception), c.quiet) << c.what;
}

TEST_F(GUILayoutTest, TheCopyBufferKeepsATextInFull) {
    // Empty because the fixture resets the buffer before each test.
    EXPECT_EQ(ManagedStringToUTF8(GUIUtilityMembers::GetSystemCopyBuffer()), "");
    // The text has 7 characters but takes 11 bytes in UTF-8, so a length counted in the wrong unit
    // would cut it short or run past its end.
    GUIUtilityMembers::SetSystemCopyBuffer(ManagedStringFromUTF8("Grüße ✓"));
    EXPECT_EQ(ManagedStringToUTF8(GUIUtilityMembers::GetSystemCopyBuffer()), "Grüße ✓");
}

// GUI.matrix scales what controls see of the pointer; one without an inverse is refused and logged.
TEST_F(GUILayoutTest, TheGUIMatrixMapsThePointerAndASingularOneIsRefused) {
    SetMouse(40, 20);
    GUIClipPoint scaled, afterSingular;
    ConsoleCapture console;
    ASSERT_EQ(Pass(4,
                   [&] {
                       Matrix4x4Layout matrix{};
                       // Elements 0, 5, 10 and 15 are the diagonal: a scale of 2 in x and y and of
                       // 1 elsewhere. The pointer is mapped by the inverse, from (40, 20) to (20,
                       // 10).
                       matrix.m[0] = matrix.m[5] = 2.0f;
                       matrix.m[10] = matrix.m[15] = 1.0f;
                       GUIMembers::SetMatrix(matrix);
                       // A reference, so both readings show the position as it stands after the
                       // matrix call before them.
                       const InputEvent& event = GetGUIState().GetCurrentEvent();
                       scaled = {event.mousePositionX, event.mousePositionY};
                       // A matrix of zeros has no inverse. The earlier matrix stays in force, so
                       // the second reading is again (20, 10).
                       GUIMembers::SetMatrix(Matrix4x4Layout{});
                       afterSingular = {event.mousePositionX, event.mousePositionY};
                   }),
              "");
    EXPECT_EQ(scaled, (GUIClipPoint{20, 10}));
    EXPECT_EQ(afterSingular, (GUIClipPoint{20, 10}));
    EXPECT_NE(
        console.GetText().find("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                               "invertible. Did you scale by 0 on Z-axis?"),
        std::string::npos);
}

} // namespace
} // namespace GUILayoutTests
} // namespace Orvex
