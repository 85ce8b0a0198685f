// Runtime/ScriptBindings/AnimationEventBindings.cpp
#include "Runtime/ScriptBindings/AnimationEventBindings.h"

#include "OrvexEngine/Interop/AnimationEventCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/AnimationStateBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// An event the engine lent a handler is gone once the handler returned.
AnimationEvent& EventOf(AnimationEventLayout* self) {
    // Every accessor below goes through this check, so a null wrapper and one whose pointer is
    // cleared both raise instead of touching freed memory. Only Create and Destroy handle the
    // pointer themselves.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "Animation Event is out of scope");
    return *static_cast<AnimationEvent*>(self->m_Ptr);
}

ManagedString* ToManaged(const EngineString& text) {
    // The length is passed along with the characters, so the conversion need not search for the
    // terminator.
    return ManagedStringFromUTF8(text.c_str(), text.size());
}

// The wrapper owns an event made here, and AnimationEvent_Destroy has to delete it. This is the
// one function that writes to the wrapper without testing it first.
void AnimationEvent_Create(AnimationEventLayout* self) {
    self->m_Ptr = new AnimationEvent();
}

// Does nothing for a null wrapper or one that holds no event, so it can run twice on the same
// wrapper.
void AnimationEvent_Destroy(AnimationEventLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<AnimationEvent*>(self->m_Ptr);
    // With the pointer cleared, later accessors raise through EventOf.
    self->m_Ptr = nullptr;
}

ManagedString* AnimationEvent_get_data(AnimationEventLayout* self) {
    return ToManaged(EventOf(self).data);
}

void AnimationEvent_set_data(AnimationEventLayout* self, ManagedString* value) {
    // The right side of an assignment is evaluated first, so the string is converted before
    // EventOf checks the wrapper.
    EventOf(self).data = ManagedStringToUTF8(value).c_str();
}

float AnimationEvent_get_floatParameter(AnimationEventLayout* self) {
    return EventOf(self).floatParameter;
}

void AnimationEvent_set_floatParameter(AnimationEventLayout* self, float value) {
    EventOf(self).floatParameter = value;
}

int32_t AnimationEvent_get_intParameter(AnimationEventLayout* self) {
    return EventOf(self).intParameter;
}

void AnimationEvent_set_intParameter(AnimationEventLayout* self, int32_t value) {
    EventOf(self).intParameter = value;
}

EngineObjectLayout* AnimationEvent_get_objectReferenceParameter(AnimationEventLayout* self) {
    // The event holds its object as an instance ID, not a pointer, and the ID is resolved anew at
    // each read. The result therefore reflects whether the object can be found now, not when the
    // reference was set.
    Object* object = PPtr<Object>::Resolve(EventOf(self).objectReferenceParameter.GetInstanceID());
    return AsEngineObject(GetOrCreateScriptingObject(object));
}

void AnimationEvent_set_objectReferenceParameter(AnimationEventLayout* self, EngineObjectLayout* value) {
    // Checked first, so an event out of scope raises before the given object is examined.
    AnimationEvent& event = EventOf(self);
    // A destroyed object leaves no reference behind.
    const Object* object = value != nullptr ? ScriptingObjectToObject(AsScripting(value), Object::kObjectClassID) : nullptr;
    // ID 0 means no reference. Both a null argument and a wrapper with no native object end up
    // here as 0, which clears whatever the event referred to before.
    event.objectReferenceParameter = PPtr<Object>(object != nullptr ? object->GetInstanceID() : 0);
}

ManagedString* AnimationEvent_get_functionName(AnimationEventLayout* self) {
    return ToManaged(EventOf(self).functionName);
}

void AnimationEvent_set_functionName(AnimationEventLayout* self, ManagedString* value) {
    // As in AnimationEvent_set_data, the conversion runs before the wrapper is checked. The name
    // is stored as given; nothing here tests that such a function exists.
    EventOf(self).functionName = ManagedStringToUTF8(value).c_str();
}

float AnimationEvent_get_time(AnimationEventLayout* self) {
    return EventOf(self).time;
}

void AnimationEvent_set_time(AnimationEventLayout* self, float value) {
    // Stores the time in this event record alone; no range is checked and no list of events is
    // reordered here.
    EventOf(self).time = value;
}

