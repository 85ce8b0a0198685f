// Runtime/Animation/Runtime/ClipRootMotion.cpp
#include "Runtime/Animation/Runtime/ClipRootMotion.h"

#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/RigidMotion.h"

namespace Orvex {

// Samples the motion transform at the previous and the current time, projects both against the
// clip's start motion, and takes the delta from the projected pair together with the projected
// start and stop.
void ComputeRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& motion,
                       ClipMemory& memory) {
    motion.m_DX = xform();
    motion.m_MotionX = xform();
    // On this return only the delta and the current motion have been written; the start and stop
    // motion keep whatever the caller had in them.
    if (constant.m_IndexArray[kMotionCurveIndex] == -1)
        return;
    const float offset = constant.m_CycleOffset + input.m_CycleOffset;
    float previous = 0.0f;
    float current = 0.0f;
    float cycles = 0.0f;
    // Both times go through the same call with the same offset. The wrapped positions land in
    // `previous` and `current`, which MotionDelta needs beside the raw input times.
    const float previousTime =
        ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime, offset,
                        constant.m_LoopTime, input.m_Reverse, previous, cycles);
    const float time = ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime, offset,
                                       constant.m_LoopTime, input.m_Reverse, current, cycles);
    xform p;
    xform c;
    EvaluateMotionX(p, constant, memory, previousTime);
    EvaluateMotionX(c, constant, memory, time);

    const Rigid start{constant.m_MotionStartX.t, RotationYaw(constant.m_MotionStartX.q)};
    const Rigid s = ApplyMotionOptions(constant, start, start);
    const Rigid e = ProjectMotion(constant, constant.m_MotionStopX, start);
    const Rigid pp = ProjectMotion(constant, p, start);
    const Rigid cc = ProjectMotion(constant, c, start);
    // The assignment runs first, so any part of the transform that StoreRigid leaves alone keeps
    // the clip's own value.
    StoreRigid(motion.m_MotionStartX = constant.m_MotionStartX, s);
    StoreRigid(motion.m_MotionStopX = constant.m_MotionStopX, e);
    StoreRigid(motion.m_MotionX, cc);
    motion.m_MotionX.t.w = 0.0f;
    StoreRigid(motion.m_DX,
               MotionDelta(constant.m_LoopTime, previous, current, input.m_PreviousTime, input.m_Time, pp, cc, s, e));
    motion.m_DX.t.w = 0.0f;
}

} // namespace Orvex
