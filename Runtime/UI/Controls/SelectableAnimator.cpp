// Runtime/UI/Controls/SelectableAnimator.cpp
#include "Runtime/UI/Controls/SelectableAnimator.h"

#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/GameObject.h"

namespace OrvexEngine::UI {
namespace {

// Supplies the three functions a selectable uses to drive its object's animator, gathered in one
// static table that SelectableAnimator hands out by reference. The trigger functions use the
// animator they look up without testing it, so callers ask Usable first.
bool Usable(GameObject object) {
    const Animator animator = object.GetComponent<Animator>();
    return animator && animator.isActiveAndEnabled() && animator.runtimeAnimatorController();
}

void ResetTrigger(GameObject object, String name) {
    object.GetComponent<Animator>().ResetTrigger(name);
}

void SetTrigger(GameObject object, String name) {
    object.GetComponent<Animator>().SetTrigger(name);
}

} // namespace

const Selectable::AnimatorDoor& SelectableAnimator() {
    static const Selectable::AnimatorDoor s_Door{&Usable, &ResetTrigger, &SetTrigger};
    return s_Door;
}

} // namespace OrvexEngine::UI
