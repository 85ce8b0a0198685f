// Assets/ui/UIScrollView.cpp
#include "Assets/ui/UIScrollView.h"

#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIWidgetBounds.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Orvex::Vector3Layout;

namespace {

// Used when springStrength is zero or negative.
constexpr float kDefaultSpringStrength = 8.0f;
// Closer than this to its target, a spring is there; a carried drag shorter than this is spent.
constexpr float kSpringRest = 0.01f;
// The share of a carried drag that dies away each second, as e^-9 of it is left: after a release
// the content goes on by what the finger moved it lately, most of it within the first half second.
constexpr float kMomentumDecay = 9.0f;

// How far the panel must move along one axis to bring the content back under a window: a longer
// content fills the window from edge to edge; a shorter one sits at the window's start (its top,
// or its left, edge given as `start` first).
float ScrollRestriction(float windowMin, float windowMax, float contentMin, float contentMax,
                        bool startAtMax) {
    // With a window from -100 to 100, content from -80 to 200 leaves a gap of 20 at the low end,
    // so the answer is -20. Content from -150 to 150 covers both edges and gives 0.
    if (contentMax - contentMin > windowMax - windowMin) {
        if (windowMin < contentMin)
            return windowMin - contentMin;
        if (windowMax > contentMax)
            return windowMax - contentMax;
        return 0;
    }
    // Content from -30 to 30 in that same window moves by 70 to touch the top, or by -70 to touch
    // the left edge.
    return startAtMax ? windowMax - contentMax : windowMin - contentMin;
}

Vector3Layout Scaled(Vector3Layout vector, float factor) {
    return {vector.x * factor, vector.y * factor, vector.z * factor};
}

// Whether each part of the vector is within the rest distance.
bool AtRest(Vector3Layout vector) {
    return std::fabs(vector.x) < kSpringRest && std::fabs(vector.y) < kSpringRest &&
           std::fabs(vector.z) < kSpringRest;
}

} // namespace

UIPanel* UIScrollView::Panel() {
    return OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UIPanel>();
}

// Without a clipping panel the window is the content itself, so the content always counts as
// fitting and no restriction moves it. clipRange holds the centre in x and y and the size in z and
// w.
UIRect UIScrollView::GetWindow() {
    UIPanel* panel = Panel();
    if (panel == nullptr || !panel->clipping)
        return GetContentBounds().value_or(UIRect{});
    return UIRect::FromCenter(panel->clipRange.x, panel->clipRange.y, panel->clipRange.z, panel->clipRange.w);
}

// Measured in the panel's own space, so moving the panel does not change the bounds; scrolling
// shows as a shift of the window against them.
std::optional<UIRect> UIScrollView::GetContentBounds() {
    const OrvexEngine::ScriptBehaviour self(this);
    return UIWidgetBounds::Calculate(self.transform(), self.gameObject());
}

bool UIScrollView::get_shouldMove() {
    const std::optional<UIRect> content = GetContentBounds();
    if (!content)
        return false;
    const UIRect window = GetWindow();
    // The rest distance is a tolerance, so that rounding in the bounds does not make a list that
    // just fits draggable.
    const bool wider = content->Width() > window.Width() + kSpringRest;
    const bool taller = content->Height() > window.Height() + kSpringRest;
    switch (static_cast<UIScrollMovement>(movement)) {
    case UIScrollMovement::Horizontal:
        return wider;
    case UIScrollMovement::Vertical:
        return taller;
    case UIScrollMovement::Unrestricted:
        break;
    }
    return wider || taller;
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        // A refused press leaves m_Pressed unset, so the drags that follow are ignored and the
        // release runs no event.
        if (disableDragIfFits && !get_shouldMove())
            return;
        m_Pressed = true;
        m_Momentum = {};
        DisableSpring();
        return;
    }
    if (!m_Pressed)
        return;
    m_Pressed = false;
    // Content already outside starts its spring here, which also drops the momentum; content
    // inside keeps its momentum for Update to carry.
    if (dragEffect == static_cast<int32_t>(UIScrollDragEffect::MomentumAndSpring))
        RestrictWithinBounds(false);
    if (dragEffect == static_cast<int32_t>(UIScrollDragEffect::None))
        m_Momentum = {};
    // Runs last, so a handler that calls SpringTo or DisableSpring has the final word over the
    // spring started above.
    InvokeIfSet(onDragFinished);
}

