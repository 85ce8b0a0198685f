/*
 * Drives TouchInput with made-up platform touches and checks what a frame publishes: phases,
 * finger ids, positions, deltas, cancelled touches and the emulated mouse. A test changes a
 * FakeTouch with Event, hands it over with Send, closes the frame with Frame and reads the result
 * through Published, the InputManager or the event queue. Several Sends before one Frame stand for
 * events that arrive within a single frame. The last test uses the free functions and the shared
 * TouchInput behind them.
 */
#include "Runtime/Input/TouchInput.h"

#include "Platform/AppFramework/DeviceRecord.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/Tests/MouseKeyCodes.h"
#include "Runtime/Input/TouchMainView.h"
#include "Runtime/Input/TouchScreenSize.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// 640 by 960 pixels over a 320 by 480 point view: one point is two pixels.
class FixedScreen : public TouchScreenSize {
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 960; }
};

int g_GameView;
int g_MainView;
int g_BannerView;

// A platform touch as a view reports it; the main view sees every touch shifted by (10, 20).
struct FakeTouch final : PlatformTouch {
    int32_t phase = kTouchBegan;
    const void* view = &g_GameView;
    InputVector2 location = {0.0f, 0.0f};
    InputVector2 previous = {0.0f, 0.0f};
    int32_t tapCount = 1;
    double timestamp = 0.0;

    // The object's own address is the identity, so a FakeTouch stays the same finger over all its
    // events and must not move in memory while it is tracked.
    const void* GetIdentity() const override { return this; }
    int32_t GetPhase() const override { return phase; }
    const void* GetView() const override { return view; }
    TouchLocation Locate(const void* referenceView) const override {
        // Both the current and the previous place are shifted, so the reference view changes the
        // position but not the delta.
        const float shift = referenceView == &g_MainView ? 10.0f : 0.0f;
        return {{location.x + shift, location.y + 2 * shift},
                {previous.x + shift, previous.y + 2 * shift},
                {320.0f, 480.0f}};
    }
    int32_t GetTapCount() const override { return tapCount; }
    double GetTimestamp() const override { return timestamp; }

    // The next event: the old place becomes the previous one.
    FakeTouch& Event(int32_t newPhase, float x, float y, double time) {
        // The phase is set first because the next line tests it, and the old location is saved
        // before it is overwritten. A begin has no earlier place, so it uses its own and gives a
        // zero delta.
        phase = newPhase;
        previous = phase == kTouchBegan ? InputVector2{x, y} : location;
        location = {x, y};
        timestamp = time;
        return *this;
    }
};

struct FixedMainView : TouchMainView {
    const void* GetMainView() const override { return &g_MainView; }
};

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallModuleInterface<TouchScreenSize>(&m_Screen);
        SetManagerInContext(kInputManagerSlot, &m_Input);
        GetInputEventQueue().Clear();
        m_Touches.Initialize();
    }
    void TearDown() override {
        // The registry and the manager slot hold addresses of fixture members, so they are emptied
        // before those members are destroyed.
        SetManagerInContext(kInputManagerSlot, nullptr);
        InstallModuleInterface<TouchScreenSize>(nullptr);
        GetInputEventQueue().Clear();
    }

    // One event set: the changed touches, all of them also down.
    void Send(std::vector<FakeTouch*> changed, std::vector<FakeTouch*> others = {}) {
        std::vector<const PlatformTouch*> changedSet(changed.begin(), changed.end());
        // A tracked finger that is in neither list counts as stale and is cancelled, so tests pass
        // fingers that are held without change as others.
        std::vector<const PlatformTouch*> allSet = changedSet;
        allSet.insert(allSet.end(), others.begin(), others.end());
        m_Touches.ProcessTouchEvents(changedSet, allSet);
    }
    // One frame: its touches settled and the input state of the player loop cleared afterwards.
    void Frame() {
        // The clearing comes before the update, so key changes and GUI events made by this update
        // can still be read when Frame returns.
        m_Input.ClearFrameState();
        GetInputEventQueue().Clear();
        m_Touches.UpdateTouchesForFrame();
    }
    std::vector<ScriptTouch> Published() const {
        std::vector<ScriptTouch> touches(static_cast<size_t>(m_Touches.GetFrameTouchCount()));
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(m_Touches.GetFrameTouch(static_cast<int32_t>(i), touches[i]));
        return touches;
    }

    FixedScreen m_Screen;
    InputManager m_Input{kMemManager, kCreateObjectDefault};
    TouchInput m_Touches;
};

