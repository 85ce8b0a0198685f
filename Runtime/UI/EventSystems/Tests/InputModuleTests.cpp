// Runtime/UI/EventSystems/Tests/InputModuleTests.cpp
// Fingers through the engine's touch layer become enter, press, click, drag and exit events on the
// object under them in the order a tap and a drag make; hover moves send exits and enters only
// below the common ancestor; axis vectors become move directions past the dead zone.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Input/InputCodes.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"
#include "Runtime/UI/EventSystems/StandaloneInputModule.h"
#include "Runtime/UI/EventSystems/Tests/EventSystemTestClasses.h"
#include "Runtime/UI/EventSystems/Tests/TapProbe.h"
#include "Runtime/UI/EventSystems/Tests/TouchScreen.h"
#include "Runtime/UI/EventSystems/TouchInputModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// Every probe notes into the tap probe's list.
std::vector<std::string>& g_Events = TapProbe::Heard();
// What every test raycaster finds under any pointer.
GameObject g_Under;

// Sends the notes of the probes here to the same list as TapProbe's, so one log shows the order of
// events across probe types and objects.
void Note(Orvex::ScriptBehaviourLayout* probe, const std::string& event) {
    TapProbe::Note(probe, event);
}

// Reports g_Under as the hit wherever the pointer is, so a test picks the target by setting that
// global and needs no geometry or camera.
struct UnderRaycaster : BaseRaycaster {
    void Raycast(PointerEventData*, RaycastResultList* resultAppendList) {
        // With no target set nothing is appended, and the pointer is over nothing.
        if (!g_Under)
            return;
        // Value-initialized, so the fields of the hit that are not set below are zero rather than
        // indeterminate.
        RaycastResult hit{};
        hit.m_GameObject = g_Under;
        hit.module = this;
        RaycastResults::Add(resultAppendList, hit);
    }
    Camera eventCamera() { return Camera(); }
};

struct MoveProbe : Orvex::ScriptBehaviourLayout {
    // Appends the numeric value of the direction, so a move to the right reads "move2" in the log.
    void OnMove(AxisEventData* data) { Note(this, "move" + std::to_string(static_cast<int32_t>(data->moveDir()))); }
};

// Notes the four stages of a drag under separate words, so a test can check their order against
// the press and release notes of a TapProbe.
struct DragProbe : Orvex::ScriptBehaviourLayout {
    void OnInitializePotentialDrag(PointerEventData*) { Note(this, "potential"); }
    void OnBeginDrag(PointerEventData*) { Note(this, "begin"); }
    void OnDrag(PointerEventData*) { Note(this, "drag"); }
    void OnEndDrag(PointerEventData*) { Note(this, "end"); }
};

} // namespace

// Stands outside the unnamed namespace because the class registration in another source file calls
// it; the probes themselves stay local to this one.
void DefineInputModuleTestClasses(Orvex::ManagedImage& image) {
    using Game::DefineClass;
    using Game::kKitTestNamespace;
    DefineClass<UnderRaycaster, BaseRaycaster>(image, kKitTestNamespace, "UnderRaycaster")
        .Override<&UnderRaycaster::Raycast>("Raycast")
        .Override<&UnderRaycaster::eventCamera>("get_eventCamera");
    DefineTapProbe(image);
    DefineClass<MoveProbe, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "MoveProbe")
        .Implements<IMoveHandler>()
        .Method<&MoveProbe::OnMove>("OnMove");
    DefineClass<DragProbe, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "DragProbe")
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IDragHandler>()
        .Implements<IEndDragHandler>()
        .Method<&DragProbe::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&DragProbe::OnBeginDrag>("OnBeginDrag")
        .Method<&DragProbe::OnDrag>("OnDrag")
        .Method<&DragProbe::OnEndDrag>("OnEndDrag");
}

