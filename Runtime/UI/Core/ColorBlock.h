// Runtime/UI/Core/ColorBlock.h
#pragma once
// The colours a selectable control fades between for its states, how bright they are multiplied
// and how long a fade takes; stored with the control.
#include "OrvexEngine/Api/Color.h"

namespace OrvexEngine::UI {

struct ColorBlock {
    Orvex::ColorLayout m_NormalColor{};
    Orvex::ColorLayout m_HighlightedColor{};
    Orvex::ColorLayout m_PressedColor{};
    Orvex::ColorLayout m_DisabledColor{};
    float m_ColorMultiplier = 0.0f;
    float m_FadeDuration = 0.0f;

    Color normalColor() const { return m_NormalColor; }
    void normalColor(Color value) { m_NormalColor = value; }
    Color highlightedColor() const { return m_HighlightedColor; }
    void highlightedColor(Color value) { m_HighlightedColor = value; }
    Color pressedColor() const { return m_PressedColor; }
    void pressedColor(Color value) { m_PressedColor = value; }
    Color disabledColor() const { return m_DisabledColor; }
    void disabledColor(Color value) { m_DisabledColor = value; }
    float colorMultiplier() const { return m_ColorMultiplier; }
    void colorMultiplier(float value) { m_ColorMultiplier = value; }
    float fadeDuration() const { return m_FadeDuration; }
    void fadeDuration(float value) { m_FadeDuration = value; }

    // White normal, 245 highlighted, 200 pressed, 200 at half alpha disabled (of 255), 0.1 s fades.
    static ColorBlock defaultColorBlock();
    // Every colour component and both numbers exactly equal.
    bool operator==(const ColorBlock& other) const;
};

} // namespace OrvexEngine::UI