// The end arrives while the slot is still in phase began, so it is held back: the first frame
// shows the begin with the whole movement, the second shows the end.
TEST_F(TouchInputTest, TouchBegunAndEndedBetweenFramesIsPublishedAsBeganThenEndedWithZeroDelta) {
    FakeTouch finger;
    Send({&finger.Event(kTouchBegan, 80.0f, 120.0f, 1.0)});
    Send({&finger.Event(kTouchMoved, 90.0f, 120.0f, 1.25)});
    Send({&finger.Event(kTouchEnded, 90.0f, 120.0f, 1.5)});
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kTouchBegan);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    // (90, 120) points is (180, 960 * (1 - 120 / 480)) = (180, 720) pixels.
    EXPECT_EQ(touches[0].m_Position.x, 180.0f);
    EXPECT_EQ(touches[0].m_Position.y, 720.0f);
    EXPECT_EQ(touches[0].m_RawPosition.x, 90.0f);
    // The move from 80 to 90 is 10 points, or 20 pixels. The time adds up over the two later
    // events: 0.25 + 0.25 = 0.5.
    EXPECT_EQ(touches[0].m_PositionDelta.x, 20.0f);
    EXPECT_EQ(touches[0].m_TimeDelta, 0.5f);
    EXPECT_EQ(m_Touches.GetActiveTouchCount(), 1);

    Frame();
    touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kTouchEnded);
    EXPECT_EQ(touches[0].m_PositionDelta.x, 0.0f);
    EXPECT_EQ(touches[0].m_PositionDelta.y, 0.0f);

    // A finished touch gets no new frame stamp, so it drops out after one frame although no later
    // event has freed its slot yet.
    Frame();
    EXPECT_EQ(m_Touches.GetFrameTouchCount(), 0);
}

TEST_F(TouchInputTest, TouchWithoutEventsIsStationaryAndAMoveAfterStationaryIsMoved) {
    FakeTouch finger;
    Send({&finger.Event(kTouchBegan, 10.0f, 10.0f, 1.0)});
    Frame();
    Send({&finger.Event(kTouchMoved, 20.0f, 10.0f, 1.1)});
    Frame();
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kTouchStationary);
    EXPECT_EQ(touches[0].m_PositionDelta.x, 0.0f);

    // The first event of the frame sets the phase to stationary and the move then raises it to
    // moved. The delta is that move's 5 points, 10 pixels.
    Send({&finger.Event(kTouchStationary, 20.0f, 10.0f, 1.2)});
    Send({&finger.Event(kTouchMoved, 25.0f, 10.0f, 1.3)});
    Frame();
    touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_Phase, kTouchMoved);
    EXPECT_EQ(touches[0].m_PositionDelta.x, 10.0f);
}

TEST_F(TouchInputTest, MovesInOneFrameAddUpAndAnOlderTimestampAddsNothing) {
    FakeTouch finger;
    Send({&finger.Event(kTouchBegan, 10.0f, 10.0f, 2.0)});
    Frame();
    Send({&finger.Event(kTouchMoved, 15.0f, 20.0f, 2.25)});
    Send({&finger.Event(kTouchMoved, 25.0f, 20.0f, 2.5)});
    // This time lies 0.5 behind the last one and adds nothing, yet it becomes the base for the
    // next event: 0.25 + 0.25 + 0 + 0.125 = 0.625.
    Send({&finger.Event(kTouchMoved, 30.0f, 20.0f, 2.0)});
    Send({&finger.Event(kTouchMoved, 31.0f, 20.0f, 2.125)});
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    // 21 points right and 10 down: 42 pixels right, 20 pixels down the bottom-left screen.
    EXPECT_EQ(touches[0].m_PositionDelta.x, 42.0f);
    EXPECT_EQ(touches[0].m_PositionDelta.y, -20.0f);
    EXPECT_EQ(touches[0].m_TimeDelta, 0.625f);
}