namespace {

using Log = std::vector<std::string>;

class TouchModuleTest : public testing::Test {
protected:
    // The screen and input managers are put in place before the touch layer is initialized and
    // before the first frame runs. The module joins the object that holds the EventSystem, which
    // it needs. The closing frame without touches lets the system run once before a test sends its
    // first finger.
    TouchModuleTest() {
        Orvex::SetScreenManager(&m_Screen);
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        Orvex::GetTouchInput().Initialize();
        m_System = static_cast<EventSystem*>(m_Scene.AddObject("Events", {"EventSystem"}, kEventSystemsNamespace));
        m_Module = ScriptBehaviour(m_System).gameObject().AddComponent<TouchInputModule>();
        m_Scene.AddObject("Raycaster", {"UnderRaycaster"});
        Frame({});
    }
    // Unhooks the managers while m_Screen and m_Input still exist, since members are destroyed
    // after this body. The touch layer, the two globals and the static state of the event system
    // and raycasters would otherwise carry over into the next test.
    ~TouchModuleTest() override {
        Orvex::GetTouchInput().Initialize();
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
        Orvex::SetScreenManager(nullptr);
        g_Events.clear();
        g_Under = GameObject();
        EventSystem::Reset();
        RaycasterManager::Reset();
    }

    GameObject Object(const char* name, std::initializer_list<const char*> probes) {
        return ScriptBehaviour(m_Scene.AddObject(name, probes)).gameObject();
    }
    // The finger at the pixel (origin bottom-left) in the phase, for one frame of the seconds.
    Log Touch(int32_t phase, float x, float y, double seconds = Game::KitScene::kFrameSeconds) {
        // The same m_Finger is passed in each call, so successive calls are phases of one touch.
        // Its location counts y from the top: y = 100 becomes 924.
        m_Finger.phase = phase;
        m_Finger.location = {x, 1024.0F - y};
        const Orvex::PlatformTouch* touches[] = {&m_Finger};
        return Frame(touches, seconds);
    }
    Log Frame(Orvex::PlatformTouchSet touches, double seconds = Game::KitScene::kFrameSeconds) {
        // Cleared first, so the returned copy holds the events of this frame alone. The touches
        // must be processed and updated before RunFrame, because the module reads them while the
        // scene runs.
        g_Events.clear();
        Orvex::GetTouchInput().ProcessTouchEvents(touches, touches);
        Orvex::GetTouchInput().UpdateTouchesForFrame();
        m_Scene.RunFrame(seconds);
        return g_Events;
    }

