// Assets/ui/ActiveAnimation.cpp
#include "Assets/ui/ActiveAnimation.h"

#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cmath>

namespace Game {

ActiveAnimation* ActiveAnimation::Start(OrvexEngine::Component target, int32_t direction, int32_t enableBeforePlay,
                                        int32_t disableCondition) {
    if (!target)
        return nullptr;
    const OrvexEngine::GameObject object = target.gameObject();
    if (!object.activeInHierarchy()) {
        if (enableBeforePlay != static_cast<int32_t>(UIEnableCondition::EnableThenPlay))
            return nullptr;
        UITools::SetActive(object, true);
    }
    ActiveAnimation* active = UITools::AddMissingComponent<ActiveAnimation>(object);
    if (active == nullptr)
        return nullptr;
    const bool forward = direction == static_cast<int32_t>(UIAnimationDirection::Toggle)
                             ? !active->m_Forward
                             : direction != static_cast<int32_t>(UIAnimationDirection::Reverse);
    active->m_Forward = forward;
    active->m_DisableCondition = disableCondition;
    active->m_Running = true;
    OrvexEngine::ScriptBehaviour(active).enabled(true);
    return active;
}

ActiveAnimation* ActiveAnimation::Play(OrvexEngine::Animator animator, const char* clipName,
                                       int32_t direction, int32_t enableBeforePlay,
                                       int32_t disableCondition) {
    ActiveAnimation* active = Start(animator, direction, enableBeforePlay, disableCondition);
    if (active == nullptr)
        return nullptr;
    active->m_Animator = animator;
    active->m_Animation = OrvexEngine::Animation();
    animator.Play(OrvexEngine::String(clipName), -1, active->m_Forward ? 0.0f : 1.0f);
    return active;
}

ActiveAnimation* ActiveAnimation::Play(OrvexEngine::Animation animation, const char* clipName, int32_t direction,
                                       int32_t enableBeforePlay, int32_t disableCondition) {
    ActiveAnimation* active = Start(animation, direction, enableBeforePlay, disableCondition);
    if (active == nullptr)
        return nullptr;
    active->m_Animator = OrvexEngine::Animator();
    active->m_Animation = animation;
    active->PlayLegacy(clipName);
    return active;
}

void ActiveAnimation::PlayLegacy(const char* clipName) const {
    if (clipName == nullptr) {
        if (!m_Animation.isPlaying())
            m_Animation.Play();
        return;
    }
    const OrvexEngine::String name(clipName);
    if (!m_Animation.IsPlaying(name))
        m_Animation.Play(name);
    const OrvexEngine::AnimationState state = m_Animation[name];
    if (!state)
        return;
    // A clip played to its end and played back starts from there, and the other way round.
    state.speed(std::fabs(state.speed()) * (m_Forward ? 1.0f : -1.0f));
    if (!m_Forward && state.time() == 0.0f)
        state.time(state.length());
    else if (m_Forward && state.time() == state.length())
        state.time(0.0f);
}

bool ActiveAnimation::IsPlaying() const {
    if (m_Animation)
        return m_Animation.isPlaying();
    return m_Animator && m_Animator.GetCurrentAnimatorStateInfo(0).normalizedTime() < 1.0f;
}

void ActiveAnimation::Update() {
    if (!m_Running || IsPlaying())
        return;
    m_Running = false;
    const OrvexEngine::ScriptBehaviour self(this);
    self.enabled(false);
    EventDelegate::Execute(onFinished);
    const int32_t done = static_cast<int32_t>(m_Forward ? UIDisableCondition::DisableAfterForward
                                                        : UIDisableCondition::DisableAfterReverse);
    if (m_DisableCondition == done)
        UITools::SetActive(self.gameObject(), false);
}

} // namespace Game
