// Runtime/Animation/AnimationEventInvoker.h
#pragma once
// How an animation event reaches a script method: the script host sits above animation, so it
// installs the call of one event on one script component here at start-up. Until it does, events
// call nothing.

namespace Orvex {

class Component;
struct AnimationEvent;

class AnimationEventInvoker {
public:
    AnimationEventInvoker() = default;
    AnimationEventInvoker(const AnimationEventInvoker&) = delete;
    AnimationEventInvoker& operator=(const AnimationEventInvoker&) = delete;
    virtual ~AnimationEventInvoker() = default;

    // `call` holds the method name and arguments as they were when the firing began; `record` is
    // the clip's own record, which a handler taking the event sees (and may change).
    virtual void Invoke(Component& script, const AnimationEvent& call, AnimationEvent& record) = 0;
};

// Null until the script host installs its invoker; null uninstalls it.
AnimationEventInvoker* GetAnimationEventInvoker();
void SetAnimationEventInvoker(AnimationEventInvoker* invoker);

} // namespace Orvex
