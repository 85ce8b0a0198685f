// Assets/ui/UIProgressBar.h
#pragma once
// A bar filled from its left edge: the value runs from 0 to 1 (in equal steps when it has
// several), sizes the foreground widget's width within its full width, and each change runs the
// change list.
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIProgressBar : Orvex::ScriptBehaviourLayout {
    UIWidget* foregroundWidget;
    int32_t numberOfSteps;
    EventDelegate::List* onChange;
    // Kept in the prefab, so a bar built part-filled stays so.
    float m_Value;
    // The foreground's width at a full bar, taken from the widget when first filled.
    int32_t m_FullWidth;
    // The foreground's x at a full bar, from which a shorter fill moves to keep its left edge.
    float m_FullCenterX;
    // Until the first value is shown the foreground may stand at any width the prefab gave it, so
    // that value is drawn even when it equals the stored one.
    bool m_Shown;

    float get_value() { return m_Value; }
    void set_value(float value);

protected:
    void ShowValue();
};

} // namespace Game
