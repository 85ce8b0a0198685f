// OrvexEngine/AnimationStateClass.h
// OrvexEngine.AnimationState in the engine assembly: a script's view of one state of a legacy
// animation, to read and move its time, read and set its speed, and read its length and name.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct AnimationStateLayout : NativePointerLayout {
    float GetTime();
    void SetTime(float time);
    float GetSpeed();
    void SetSpeed(float speed);
    float GetLength();
    ManagedString* GetName();
};

// After TrackedReference.
void DefineAnimationStateClass(ManagedImage& image);

} // namespace Orvex
