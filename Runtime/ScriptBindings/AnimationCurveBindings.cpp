// Runtime/ScriptBindings/AnimationCurveBindings.cpp
#include "Runtime/ScriptBindings/AnimationCurveBindings.h"

#include "OrvexEngine/Interop/AnimationCurveCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

using FloatCurve = AnimationCurveTpl<float>;

// The wrapper's m_Ptr owns the new curve until AnimationCurve_Cleanup deletes it. It is set before
// the keys are looked at, so a null array still leaves a valid, empty curve.
void AnimationCurve_Init(NativePointerLayout* self, ManagedArray* keys) {
    auto* curve = new FloatCurve();
    self->m_Ptr = curve;
    if (keys == nullptr)
        return;
    const auto* given =
        static_cast<const KeyframeLayout*>(ManagedArrayElementAddress(keys, 0, sizeof(KeyframeLayout)));
    // Sorts a copy, so the script's own array keeps its order.
    std::vector<KeyframeLayout> sorted(given, given + ManagedArrayGetLength(keys));
    // Stable, so keys with equal times stay in the order given: times 2, 0, 2 become 0, then the
    // first 2, then the second.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KeyframeLayout& a, const KeyframeLayout& b) { return a.m_Time < b.m_Time; });
    for (const KeyframeLayout& key : sorted) {
        FloatCurve::Keyframe keyframe(key.m_Time, key.m_Value);
        keyframe.inSlope = key.m_InTangent;
        keyframe.outSlope = key.m_OutTangent;
        curve->AddKey(keyframe);
    }
}

void AnimationCurve_Cleanup(NativePointerLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<FloatCurve*>(self->m_Ptr);
    // Clearing the pointer makes a second cleanup do nothing and a later Evaluate raise instead of
    // reading freed memory.
    self->m_Ptr = nullptr;
}

float AnimationCurve_Evaluate(NativePointerLayout* self, float time) {
    // A missing wrapper and a wrapper without a curve raise the same exception.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return static_cast<FloatCurve*>(self->m_Ptr)->Evaluate(time);
}

} // namespace

void RegisterAnimationCurveInternalCalls() {
    using C = AnimationCurveCalls;
    RegisterInternalCall<C::Init>("OrvexEngine.AnimationCurve::Init", &AnimationCurve_Init);
    RegisterInternalCall<C::Cleanup>("OrvexEngine.AnimationCurve::Cleanup", &AnimationCurve_Cleanup);
    RegisterInternalCall<C::Evaluate>("OrvexEngine.AnimationCurve::Evaluate", &AnimationCurve_Evaluate);
}

void InstallAnimationCurveInternalCalls() {
    SetInternalCallClassRegistration("AnimationCurve", &RegisterAnimationCurveInternalCalls);
}

} // namespace Orvex
