// OrvexEngine/AnimatorClasses.cpp
#include "OrvexEngine/AnimatorClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace AnimatorClassesDefinition {

using namespace EngineAssemblyDefinition;
using namespace ValueComponents;


// The core types the animator's members take and answer.
struct CoreTypes {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* text = GetCoreType(kCoreString);
};

template <typename Layout>
ManagedClass& DefineValue(ManagedImage& image, const char* name) {
    ManagedClass& value = *image.DefineValueType<Layout>(kNamespace, name, kSerializableClass);
    ManagedValueClass<Layout>::s_Class = &value;
    return value;
}

void DefineStateInfo(ManagedImage& image) {
    using L = AnimatorStateInfoLayout;
    using M = AnimatorStateInfoMembers;
    const auto [none, integer, single, boolean, text] = CoreTypes();
    ManagedClass& info = DefineValue<L>(image, "AnimatorStateInfo");
    info.AddField("m_Name", &L::m_Name, integer, kManagedFieldPrivate);
    info.AddField("m_Path", &L::m_Path, integer, kManagedFieldPrivate);
    info.AddField("m_NormalizedTime", &L::m_NormalizedTime, single, kManagedFieldPrivate);
    info.AddField("m_Length", &L::m_Length, single, kManagedFieldPrivate);
    info.AddField("m_Tag", &L::m_Tag, integer, kManagedFieldPrivate);
    info.AddField("m_Loop", &L::m_Loop, integer, kManagedFieldPrivate);
    DefineManagedMethod<&M::IsName>(info, "IsName", kPublicMethod, boolean, {text});
    DefineManagedMethod<&M::GetNameHash>(info, "get_nameHash", kProperty, integer, {});
    DefineManagedMethod<&M::GetNormalizedTime>(info, "get_normalizedTime", kProperty, single, {});
    DefineManagedMethod<&M::GetLength>(info, "get_length", kProperty, single, {});
    DefineManagedMethod<&M::GetTagHash>(info, "get_tagHash", kProperty, integer, {});
    DefineManagedMethod<&M::IsTag>(info, "IsTag", kPublicMethod, boolean, {text});
    DefineManagedMethod<&M::GetLoop>(info, "get_loop", kProperty, boolean, {});
}

void DefineTransitionInfo(ManagedImage& image) {
    using L = AnimatorTransitionInfoLayout;
    using M = AnimatorTransitionInfoMembers;
    const auto [none, integer, single, boolean, text] = CoreTypes();
    ManagedClass& info = DefineValue<L>(image, "AnimatorTransitionInfo");
    info.AddField("m_Name", &L::m_Name, integer, kManagedFieldPrivate);
    info.AddField("m_UserName", &L::m_UserName, integer, kManagedFieldPrivate);
    info.AddField("m_NormalizedTime", &L::m_NormalizedTime, single, kManagedFieldPrivate);
    DefineManagedMethod<&M::IsName>(info, "IsName", kPublicMethod, boolean, {text});
    DefineManagedMethod<&M::IsUserName>(info, "IsUserName", kPublicMethod, boolean, {text});
    DefineManagedMethod<&M::GetNameHash>(info, "get_nameHash", kProperty, integer, {});
    DefineManagedMethod<&M::GetUserNameHash>(info, "get_userNameHash", kProperty, integer, {});
    DefineManagedMethod<&M::GetNormalizedTime>(info, "get_normalizedTime", kProperty, single, {});
}

