// OrvexEngine/Interop/AnimationCurveCalls.h
#pragma once
// The function types of OrvexEngine.AnimationCurve's internal calls, shared by the script side and
// the native bodies; the curve's m_Ptr is the address of the engine curve it owns.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedArray;

// OrvexEngine.Keyframe: the engine's key layout, so key arrays cross unconverted.
struct KeyframeLayout {
    float m_Time, m_Value, m_InTangent, m_OutTangent;
};

struct AnimationCurveCalls {
    using Init = void(NativePointerLayout* self, ManagedArray* keys);
    using Cleanup = void(NativePointerLayout* self);
    using Evaluate = float(NativePointerLayout* self, float time);
};

} // namespace Orvex
