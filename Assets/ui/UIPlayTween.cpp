// Assets/ui/UIPlayTween.cpp
#include "Assets/ui/UIPlayTween.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/ActiveAnimation.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITweener.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void UIPlayTween::Play(bool forward) {
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::GameObject target = tweenTarget ? tweenTarget : self.gameObject();
    // Passing true takes in inactive children too. The search covers the whole subtree even when
    // only the target's own tweens are wanted; the test in the loop narrows it.
    auto* tweens =
        static_cast<ArrayOf<UITweener*>*>(target.transform().GetComponentsInChildren<UITweener>(true));
    for (UITweener* tween : *tweens) {
        if (tween->tweenGroup != tweenGroup ||
            (!includeChildren && !(OrvexEngine::ScriptBehaviour(tween).gameObject() == target)))
            continue;
        // Toggle ignores the argument and reads each tween's own last direction: one left at -1
        // now goes forward, one at 1 goes back, so tweens of one group may part ways.
        const bool direction = playDirection == static_cast<int32_t>(UIAnimationDirection::Toggle)
                                   ? tween->m_Direction < 0
                                   : forward;
        // The new sign must be in place before the reset runs, and is written only after the
        // toggle above has read the old one.
        if (resetOnPlay) {
            tween->m_Direction = direction ? 1.0f : -1.0f;
            tween->ResetToBeginning();
        }
        tween->Play(direction);
    }
}

void UIPlayTween::OnClick() {
    // For a toggle this passes true, which Play then disregards.
    if (trigger == static_cast<int32_t>(UIButtonTrigger::OnClick) &&
        OrvexEngine::ScriptBehaviour(this).enabled())
        Play(playDirection != static_cast<int32_t>(UIAnimationDirection::Reverse));
}

void UIPlayTween::OnPress(bool isPressed) {
    if (trigger == static_cast<int32_t>(isPressed ? UIButtonTrigger::OnPress : UIButtonTrigger::OnRelease) &&
        OrvexEngine::ScriptBehaviour(this).enabled())
        Play(playDirection != static_cast<int32_t>(UIAnimationDirection::Reverse));
}

} // namespace Game
