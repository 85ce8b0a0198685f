// Runtime/UI/Core/ColorTween.cpp
#include "Runtime/UI/Core/ColorTween.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI::CoroutineTween {

// Blends a tween's two colours at a fraction and sends the result to the listeners of its event.
// The event is made with the first listener, and until then applying the tween does nothing.
// Copies made after that share the event, since only its pointer is copied.
void ColorTween::TweenValue(float floatPercentage) const {
    if (!ValidTarget())
        return;
    Color color = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    // Lerp has moved all four channels, so the excluded ones are put back. In Alpha mode, white to
    // (0, 0, 0, 0) at 0.5 gives (1, 1, 1, 0.5).
    if (m_TweenMode == ColorTweenMode::Alpha) {
        color.r = m_StartColor.r;
        color.g = m_StartColor.g;
        color.b = m_StartColor.b;
    } else if (m_TweenMode == ColorTweenMode::RGB) {
        color.a = m_StartColor.a;
    }
    Events::OrvexEventOf<Orvex::ColorLayout>(m_Target).Invoke(color);
}

void ColorTween::AddOnChangedCallback(Orvex::ManagedDelegate* callback) {
    if (m_Target == nullptr) {
        m_Target = static_cast<Orvex::OrvexEventLayout*>(
            Orvex::ManagedHeap::NewObject(GetColorTweenCallbackClass()));
        m_Target->ConstructOne();
    }
    Events::OrvexEventOf<Orvex::ColorLayout>(m_Target).AddListener(callback);
}

} // namespace OrvexEngine::UI::CoroutineTween
