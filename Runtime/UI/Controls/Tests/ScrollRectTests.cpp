// Runtime/UI/Controls/Tests/ScrollRectTests.cpp
// A scroll rect keeps its content over the view: a drag past an edge follows with a rubber band,
// stops at the edge or goes on freely; inertia decays at its rate a second; the wheel turns a
// vertical delta into the one axis it may move; the normalized position ignores tiny moves.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/UI/Controls/ScrollRect.h"
#include "Runtime/UI/Controls/Scrollbar.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;
using Movement = ScrollRect::MovementType;

// Puts a scroll rect with its content on the test canvas and reads the outcome from the content's
// anchored position and the scroll rect's velocity. Drags and wheel turns are direct calls with
// the fixture's pointer, which AddScrollView creates, so a view has to be added first. Whatever
// depends on time runs through frames of a chosen length, each followed by a late update. ContentY
// is 0 with the tops aligned and grows as the content moves up; 1000 units of content in the
// 400-unit view leave 600 to scroll.
class ScrollRectTest : public ControlsTest {
protected:
    // A 200 x 400 view in the screen's middle over a content of that height, its top on the view's.
    ScrollRect* AddScrollView(float contentHeight) {
        const GameObject view = AddControl("View", {512.0F, 512.0F}, {200.0F, 400.0F}, {"ScrollRect"});
        const GameObject content = AddControl("Content", {512.0F, 512.0F}, {200.0F, contentHeight}, {});
        m_Content = content.GetComponent<RectTransform>();
        m_Content.SetParent(view.transform());
        // Anchors and pivot are set before size and position, because they decide what those two
        // are measured from.
        m_Content.anchorMin({0.5F, 1.0F});
        m_Content.anchorMax({0.5F, 1.0F});
        m_Content.pivot({0.5F, 1.0F});
        m_Content.sizeDelta({200.0F, contentHeight});
        m_Content.anchoredPosition({0.0F, 0.0F});
        ScrollRect* scroll = view.GetComponent<ScrollRect>();
        scroll->content(m_Content);
        scroll->horizontal(false);
        // Each view gets a new pointer, so a button or scroll delta set for an earlier view does
        // not carry over.
        m_Pointer = PointerEventData::New(m_System);
        return scroll;
    }
    // A left-button drag by the screen offset, from the view's middle.
    void Drag(ScrollRect* scroll, Orvex::Vector2Layout by) {
        // The drag is measured from the position given to OnBeginDrag, so the start has to be set
        // and announced before the pointer moves.
        m_Pointer->position = {512.0F, 512.0F};
        scroll->OnBeginDrag(m_Pointer);
        m_Pointer->position = {512.0F + by.x, 512.0F + by.y};
        scroll->OnDrag(m_Pointer);
    }
    // Frames of the seconds each, with their late updates.
    void Frames(int count, double seconds) {
        for (int frame = 0; frame < count; ++frame) {
            // The frame sets the time step that the late update then uses for inertia and spring.
            m_Scene.RunFrame(seconds);
            Orvex::GetLateBehaviourManager()->Update();
        }
    }
    float ContentY() { return m_Content.anchoredPosition().y; }

    RectTransform m_Content;
    PointerEventData* m_Pointer = nullptr;
};

TEST_F(ScrollRectTest, ADragPastTheTopFollowsByTheRubberBandStopsOrGoesOnAsTheMovementSays) {
    // The band gives less than it is pulled, 48.35 for 100 on a 400-unit view, and does the same
    // with the sign turned for the other direction.
    EXPECT_NEAR(ScrollRect::RubberDelta(100.0F, 400.0F), 48.35F, 0.01F);
    EXPECT_NEAR(ScrollRect::RubberDelta(-100.0F, 400.0F), -48.35F, 0.01F);
    struct Case {
        Movement movement;
        float moved;
    };
    // A drag of 100 down from the top leaves the range at once, so each movement type shows its
    // own rule in full.
    const Case cases[] = {{Movement::Elastic, -48.35F}, {Movement::Clamped, 0.0F}, {Movement::Unrestricted, -100.0F}};
    for (const Case& c : cases) {
        ScrollRect* scroll = AddScrollView(1000.0F);
        scroll->movementType(c.movement);
        Drag(scroll, {0.0F, -100.0F});
        EXPECT_NEAR(ContentY(), c.moved, 0.01F) << static_cast<int>(c.movement);
        // Buttons other than the left one are not followed.
        m_Pointer->button(PointerEventData::InputButton::Right);
        m_Pointer->position = {512.0F, 100.0F};
        scroll->OnDrag(m_Pointer);
        EXPECT_NEAR(ContentY(), c.moved, 0.01F);
        // The next case builds another view at the same place, so this one is switched off first.
        ScriptBehaviour(scroll).gameObject().SetActive(false);
    }
}

