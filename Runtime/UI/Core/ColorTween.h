// Runtime/UI/Core/ColorTween.h
#pragma once
// One colour tween: a start and a target colour, the channels that change, a length in seconds and
// the time it follows, applied at a fraction to the listeners of its callback event. A value copied
// where it goes (a coroutine frame, the stack); the collector scans both for its event.
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/OrvexEvent.h"

#include <cstdint>

namespace OrvexEngine::UI::CoroutineTween {

struct ColorTween {
    enum class ColorTweenMode : int32_t { All = 0, RGB = 1, Alpha = 2 };

    Orvex::OrvexEventLayout* m_Target = nullptr;
    Color m_StartColor{0, 0, 0, 0};
    Color m_TargetColor{0, 0, 0, 0};
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;

    Color startColor() const { return m_StartColor; }
    void startColor(Color value) { m_StartColor = value; }
    Color targetColor() const { return m_TargetColor; }
    void targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode tweenMode() const { return m_TweenMode; }
    void tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float duration() const { return m_Duration; }
    void duration(float value) { m_Duration = value; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    float GetDuration() const { return m_Duration; }
    bool GetIgnoreTimescale() const { return m_IgnoreTimeScale; }

    // The colour at the fraction (clamped to 0..1), with the channels the mode keeps from the start.
    void TweenValue(float floatPercentage) const;
    bool ValidTarget() const { return m_Target != nullptr; }
    // Any delegate of OrvexAction<Color>; the event is made for the first one.
    void AddOnChangedCallback(Orvex::ManagedDelegate* callback);
};

} // namespace OrvexEngine::UI::CoroutineTween