void UIScrollView::Drag(Orvex::Vector2Layout delta) {
    if (!m_Pressed || (delta.x == 0 && delta.y == 0))
        return;
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(this).transform();
    const Orvex::Vector2Layout now = UICamera::currentTouchPosition;
    Vector3Layout at{}, before{};
    // Both points are converted before the panel moves, so their difference is the finger's travel
    // in panel space. The scale then turns it into parent space: 40 units at a scale of 0.5 move
    // the panel by 20.
    if (!UICamera::ScreenPointIn(panel, now, at) ||
        !UICamera::ScreenPointIn(panel, {now.x - delta.x, now.y - delta.y}, before))
        return;
    const Vector3Layout scale = panel.localScale();
    Vector3Layout move{(at.x - before.x) * scale.x, (at.y - before.y) * scale.y, 0};
    if (movement == static_cast<int32_t>(UIScrollMovement::Horizontal))
        move.y = 0;
    else if (movement == static_cast<int32_t>(UIScrollMovement::Vertical))
        move.x = 0;
    // Adds up while Update wears it down, so what is left at release reflects the latest movement.
    m_Momentum = {m_Momentum.x + move.x, m_Momentum.y + move.y, m_Momentum.z + move.z};
    MoveRelative(move);
}

void UIScrollView::MoveRelative(Vector3Layout delta) {
    const OrvexEngine::Transform panelTransform = OrvexEngine::ScriptBehaviour(this).transform();
    const Vector3Layout position = panelTransform.localPosition();
    panelTransform.localPosition({position.x + delta.x, position.y + delta.y, position.z + delta.z});
    if (UIPanel* panel = Panel()) {
        const Vector3Layout scale = panelTransform.localScale();
        // The clip region lives in panel space, so the parent-space delta is divided by the scale:
        // a move of 10 at scale 2 shifts the centre by -5, which cancels it on screen. A zero
        // scale leaves the region alone instead of dividing by zero.
        panel->clipRange.x -= scale.x != 0 ? delta.x / scale.x : 0;
        panel->clipRange.y -= scale.y != 0 ? delta.y / scale.y : 0;
    }
    // Must follow the clip shift, as the bar's value is worked out from the window.
    UpdateScrollBars();
}

void UIScrollView::ResetPosition() {
    DisableSpring();
    const std::optional<UIRect> content = GetContentBounds();
    if (!content)
        return;
    const UIRect window = GetWindow();
    const Vector3Layout scale = OrvexEngine::ScriptBehaviour(this).transform().localScale();
    Vector3Layout move{(window.minX - content->minX) * scale.x, (window.maxY - content->maxY) * scale.y, 0};
    if (movement == static_cast<int32_t>(UIScrollMovement::Horizontal))
        move.y = 0;
    else if (movement == static_cast<int32_t>(UIScrollMovement::Vertical))
        move.x = 0;
    MoveRelative(move);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const std::optional<UIRect> content = GetContentBounds();
    if (!content)
        return false;
    const UIRect window = GetWindow();
    Vector3Layout move{ScrollRestriction(window.minX, window.maxX, content->minX, content->maxX, false),
                       ScrollRestriction(window.minY, window.maxY, content->minY, content->maxY, true), 0};
    if (movement == static_cast<int32_t>(UIScrollMovement::Horizontal))
        move.y = 0;
    else if (movement == static_cast<int32_t>(UIScrollMovement::Vertical))
        move.x = 0;
    // Tested in panel space, before the scale is applied. Content this close counts as inside, so
    // no new spring starts for it.
    if (std::fabs(move.x) < kSpringRest && std::fabs(move.y) < kSpringRest)
        return false;
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(this).transform();
    const Vector3Layout scale = panel.localScale();
    move = {move.x * scale.x, move.y * scale.y, 0};
    if (instant) {
        MoveRelative(move);
    } else {
        const Vector3Layout position = panel.localPosition();
        SpringTo({position.x + move.x, position.y + move.y, position.z});
    }
    return true;
}

