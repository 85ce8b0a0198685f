// OrvexEngine/Interop/AnimatorCalls.h
#pragma once
// The function types of OrvexEngine.Animator's and AnimationInfo's internal calls, shared by the
// script side and the native bodies, with the state record the engine fills.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// Hashes of the state's name, path and tag, where it is in its cycles, its length, whether it loops.
struct AnimatorStateInfoLayout {
    int32_t m_Name;
    int32_t m_Path;
    float m_NormalizedTime;
    float m_Length;
    int32_t m_Tag;
    int32_t m_Loop;
};

struct AnimatorCalls {
    using SetBoolString = void(EngineObjectLayout* self, ManagedString* name, bool value);
    using SetTriggerString = void(EngineObjectLayout* self, ManagedString* name);
    using ResetTriggerString = void(EngineObjectLayout* self, ManagedString* name);
    using GetCurrentAnimatorStateInfo = AnimatorStateInfoLayout(EngineObjectLayout* self, int32_t layerIndex);
    using Play = void(EngineObjectLayout* self, int32_t stateNameHash, int32_t layer, float normalizedTime);
    using StopPlayback = void(EngineObjectLayout* self);
    using get_runtimeAnimatorController = EngineObjectLayout*(EngineObjectLayout* self);
    using Update = void(EngineObjectLayout* self, float deltaTime);
    using StringToHash = int32_t(ManagedString* name);
};

struct AnimationInfoCalls {
    using ClipInstanceToScriptingObject = EngineObjectLayout*(int32_t instanceID);
};

} // namespace Orvex
