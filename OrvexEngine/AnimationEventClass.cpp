// OrvexEngine/AnimationEventClass.cpp
#include "OrvexEngine/AnimationEventClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

void AnimationEventMembers::Construct() {
    m_OwnsData = 1;
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::Create()");
    binding.Get<AnimationEventCalls::Create>()(this);
}

void AnimationEventMembers::Finalize() {
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    } root{this};
    if (m_OwnsData == 0)
        return;
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::Destroy()");
    binding.Get<AnimationEventCalls::Destroy>()(this);
}

ManagedString* AnimationEventMembers::GetData() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_data()");
    return binding.Get<AnimationEventCalls::GetString>()(this);
}

void AnimationEventMembers::SetData(ManagedString* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_data(System.String)");
    binding.Get<AnimationEventCalls::SetString>()(this, value);
}

ManagedString* AnimationEventMembers::GetStringParameter() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_stringParameter()");
    return binding.Get<AnimationEventCalls::GetString>()(this);
}

void AnimationEventMembers::SetStringParameter(ManagedString* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_stringParameter(System.String)");
    binding.Get<AnimationEventCalls::SetString>()(this, value);
}

float AnimationEventMembers::GetFloatParameter() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_floatParameter()");
    return binding.Get<AnimationEventCalls::GetFloat>()(this);
}

void AnimationEventMembers::SetFloatParameter(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_floatParameter(System.Single)");
    binding.Get<AnimationEventCalls::SetFloat>()(this, value);
}

int32_t AnimationEventMembers::GetIntParameter() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_intParameter()");
    return binding.Get<AnimationEventCalls::GetInt>()(this);
}

void AnimationEventMembers::SetIntParameter(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_intParameter(System.Int32)");
    binding.Get<AnimationEventCalls::SetInt>()(this, value);
}

EngineObjectLayout* AnimationEventMembers::GetObjectReferenceParameter() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_objectReferenceParameter()");
    return binding.Get<AnimationEventCalls::GetObject>()(this);
}

void AnimationEventMembers::SetObjectReferenceParameter(EngineObjectLayout* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_objectReferenceParameter(OrvexEngine.Object)");
    binding.Get<AnimationEventCalls::SetObject>()(this, value);
}

ManagedString* AnimationEventMembers::GetFunctionName() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_functionName()");
    return binding.Get<AnimationEventCalls::GetString>()(this);
}

void AnimationEventMembers::SetFunctionName(ManagedString* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_functionName(System.String)");
    binding.Get<AnimationEventCalls::SetString>()(this, value);
}

float AnimationEventMembers::GetTime() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_time()");
    return binding.Get<AnimationEventCalls::GetFloat>()(this);
}

void AnimationEventMembers::SetTime(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_time(System.Single)");
    binding.Get<AnimationEventCalls::SetFloat>()(this, value);
}

int32_t AnimationEventMembers::GetMessageOptions() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_messageOptions()");
    return binding.Get<AnimationEventCalls::GetInt>()(this);
}

void AnimationEventMembers::SetMessageOptions(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::set_messageOptions(System.Int32)");
    binding.Get<AnimationEventCalls::SetInt>()(this, value);
}

NativePointerLayout* AnimationEventMembers::GetAnimationState() {
    static ManagedInternalCallBinding binding("OrvexEngine.AnimationEvent::get_animationState()");
    return binding.Get<AnimationEventCalls::GetState>()(this);
}

void DefineAnimationEventClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using E = AnimationEventMembers;
    ManagedClass& event = *DefineClass<AnimationEventLayout>(image, "AnimationEvent", GetCoreClass(kCoreObject));
    event.AddField("m_Ptr", &AnimationEventLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    event.AddField("m_OwnsData", &AnimationEventLayout::m_OwnsData, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* text = GetCoreType(kCoreString);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* object = image.FindClass(kNamespace, "Object")->GetType();
    const ManagedType* state = image.FindClass(kNamespace, "AnimationState")->GetType();
    DefineManagedMethod<&E::Construct>(event, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&E::Finalize>(event, "Finalize",
                                      kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, none,
                                      {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&E::GetData>(event, "get_data", kProperty, text, {});
    DefineManagedMethod<&E::SetData>(event, "set_data", kProperty, none, {text});
    DefineManagedMethod<&E::GetStringParameter>(event, "get_stringParameter", kProperty, text, {});
    DefineManagedMethod<&E::SetStringParameter>(event, "set_stringParameter", kProperty, none, {text});
    DefineManagedMethod<&E::GetFloatParameter>(event, "get_floatParameter", kProperty, single, {});
    DefineManagedMethod<&E::SetFloatParameter>(event, "set_floatParameter", kProperty, none, {single});
    DefineManagedMethod<&E::GetIntParameter>(event, "get_intParameter", kProperty, integer, {});
    DefineManagedMethod<&E::SetIntParameter>(event, "set_intParameter", kProperty, none, {integer});
    DefineManagedMethod<&E::GetObjectReferenceParameter>(event, "get_objectReferenceParameter", kProperty, object, {});
    DefineManagedMethod<&E::SetObjectReferenceParameter>(event, "set_objectReferenceParameter", kProperty, none,
                                                         {object});
    DefineManagedMethod<&E::GetFunctionName>(event, "get_functionName", kProperty, text, {});
    DefineManagedMethod<&E::SetFunctionName>(event, "set_functionName", kProperty, none, {text});
    DefineManagedMethod<&E::GetTime>(event, "get_time", kProperty, single, {});
    DefineManagedMethod<&E::SetTime>(event, "set_time", kProperty, none, {single});
    DefineManagedMethod<&E::GetMessageOptions>(event, "get_messageOptions", kProperty, integer, {});
    DefineManagedMethod<&E::SetMessageOptions>(event, "set_messageOptions", kProperty, none, {integer});
    DefineManagedMethod<&E::GetAnimationState>(event, "get_animationState", kProperty, state, {});
}

} // namespace Orvex
