// Runtime/Managed/ScriptAnimationEventInvoker.h
#pragma once
// The script host's call of an animation event: the script component's method of the event's
// name, without an argument or with the one its parameter asks for.
#include "Runtime/Animation/AnimationEventInvoker.h"

namespace Orvex {

class ScriptAnimationEventInvoker final : public AnimationEventInvoker {
public:
    // A method with two or more parameters, or one of a class no event argument fits, is reported
    // and not called. Objects destroyed by the handler are destroyed after it returns.
    void Invoke(Component& script, const AnimationEvent& call, AnimationEvent& record) override;
};

} // namespace Orvex
