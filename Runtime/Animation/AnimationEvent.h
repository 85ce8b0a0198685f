// Runtime/Animation/AnimationEvent.h
#pragma once
// An event of a clip: at its time, the named script method is called on every script component
// of the receiving game object, with the one argument its parameter type asks for.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class AnimationState;
class Component;

struct AnimationEvent {
    float time = 0.0f;
    EngineString functionName;
    // The string argument.
    EngineString data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    // Kept and stored; firing does not read it.
    int32_t messageOptions = 0;
    // The state whose time update fires the event, for the duration of the call only.
    AnimationState* stateSender = nullptr;

    // Time, two empty strings, the reference and three words.
    static constexpr size_t kMinimumStoredSize = 4 + 4 + 4 + 8 + 12;
    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// Calls the event on the script components of the receiver's game object, in component order;
// false when that game object is not active (nothing is called). `state` may be null.
bool FireEvent(AnimationEvent& event, AnimationState* state, Component& receiver);

} // namespace Orvex
