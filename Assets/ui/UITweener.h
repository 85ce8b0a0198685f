// Assets/ui/UITweener.h
#pragma once
// The base of the tweens: a factor that runs from 0 to 1 (or back) over a duration after a delay,
// on the game clock (Time, scaled, or unscaled when it ignores the time scale), once, in a loop or
// back and forth;
// each frame the factor is eased, put through the curve when there is one, and handed to the
// class's "OnUpdate(float factor, bool isFinished)" step, which a game class deriving from a tween
// may replace. A tween played once disables itself at the end and runs its finish list.
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

// A ping-pong tween runs its factor up and down again without end.
enum class UITweenStyle : int32_t { Once = 0, Loop = 1, PingPong = 2 };

struct UITweener : Orvex::ScriptBehaviourLayout {
    int32_t method;
    int32_t style;
    OrvexEngine::AnimationCurve animationCurve;
    bool ignoreTimeScale;
    float delay;
    float duration;
    int32_t tweenGroup;
    EventDelegate::List* onFinished;
    float m_Factor;
    // Negative while playing in reverse.
    float m_Direction;
    float m_StartTime;
    float m_StartFactor;
    bool m_Started;

    float get_tweenFactor() { return m_Factor; }
    void set_tweenFactor(float value);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Enables the tween and runs it from where it is, in that direction.
    void Play(bool forward);
    // Back to the start of the current direction, sampled there; it runs again when next enabled.
    void ResetToBeginning();
    // Plays in the other direction.
    void Toggle() { Play(m_Direction < 0); }
    // The eased factor through the class's own step.
    void Sample(float factor, bool isFinished);

    void Update();
    void OnDisable() { m_Started = false; }

private:
    float Now() const;
    void Finish();
};

} // namespace Game