    // Screen and input manager are declared before the scene, so they are built earlier and
    // destroyed later than the objects that may use them.
    SquareScreen m_Screen;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    Game::KitScene m_Scene;
    Finger m_Finger;
    EventSystem* m_System = nullptr;
    TouchInputModule* m_Module = nullptr;
};

TEST_F(TouchModuleTest, ATapEntersPressesReleasesClicksAndExitsInOrderAndForgetsTheFinger) {
    g_Under = Object("Button", {"TapProbe", "DragProbe"});
    EXPECT_EQ(Touch(Orvex::kTouchBegan, 100, 100), (Log{"Button:enter", "Button:down", "Button:potential"}));
    EXPECT_TRUE(m_Module->IsPointerOverGameObject(0));
    // The number after "click" is the click count. Unlike a mouse, a lifted finger is no longer
    // over anything, so the exit comes in the same frame.
    EXPECT_EQ(Touch(Orvex::kTouchEnded, 100, 100), (Log{"Button:up", "Button:click1", "Button:exit"}));
    EXPECT_FALSE(m_Module->IsPointerOverGameObject(0));
    // The data of the finger is dropped with the touch, so a pointer to it must not be kept beyond
    // this frame.
    EXPECT_EQ(m_Module->GetLastPointerEventData(0), nullptr);
}

TEST_F(TouchModuleTest, ADragBeginsOnceTheFingerReachesTheThresholdAndEndsWithoutAClickElsewhere) {
    // The finger hits Handle, a child of Button. Handle has no enter or press handler, so these
    // events climb to Button, while the drag events stay with Handle. Press object and drag object
    // therefore differ.
    const GameObject handle = Object("Handle", {"DragProbe"});
    g_Under = Object("Button", {"TapProbe"});
    handle.transform().SetParent(g_Under.transform());
    g_Under = handle;
    m_System->pixelDragThreshold(5);
    EXPECT_EQ(Touch(Orvex::kTouchBegan, 100, 100), (Log{"Button:enter", "Button:down", "Handle:potential"}));
    // Offset (3, 3.9) from the press: 9 + 15.21 = 24.21, below the squared threshold of 25, so
    // nothing is sent yet.
    EXPECT_TRUE(Touch(Orvex::kTouchMoved, 103, 103.9F).empty());
    // Offset (3, 4): 9 + 16 = 25, so reaching the threshold is enough. Since the pressed Button is
    // not the dragged Handle, the press is given up with an "up" right after the drag begins.
    EXPECT_EQ(Touch(Orvex::kTouchMoved, 103, 104), (Log{"Handle:begin", "Button:up", "Handle:drag"}));
    EXPECT_TRUE(Touch(Orvex::kTouchStationary, 103, 104).empty()) << "no drag without movement";
    // Neither a second "up" nor a click follows, because the press was already given up when the
    // drag began.
    EXPECT_EQ(Touch(Orvex::kTouchEnded, 110, 104), (Log{"Handle:end", "Button:exit"}));
}

TEST_F(TouchModuleTest, DescribesItsInputAndEachHeldFinger) {
    g_Under = Object("Button", {"TapProbe"});
    Touch(Orvex::kTouchBegan, 100, 100);
    PointerEventData* finger = m_Module->GetLastPointerEventData(0);
    ASSERT_NE(finger, nullptr);
    // One bracketed entry with the finger id and its pointer data follows the heading while the
    // finger is held; after the touch ends the heading stands alone.
    EXPECT_EQ(ToUTF8(m_Module->ToString()), "Input: Touch\n[0, " + ToUTF8(finger->ToString()) + "]\n");
    Touch(Orvex::kTouchEnded, 100, 100);
    EXPECT_EQ(ToUTF8(m_Module->ToString()), "Input: Touch\n");
}

TEST_F(TouchModuleTest, TheModuleWantsToRunOnlyWhileATouchHasNotEnded) {
    EXPECT_FALSE(m_Module->ShouldActivateModule());
    Touch(Orvex::kTouchBegan, 10, 10);
    EXPECT_TRUE(m_Module->ShouldActivateModule());
    Touch(Orvex::kTouchEnded, 10, 10);
    EXPECT_FALSE(m_Module->ShouldActivateModule());
}

TEST_F(TouchModuleTest, HoverMovingBetweenSiblingsLeavesTheirParentAloneAndMovingOffLeavesEveryAncestor) {
    const GameObject parent = Object("P", {"TapProbe"});
    const GameObject child = Object("C", {"TapProbe"});
    const GameObject sibling = Object("S", {"TapProbe"});
    child.transform().SetParent(parent.transform());
    sibling.transform().SetParent(parent.transform());
    // The pointer is made by hand and the module is called directly. No Frame call clears the log
    // between the steps, so the test does it.
    PointerEventData* pointer = PointerEventData::New(m_System);
    // Enters go from the target upward: C first, then its parent P.
    m_Module->HandlePointerExitAndEnter(pointer, child);
    EXPECT_EQ(g_Events, (Log{"C:enter", "P:enter"}));
    g_Events.clear();
    // P is the common ancestor of C and S and stays entered, so the exits stop below it and so do
    // the enters.
    m_Module->HandlePointerExitAndEnter(pointer, sibling);
    EXPECT_EQ(g_Events, (Log{"C:exit", "S:enter"}));
    g_Events.clear();
    // With no new target there is no common ancestor, so the exits run from S up through P, and
    // pointerEnter ends up empty.
    m_Module->HandlePointerExitAndEnter(pointer, GameObject());
    EXPECT_EQ(g_Events, (Log{"S:exit", "P:exit"}));
    EXPECT_FALSE(pointer->pointerEnter);
}

TEST_F(TouchModuleTest, AModuleWithoutAnEventSystemSaysSoAndJoinsNothing) {
    // Must exist before AddComponent, which is the call that leads to the message.
    Orvex::ConsoleCapture console;
    const GameObject loose = Object("Loose", {"TapProbe"});
    loose.AddComponent<TouchInputModule>();
    EXPECT_NE(console.GetText().find("An input module needs an EventSystem on its game object"), std::string::npos);
}

// The standalone module on a device without a mouse, allowed to run anyway.
class StandaloneModuleTest : public testing::Test {
protected:
    // The permission for mobile devices is given before the first frame, so the module can already
    // be the running one when a test begins. No touch is sent in these tests, so the touch layer
    // isn't set up.
    StandaloneModuleTest() {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        m_System = static_cast<EventSystem*>(m_Scene.AddObject("Events", {"EventSystem"}, kEventSystemsNamespace));
        m_Module = ScriptBehaviour(m_System).gameObject().AddComponent<StandaloneInputModule>();
        m_Module->allowActivationOnMobileDevice(true);
        m_Scene.AddObject("Raycaster", {"UnderRaycaster"});
        Frame(Game::KitScene::kFrameSeconds);
    }
    ~StandaloneModuleTest() override {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
        g_Events.clear();
        g_Under = GameObject();
        EventSystem::Reset();
        RaycasterManager::Reset();
    }

