// Assets/race_ui/results/ResultAnimation.h
#pragma once
// The one bool the result screens' animator controllers play on: a header, a level-up effect or a
// rank-change marker plays while its animator's "isPlay" is true.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Animator.h"

namespace Game::ResultAnimation {

inline void SetPlaying(const OrvexEngine::Animator& animator, bool playing) {
    animator.SetBool("isPlay", playing);
}

// Stopped, then the stop's subscribers run; they stay subscribed.
template <typename OnStop>
void Stop(const OrvexEngine::Animator& animator, const OnStop* onStop) {
    SetPlaying(animator, false);
    InvokeIfSet(onStop);
}

} // namespace Game::ResultAnimation
