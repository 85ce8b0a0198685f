// OrvexEngine/AnimationCurveClass.cpp
#include "OrvexEngine/AnimationCurveClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Both are null until DefineAnimationCurveMembers fills them in. Linear allocates from them, so it
// cannot be used before that.
ManagedClass* g_Keyframe = nullptr;
ManagedClass* g_Curve = nullptr;

// Adds a constructor but no fields, so the memory of a plain KeyframeLayout can be used through
// this type.
struct KeyframeMembers : KeyframeLayout {
    void Construct(float time, float value, float inTangent, float outTangent) {
        *static_cast<KeyframeLayout*>(this) = {time, value, inTangent, outTangent};
    }
};

} // namespace

void AnimationCurveLayout::Init(ManagedArray* keys) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationCurve::Init(OrvexEngine.Keyframe[])");
    binding.Get<AnimationCurveCalls::Init>()(this, keys);
}

void AnimationCurveLayout::Cleanup() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationCurve::Cleanup()");
    binding.Get<AnimationCurveCalls::Cleanup>()(this);
}

void AnimationCurveLayout::Finalize() {
    // Runs the base object's finalizer from a destructor, so it comes after Cleanup and also runs
    // when Cleanup is left by an exception.
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    } root{this};
    Cleanup();
}

float AnimationCurveLayout::Evaluate(float time) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationCurve::Evaluate(System.Single)");
    return binding.Get<AnimationCurveCalls::Evaluate>()(this, time);
}

// Builds a straight line from two keys. Linear(0, 1, 2, 5) has the slope (5 - 1) / (2 - 0) = 2 and
// gives the keys {0, 1, 0, 2} and {2, 5, 2, 0}. The two times must differ, since their difference
// is the divisor.
AnimationCurveLayout* AnimationCurveLayout::Linear(float timeStart, float valueStart, float timeEnd,
                                                   float valueEnd) {
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    ManagedArray* keys = ManagedHeap::NewArray(g_Keyframe, 2);
    // The keyframes lie in the array by value, one after the other, so the address of element 0
    // also reaches element 1.
    auto* key = static_cast<KeyframeLayout*>(ManagedArrayElementAddress(keys, 0, sizeof(KeyframeLayout)));
    // The slope goes on the sides that face each other, out of the first key and into the second.
    // The outer sides get 0.
    key[0] = {timeStart, valueStart, 0, tangent};
    key[1] = {timeEnd, valueEnd, tangent, 0};
    auto* curve = static_cast<AnimationCurveLayout*>(ManagedHeap::NewObject(g_Curve));
    curve->Construct(keys);
    return curve;
}

void DefineAnimationCurveMembers(ManagedImage& image) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    // Keyframe is defined first because the signatures of Init and of one curve constructor need
    // its array type.
    g_Keyframe = image.DefineValueType<KeyframeLayout>(kNamespace, "Keyframe", kSerializableClass);
    g_Keyframe->AddField("m_Time", &KeyframeLayout::m_Time, single, kManagedFieldPrivate);
    g_Keyframe->AddField("m_Value", &KeyframeLayout::m_Value, single, kManagedFieldPrivate);
    g_Keyframe->AddField("m_InTangent", &KeyframeLayout::m_InTangent, single, kManagedFieldPrivate);
    g_Keyframe->AddField("m_OutTangent", &KeyframeLayout::m_OutTangent, single, kManagedFieldPrivate);
    DefineManagedMethod<&KeyframeMembers::Construct>(*g_Keyframe, ".ctor", kConstructor, none,
                                                     {single, single, single, single});
    using C = AnimationCurveLayout;
    // The curve class is looked up and not defined here, so it must already be in the image; this
    // function adds its members.
    g_Curve = image.FindClass(kNamespace, "AnimationCurve");
    const ManagedType* keys = g_Keyframe->GetArrayClass(1)->GetType();
    constexpr uint32_t kPrivate = kManagedMethodPrivate | kManagedMethodHideBySignature;
    // Construct has two overloads, and the cast picks the one that takes keys. The next definition
    // picks the one without parameters.
    DefineManagedMethod<static_cast<void (C::*)(ManagedArray*)>(&C::Construct)>(*g_Curve, ".ctor",
                                                                                kConstructor, none, {keys});
    DefineManagedMethod<static_cast<void (C::*)()>(&C::Construct)>(*g_Curve, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&C::Init>(*g_Curve, "Init", kPrivate, none, {keys});
    DefineManagedMethod<&C::Cleanup>(*g_Curve, "Cleanup", kPrivate, none, {});
    // Marked as overriding the core object's Finalize, so a finalizer call made through the base
    // class arrives at the curve's own.
    DefineManagedMethod<&C::Finalize>(
        *g_Curve, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature,
        none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&C::Evaluate>(*g_Curve, "Evaluate", kPublicMethod, single, {single});
    DefineManagedMethod<&C::Linear>(*g_Curve, "Linear", kStaticMethod, g_Curve->GetType(),
                                    {single, single, single, single});
}

} // namespace Orvex
