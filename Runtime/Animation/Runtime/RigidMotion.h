// Runtime/Animation/Runtime/RigidMotion.h
#pragma once
// The position-and-rotation transforms a muscle clip's root motion is worked out in: their product
// and inverse, the yaw a body root's rotation has on the ground plane, the clip's loop-blend,
// keep-original, orientation-offset and level options, and the motion between two clip times.
#include "Runtime/Animation/ClipMuscleConstant.h"

namespace Orvex {

struct Rigid {
    float4 t;
    float4 q;
};

Rigid RigidMul(const Rigid& a, const Rigid& b);
// a⁻¹ · b.
Rigid RigidInvMul(const Rigid& a, const Rigid& b);
Rigid RigidInverse(const Rigid& a);
Rigid RigidOf(const xform& x);
// Position and rotation from the rigid form; scale and position w stay.
void StoreRigid(xform& x, const Rigid& r);

// The twist about y; a rotation without one (a half turn about a horizontal axis) gives the identity.
float4 RotationYaw(const float4& q);
// The clip's options applied to a ground-plane motion against the start motion.
Rigid ApplyMotionOptions(const ClipMuscleConstant& constant, Rigid x, const Rigid& start);
// The transform's position with its rotation's yaw, then the options.
Rigid ProjectMotion(const ClipMuscleConstant& constant, const xform& x, const Rigid& start);
// From motion p at normalized position `previous` (raw time `previousTime`) to c at `current`:
// a looping clip that wrapped goes through the stop and start motions e and s; equal times move
// nothing.
Rigid MotionDelta(bool loop, float previous, float current, float previousTime, float time, const Rigid& p,
                  const Rigid& c, const Rigid& s, const Rigid& e);

} // namespace Orvex
