/*
 * Checks view geometry, resizing, coordinate conversion, hit testing and ownership, together with
 * layer pixel sizes and animation nesting. A view's frame is worked out from its centre, bounds
 * and transform, and conversions go through the chain of superviews between two views. The
 * hierarchy links views without owning them, so the tests keep views on the stack and a destroyed
 * view has to unlink itself. Nearly all of this runs without a back end, on views and windows
 * built directly.
 */
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/AnimationTransaction.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Orvex {
namespace {

// Rotations by fractions of pi leave small rounding errors, so exact comparison would fail on
// frames that are right.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST(View, FrameFollowsCentreBoundsAndTransform) {
    View view(Rect{{10, 20}, {100, 50}});
    // Centre is origin plus half the size: 10 + 50 = 60 and 20 + 25 = 45.
    EXPECT_EQ(view.GetCenter(), (Point{60, 45}));
    EXPECT_EQ(view.GetBounds(), (Rect{{0, 0}, {100, 50}}));

    // A quarter turn about the centre shows the bounds upright in the superview.
    view.SetTransform(AffineTransform::Rotation(std::numbers::pi / 2));
    // The centre stays at (60, 45) while width and height change places, so the origin is 60 - 25
    // = 35 and 45 - 50 = -5.
    ExpectRectNear(view.GetFrame(), Rect{{35, -5}, {50, 100}});
    EXPECT_EQ(view.GetBounds().size, (Size{100, 50}));
}

// Counts layout passes, so a test can tell one pass from a repeated one.
class CountingView : public View {
public:
    using View::View;
    void LayoutSubviews() override { ++layouts; }
    int layouts = 0;
};

TEST(View, FlexibleSubviewsFollowASizeChangeAndLayOutOnce) {
    View parent(Rect{{0, 0}, {320, 480}});
    CountingView filling(Rect{{0, 0}, {320, 480}});
    filling.SetAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    View pinned(Rect{{10, 10}, {50, 50}});
    View rightAligned(Rect{{260, 10}, {50, 50}});
    rightAligned.SetAutoresizingMask(View::FlexibleLeftMargin);
    parent.AddSubview(filling);
    parent.AddSubview(pinned);
    parent.AddSubview(rightAligned);
    parent.LayoutIfNeeded();
    // The baseline pass is asserted because the final count of 2 means one further layout only if
    // this one is 1.
    ASSERT_EQ(filling.layouts, 1);

    // The parent grows by 160 in width and shrinks by 160 in height. Subview frames follow at
    // once, before any layout: the flexible left margin takes the whole 160, so 260 becomes 420,
    // and the view without a mask stays put.
    parent.SetBounds({{0, 0}, {480, 320}});
    EXPECT_EQ(filling.GetFrame(), (Rect{{0, 0}, {480, 320}}));
    EXPECT_EQ(pinned.GetFrame(), (Rect{{10, 10}, {50, 50}}));
    EXPECT_EQ(rightAligned.GetFrame(), (Rect{{420, 10}, {50, 50}}));
    parent.LayoutIfNeeded();
    // The second request finds nothing left to lay out, so the count does not rise again.
    parent.LayoutIfNeeded();
    EXPECT_EQ(filling.layouts, 2);
}

TEST(View, ConvertsPointsThroughOffsetsAndTransforms) {
    Window window(Rect{{0, 0}, {375, 667}});
    View panel(Rect{{100, 200}, {100, 100}});
    View inner(Rect{{10, 20}, {30, 30}});
    window.AddSubview(panel);
    panel.AddSubview(inner);
    // A null view stands for the window's coordinates. The offsets add up on the way: 1 + 10 + 100
    // = 111 and 2 + 20 + 200 = 222.
    EXPECT_EQ(inner.ConvertPointTo({1, 2}, nullptr), (Point{111, 222}));
    EXPECT_EQ(inner.ConvertPointFrom({111, 222}, &window), (Point{1, 2}));
    EXPECT_EQ(panel.ConvertPointTo({0, 0}, &inner), (Point{-10, -20}));
    EXPECT_EQ(inner.ConvertRectFrom({{111, 222}, {5, 6}}, nullptr), (Rect{{1, 2}, {5, 6}}));

    // Turned by a half turn, the panel's origin shows at its far corner.
    panel.SetTransform(AffineTransform::Rotation(std::numbers::pi));
    // The panel turns about its centre (150, 250), which takes its top left corner from (100, 200)
    // to (200, 300).
    const Point corner = panel.ConvertPointTo({0, 0}, nullptr);
    EXPECT_NEAR(corner.x, 200, 1e-3);
    EXPECT_NEAR(corner.y, 300, 1e-3);
    // The turned rectangle's corners swap places; its box stays the same size.
    const Rect box = inner.ConvertRectFrom({{170, 260}, {10, 10}}, &window);
    EXPECT_NEAR(box.origin.x, 10, 1e-3);
    EXPECT_NEAR(box.origin.y, 10, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 10, 1e-3);
}

TEST(View, HitTestFindsTheFrontMostVisibleView) {
    Window window(Rect{{0, 0}, {375, 667}});
    View back(Rect{{0, 0}, {200, 200}});
    View front(Rect{{50, 50}, {100, 100}});
    View hidden(Rect{{60, 60}, {10, 10}});
    window.SetHidden(false);
    window.AddSubview(back);
    window.AddSubview(front);
    front.AddSubview(hidden);
    hidden.SetHidden(true);
    // This point lies in both back and front, and the subview added later wins. Points outside
    // both fall to the window, and x = 400 is past its width of 375, so nothing is hit.
    EXPECT_EQ(window.HitTest({65, 65}), &front);
    EXPECT_EQ(window.HitTest({10, 10}), &back);
    EXPECT_EQ(window.HitTest({300, 600}), &window);
    EXPECT_EQ(window.HitTest({400, 10}), nullptr);
    // Reordering alone changes the answer for the same point, as the frames are untouched.
    window.BringSubviewToFront(back);
    EXPECT_EQ(window.HitTest({65, 65}), &back);
}

TEST(View, GoingAwayLeavesTheHierarchyConsistent) {
    View parent(Rect{{0, 0}, {10, 10}});
    auto child = std::make_unique<View>(Rect{{0, 0}, {5, 5}});
    View grandChild(Rect{{0, 0}, {1, 1}});
    parent.AddSubview(*child);
    child->AddSubview(grandChild);
    parent.AddSubview(parent); // refused: a view is never its own subview
    child->AddSubview(parent); // refused: no cycles
    EXPECT_EQ(parent.GetSuperview(), nullptr);
    // Destroying the middle view must clear the links on both sides: the parent's list entry and
    // the grandchild's superview. The grandchild itself lives on, since its superview does not own
    // it.
    child.reset();
    EXPECT_TRUE(parent.GetSubviews().empty());
    EXPECT_EQ(grandChild.GetSuperview(), nullptr);
}

TEST(Layer, PixelSizeIsBoundsTimesScale) {
    View view(Rect{{0, 0}, {375, 667}}, Layer::Kind::OpenGLES);
    view.SetContentScaleFactor(2.0f);
    EXPECT_EQ(view.GetLayer().GetPixelWidth(), 750u);
    EXPECT_EQ(view.GetLayer().GetPixelHeight(), 1334u);
    view.SetContentScaleFactor(1.5f);
    // The bounds change after the scale is set, so the pixel size must follow both.
    view.SetBounds({{0, 0}, {333, 1}});
    EXPECT_EQ(view.GetLayer().GetPixelWidth(), 499u); // 499.5 truncated
}

// The depth is shared state, so the two begins are matched by two commits to leave it at 0 for
// other tests. The unmatched commit ends the process and therefore runs in a death test's child.
TEST(AnimationTransaction, NestsAndStopsOnACommitWithoutBegin) {
    AnimationTransaction::Begin();
    AnimationTransaction::Begin();
    EXPECT_EQ(AnimationTransaction::GetDepth(), 2);
    AnimationTransaction::Commit();
    AnimationTransaction::Commit();
    EXPECT_EQ(AnimationTransaction::GetDepth(), 0);
    EXPECT_DEATH(AnimationTransaction::Commit(), "AnimationTransaction::Commit without Begin");
}

} // namespace
} // namespace Orvex