    Log Frame(double seconds, std::initializer_list<std::pair<const char*, bool>> keys = {}) {
        g_Events.clear();
        // Drops the presses and releases of the last frame but not the held state: a key set down
        // once stays down through later frames that list no keys, as the held-key test needs.
        m_Input.ClearFrameState();
        // Keys are applied in list order, so {down, up} for one button makes a press and release
        // within a frame. "mouse 0" is mapped to its code by hand; other names go through
        // StringToKey.
        for (const auto& [name, down] : keys)
            m_Input.SetKeyState(std::string_view(name) == "mouse 0" ? Orvex::kMouseButtonKeyBase : Orvex::StringToKey(name),
                                down);
        m_Input.ProcessInput();
        m_Scene.RunFrame(seconds);
        return g_Events;
    }
    // The left button pressed in the frame that many frames after the last, released in the next.
    Log Click(int framesApart) {
        // The spacing is counted from press to press. The last click used one frame for its
        // release and this press takes another, so 10 frames apart means 8 idle ones. Values of 2
        // or less add none.
        for (int frame = 2; frame < framesApart; ++frame)
            Frame(Game::KitScene::kFrameSeconds);
        Log heard = Frame(Game::KitScene::kFrameSeconds, {{"mouse 0", true}});
        const Log released = Frame(Game::KitScene::kFrameSeconds, {{"mouse 0", false}});
        // Frame clears the shared log at its start, so the events of press and release are copies
        // joined here.
        heard.insert(heard.end(), released.begin(), released.end());
        return heard;
    }

    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    Game::KitScene m_Scene;
    EventSystem* m_System = nullptr;
    StandaloneInputModule* m_Module = nullptr;
};

TEST_F(StandaloneModuleTest, APressAndReleaseInOneFrameDeliversDownPotentialDragUpAndClickInOrder) {
    g_Under = ScriptBehaviour(m_Scene.AddObject("Button", {"TapProbe", "DragProbe"})).gameObject();
    // With the mouse the enter comes last, after the press and release have been handled, whereas
    // a finger is entered before it presses.
    EXPECT_EQ(Frame(Game::KitScene::kFrameSeconds, {{"mouse 0", true}, {"mouse 0", false}}),
              (Log{"Button:down", "Button:potential", "Button:up", "Button:click1", "Button:enter"}));
}

TEST_F(StandaloneModuleTest, DescribesItsClassAndEachMousePointer) {
    // Runs the module over nothing, after which it holds data for the three pointer ids; the loop
    // below dereferences that data without a null check.
    Click(1);
    std::string expected = "<b>Pointer Input Module of type: </b>OrvexEngine.EventSystems.StandaloneInputModule\n";
    // The ids are in the order in which the module's text lists them.
    for (const int32_t id : {-3, -2, -1})
        expected += "<B>Pointer:</b> " + std::to_string(id) + "\n" +
                    ToUTF8(m_Module->GetLastPointerEventData(id)->ToString()) + "\n";
    EXPECT_EQ(ToUTF8(ScriptBehaviour(m_Module).ToString()), expected);
}

TEST_F(StandaloneModuleTest, PressesOnOneObjectLessThanAThirdOfASecondApartCountUpTheClickRun) {
    g_Under = ScriptBehaviour(m_Scene.AddObject("Button", {"TapProbe"})).gameObject();
    // Starts the run with a count of 1, the base for the first case. Its spacing doesn't matter,
    // as no click came before.
    Click(1);
    struct Case {
        int framesApart;
        const char* click;
    };
    // Frames of 0.02 s: 0.2 s, 0.2 s, 0.3 s and 0.1 s apart.
    const Case cases[] = {{10, "Button:click2"}, {10, "Button:click3"}, {15, "Button:click1"}, {5, "Button:click2"}};
    // The cases depend on each other and must stay in order: 0.2 s raises the count to 2 and then
    // 3, 0.3 s is already too long and restarts at 1, and 0.1 s raises it to 2 again.
    for (const Case& c : cases) {
        const Log heard = Click(c.framesApart);
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.click), heard.end()) << c.framesApart << " frames apart";
    }
}

