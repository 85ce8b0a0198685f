// OrvexEngine/AnimatorClasses.h
// OrvexEngine.Animator in the engine assembly: bool and trigger parameters by name, a jump to a
// state, the current state's information, a manual update, leaving playback and its controller,
// each one internal call; the name hash every state, tag and parameter test shares; the value
// types describing states, transitions and clips, and those of a humanoid's bones.
#pragma once
#include "OrvexEngine/Interop/AnimatorCalls.h"

#include <cstdint>
#include <limits>

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct AnimatorLayout : EngineObjectLayout {
    static constexpr float kKeepCurrentState = -std::numeric_limits<float>::infinity();

    void SetBool(ManagedString* name, bool value) { SetBoolString(name, value); }
    void SetTrigger(ManagedString* name) { SetTriggerString(name); }
    void ResetTrigger(ManagedString* name) { ResetTriggerString(name); }
    // Zeros for a layer the controller lacks.
    AnimatorStateInfoLayout GetCurrentAnimatorStateInfo(int32_t layerIndex);
    // Layer -1: the first layer that holds the state; the time -infinity keeps a state already current.
    void PlayName(ManagedString* stateName) { PlayNamed(stateName, -1, kKeepCurrentState); }
    void PlayNamed(ManagedString* stateName, int32_t layer, float normalizedTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    void StopPlayback();
    EngineObjectLayout* GetRuntimeAnimatorController();
    void Update(float deltaTime);
    // The CRC-32 of the name's UTF-8 bytes; 0 for null or empty.
    static int32_t StringToHash(ManagedString* name);

    void SetBoolString(ManagedString* name, bool value);
    void SetTriggerString(ManagedString* name);
    void ResetTriggerString(ManagedString* name);
};

struct AnimatorStateInfoMembers : AnimatorStateInfoLayout {
    // The name's hash against the state's name or its path.
    bool IsName(ManagedString* name) {
        const int32_t hash = AnimatorLayout::StringToHash(name);
        return hash == m_Name || hash == m_Path;
    }
    int32_t GetNameHash() { return m_Path; }
    float GetNormalizedTime() { return m_NormalizedTime; }
    float GetLength() { return m_Length; }
    int32_t GetTagHash() { return m_Tag; }
    bool IsTag(ManagedString* tag) { return AnimatorLayout::StringToHash(tag) == m_Tag; }
    bool GetLoop() { return m_Loop != 0; }
};

struct AnimatorTransitionInfoLayout {
    int32_t m_Name;
    int32_t m_UserName;
    float m_NormalizedTime;
};

struct AnimatorTransitionInfoMembers : AnimatorTransitionInfoLayout {
    bool IsName(ManagedString* name) { return AnimatorLayout::StringToHash(name) == m_Name; }
    bool IsUserName(ManagedString* name) { return AnimatorLayout::StringToHash(name) == m_UserName; }
    int32_t GetNameHash() { return m_Name; }
    int32_t GetUserNameHash() { return m_UserName; }
    float GetNormalizedTime() { return m_NormalizedTime; }
};

struct AnimationInfoLayout {
    int32_t m_ClipInstanceID;
    float m_Weight;
};

struct AnimationInfoMembers : AnimationInfoLayout {
    // Null for no clip.
    EngineObjectLayout* GetClip() {
        return m_ClipInstanceID != 0 ? ClipInstanceToScriptingObject(m_ClipInstanceID) : nullptr;
    }
    float GetWeight() { return m_Weight; }
    static EngineObjectLayout* ClipInstanceToScriptingObject(int32_t instanceID);
};

struct HumanLimitLayout {
    Vector3Layout m_Min;
    Vector3Layout m_Max;
    Vector3Layout m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};

struct HumanBoneLayout {
    ManagedString* m_BoneName;
    ManagedString* m_HumanName;
    HumanLimitLayout limit;
};

struct SkeletonBoneLayout {
    ManagedString* name;
    Vector3Layout position;
    QuaternionLayout rotation;
    Vector3Layout scale;
    int32_t transformModified;
};

// After the behaviour class and the vectors; before the table classes, which would otherwise
// declare the value types without fields.
void DefineAnimatorClasses(ManagedImage& image);

} // namespace Orvex