void DefineAnimationInfo(ManagedImage& image, const ManagedType* clip) {
    using L = AnimationInfoLayout;
    using M = AnimationInfoMembers;
    ManagedClass& info = DefineValue<L>(image, "AnimationInfo");
    info.AddField("m_ClipInstanceID", &L::m_ClipInstanceID, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    info.AddField("m_Weight", &L::m_Weight, GetCoreType(kCoreSingle), kManagedFieldPrivate);
    DefineManagedMethod<&M::GetClip>(info, "get_clip", kProperty, clip, {});
    DefineManagedMethod<&M::GetWeight>(info, "get_weight", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&M::ClipInstanceToScriptingObject>(info, "ClipInstanceToScriptingObject",
                                                           kPrivateMethod | kManagedMethodStatic, clip,
                                                           {GetCoreType(kCoreInt32)});
}

// The humanoid description's values: plain fields, the bone's two names behind properties.
void DefineHumanValues(ManagedImage& image) {
    const ManagedType* vector = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* text = GetCoreType(kCoreString);
    using Limit = HumanLimitLayout;
    ManagedClass& limit = DefineValue<Limit>(image, "HumanLimit");
    limit.AddField("m_Min", &Limit::m_Min, vector, kManagedFieldPrivate);
    limit.AddField("m_Max", &Limit::m_Max, vector, kManagedFieldPrivate);
    limit.AddField("m_Center", &Limit::m_Center, vector, kManagedFieldPrivate);
    limit.AddField("m_AxisLength", &Limit::m_AxisLength, GetCoreType(kCoreSingle), kManagedFieldPrivate);
    limit.AddField("m_UseDefaultValues", &Limit::m_UseDefaultValues, GetCoreType(kCoreInt32), kManagedFieldPrivate);

    using Bone = HumanBoneLayout;
    ManagedClass& bone = DefineValue<Bone>(image, "HumanBone");
    DefineFieldProperty<&Bone::m_BoneName>(bone, "m_BoneName", "get_boneName", "set_boneName", text);
    DefineFieldProperty<&Bone::m_HumanName>(bone, "m_HumanName", "get_humanName", "set_humanName", text);
    bone.AddField("limit", &Bone::limit, limit.GetType(), kManagedFieldPublic);

    using Skeleton = SkeletonBoneLayout;
    ManagedClass& skeleton = DefineValue<Skeleton>(image, "SkeletonBone");
    skeleton.AddField("name", &Skeleton::name, text, kManagedFieldPublic);
    skeleton.AddField("position", &Skeleton::position, vector, kManagedFieldPublic);
    skeleton.AddField("rotation", &Skeleton::rotation, image.FindClass(kNamespace, "Quaternion")->GetType(),
                      kManagedFieldPublic);
    skeleton.AddField("scale", &Skeleton::scale, vector, kManagedFieldPublic);
    skeleton.AddField("transformModified", &Skeleton::transformModified, GetCoreType(kCoreInt32),
                      kManagedFieldPublic);
}

void DefineAnimator(ManagedImage& image, const ManagedType* controller) {
    using A = AnimatorLayout;
    const auto [none, integer, single, boolean, text] = CoreTypes();
    const ManagedType* state = ManagedValueClass<AnimatorStateInfoLayout>::s_Class->GetType();
    ManagedClass& animator =
        *DefineClass<EngineObjectLayout>(image, "Animator", image.FindClass(kNamespace, "Behaviour"));
    DefineManagedMethod<&A::SetBool>(animator, "SetBool", kPublicMethod, none, {text, boolean});
    DefineManagedMethod<&A::SetTrigger>(animator, "SetTrigger", kPublicMethod, none, {text});
    DefineManagedMethod<&A::ResetTrigger>(animator, "ResetTrigger", kPublicMethod, none, {text});
    DefineManagedMethod<&A::GetCurrentAnimatorStateInfo>(animator, "GetCurrentAnimatorStateInfo", kPublicMethod,
                                                         state, {integer});
    DefineManagedMethod<&A::PlayName>(animator, "Play", kPublicMethod, none, {text});
    DefineManagedMethod<&A::PlayNamed>(animator, "Play", kPublicMethod, none, {text, integer, single});
    DefineManagedMethod<&A::Play>(animator, "Play", kPublicMethod, none, {integer, integer, single});
    DefineManagedMethod<&A::StopPlayback>(animator, "StopPlayback", kPublicMethod, none, {});
    DefineManagedMethod<&A::GetRuntimeAnimatorController>(animator, "get_runtimeAnimatorController", kProperty,
                                                          controller, {});
    DefineManagedMethod<&A::Update>(animator, "Update", kPublicMethod, none, {single});
    DefineManagedMethod<&A::StringToHash>(animator, "StringToHash", kStaticMethod, integer, {text});
    DefineManagedMethod<&A::SetBoolString>(animator, "SetBoolString", kPrivateMethod, none, {text, boolean});
    DefineManagedMethod<&A::SetTriggerString>(animator, "SetTriggerString", kPrivateMethod, none, {text});
    DefineManagedMethod<&A::ResetTriggerString>(animator, "ResetTriggerString", kPrivateMethod, none, {text});
}

} // namespace AnimatorClassesDefinition
} // namespace

using namespace AnimatorClassesDefinition;

AnimatorStateInfoLayout AnimatorLayout::GetCurrentAnimatorStateInfo(int32_t layerIndex) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)");
    return binding.Get<AnimatorCalls::GetCurrentAnimatorStateInfo>()(this, layerIndex);
}

void AnimatorLayout::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::Play(System.Int32,System.Int32,System.Single)");
    binding.Get<AnimatorCalls::Play>()(this, stateNameHash, layer, normalizedTime);
}

void AnimatorLayout::StopPlayback() {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::StopPlayback()");
    binding.Get<AnimatorCalls::StopPlayback>()(this);
}

EngineObjectLayout* AnimatorLayout::GetRuntimeAnimatorController() {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::get_runtimeAnimatorController()");
    return binding.Get<AnimatorCalls::get_runtimeAnimatorController>()(this);
}

void AnimatorLayout::Update(float deltaTime) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::Update(System.Single)");
    binding.Get<AnimatorCalls::Update>()(this, deltaTime);
}

int32_t AnimatorLayout::StringToHash(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::StringToHash(System.String)");
    return binding.Get<AnimatorCalls::StringToHash>()(name);
}

void AnimatorLayout::SetBoolString(ManagedString* name, bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::SetBoolString(System.String,System.Boolean)");
    binding.Get<AnimatorCalls::SetBoolString>()(this, name, value);
}

void AnimatorLayout::SetTriggerString(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::SetTriggerString(System.String)");
    binding.Get<AnimatorCalls::SetTriggerString>()(this, name);
}

void AnimatorLayout::ResetTriggerString(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animator::ResetTriggerString(System.String)");
    binding.Get<AnimatorCalls::ResetTriggerString>()(this, name);
}

EngineObjectLayout* AnimationInfoMembers::ClipInstanceToScriptingObject(int32_t instanceID) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)");
    return binding.Get<AnimationInfoCalls::ClipInstanceToScriptingObject>()(instanceID);
}

void DefineAnimatorClasses(ManagedImage& image) {
    ManagedClass* object = image.FindClass(kNamespace, "Object");
    const ManagedType* clip = DefineClass<EngineObjectLayout>(image, "AnimationClip", object)->GetType();
    const ManagedType* controller =
        DefineClass<EngineObjectLayout>(image, "RuntimeAnimatorController", object)->GetType();
    DefineStateInfo(image);
    DefineTransitionInfo(image);
    DefineAnimationInfo(image, clip);
    DefineHumanValues(image);
    DefineAnimator(image, controller);
}

} // namespace Orvex