// A finger id is the index of its slot. The second finger keeps id 1 when the first one leaves,
// and the third fills slot 0 instead of going on to 2.
TEST_F(TouchInputTest, FingerIdsTakeTheLowestFreeSlotAndAreReusedOnceFreed) {
    FakeTouch first, second, third;
    Send({&first.Event(kTouchBegan, 1.0f, 1.0f, 1.0)});
    Frame();
    Send({&second.Event(kTouchBegan, 2.0f, 2.0f, 1.1)}, {&first});
    Frame();
    Send({&first.Event(kTouchEnded, 1.0f, 1.0f, 1.2)}, {&second});
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    EXPECT_EQ(touches[0].m_Phase, kTouchEnded);
    EXPECT_EQ(touches[1].m_FingerId, 1);
    Frame();
    // This Send itself frees slot 0, before it looks for a place for the third finger.
    Send({&third.Event(kTouchBegan, 3.0f, 3.0f, 1.3)}, {&second});
    Frame();
    touches = Published();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    EXPECT_EQ(touches[0].m_RawPosition.x, 3.0f);
    EXPECT_EQ(touches[0].m_Phase, kTouchBegan);
    EXPECT_EQ(touches[1].m_FingerId, 1);
}

TEST_F(TouchInputTest, TouchBeyondTheTableIsIgnoredUntilASlotIsFreeThenTrackedWithItsPhase) {
    // Held through pointers because the vector grows: a FakeTouch that moved would change its
    // identity and leave the pointers in all dangling.
    std::vector<std::unique_ptr<FakeTouch>> fingers;
    std::vector<FakeTouch*> all;
    // One finger more than there are slots. Each x is the finger's number, so the last slot holds
    // 127 and finger 128 is left out.
    for (int i = 0; i < TouchInput::kMaxTouches + 1; ++i) {
        fingers.push_back(std::make_unique<FakeTouch>());
        all.push_back(&fingers.back()->Event(kTouchBegan, static_cast<float>(i), 0.0f, 1.0));
    }
    Send(all);
    Frame();
    EXPECT_EQ(m_Touches.GetFrameTouchCount(), TouchInput::kMaxTouches);
    ScriptTouch last = {};
    ASSERT_TRUE(m_Touches.GetFrameTouch(TouchInput::kMaxTouches - 1, last));
    EXPECT_EQ(last.m_RawPosition.x, 127.0f);

    FakeTouch& extra = *fingers.back();
    Send({&fingers[5]->Event(kTouchEnded, 5.0f, 0.0f, 1.1)}, all);
    Frame();
    Frame();
    // The extra finger has been down since the start but gets slot 5 only now. The first event
    // applied to the slot is a move, so it is published as moved without a begin.
    Send({&extra.Event(kTouchMoved, 500.0f, 0.0f, 1.2)}, all);
    Frame();
    ScriptTouch taken = {};
    bool found = false;
    for (const ScriptTouch& touch : Published()) {
        if (touch.m_FingerId == 5) {
            taken = touch;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(taken.m_Phase, kTouchMoved);
    EXPECT_EQ(taken.m_RawPosition.x, 500.0f);
    EXPECT_EQ(m_Touches.GetActiveTouchCount(), TouchInput::kMaxTouches);
}

// Cancelling changes the phase but not the frame stamp. The lost touch still has the stamp of the
// first frame and vanishes unseen, while the recent one has the current stamp and is published as
// canceled.
TEST_F(TouchInputTest, StaleTouchIsCancelledWithAnErrorAndPublishedOnlyWhenItChangedThisFrame) {
    FakeTouch lost, kept, recent;
    Send({&lost.Event(kTouchBegan, 1.0f, 1.0f, 1.0), &kept.Event(kTouchBegan, 2.0f, 2.0f, 1.0)});
    Frame();
    Send({&recent.Event(kTouchBegan, 3.0f, 3.0f, 1.1)}, {&lost, &kept});
    Send({&recent.Event(kTouchMoved, 4.0f, 3.0f, 1.2)}, {&lost, &kept});
    // Has to exist before the Send that reports the error.
    ConsoleCapture console;
    // Neither the lost touch nor the one that moved earlier in this frame is listed any more.
    Send({&kept.Event(kTouchMoved, 5.0f, 2.0f, 1.3)});
    EXPECT_NE(console.GetText().find("Stale touch detected!"), std::string::npos);
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].m_FingerId, 1);
    EXPECT_EQ(touches[0].m_Phase, kTouchMoved);
    EXPECT_EQ(touches[1].m_FingerId, 2);
    EXPECT_EQ(touches[1].m_Phase, kTouchCanceled);
    EXPECT_EQ(m_Touches.GetActiveTouchCount(), 1);

    Send({&kept.Event(kTouchMoved, 6.0f, 2.0f, 1.4)});
    Frame();
    touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_FingerId, 1);
}

