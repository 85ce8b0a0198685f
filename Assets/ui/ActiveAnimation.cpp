// Assets/ui/ActiveAnimation.cpp
#include "Assets/ui/ActiveAnimation.h"

#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

UIAnimationPlayer& ActiveAnimation::Player() {
    static UIAnimationPlayer still;
    return s_Player != nullptr ? *s_Player : still;
}

void ActiveAnimation::Install(UIAnimationPlayer* player) {
    s_Player = player;
}

ActiveAnimation* ActiveAnimation::Play(OrvexEngine::Component animator, const char* clipName,
                                       int32_t direction, int32_t enableBeforePlay,
                                       int32_t disableCondition) {
    if (!animator)
        return nullptr;
    const OrvexEngine::GameObject object = animator.gameObject();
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
    active->m_Animator = animator;
    active->m_Forward = forward;
    active->m_DisableCondition = disableCondition;
    active->m_Running = true;
    OrvexEngine::ScriptBehaviour(active).enabled(true);
    Player().Play(animator, clipName != nullptr ? Orvex::ManagedStringFromUTF8(clipName) : nullptr, forward);
    return active;
}

void ActiveAnimation::Update() {
    if (!m_Running || Player().IsPlaying(m_Animator))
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
