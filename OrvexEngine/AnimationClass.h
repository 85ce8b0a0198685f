// OrvexEngine/AnimationClass.h
// OrvexEngine.Animation in the engine assembly, with the PlayMode enumeration: play a clip by name
// or the default clip, stop, sample, ask whether anything plays and reach the states, each one
// internal call.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct AnimationLayout : EngineObjectLayout {
    static constexpr int32_t kStopSameLayer = 0;

    void Stop();
    void Sample();
    bool GetIsPlaying();
    bool IsPlaying(ManagedString* name);
    bool PlayName(ManagedString* name) { return Play(name, kStopSameLayer); }
    bool Play(ManagedString* name, int32_t mode);
    bool PlayDefault() { return PlayDefaultAnimation(kStopSameLayer); }
    bool PlayDefaultAnimation(int32_t mode);
    int32_t GetStateCount();
    // "animation[name]": null when no state has the name.
    NativePointerLayout* GetItem(ManagedString* name) { return GetState(name); }
    NativePointerLayout* GetState(ManagedString* name);
    NativePointerLayout* GetStateAtIndex(int32_t index);
    void InternalStop();
    void InternalSample();
};

// Animation.Enumerator: each state in turn; the count is asked anew on every step.
struct AnimationEnumeratorLayout : ManagedObject {
    EngineObjectLayout* m_Outer;
    int32_t m_CurrentIndex;

    void Construct(EngineObjectLayout* animation) {
        m_Outer = animation;
        m_CurrentIndex = -1;
    }
    bool MoveNext() {
        const int32_t count = static_cast<AnimationLayout*>(m_Outer)->GetStateCount();
        return ++m_CurrentIndex < count;
    }
    ManagedObject* GetCurrent() { return static_cast<AnimationLayout*>(m_Outer)->GetStateAtIndex(m_CurrentIndex); }
    void Reset() { m_CurrentIndex = -1; }
};

// The enumerator needs the class the assembly defines, so its member sits on a layout of its own.
struct AnimationEnumeration : AnimationLayout {
    ManagedObject* GetEnumerator();
};

// After the behaviour class.
void DefineAnimationClass(ManagedImage& image);

} // namespace Orvex
