// Runtime/ScriptBindings/AnimatorScriptBindings.cpp
#include "Runtime/ScriptBindings/AnimatorScriptBindings.h"

#include "OrvexEngine/Interop/AnimatorCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorStateInfo.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// A wrapper of anything but a live animator raises before anything changes.
Animator& ScriptingObjectToAnimator(EngineObjectLayout* self) {
    // The class ID checked here is what makes the downcast valid, and because a failed check
    // raises, the dereference is never reached with a null pointer.
    return *static_cast<Animator*>(SelfCheck<Animator::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// The UTF-8 text is a temporary that lives until the end of this statement, so the pointer the
// animator receives is good only for the length of the call. The same holds for the two trigger
// calls below.
void Animator_SetBoolString(EngineObjectLayout* self, ManagedString* name, bool value) {
    ScriptingObjectToAnimator(self).SetBoolString(ManagedStringToUTF8(name).c_str(), value);
}

void Animator_SetTriggerString(EngineObjectLayout* self, ManagedString* name) {
    ScriptingObjectToAnimator(self).SetTriggerString(ManagedStringToUTF8(name).c_str());
}

void Animator_ResetTriggerString(EngineObjectLayout* self, ManagedString* name) {
    ScriptingObjectToAnimator(self).ResetTriggerString(ManagedStringToUTF8(name).c_str());
}

// The record goes back to the script by value. It starts zeroed, so a layer the animator gives no
// information for yields zero hashes, zero times and no loop instead of an error.
AnimatorStateInfoLayout Animator_GetCurrentAnimatorStateInfo(EngineObjectLayout* self, int32_t layerIndex) {
    Animator& animator = ScriptingObjectToAnimator(self);
    AnimatorStateInfo info;
    AnimatorStateInfoLayout result{};
    if (!animator.GetAnimatorStateInfo(layerIndex, 1, info))
        return result;
    // The hashes are unsigned in the engine and signed in scripts. The cast keeps all 32 bits, so
    // 0xFFFFFFFF arrives as -1. StringToHash casts the same way, which lets a script compare its
    // result with these fields.
    result.m_Name = static_cast<int32_t>(info.m_NameHash);
    result.m_Path = static_cast<int32_t>(info.m_PathHash);
    result.m_NormalizedTime = info.m_NormalizedTime;
    result.m_Length = info.m_Length;
    result.m_Tag = static_cast<int32_t>(info.m_TagHash);
    result.m_Loop = info.m_Loop;
    return result;
}

// The script passes the state before the layer, while GotoState takes the layer first. Both are
// integers, so swapping them would still compile. The cast undoes the signed form of the hash: -1
// becomes 0xFFFFFFFF again.
void Animator_Play(EngineObjectLayout* self, int32_t stateNameHash, int32_t layer, float normalizedTime) {
    ScriptingObjectToAnimator(self).GotoState(layer, static_cast<uint32_t>(stateNameHash), normalizedTime, 0.0f, 0.0f);
}

void Animator_StopPlayback(EngineObjectLayout* self) {
    ScriptingObjectToAnimator(self).StopPlayback();
}

EngineObjectLayout* Animator_get_runtimeAnimatorController(EngineObjectLayout* self) {
    return AsEngineObject(GetOrCreateScriptingObject(ScriptingObjectToAnimator(self).GetRuntimeAnimatorController()));
}

// The step is handed on as given, zero or negative included; nothing here limits it.
void Animator_Update(EngineObjectLayout* self, float deltaTime) {
    ScriptingObjectToAnimator(self).Update(deltaTime);
}

// Takes no animator, so a script can work out a hash once, before it has any component, and pass
// it to Play later.
int32_t Animator_StringToHash(ManagedString* name) {
    return static_cast<int32_t>(Animator::StringToHash(ManagedStringToUTF8(name).c_str()));
}

// The script holds only the clip's instance ID, so the clip is resolved from that ID first and
// then answered through its wrapper, which is made if it does not exist yet.
EngineObjectLayout* AnimationInfo_ClipInstanceToScriptingObject(int32_t instanceID) {
    return AsEngineObject(GetOrCreateScriptingObject(PPtr<AnimationClip>::Resolve(instanceID)));
}

} // namespace

// Each entry ties a member of AnimatorCalls to the full managed name and to the body. The name is
// plain text, so a misspelt one would still compile; keep the three in step when adding a call.
void RegisterAnimatorInternalCalls() {
    using C = AnimatorCalls;
    RegisterInternalCall<C::SetBoolString>("OrvexEngine.Animator::SetBoolString", &Animator_SetBoolString);
    RegisterInternalCall<C::SetTriggerString>("OrvexEngine.Animator::SetTriggerString", &Animator_SetTriggerString);
    RegisterInternalCall<C::ResetTriggerString>("OrvexEngine.Animator::ResetTriggerString",
                                                &Animator_ResetTriggerString);
    RegisterInternalCall<C::GetCurrentAnimatorStateInfo>("OrvexEngine.Animator::GetCurrentAnimatorStateInfo",
                                                         &Animator_GetCurrentAnimatorStateInfo);
    RegisterInternalCall<C::Play>("OrvexEngine.Animator::Play", &Animator_Play);
    RegisterInternalCall<C::StopPlayback>("OrvexEngine.Animator::StopPlayback", &Animator_StopPlayback);
    RegisterInternalCall<C::get_runtimeAnimatorController>("OrvexEngine.Animator::get_runtimeAnimatorController",
                                                           &Animator_get_runtimeAnimatorController);
    RegisterInternalCall<C::Update>("OrvexEngine.Animator::Update", &Animator_Update);
    RegisterInternalCall<C::StringToHash>("OrvexEngine.Animator::StringToHash", &Animator_StringToHash);
}

void RegisterAnimationInfoInternalCalls() {
    RegisterInternalCall<AnimationInfoCalls::ClipInstanceToScriptingObject>(
        "OrvexEngine.AnimationInfo::ClipInstanceToScriptingObject", &AnimationInfo_ClipInstanceToScriptingObject);
}

// Classes are named here without their namespace, unlike the calls themselves. Only the function
// pointers are handed over at this point; neither registration is called from here.
void InstallAnimatorInternalCalls() {
    SetInternalCallClassRegistration("Animator", &RegisterAnimatorInternalCalls);
    SetInternalCallClassRegistration("AnimationInfo", &RegisterAnimationInfoInternalCalls);
}

} // namespace Orvex
