/*
 * Keeps a tree of rectangles in which each node stores bounds, centre and transform and works out
 * its frame from these on demand. A size change goes through SetBounds, which resizes the direct
 * subviews by their masks and marks layout; the layout itself waits until LayoutIfNeeded walks the
 * tree. Points convert between two views by climbing to the top of the hierarchy and coming down
 * again, and hit testing descends with the same step per level. The links between views are plain
 * pointers, so the destructor has to undo them in both directions.
 */
#include "Platform/AppFramework/View.h"

#include "Platform/AppFramework/TouchDispatcher.h"

#include <algorithm>

namespace Orvex {

namespace {

bool s_AnimationsEnabled = true;

// The share of a size change that each flexible part of one axis takes.
float FlexibleShare(float delta, uint32_t mask, uint32_t leading, uint32_t size, uint32_t trailing) {
    // Each test counts as 0 or 1, so a change of 30 with a flexible left margin and width gives 15
    // to each. With no flexible part the zero avoids dividing by zero.
    const int flexible = ((mask & leading) != 0) + ((mask & size) != 0) + ((mask & trailing) != 0);
    return flexible == 0 ? 0.0f : delta / static_cast<float>(flexible);
}

// The rectangle around the four corners of the rectangle, each moved by the conversion.
template <typename Convert>
Rect ConvertCorners(const Rect& rect, Convert convert) {
    // All four corners are needed, since under a rotation any of them can become an extreme.
    return BoundingBox(convert(rect.origin), convert(Point{rect.GetMaxX(), rect.GetMinY()}),
                       convert(Point{rect.GetMinX(), rect.GetMaxY()}),
                       convert(Point{rect.GetMaxX(), rect.GetMaxY()}));
}

} // namespace

View::View(const Rect& frame, Layer::Kind layerKind) : m_Layer(*this, layerKind) {
    NameClass("UIView");
    SetFrame(frame);
}

View::~View() {
    RemoveFromSuperview();
    for (View* subview : m_Subviews)
        subview->m_Superview = nullptr;
    TouchDispatcher::ForgetViewEverywhere(*this);
}

Rect View::GetFrame() const {
    const Size size = m_Bounds.size;
    // The transform works about the origin, so the rectangle is centred there first and moved
    // afterwards. Untransformed bounds of 100 by 40 with the centre at (60, 30) give a frame
    // origin of (10, 10).
    const Rect centred{{-size.width * 0.5f, -size.height * 0.5f}, size};
    Rect frame = m_Transform.IsIdentity() ? centred : m_Transform.Apply(centred);
    frame.origin.x += m_Center.x;
    frame.origin.y += m_Center.y;
    return frame;
}

void View::SetFrame(const Rect& frame) {
    m_Center = frame.GetCenter();
    const Size size = m_Transform.IsIdentity() ? frame.size : m_Transform.Invert().ApplyToSize(frame.size);
    SetBounds({m_Bounds.origin, size});
}

void View::SetBounds(const Rect& bounds) {
    // Saved before the assignment, because ResizeSubviews needs the old size and reads the new one
    // from m_Bounds. A change of origin alone neither resizes subviews nor asks for layout.
    const Size oldSize = m_Bounds.size;
    m_Bounds = bounds;
    if (oldSize == bounds.size)
        return;
    ResizeSubviews(oldSize);
    SetNeedsLayout();
}

void View::ResizeSubviews(Size oldSize) {
    if (!m_AutoresizesSubviews)
        return;
    const Size delta{m_Bounds.size.width - oldSize.width, m_Bounds.size.height - oldSize.height};
    for (View* subview : std::vector<View*>(m_Subviews))
        subview->Autoresize(delta);
}

void View::Autoresize(Size superviewDelta) {
    const uint32_t mask = m_AutoresizingMask;
    if (mask == 0)
        return;
    const float shareX =
        FlexibleShare(superviewDelta.width, mask, FlexibleLeftMargin, FlexibleWidth, FlexibleRightMargin);
    const float shareY =
        FlexibleShare(superviewDelta.height, mask, FlexibleTopMargin, FlexibleHeight, FlexibleBottomMargin);
    // Right and bottom margins need no step: their share is the space the frame leaves over. If
    // the superview widens by 30 with all three horizontal parts flexible, x moves by 10, the
    // width grows by 10 and 10 remain on the right.
    Rect frame = GetFrame();
    if (mask & FlexibleLeftMargin)
        frame.origin.x += shareX;
    if (mask & FlexibleWidth)
        frame.size.width += shareX;
    if (mask & FlexibleTopMargin)
        frame.origin.y += shareY;
    if (mask & FlexibleHeight)
        frame.size.height += shareY;
    SetFrame(frame);
}

void View::LayoutIfNeeded() {
    if (m_NeedsLayout) {
        // Cleared before the call, so that a SetNeedsLayout made inside LayoutSubviews survives
        // for the next pass.
        m_NeedsLayout = false;
        LayoutSubviews();
    }
    // Runs even when this view needed no layout, as a request is not passed up to the superviews.
    // The copy keeps the loop valid when an override of LayoutSubviews changes the list.
    for (View* subview : std::vector<View*>(m_Subviews))
        subview->LayoutIfNeeded();
}

Window* View::GetWindow() const {
    return m_Superview ? m_Superview->GetWindow() : nullptr;
}

void View::AddSubview(View& view) {
    // Adding the view itself or one of its ancestors would close a loop, and the walks along
    // m_Superview would not end.
    if (&view == this || IsDescendantOf(view))
        return;
    // Also covers a view that is already a subview here: it moves to the front instead of being
    // listed twice.
    view.RemoveFromSuperview();
    m_Subviews.push_back(&view);
    view.m_Superview = this;
    view.SetNeedsLayout();
}

void View::RemoveFromSuperview() {
    if (!m_Superview)
        return;
    auto& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void View::BringSubviewToFront(View& view) {
    const auto found = std::find(m_Subviews.begin(), m_Subviews.end(), &view);
    if (found != m_Subviews.end())
        std::rotate(found, found + 1, m_Subviews.end());
}

bool View::IsDescendantOf(const View& view) const {
    for (const View* ancestor = this; ancestor; ancestor = ancestor->m_Superview) {
        if (ancestor == &view)
            return true;
    }
    return false;
}

void View::TouchesBegan(const TouchSet& touches, const TouchEvent& event) {
    if (m_Superview)
        m_Superview->TouchesBegan(touches, event);
}

void View::TouchesMoved(const TouchSet& touches, const TouchEvent& event) {
    if (m_Superview)
        m_Superview->TouchesMoved(touches, event);
}

void View::TouchesEnded(const TouchSet& touches, const TouchEvent& event) {
    if (m_Superview)
        m_Superview->TouchesEnded(touches, event);
}

void View::TouchesCancelled(const TouchSet& touches, const TouchEvent& event) {
    if (m_Superview)
        m_Superview->TouchesCancelled(touches, event);
}

View* View::HitTest(Point point) {
    if (m_Hidden || !m_UserInteractionEnabled || !PointInside(point))
        return nullptr;
    // Later subviews lie in front, so the search runs backwards and the first hit wins.
    for (auto subview = m_Subviews.rbegin(); subview != m_Subviews.rend(); ++subview) {
        if (View* hit = (*subview)->HitTest((*subview)->FromSuperview(point)))
            return hit;
    }
    return this;
}

Point View::ToSuperview(Point point) const {
    const Point boundsCentre = m_Bounds.GetCenter();
    // The transform acts about the centre of the bounds, which lands on m_Center. FromSuperview
    // undoes these steps in reverse.
    const Point offset = m_Transform.Apply(Point{point.x - boundsCentre.x, point.y - boundsCentre.y});
    return {m_Center.x + offset.x, m_Center.y + offset.y};
}

Point View::FromSuperview(Point point) const {
    const Point boundsCentre = m_Bounds.GetCenter();
    const Point offset = m_Transform.Invert().Apply(Point{point.x - m_Center.x, point.y - m_Center.y});
    return {boundsCentre.x + offset.x, boundsCentre.y + offset.y};
}

// The top of the hierarchy (the window) has window coordinates: only views below it move points.
Point View::ToWindow(Point point) const {
    for (const View* view = this; view->m_Superview; view = view->m_Superview)
        point = view->ToSuperview(point);
    return point;
}

Point View::FromWindow(Point point) const {
    if (!m_Superview)
        return point;
    // The recursion reaches the top first, so the outermost conversion is applied first, opposite
    // to ToWindow.
    return FromSuperview(m_Superview->FromWindow(point));
}

Point View::ConvertPointTo(Point point, const View* to) const {
    const Point inWindow = ToWindow(point);
    return to ? to->FromWindow(inWindow) : inWindow;
}

Point View::ConvertPointFrom(Point point, const View* from) const {
    return FromWindow(from ? from->ToWindow(point) : point);
}

Rect View::ConvertRectFrom(const Rect& rect, const View* from) const {
    return ConvertCorners(rect, [&](Point corner) { return ConvertPointFrom(corner, from); });
}

void View::SetAnimationsEnabled(bool enabled) {
    s_AnimationsEnabled = enabled;
}

bool View::AreAnimationsEnabled() {
    return s_AnimationsEnabled;
}

} // namespace Orvex