TEST_F(TouchInputTest, IgnoredViewsDropTouchesAndMainViewViewsLocateInTheMainView) {
    FixedMainView mainView;
    InstallModuleInterface<TouchMainView>(&mainView);
    int keyboardToolbar = 0;
    m_Touches.SetViewTouchProcessing(&keyboardToolbar, kViewTouchesIgnored);
    m_Touches.SetViewTouchProcessing(&g_BannerView, kViewTouchesInMainView);
    FakeTouch onToolbar, onBanner;
    onToolbar.view = &keyboardToolbar;
    onBanner.view = &g_BannerView;
    // The toolbar touch is dropped before a slot is taken, so the banner touch gets id 0. Its (1,
    // 1) is (11, 21) in the main view.
    Send({&onToolbar.Event(kTouchBegan, 1.0f, 1.0f, 1.0), &onBanner.Event(kTouchBegan, 1.0f, 1.0f, 1.0)});
    Frame();
    std::vector<ScriptTouch> touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].m_FingerId, 0);
    EXPECT_EQ(touches[0].m_RawPosition.x, 11.0f);
    EXPECT_EQ(touches[0].m_RawPosition.y, 21.0f);

    // Any other mode takes the view out of both sets.
    m_Touches.SetViewTouchProcessing(&keyboardToolbar, 7);
    m_Touches.RemoveViewTouchProcessing(&g_BannerView);
    // The banner touch keeps slot 0 and is now located in its own view, without the shift. The
    // toolbar touch is accepted and takes slot 1.
    Send({&onToolbar.Event(kTouchBegan, 2.0f, 2.0f, 1.1), &onBanner.Event(kTouchMoved, 2.0f, 2.0f, 1.1)});
    Frame();
    touches = Published();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].m_RawPosition.x, 2.0f);
    EXPECT_EQ(touches[1].m_RawPosition.x, 2.0f);
    // mainView is local to this test, and TearDown does not uninstall it.
    InstallModuleInterface<TouchMainView>(nullptr);
}

TEST_F(TouchInputTest, MissingPublishedTouchLeavesTheRecordUntouched) {
    FakeTouch finger;
    Send({&finger.Event(kTouchBegan, 1.0f, 1.0f, 1.0)});
    Frame();
    ScriptTouch touch = {};
    touch.m_FingerId = 99;
    // With one touch published, index 1 is just past the end. The record is written only when a
    // touch is found, so the 99 must survive both calls.
    EXPECT_FALSE(m_Touches.GetFrameTouch(1, touch));
    EXPECT_FALSE(m_Touches.GetFrameTouch(-1, touch));
    EXPECT_EQ(touch.m_FingerId, 99);
}

// An emulated event has pressure 1 and a click count of at least 1; the far release that follows a
// mouse up has 0 for both.
struct ExpectedEvent {
    int32_t type, button;
    float x, y;
    float pressure;
    int32_t clickCount;
};

void ExpectEvents(const std::vector<ExpectedEvent>& expected) {
    const InputEventQueue& queue = GetInputEventQueue();
    // A wrong count ends the helper here, so the loop does not ask the queue for events it does
    // not hold.
    ASSERT_EQ(queue.Count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const InputEvent& event = queue.Get(i);
        EXPECT_EQ(event.type, expected[i].type) << i;
        EXPECT_EQ(event.button, expected[i].button) << i;
        EXPECT_EQ(event.mousePositionX, expected[i].x) << i;
        EXPECT_EQ(event.mousePositionY, expected[i].y) << i;
        EXPECT_EQ(event.pressure, expected[i].pressure) << i;
        EXPECT_EQ(event.clickCount, expected[i].clickCount) << i;
        EXPECT_EQ(event.modifiers, 0) << i;
    }
}