TEST_F(ScrollRectTest, InertiaKeepsTheRatesShareASecondAndStopsBelowOne) {
    ScrollRect* scroll = AddScrollView(1000.0F);
    scroll->movementType(Movement::Unrestricted);
    Frames(2, 0.1);
    scroll->velocity({0.0F, 1000.0F});
    Frames(10, 0.1);
    // Ten frames of 0.1 make one second, after which a share of 0.135 is left: 1000 becomes 135.
    EXPECT_NEAR(scroll->velocity().y, 135.0F, 0.5F);
    Frames(30, 0.1);
    // Three more seconds would leave 135 * 0.135³, about 0.33. That is below one, so the velocity
    // is set to exactly zero and the content stops for good.
    EXPECT_EQ(scroll->velocity().y, 0.0F);
    const float stopped = ContentY();
    Frames(2, 0.1);
    EXPECT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, AnElasticOverstretchSpringsBackOnceReleased) {
    ScrollRect* scroll = AddScrollView(1000.0F);
    Frames(2, 0.05);
    Drag(scroll, {0.0F, -100.0F});
    scroll->OnEndDrag(m_Pointer);
    Frames(1, 0.05);
    // The content hangs below its place after the drag, so the spring has to push upwards, which
    // is the positive direction.
    EXPECT_GT(scroll->velocity().y, 0.0F) << "the spring's speed";
    Frames(40, 0.05);
    EXPECT_NEAR(ContentY(), 0.0F, 0.5F);
}

TEST_F(ScrollRectTest, AFrameOfNoTimeKeepsTheDragsVelocity) {
    ScrollRect* scroll = AddScrollView(1000.0F);
    scroll->movementType(Movement::Unrestricted);
    Frames(2, 0.05);
    Drag(scroll, {0.0F, 50.0F});
    Frames(1, 0.05);
    const float velocity = scroll->velocity().y;
    ASSERT_GT(velocity, 0.0F);
    // A velocity is a distance divided by the frame's time, so a frame of zero length cannot give
    // a new one and has to leave the last in place.
    Frames(1, 0.0);
    EXPECT_EQ(scroll->velocity().y, velocity);
}

TEST_F(ScrollRectTest, TheWheelMovesTheOneAllowedAxisWithItsYNegated) {
    ScrollRect* scroll = AddScrollView(1000.0F);
    scroll->movementType(Movement::Unrestricted);
    m_Pointer->scrollDelta = {0.0F, 3.0F};
    scroll->OnScroll(m_Pointer);
    EXPECT_EQ(ContentY(), -3.0F);
    scroll->horizontal(true);
    scroll->vertical(false);
    // The same delta of 3 now moves x to -3, while y keeps the -3 of the first turn because the
    // vertical axis is off.
    scroll->OnScroll(m_Pointer);
    EXPECT_EQ((std::vector<float>{m_Content.anchoredPosition().x, ContentY()}), (std::vector<float>{-3.0F, -3.0F}));
}

TEST_F(ScrollRectTest, TheNormalizedPositionOfAFittingContentIsAnEndAndTinyMovesAreIgnored) {
    ScrollRect* fits = AddScrollView(100.0F);
    EXPECT_EQ(fits->verticalNormalizedPosition(), 0.0F);
    ScriptBehaviour(fits).gameObject().SetActive(false);

    ScrollRect* scroll = AddScrollView(1000.0F);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0F, 1e-5F) << "the top on the view's top";
    scroll->velocity({0.0F, 7.0F});
    // 600 units hidden: 0.00001 of them is far below the 0.01 a move must pass.
    scroll->verticalNormalizedPosition(0.99999F);
    // Position and velocity both stay, so the ignored move has no side effect; the accepted one
    // below also clears the velocity.
    EXPECT_EQ(ContentY(), 0.0F);
    EXPECT_EQ(scroll->velocity().y, 7.0F);
    scroll->verticalNormalizedPosition(0.5F);
    // The position counts from the bottom: (1 - 0.5) * 600 hidden units puts the content at 300.
    EXPECT_NEAR(ContentY(), 300.0F, 0.01F);
    EXPECT_EQ(scroll->velocity().y, 0.0F);
}

TEST_F(ScrollRectTest, AScrollbarMovesTheContentWhileEnabledAndShrinksWithAnOverstretch) {
    ScrollRect* scroll = AddScrollView(1000.0F);
    auto* bar = AddControl("Bar", {800.0F, 512.0F}, {20.0F, 400.0F}, {"Scrollbar"}).GetComponent<Scrollbar>();
    scroll->verticalScrollbar(bar);
    bar->value(0.5F);
    EXPECT_NEAR(ContentY(), 300.0F, 0.01F);
    // The handle's size comes from the stored bounds, so these are refreshed first.
    scroll->UpdateBounds();
    scroll->UpdateScrollbars({0.0F, 0.0F});
    EXPECT_NEAR(bar->size(), 0.4F, 1e-5F) << "the view's share of the content";
    scroll->UpdateScrollbars({0.0F, 100.0F});
    // An overstretch of 100 is taken off the visible part: (400 - 100) / 1000 = 0.3.
    EXPECT_NEAR(bar->size(), 0.3F, 1e-5F);
    ScriptBehaviour(scroll).enabled(false);
    // Were the scroll rect still listening, a value of 0 would take the content to its far end at
    // 600.
    bar->value(0.0F);
    EXPECT_NEAR(ContentY(), 300.0F, 0.01F) << "a disabled scroll rect does not listen";
    ScriptBehaviour(scroll).enabled(true);
    bar->value(1.0F);
    EXPECT_NEAR(ContentY(), 0.0F, 0.01F);
}

} // namespace
} // namespace OrvexEngine::UI
