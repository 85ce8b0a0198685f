/*
 * Sends fingers through the headless back end and checks which view receives them, in which phase
 * and at which coordinates. The back end finds the view under a new finger in the key window and
 * keeps the touch with that view until the finger ends or is cancelled. A recording view copies
 * the state of each touch as it is delivered, and the tests read that log afterwards. Fingers are
 * named by a number that the caller picks and can reuse once the finger is up.
 */
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Touch.h"
#include "Platform/AppFramework/TouchEvent.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {
namespace {

// A snapshot taken during delivery, because the same Touch object goes on to later phases and
// would show only its latest state. The pointer is kept to compare identity. Record fills the
// fields by position, so their order here must match.
struct Delivery {
    char handler;
    const Touch* touch;
    Touch::Phase phase;
    Point location;
    Point previous;
    int tapCount;
    double timestamp;
    size_t allTouches;
};

class RecordingView : public View {
public:
    using View::View;
    void TouchesBegan(const TouchSet& touches, const TouchEvent& event) override {
        Record('B', touches, event);
    }
    void TouchesMoved(const TouchSet& touches, const TouchEvent& event) override {
        Record('M', touches, event);
    }
    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override {
        Record('E', touches, event);
    }
    void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) override {
        Record('C', touches, event);
    }

    std::vector<Delivery> deliveries;

private:
    // Adds one entry per touch in the set, not one per call. Locations are asked for in this
    // view's coordinates, even when the finger first hit a subview.
    void Record(char handler, const TouchSet& touches, const TouchEvent& event) {
        for (const Touch* touch : touches)
            deliveries.push_back({handler, touch, touch->GetPhase(), touch->LocationInView(this),
                                  touch->PreviousLocationInView(this), touch->GetTapCount(),
                                  touch->GetTimestamp(), event.AllTouches().GetCount()});
    }
};

class TouchTest : public ::testing::Test {
protected:
    // The window needs the main screen's bounds, so backEnd must stay declared before it. The view
    // covers x from 100 to 300 and y from 200 to 400 in the window.
    TouchTest() : window(Screen::GetMainScreen().GetBounds()), view(Rect{{100, 200}, {200, 200}}) {
        window.AddSubview(view);
        window.MakeKeyAndVisible();
    }

    HeadlessBackEnd backEnd;
    Window window;
    RecordingView view;
};

TEST_F(TouchTest, FingerReachesTheHitViewWithLocationsInItsCoordinates) {
    ASSERT_TRUE(backEnd.TouchBegin(7, {110, 220}, 1.0));
    ASSERT_TRUE(backEnd.TouchMove(7, {400, 600}, 1.5)); // outside: the touch stays with its view
    ASSERT_TRUE(backEnd.TouchEnd(7, {401, 601}, 2.0));
    ASSERT_EQ(view.deliveries.size(), 3u);
    const Delivery& began = view.deliveries[0];
    EXPECT_EQ(began.handler, 'B');
    EXPECT_EQ(began.phase, Touch::Phase::Began);
    // The view's origin is subtracted: 110 - 100 = 10 and 220 - 200 = 20. The move to (400, 600)
    // gives (300, 400) in the same way, beyond the view's own 200 x 200 bounds.
    EXPECT_EQ(began.location, (Point{10, 20}));
    EXPECT_EQ(began.tapCount, 1);
    const Delivery& moved = view.deliveries[1];
    EXPECT_EQ(moved.handler, 'M');
    EXPECT_EQ(moved.location, (Point{300, 400}));
    EXPECT_EQ(moved.previous, (Point{10, 20}));
    EXPECT_EQ(moved.timestamp, 1.5);
    const Delivery& ended = view.deliveries[2];
    EXPECT_EQ(ended.handler, 'E');
    EXPECT_EQ(ended.phase, Touch::Phase::Ended);
    EXPECT_EQ(ended.touch, began.touch);
    // The finger was forgotten when it ended, so a further move has no touch to update.
    EXPECT_FALSE(backEnd.TouchMove(7, {0, 0}, 3.0));
}