TEST_F(TouchInputTest, TwoFingersHoldTwoMouseButtonsAtTheirMidpointAndEachReleaseIsFollowedFarAway) {
    FakeTouch first, second;
    first.tapCount = 2;
    // (100, 100) and (200, 300) points are (200, 760) and (400, 360) pixels: midpoint (300, 560),
    // which the GUI sees at (300, 960 - 560).
    Send({&first.Event(kTouchBegan, 100.0f, 100.0f, 1.0), &second.Event(kTouchBegan, 200.0f, 300.0f, 1.0)});
    Frame();
    EXPECT_TRUE(m_Input.GetKeyDown(kMouse0));
    EXPECT_TRUE(m_Input.GetKeyDown(kMouse1));
    EXPECT_FALSE(m_Input.GetKey(kMouse2));
    EXPECT_EQ(m_Input.GetMousePositionX(), 300.0f);
    EXPECT_EQ(m_Input.GetMousePositionY(), 560.0f);
    // No touch came before, so the delta is measured from (0, 0).
    EXPECT_EQ(m_Input.GetMouseDelta().x, 300.0f);
    // The move comes first and is no drag, because neither button was down in the frame before.
    // The click count is the larger of the tap counts 2 and 1.
    ExpectEvents({{InputEvent::kMouseMove, 0, 300.0f, 400.0f, 1.0f, 2},
                  {InputEvent::kMouseDown, 0, 300.0f, 400.0f, 1.0f, 2},
                  {InputEvent::kMouseDown, 1, 300.0f, 400.0f, 1.0f, 2}});

    Send({&second.Event(kTouchMoved, 210.0f, 300.0f, 1.1)}, {&first});
    Frame();
    EXPECT_TRUE(m_Input.GetKey(kMouse1));
    EXPECT_FALSE(m_Input.GetKeyDown(kMouse1));
    EXPECT_EQ(m_Input.GetMouseDelta().x, 10.0f);
    // The second finger goes from 400 to 420 pixels, which moves the midpoint by 10. With both
    // buttons held, the drag carries button 1.
    ExpectEvents({{InputEvent::kMouseDrag, 1, 310.0f, 400.0f, 1.0f, 2}});

    Send({&first.Event(kTouchEnded, 100.0f, 100.0f, 1.2), &second.Event(kTouchEnded, 210.0f, 300.0f, 1.2)});
    Frame();
    EXPECT_TRUE(m_Input.GetKeyUp(kMouse0));
    EXPECT_TRUE(m_Input.GetKeyUp(kMouse1));
    EXPECT_FALSE(m_Input.GetKey(kMouse0));
    // The ended touches are still published at the same midpoint, so no drag is queued. No finger
    // is active any more, which makes the click count 1.
    ExpectEvents({{InputEvent::kMouseUp, 0, 310.0f, 400.0f, 1.0f, 1},
                  {InputEvent::kMouseUp, 0, FLT_MAX, FLT_MAX, 0.0f, 0},
                  {InputEvent::kMouseUp, 1, 310.0f, 400.0f, 1.0f, 1},
                  {InputEvent::kMouseUp, 0, FLT_MAX, FLT_MAX, 0.0f, 0}});

    // Nothing published: the mouse stays where the touches were.
    Frame();
    EXPECT_EQ(m_Touches.GetFrameTouchCount(), 0);
    EXPECT_EQ(m_Input.GetMousePositionX(), 310.0f);
    EXPECT_EQ(m_Input.GetMouseDelta().x, 0.0f);
    ExpectEvents({});
}

TEST_F(TouchInputTest, ShutdownEmptiesTheTableAndEndsOrientationNotifications) {
    FakeTouch finger;
    const PlatformTouch* touches[] = {&finger};
    // The free functions work on the shared TouchInput, not on m_Touches.
    InitializeInput();
    ProcessTouchEvents(touches, touches);
    UpdateTouchesForFrame();
    ASSERT_EQ(GetFrameTouchCount(), 1);
    DeviceRecord& device = DeviceRecord::GetCurrent();
    device.BeginGeneratingDeviceOrientationNotifications();
    ShutdownInput();
    EXPECT_FALSE(device.IsGeneratingDeviceOrientationNotifications());
    EXPECT_EQ(GetFrameTouchCount(), 0);
    EXPECT_EQ(GetActiveTouchCount(), 0);
    // Nothing left to end: the next shut-down leaves the device alone.
    ShutdownInput();
    EXPECT_FALSE(device.IsGeneratingDeviceOrientationNotifications());
}

} // namespace
} // namespace Orvex