TEST_F(StandaloneModuleTest, AHeldKeyMovesTheSelectionAtOnceThenAtTheRepeatRate) {
    const GameObject selected = ScriptBehaviour(m_Scene.AddObject("Selected", {"MoveProbe"})).gameObject();
    // Moves go to the selected object and not to the one under the pointer, so g_Under stays empty
    // here.
    m_System->SetSelectedGameObject(selected);
    Log moves = Frame(0.03, {{"right", true}});
    // Nine more frames of 0.03 s take the hold to 0.27 s. The repeat is not yet due 0.09 s after a
    // move but is at 0.12 s, so frames 4 and 8 after the first one send it, three moves in total.
    for (int frame = 0; frame < 9; ++frame) {
        const Log heard = Frame(0.03);
        moves.insert(moves.end(), heard.begin(), heard.end());
    }
    EXPECT_EQ(moves, (Log{"Selected:move2", "Selected:move2", "Selected:move2"})) << "at 0, 0.12 and 0.24 s";
}

TEST(MoveDirection, TheLargerAxisDecidesPastTheDeadZoneAndEqualSizesAreVertical) {
    struct Case {
        float x;
        float y;
        MoveDirection expected;
    };
    // Both the length and the larger axis count: (0.3, 0.2) is about 0.36 long and gives None,
    // (0.5, 0.5) is about 0.71 long and its tie goes to the vertical, hence Up. For (-0.7, 0.1)
    // the larger x decides and its sign gives Left.
    const Case cases[] = {{0.5F, 0.5F, MoveDirection::Up},   {0.3F, 0.2F, MoveDirection::None},
                          {-0.7F, 0.1F, MoveDirection::Left}, {0.0F, 0.0F, MoveDirection::None},
                          {0.6F, 0.0F, MoveDirection::Right}, {0.1F, -0.9F, MoveDirection::Down}};
    for (const Case& c : cases)
        EXPECT_EQ(BaseInputModule::DetermineMoveDirection(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

} // namespace
} // namespace OrvexEngine::EventSystems
