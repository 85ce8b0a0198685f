// OrvexEngine/AnimationCurveClass.h
// OrvexEngine.AnimationCurve's members and the Keyframe value type in the engine assembly: a
// script-made float curve that owns its engine curve from construction to finalization.
#pragma once
#include "OrvexEngine/Interop/AnimationCurveCalls.h"

namespace Orvex {

class ManagedImage;

struct AnimationCurveLayout : NativePointerLayout {
    // "new AnimationCurve(keys)": the keys are copied, sorted by time.
    void Construct(ManagedArray* keys) { Init(keys); }
    void Construct() { Init(nullptr); }
    void Init(ManagedArray* keys);
    void Cleanup();
    // The root finaliser runs even when the release throws.
    void Finalize();
    float Evaluate(float time);
    // A straight line between the two points, held outside them.
    static AnimationCurveLayout* Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

// After the serialization classes, which define the class with its m_Ptr field; before the table
// classes, which would otherwise declare Keyframe without fields.
void DefineAnimationCurveMembers(ManagedImage& image);

} // namespace Orvex
