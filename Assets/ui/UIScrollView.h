// Assets/ui/UIScrollView.h
#pragma once
// Drags the content of its panel (the one on its object) under the panel's clip region: the panel
// moves and its clip region moves back by as much, so the window stays put on the screen while the
// widgets under it slide. Movement is horizontal, vertical or both. With a momentum drag effect a
// released drag carries on and slows to a stop on the game clock; with the spring too, content
// released or carried outside the window springs back inside it. A list that fits its window does
// not move at all when disableDragIfFits is set. A release runs the drag-finished event.
#include "Assets/kit/Delegate.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIRect.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <optional>

namespace Game {

struct UIPanel;

enum class UIScrollMovement : int32_t { Horizontal = 0, Vertical = 1, Unrestricted = 2 };
enum class UIScrollDragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };

struct UIScrollView : Orvex::ScriptBehaviourLayout {
    struct OnDragNotification : Delegate<void()> {};

    int32_t movement;
    int32_t dragEffect;
    bool disableDragIfFits;
    float springStrength;
    UIProgressBar* verticalScrollBar;
    OnDragNotification* onDragFinished;
    bool m_Pressed;
    bool m_Springing;
    Orvex::Vector3Layout m_SpringTarget;
    // What the drag still carries, in the panel's parent space.
    Orvex::Vector3Layout m_Momentum;

    // Whether the content is larger than the window along a direction it moves in.
    bool get_shouldMove();
    // The content under the window, in the panel's space; empty without widgets.
    std::optional<UIRect> GetContentBounds();
    // The window, in the panel's space.
    UIRect GetWindow();

    void Press(bool pressed);
    // A drag by a screen delta of the current touch.
    void Drag(Orvex::Vector2Layout delta);
    // Moves the content by a delta in the panel's parent space.
    void MoveRelative(Orvex::Vector3Layout delta);
    // The content's top left corner to the window's.
    void ResetPosition();
    // Springs the content back inside the window; false when it is inside.
    bool RestrictWithinBounds(bool instant);
    // Springs the panel to a local position, in place of any carried drag.
    void SpringTo(Orvex::Vector3Layout localPosition);
    void DisableSpring() { m_Springing = false; }

    void Update();

private:
    UIPanel* Panel();
    void CarryMomentum(float deltaTime);
    void Spring(float deltaTime);
    void UpdateScrollBars();
};

} // namespace Game
