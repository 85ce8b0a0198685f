// OrvexEngine/AnimationStateClass.cpp
#include "OrvexEngine/AnimationStateClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AnimationStateCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

float AnimationStateLayout::GetTime() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::get_time()");
    return binding.Get<AnimationStateCalls::get_time>()(this);
}

void AnimationStateLayout::SetTime(float time) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::set_time(System.Single)");
    binding.Get<AnimationStateCalls::set_time>()(this, time);
}

float AnimationStateLayout::GetSpeed() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::get_speed()");
    return binding.Get<AnimationStateCalls::get_speed>()(this);
}

void AnimationStateLayout::SetSpeed(float speed) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::set_speed(System.Single)");
    binding.Get<AnimationStateCalls::set_speed>()(this, speed);
}

float AnimationStateLayout::GetLength() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::get_length()");
    return binding.Get<AnimationStateCalls::get_length>()(this);
}

ManagedString* AnimationStateLayout::GetName() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationState::get_name()");
    return binding.Get<AnimationStateCalls::get_name>()(this);
}

void DefineAnimationStateClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using S = AnimationStateLayout;
    ManagedClass& state =
        *DefineClass<NativePointerLayout>(image, "AnimationState", image.FindClass(kNamespace, "TrackedReference"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&S::GetTime>(state, "get_time", kProperty, single, {});
    DefineManagedMethod<&S::SetTime>(state, "set_time", kProperty, none, {single});
    DefineManagedMethod<&S::GetSpeed>(state, "get_speed", kProperty, single, {});
    DefineManagedMethod<&S::SetSpeed>(state, "set_speed", kProperty, none, {single});
    DefineManagedMethod<&S::GetLength>(state, "get_length", kProperty, single, {});
    DefineManagedMethod<&S::GetName>(state, "get_name", kProperty, GetCoreType(kCoreString), {});
}

} // namespace Orvex