int32_t AnimationEvent_get_messageOptions(AnimationEventLayout* self) {
    return EventOf(self).messageOptions;
}

void AnimationEvent_set_messageOptions(AnimationEventLayout* self, int32_t value) {
    // Kept as the raw integer from the script, with no check that it is a known option.
    EventOf(self).messageOptions = value;
}

NativePointerLayout* AnimationEvent_get_animationState(AnimationEventLayout* self) {
    // An event with no sending state gives null, since the conversion passes null through. EventOf
    // still raises if the event itself is gone.
    return AnimationStateToScriptingObject(EventOf(self).stateSender);
}

} // namespace

// Accessors with the same parameter and return types share one signature from C, such as GetString
// for data and functionName. The managed name is what tells them apart, so a wrong string here
// would bind a property to another one's function.
void RegisterAnimationEventInternalCalls() {
    using C = AnimationEventCalls;
    RegisterInternalCall<C::Create>("OrvexEngine.AnimationEvent::Create", &AnimationEvent_Create);
    RegisterInternalCall<C::Destroy>("OrvexEngine.AnimationEvent::Destroy", &AnimationEvent_Destroy);
    RegisterInternalCall<C::GetString>("OrvexEngine.AnimationEvent::get_data", &AnimationEvent_get_data);
    RegisterInternalCall<C::SetString>("OrvexEngine.AnimationEvent::set_data", &AnimationEvent_set_data);
    // The string argument under its second name.
    RegisterInternalCall<C::GetString>("OrvexEngine.AnimationEvent::get_stringParameter", &AnimationEvent_get_data);
    // Both names use the same functions and the same field, so text set through stringParameter is
    // read back through data and the reverse.
    RegisterInternalCall<C::SetString>("OrvexEngine.AnimationEvent::set_stringParameter", &AnimationEvent_set_data);
    RegisterInternalCall<C::GetFloat>("OrvexEngine.AnimationEvent::get_floatParameter",
                                      &AnimationEvent_get_floatParameter);
    RegisterInternalCall<C::SetFloat>("OrvexEngine.AnimationEvent::set_floatParameter",
                                      &AnimationEvent_set_floatParameter);
    RegisterInternalCall<C::GetInt>("OrvexEngine.AnimationEvent::get_intParameter", &AnimationEvent_get_intParameter);
    RegisterInternalCall<C::SetInt>("OrvexEngine.AnimationEvent::set_intParameter", &AnimationEvent_set_intParameter);
    RegisterInternalCall<C::GetObject>("OrvexEngine.AnimationEvent::get_objectReferenceParameter",
                                       &AnimationEvent_get_objectReferenceParameter);
    RegisterInternalCall<C::SetObject>("OrvexEngine.AnimationEvent::set_objectReferenceParameter",
                                       &AnimationEvent_set_objectReferenceParameter);
    RegisterInternalCall<C::GetString>("OrvexEngine.AnimationEvent::get_functionName",
                                       &AnimationEvent_get_functionName);
    RegisterInternalCall<C::SetString>("OrvexEngine.AnimationEvent::set_functionName",
                                       &AnimationEvent_set_functionName);
    RegisterInternalCall<C::GetFloat>("OrvexEngine.AnimationEvent::get_time", &AnimationEvent_get_time);
    RegisterInternalCall<C::SetFloat>("OrvexEngine.AnimationEvent::set_time", &AnimationEvent_set_time);
    RegisterInternalCall<C::GetInt>("OrvexEngine.AnimationEvent::get_messageOptions",
                                    &AnimationEvent_get_messageOptions);
    RegisterInternalCall<C::SetInt>("OrvexEngine.AnimationEvent::set_messageOptions",
                                    &AnimationEvent_set_messageOptions);
    // The only property here registered without a setter: scripts can read the sending state but
    // not replace it.
    RegisterInternalCall<C::GetState>("OrvexEngine.AnimationEvent::get_animationState",
                                      &AnimationEvent_get_animationState);
}

void InstallAnimationEventInternalCalls() {
    // Hands over the function pointer under the class name; the calls above are bound when it
    // runs.
    SetInternalCallClassRegistration("AnimationEvent", &RegisterAnimationEventInternalCalls);
}

} // namespace Orvex
