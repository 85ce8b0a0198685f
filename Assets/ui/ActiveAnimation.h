// Assets/ui/ActiveAnimation.h
#pragma once
// Plays a clip of a legacy animation or a state of an animator by name, forwards or back, and runs
// its finished list when the clip has stopped, switching the object on first or off afterwards as
// asked. An animator's state has stopped once its first layer's current state has reached its end;
// the animator cannot run a state backwards, so a reverse play starts it at its end.
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

enum class UIAnimationDirection : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };
enum class UIEnableCondition : int32_t { DoNothing = 0, EnableThenPlay = 1 };
enum class UIDisableCondition : int32_t {
    DisableAfterReverse = -1,
    DoNotDisable = 0,
    DisableAfterForward = 1
};

struct ActiveAnimation : Orvex::ScriptBehaviourLayout {
    EventDelegate::List* onFinished;
    OrvexEngine::Animator m_Animator;
    OrvexEngine::Animation m_Animation;
    int32_t m_DisableCondition;
    bool m_Forward;
    bool m_Running;

    // The animator's object's ActiveAnimation (added when missing), playing; null when the object
    // is off and is not to be switched on.
    static ActiveAnimation* Play(OrvexEngine::Animator animator, const char* clipName, int32_t direction,
                                 int32_t enableBeforePlay, int32_t disableCondition);
    // The same for a legacy animation's clip (its default clip without a name): a reverse play
    // starts from the clip's end.
    static ActiveAnimation* Play(OrvexEngine::Animation animation, const char* clipName, int32_t direction,
                                 int32_t enableBeforePlay, int32_t disableCondition);
    void Update();

private:
    // The object's ActiveAnimation, running in the asked direction; null when it cannot play.
    static ActiveAnimation* Start(OrvexEngine::Component target, int32_t direction, int32_t enableBeforePlay,
                                  int32_t disableCondition);
    void PlayLegacy(const char* clipName) const;
    bool IsPlaying() const;
};

} // namespace Game
