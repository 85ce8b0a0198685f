// Runtime/UI/Controls/SelectableAnimator.h
#pragma once
// What a selectable's animation transition does to its object's animator: the typed animator's
// triggers, on one that is present, active and enabled, with a controller.
#include "Runtime/UI/Controls/Selectable.h"

namespace OrvexEngine::UI {

const Selectable::AnimatorDoor& SelectableAnimator();

} // namespace OrvexEngine::UI
