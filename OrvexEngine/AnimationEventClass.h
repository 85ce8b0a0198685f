// OrvexEngine/AnimationEventClass.h
// OrvexEngine.AnimationEvent in the engine assembly: the event a clip fires, as a handler reads it
// or a script builds one: its time, method name, arguments and the state that fired it.
#pragma once
#include "OrvexEngine/Interop/AnimationEventCalls.h"

namespace Orvex {

class ManagedImage;

struct AnimationEventMembers : AnimationEventLayout {
    // "new AnimationEvent()": a fresh record this object owns.
    void Construct();
    // Frees an owned record; the root finaliser runs in every case.
    void Finalize();
    ManagedString* GetData();
    void SetData(ManagedString* value);
    ManagedString* GetStringParameter();
    void SetStringParameter(ManagedString* value);
    float GetFloatParameter();
    void SetFloatParameter(float value);
    int32_t GetIntParameter();
    void SetIntParameter(int32_t value);
    EngineObjectLayout* GetObjectReferenceParameter();
    void SetObjectReferenceParameter(EngineObjectLayout* value);
    ManagedString* GetFunctionName();
    void SetFunctionName(ManagedString* value);
    float GetTime();
    void SetTime(float value);
    int32_t GetMessageOptions();
    void SetMessageOptions(int32_t value);
    // Null outside a state's firing.
    NativePointerLayout* GetAnimationState();
};

// After AnimationState.
void DefineAnimationEventClass(ManagedImage& image);

} // namespace Orvex