void UIScrollView::SpringTo(Vector3Layout localPosition) {
    m_SpringTarget = localPosition;
    m_Springing = true;
    m_Momentum = {};
}

void UIScrollView::Update() {
    // Unscaled frame time drives the decay, the spring and the carried motion alike.
    const float deltaTime = OrvexEngine::Time::unscaledDeltaTime();
    // The press comes first: a spring set during a press waits for the release. Drag has already
    // moved the panel, so the momentum only fades here and is not applied.
    if (m_Pressed)
        // A finger held still lets its drag die away.
        m_Momentum = Scaled(m_Momentum, std::exp(-kMomentumDecay * deltaTime));
    else if (m_Springing)
        Spring(deltaTime);
    else
        CarryMomentum(deltaTime);
}

void UIScrollView::CarryMomentum(float deltaTime) {
    if (AtRest(m_Momentum)) {
        m_Momentum = {};
        return;
    }
    // The exponential makes the distance independent of the frame rate. A momentum of 100 over 0.1
    // seconds moves about 59 and keeps about 41, and two frames of 0.05 seconds do the same.
    Vector3Layout step = Scaled(m_Momentum, 1.0f - std::exp(-kMomentumDecay * deltaTime));
    m_Momentum = {m_Momentum.x - step.x, m_Momentum.y - step.y, m_Momentum.z - step.z};
    // The last scrap joins this step, so the steps add up to the whole momentum and the motion
    // ends cleanly.
    if (AtRest(m_Momentum)) {
        step = {step.x + m_Momentum.x, step.y + m_Momentum.y, step.z + m_Momentum.z};
        m_Momentum = {};
    }
    MoveRelative(step);
    // Runs after each step, so content carried past an edge turns to its spring at once, and
    // SpringTo discards the rest of the momentum.
    if (dragEffect == static_cast<int32_t>(UIScrollDragEffect::MomentumAndSpring))
        RestrictWithinBounds(false);
}

void UIScrollView::Spring(float deltaTime) {
    const Vector3Layout position = OrvexEngine::ScriptBehaviour(this).transform().localPosition();
    const Vector3Layout left{m_SpringTarget.x - position.x, m_SpringTarget.y - position.y,
                             m_SpringTarget.z - position.z};
    const float strength = springStrength > 0 ? springStrength : kDefaultSpringStrength;
    // Covers a share of the remaining way: at strength 8 and 0.05 seconds, 40 of 100 units. The
    // cap of 1 keeps a long frame from overshooting the target.
    Vector3Layout step = Scaled(left, std::min(1.0f, strength * deltaTime));
    // Lands exactly on the target once the rest would be negligible; otherwise the shrinking steps
    // would only approach it.
    if (AtRest({left.x - step.x, left.y - step.y, left.z - step.z})) {
        step = left;
        m_Springing = false;
    }
    MoveRelative(step);
}

void UIScrollView::UpdateScrollBars() {
    if (verticalScrollBar == nullptr)
        return;
    const std::optional<UIRect> content = GetContentBounds();
    if (!content)
        return;
    const UIRect window = GetWindow();
    const float range = content->Height() - window.Height();
    // 0 is the top and 1 the bottom: content of 500 in a window of 200 leaves a range of 300, so a
    // content top 150 above the window's gives 0.5. Content that fits gives 0.
    verticalScrollBar->set_value(range > 0 ? (content->maxY - window.maxY) / range : 0.0f);
}

} // namespace Game
