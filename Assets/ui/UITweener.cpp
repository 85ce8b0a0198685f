// Assets/ui/UITweener.cpp
#include "Assets/ui/UITweener.h"

#include "Assets/ui/UIEasing.h"
#include "Assets/ui/UIOverride.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"

#include <algorithm>
#include <cmath>

namespace Game {

// Advances a factor from the time passed since a recorded start, not by adding up frame steps.
// Play or the first Update records the start time and factor; Update derives the current factor
// from them, and Sample eases it and passes it to OnUpdate. Clearing m_Started makes the next
// Update record a new start, delay included.
float UITweener::Now() const {
    return ignoreTimeScale ? OrvexEngine::Time::unscaledTime() : OrvexEngine::Time::time();
}

void UITweener::set_tweenFactor(float value) {
    m_Factor = std::clamp(value, 0.0f, 1.0f);
    m_Started = false;
}

void UITweener::Play(bool forward) {
    m_Direction = forward ? 1.0f : -1.0f;
    OrvexEngine::ScriptBehaviour(this).enabled(true);
    m_Started = true;
    m_StartTime = Now();
    m_StartFactor = m_Factor;
}

void UITweener::ResetToBeginning() {
    m_Started = false;
    m_Factor = m_Direction < 0 ? 1.0f : 0.0f;
    Sample(m_Factor, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    float eased = UIEasing::Apply(method, factor);
    if (animationCurve)
        eased = animationCurve.Evaluate(eased);
    void* arguments[] = {&eased, &isFinished};
    UIOverride::Call(this, "OnUpdate", arguments, 2);
}

void UITweener::Update() {
    const float now = Now();
    if (!m_Started) {
        m_Started = true;
        m_StartTime = now;
        m_StartFactor = m_Factor;
    }
    const float elapsed = now - m_StartTime - delay;
    if (elapsed < 0)
        return;
    const float direction = m_Direction < 0 ? -1.0f : 1.0f;
    // A duration of zero or less counts as one full run.
    const float run = duration > 0 ? elapsed / duration : 1.0f;
    float factor = m_StartFactor + direction * run;
    if (style == static_cast<int32_t>(UITweenStyle::Loop)) {
        // Keeps the fraction: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
        m_Factor = factor - std::floor(factor);
        Sample(m_Factor, false);
        return;
    }
    if (style == static_cast<int32_t>(UITweenStyle::PingPong)) {
        // One cycle is 2 long, up then down: 1.5 gives 0.5 and 2.25 gives 0.25.
        const float cycle = factor - 2 * std::floor(factor / 2);
        m_Factor = cycle <= 1 ? cycle : 2 - cycle;
        Sample(m_Factor, false);
        return;
    }
    if (direction > 0 ? factor < 1 : factor > 0) {
        m_Factor = factor;
        Sample(m_Factor, false);
        return;
    }
    m_Factor = std::clamp(factor, 0.0f, 1.0f);
    Sample(m_Factor, true);
    Finish();
}

void UITweener::Finish() {
    // Disabled before the list runs, so a handler that calls Play leaves the tween enabled.
    OrvexEngine::ScriptBehaviour(this).enabled(false);
    m_Started = false;
    EventDelegate::Execute(onFinished);
}

} // namespace Game
