// Assets/ui/UIProgressBar.cpp
#include "Assets/ui/UIProgressBar.h"

#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game {

void UIProgressBar::set_value(float value) {
    float clamped = std::clamp(value, 0.0f, 1.0f);
    // Rounds to the nearest step: with 5 steps, 0.6 becomes 2.4, then 2, then 0.5. A count of 1 or
    // less leaves the value continuous and avoids dividing by zero.
    if (numberOfSteps > 1)
        clamped = std::round(clamped * static_cast<float>(numberOfSteps - 1)) /
                  static_cast<float>(numberOfSteps - 1);
    const bool changed = clamped != m_Value;
    if (!changed && m_Shown)
        return;
    m_Value = clamped;
    ShowValue();
    // A first draw of the stored value runs no callbacks.
    if (changed)
        EventDelegate::Execute(onChange);
}

void UIProgressBar::ShowValue() {
    if (foregroundWidget == nullptr)
        return;
    m_Shown = true;
    const OrvexEngine::Transform fill = OrvexEngine::ScriptBehaviour(foregroundWidget).transform();
    Orvex::Vector3Layout position = fill.localPosition();
    // Taken once, before the width is first overwritten; a later reading would take a shortened
    // bar for the full one.
    if (m_FullWidth == 0) {
        m_FullWidth = foregroundWidget->width;
        m_FullCenterX = position.x;
    }
    // A 200 wide bar centred at 0 and set to 0.25 becomes 50 wide at x -75, its left edge still at
    // -100.
    const int32_t width = static_cast<int32_t>(std::lround(static_cast<float>(m_FullWidth) * m_Value));
    foregroundWidget->width = width;
    // The widget is sized about its position: moved by half what it lost, its left edge stays.
    position.x = m_FullCenterX - static_cast<float>(m_FullWidth - width) * 0.5f;
    fill.localPosition(position);
}

} // namespace Game
