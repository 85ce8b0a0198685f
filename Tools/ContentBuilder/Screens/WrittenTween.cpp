/*
 * Finds the tween behind a script and gives one without a curve the straight line from (0, 0) to
 * (1, 1).
 */
#include "Tools/ContentBuilder/Screens/WrittenTween.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UITweener.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "Runtime/Managed/ScriptBehaviour.h"

namespace Game::WrittenTween {

UITweener* TweenOf(Orvex::ScriptBehaviour& script) {
    const auto* klass = reinterpret_cast<const Orvex::ManagedClass*>(script.GetClass());
    // A script with no class counts as no tween; the instance is cast only after this check has
    // passed.
    if (klass == nullptr || !klass->IsSubclassOf(ManagedClassFor<UITweener*>()))
        return nullptr;
    return reinterpret_cast<UITweener*>(script.GetInstance());
}

void KeepCurve(Orvex::ScriptBehaviour& script) {
    UITweener* tween = TweenOf(script);
    if (tween != nullptr && !tween->animationCurve)
        tween->animationCurve = OrvexEngine::AnimationCurve::Linear(0, 0, 1, 1);
}

} // namespace Game::WrittenTween
