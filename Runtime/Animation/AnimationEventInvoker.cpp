// Runtime/Animation/AnimationEventInvoker.cpp
#include "Runtime/Animation/AnimationEventInvoker.h"

namespace Orvex {

namespace {

// Keeps the installed event invoker in a plain global pointer that is not owned here; installing
// another simply replaces it.
AnimationEventInvoker* g_Invoker = nullptr;

} // namespace

AnimationEventInvoker* GetAnimationEventInvoker() {
    return g_Invoker;
}

void SetAnimationEventInvoker(AnimationEventInvoker* invoker) {
    g_Invoker = invoker;
}

} // namespace Orvex