TEST_F(TouchTest, TwoFingersAreTwoTouchesInOneEvent) {
    ASSERT_TRUE(backEnd.TouchBegin(1, {150, 250}, 1.0));
    ASSERT_TRUE(backEnd.TouchBegin(2, {250, 350}, 1.1));
    // A finger that is already down cannot begin again. The refusal delivers nothing, which is why
    // three deliveries are counted: two begins and one cancel.
    EXPECT_FALSE(backEnd.TouchBegin(2, {250, 350}, 1.1));
    ASSERT_TRUE(backEnd.TouchCancel(1, {150, 250}, 1.2));
    ASSERT_EQ(view.deliveries.size(), 3u);
    EXPECT_EQ(view.deliveries[0].allTouches, 1u);
    EXPECT_EQ(view.deliveries[1].allTouches, 2u);
    EXPECT_NE(view.deliveries[0].touch, view.deliveries[1].touch);
    EXPECT_EQ(view.deliveries[2].handler, 'C');
    EXPECT_EQ(view.deliveries[2].phase, Touch::Phase::Cancelled);
    // The cancel must carry the first finger's own Touch object, not that of the finger still
    // down.
    EXPECT_EQ(view.deliveries[2].touch, view.deliveries[0].touch);
}

TEST_F(TouchTest, QuickTapsNearbyCountUp) {
    // A tap counts up when it is close to the one before in both time and place. Gaps of 0.2
    // seconds and a shift of (5, 2) keep the count going to 3; the 0.6 second gap before 2.0
    // starts again at 1. The last tap comes only 0.1 seconds later but 100 points away on each
    // axis, so it is also 1.
    const struct {
        Point at;
        double time;
        int tapCount;
    } taps[] = {{{150, 250}, 1.0, 1},
                {{155, 252}, 1.2, 2},
                {{150, 250}, 1.4, 3},
                {{150, 250}, 2.0, 1},
                {{250, 350}, 2.1, 1}};
    for (const auto& tap : taps) {
        ASSERT_TRUE(backEnd.TouchBegin(1, tap.at, tap.time));
        ASSERT_TRUE(backEnd.TouchEnd(1, tap.at, tap.time));
        EXPECT_EQ(view.deliveries.back().tapCount, tap.tapCount) << tap.time;
    }
}

TEST_F(TouchTest, TouchesPassToTheSuperviewAndStopAtAViewGoingAway) {
    auto child = std::make_unique<View>(Rect{{0, 0}, {50, 50}});
    view.AddSubview(*child);
    ASSERT_TRUE(backEnd.TouchBegin(3, {110, 210}, 1.0));
    ASSERT_EQ(view.deliveries.size(), 1u); // the plain child passed it up
    EXPECT_EQ(view.deliveries[0].location, (Point{10, 10}));
    // The touch belonged to the child that was hit, not to the superview it was passed up to. With
    // the child gone the finger is still tracked, so its end is accepted, but the surviving
    // superview hears nothing more.
    child.reset();
    EXPECT_TRUE(backEnd.TouchEnd(3, {110, 210}, 1.1));
    EXPECT_EQ(view.deliveries.size(), 1u);
}

// Builds its own window on the heap instead of using the fixture, so that the window can be
// destroyed while a finger is down.
TEST(Touch, AWindowGoingAwayEndsDeliveryButNotTheFinger) {
    HeadlessBackEnd backEnd;
    auto window = std::make_unique<Window>(Screen::GetMainScreen().GetBounds());
    window->MakeKeyAndVisible();
    ASSERT_TRUE(backEnd.TouchBegin(1, {10, 10}, 1.0));
    window.reset();
    EXPECT_TRUE(backEnd.TouchMove(1, {20, 20}, 1.1));
    EXPECT_TRUE(backEnd.TouchEnd(1, {20, 20}, 1.2));
    // A new finger needs a key window to hit, and the only one is gone.
    EXPECT_FALSE(backEnd.TouchBegin(2, {10, 10}, 1.3));
}

TEST(Touch, NoKeyWindowTakesNoFinger) {
    HeadlessBackEnd backEnd;
    EXPECT_FALSE(backEnd.TouchBegin(1, {1, 1}, 0.0));
}

} // namespace
} // namespace Orvex
