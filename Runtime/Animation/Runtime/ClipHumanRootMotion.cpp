// Runtime/Animation/Runtime/ClipHumanRootMotion.cpp
#include "Runtime/Animation/Runtime/ClipHumanRootMotion.h"

#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"
#include "Runtime/Animation/Runtime/RigidMotion.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>

namespace Orvex {

namespace {

// Turns one leaf's sampled clip into root motion and a pose relative to that motion. The motions
// at the clip's start, stop, current and previous time come from motion curves or, without them,
// from the body root; they give the frame's delta, and the current and previous ones are divided
// out of the body. A clip with loop blending also has its pose corrected towards its start as the
// cycle advances. The match target follows, and mirroring comes last because it works on finished
// results. The previous root and feet must already be in the motion output, as sampled.
constexpr int32_t kTargetRoot = 0;
constexpr int32_t kTargetBody = 1;
constexpr int32_t kFirstTargetGoal = 2;

// The normalized position doubles as the weight of the loop correction; the time is what the
// curves are sampled at.
struct ClipTimes {
    float position = 0.0f;
    float time = 0.0f;
};

ClipTimes MapTime(const ClipMuscleConstant& c, const ClipMuscleInput& input, float normalizedTime) {
    ClipTimes times;
    float cycles = 0.0f;
    times.time = ComputeClipTime(normalizedTime, c.m_StartTime, c.m_StopTime, c.m_CycleOffset + input.m_CycleOffset,
                                 c.m_LoopTime, input.m_Reverse, times.position, cycles);
    return times;
}

// The ground-plane motion of a body root with its two root-relative foot goals, before options.
Rigid BodyMotion(const ClipMuscleConstant& c, const Rigid& root, const Rigid& leftFoot, const Rigid& rightFoot) {
    Rigid motion{root.t, RotationYaw(root.q)};
    // The feet are relative to the root, so they are multiplied by it before heights are compared.
    // With an upright root at height 1.0 and feet at -0.9 and -0.95, the candidates are 1.0, 0.1
    // and 0.05, and the motion's height is 0.05.
    if (c.m_HeightFromFeet)
        motion.t.y = std::min({root.t.y, RigidMul(root, leftFoot).t.y, RigidMul(root, rightFoot).t.y});
    return motion;
}

Rigid Weighted(const xform& x, float weight) {
    return RigidOf(XFormWeight(x, Float4Splat(weight)));
}

Rigid Weighted(const Rigid& r, float weight) {
    xform x;
    StoreRigid(x, r);
    return Weighted(x, weight);
}

// The clip's body root and feet at its stop, from its start and the whole clip's delta.
struct StopBody {
    Rigid root;
    Rigid leftFoot;
    Rigid rightFoot;
};

// The delta pose takes the stop to the start: stop * delta = start. Hence stop = start *
// inverse(delta), found without sampling the clip.
StopBody StopBodyOf(const ClipMuscleConstant& c) {
    const HumanPose& delta = c.m_DeltaPose;
    return {RigidMul(RigidOf(c.m_StartX), RigidInverse(RigidOf(delta.m_RootX))),
            RigidMul(RigidOf(c.m_LeftFootStartX), RigidInverse(RigidOf(delta.m_GoalArray[0].m_X))),
            RigidMul(RigidOf(c.m_RightFootStartX), RigidInverse(RigidOf(delta.m_GoalArray[1].m_X)))};
}

// Start, stop, current and previous motion of one leaf.
struct LeafMotions {
    Rigid s, e, c, p;
    // The body's start motion before options, which the options are taken against.
    Rigid start0;
};

LeafMotions MotionsOf(const ClipMuscleConstant& c, ClipMemory& memory, const HumanPose& pose,
                      const MotionOutput& motion, const StopBody& stop, const ClipTimes& current,
                      const ClipTimes& previous) {
    if (ClipHasMotionCurves(c)) {
        xform cx;
        xform px;
        EvaluateMotionX(cx, c, memory, current.time);
        EvaluateMotionX(px, c, memory, previous.time);
        // Motion curves are used as they are, without the motion options, so the last member stays
        // unset and must not be read for such a clip.
        return {RigidOf(c.m_MotionStartX), RigidOf(c.m_MotionStopX), RigidOf(cx), RigidOf(px), {}};
    }
    const Rigid s0 = BodyMotion(c, RigidOf(c.m_StartX), RigidOf(c.m_LeftFootStartX), RigidOf(c.m_RightFootStartX));
    const Rigid e0 = BodyMotion(c, stop.root, stop.leftFoot, stop.rightFoot);
    const Rigid c0 = BodyMotion(c, RigidOf(pose.m_RootX), RigidOf(pose.m_GoalArray[0].m_X),
                                RigidOf(pose.m_GoalArray[1].m_X));
    // Reads the previous root and feet while they are still as sampled; the feet are overwritten
    // later in the same evaluation.
    const Rigid p0 = BodyMotion(c, RigidOf(motion.m_PrevRootX), RigidOf(motion.m_PrevLeftFootX),
                                RigidOf(motion.m_PrevRightFootX));
    return {ApplyMotionOptions(c, s0, s0), ApplyMotionOptions(c, e0, s0), ApplyMotionOptions(c, c0, s0),
            ApplyMotionOptions(c, p0, s0), s0};
}

bool Mirrored(const ClipMuscleConstant& c, const ClipMuscleInput& input) {
    // A mirrored clip played by a mirrored leaf cancels out.
    return c.m_Mirror != input.m_Mirror;
}

bool LoopPose(const ClipMuscleConstant& c) {
    return c.m_LoopTime && c.m_LoopBlend;
}

// The body root relative to the motion at the stop, inverted, times the same at the start.
Rigid LoopBodyCorrection(const ClipMuscleConstant& c, const LeafMotions& m, const StopBody& stop) {
    // Solves (stop body relative to stop motion) * correction = (start body relative to start
    // motion), so the full correction at the stop makes the body meet its start.
    return RigidMul(RigidInverse(RigidInvMul(m.e, stop.root)), RigidInvMul(m.s, RigidOf(c.m_StartX)));
}

void WriteMatchTarget(const ClipMuscleConstant& c, const ClipMuscleInput& input, ClipMemory& memory,
                      const LeafMotions& m, const StopBody& stop, const Rigid& loopCorrection, MotionOutput& motion) {
    const int32_t target = input.m_TargetIndex;
    // A target time of 1 means the stop itself. Mapping it would take a looping clip without
    // offset back to position 0, its start.
    ClipTimes at{1.0f, c.m_StopTime};
    Rigid body = stop.root;
    Rigid motionX = m.e;
    if (input.m_TargetTime != 1.0f) {
        at = MapTime(c, input, input.m_TargetTime);
        xform x;
        EvaluateRootX(x, c, memory, at.time);
        body = RigidOf(x);
        if (ClipHasMotionCurves(c)) {
            EvaluateMotionX(x, c, memory, at.time);
            motionX = RigidOf(x);
        } else {
            xform left;
            xform right;
            EvaluateGoalX(left, c, memory, at.time, 0);
            EvaluateGoalX(right, c, memory, at.time, 1);
            motionX = ApplyMotionOptions(c, BodyMotion(c, body, RigidOf(left), RigidOf(right)), m.start0);
        }
    }
    // The target is expressed relative to the current motion, like the pose.
    Rigid result = RigidInvMul(m.c, motionX);
    if (target != kTargetRoot) {
        if (LoopPose(c))
            body = RigidMul(body, Weighted(loopCorrection, at.position));
        result = RigidInvMul(m.c, body);
    }
    if (target >= kFirstTargetGoal) {
        int32_t goal = target - kFirstTargetGoal;
        // Flipping the lowest bit swaps left and right: 0 with 1 for the feet, 2 with 3 for the
        // hands. The other side's curve is read because MirrorLeaf later reflects the result back.
        if (Mirrored(c, input))
            goal ^= 1;
        xform g;
        EvaluateGoalX(g, c, memory, at.time, goal);
        Rigid goalX = RigidOf(g);
        if (LoopPose(c))
            goalX = RigidMul(goalX, Weighted(c.m_DeltaPose.m_GoalArray[static_cast<size_t>(goal)].m_X, at.position));
        result = RigidMul(result, goalX);
    }
    StoreRigid(motion.m_TargetX, result);
}

// Across the x = 0 plane, as a root or body transform and as a goal.
void MirrorBody(xform& x) {
    x.t = {-x.t.x, x.t.y, x.t.z, x.t.w};
    x.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
}

void MirrorGoal(xform& x) {
    x.t = {-x.t.x, x.t.y, x.t.z, x.t.w};
    // Equals the body reflection followed by a half turn about the goal's own y axis: the identity
    // (0, 0, 0, 1) becomes (0, 1, 0, 0). Doing it twice restores the rotation.
    x.q = {x.q.z, x.q.w, x.q.x, x.q.y};
}

void MirrorLeaf(const ClipMuscleInput& input, MotionOutput& motion, HumanPose& pose) {
    HumanPoseMirror(pose);
    MirrorBody(motion.m_DX);
    if (input.m_TargetIndex < kFirstTargetGoal)
        MirrorBody(motion.m_TargetX);
    else
        MirrorGoal(motion.m_TargetX);
    // Each foot's reflection belongs to the opposite side, so the two change places as well.
    std::swap(motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
    MirrorGoal(motion.m_PrevLeftFootX);
    MirrorGoal(motion.m_PrevRightFootX);
}

} // namespace

void ComputeHumanRootMotion(const ClipMuscleConstant& c, const ClipMuscleInput& input, const float* values,
                            MotionOutput& motion, HumanPose& pose, ClipMemory& memory) {
    const ClipTimes previous = MapTime(c, input, input.m_PreviousTime);
    const ClipTimes current = MapTime(c, input, input.m_Time);
    pose = HumanPose();
    HumanPoseFromClipValues(c, values, pose);
    const StopBody stop = StopBodyOf(c);
    const LeafMotions m = MotionsOf(c, memory, pose, motion, stop, current, previous);
    StoreRigid(motion.m_MotionX, m.c);
    StoreRigid(motion.m_DX, MotionDelta(c.m_LoopTime, previous.position, current.position, input.m_PreviousTime,
                                        input.m_Time, m.p, m.c, m.s, m.e));

    // Body and goals are copied before the loop delta is added to the pose, because both are
    // rebuilt below from their sampled values.
    const Rigid body = RigidOf(pose.m_RootX);
    Rigid goals[HumanPose::kGoalCount];
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        goals[g] = RigidOf(pose.m_GoalArray[g].m_X);
    const bool loopPose = LoopPose(c);
    const Rigid y = loopPose ? LoopBodyCorrection(c, m, stop) : RigidOf(xform());
    if (loopPose) {
        HumanPose weightedDelta;
        HumanPoseWeight(weightedDelta, c.m_DeltaPose, current.position);
        HumanPoseAdd(pose, pose, weightedDelta);
    }
    // Dividing out the current motion leaves the body's offset from it. The correction is weighted
    // by the loop position, so it grows from the start of the cycle to its end.
    const Rigid root = RigidMul(RigidInvMul(m.c, body), Weighted(y, loopPose ? current.position : 0.0f));
    StoreRigid(pose.m_RootX, root);
    pose.m_RootX.s = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        Rigid goal = goals[g];
        if (loopPose)
            goal.q = QuatMul(goal.q, Weighted(c.m_DeltaPose.m_GoalArray[g].m_X, current.position).q);
        // Goals were sampled relative to the body root; multiplying by the new root puts them in
        // the motion's frame.
        StoreRigid(pose.m_GoalArray[g].m_X, RigidMul(root, goal));
    }

    const float previousWeight = loopPose ? previous.position : 0.0f;
    // The previous frame uses its own motion and position, so across a loop seam its weight can be
    // near 1 while the current one is near 0.
    const Rigid previousRoot = RigidMul(RigidInvMul(m.p, RigidOf(motion.m_PrevRootX)), Weighted(y, previousWeight));
    const auto previousFoot = [&](xform& foot, size_t goal) {
        StoreRigid(foot, RigidMul(RigidMul(previousRoot, RigidOf(foot)),
                                  Weighted(c.m_DeltaPose.m_GoalArray[goal].m_X, previousWeight)));
    };
    previousFoot(motion.m_PrevLeftFootX, 0);
    previousFoot(motion.m_PrevRightFootX, 1);

    // Has to precede the mirroring, which reflects the target along with the rest.
    WriteMatchTarget(c, input, memory, m, stop, y, motion);
    if (Mirrored(c, input))
        MirrorLeaf(input, motion, pose);
}

} // namespace Orvex
