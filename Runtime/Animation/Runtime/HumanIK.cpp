// Runtime/Animation/Runtime/HumanIK.cpp
#include "Runtime/Animation/Runtime/HumanIK.h"

#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Runtime/JointAxes.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Orvex {

namespace {

using namespace HumanBones;

struct Limb {
    int32_t end;
    int32_t upper;
    int32_t middle;
};

constexpr Limb kLimbs[HumanPose::kGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm},
    {kRightHand, kRightUpperArm, kRightLowerArm},
};

struct TwistPair {
    int32_t bone;
    int32_t child;
    float Human::*share;
};

constexpr TwistPair kTwistPairs[] = {
    {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},
    {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
    {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist},
    {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
    {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},
    {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
    {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},
    {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist},
};

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfTurnDegrees = 180.0f;
constexpr int kHeadPasses = 3;
constexpr float4 kSpineAxis{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float4 kEyeAxis{-1.0f, 0.0f, 0.0f, 0.0f};
// Twist half angles are kept just inside ±pi/2, as the muscle conversions keep theirs.
const float kTwistMin = std::bit_cast<float>(0xBFC90FD3u);
const float kTwistMax = std::bit_cast<float>(0x3FC90FE3u);

xform& NodeX(SkeletonPose& pose, int32_t node) {
    return pose.m_X[static_cast<uint32_t>(node)];
}

float Clamp01(float w) {
    return std::clamp(w, 0.0f, 1.0f);
}

float4 AxesRotation(const Human& human, const SkeletonPose& global, int32_t node) {
    float4 q;
    ApplyPostQ(q, human, node, global.m_X[static_cast<uint32_t>(node)].q);
    return q;
}

float4 AxisRotation(const float4& unitAxis, float angle) {
    float4 q = Float4Scale(unitAxis, std::sin(angle * 0.5f));
    q.w = std::cos(angle * 0.5f);
    return q;
}

// The IK's working state: the human and the two poses it keeps consistent.
struct Solver {
    const Human& human;
    const Skeleton& skeleton;
    SkeletonPose& local;
    SkeletonPose& global;

    int32_t Node(int32_t bone) const { return HumanBoneNode(human, bone); }
    bool Mapped(int32_t bone) const { return Node(bone) >= 0; }
    xform& G(int32_t node) const { return NodeX(global, node); }

    // Turns the node's global rotation by the aim rotation, writes its local one and updates the
    // globals from it down to `tip`.
    void Aim(int32_t node, const float4& base, const float4& rotation, const float4& axis,
             const float4& target, float weight, int32_t tip) {
        float4 r;
        HumanAimRotation(r, G(node).t, base, rotation, axis, target, {0.0f, 0.0f, weight, 0.0f});
        G(node).q = QuatNormalize(QuatMul(r, G(node).q));
        SkeletonPoseComputeLocal(skeleton, global, local, node, node);
        SkeletonPoseComputeGlobal(skeleton, local, global, tip, node);
    }

    // The target pulled back onto the cone of the clamp weight around the head's look direction.
    float4 ClampTarget(const float4& target, float clamp) const {
        const int32_t head = Node(kHead);
        const float4 look = Float4Scale(QuatRotate(AxesRotation(human, global, head), kSpineAxis), -1.0f);
        const float4 toTarget = Float4Sub(target, G(head).t);
        const float limit = (1.0f - clamp) * kHalfTurnDegrees * kDegreesToRadians;
        const float4 arc = ShortestArc(look, toTarget);
        if (!(arc.w < std::cos(limit * 0.5f)))
            return target;
        const float4 axis = Float4Direction({arc.x, arc.y, arc.z, 0.0f});
        const float4 pulled = QuatRotate(AxisRotation(axis, limit), look);
        return Float4Add(G(head).t, Float4Scale(pulled, Float4Length(toTarget)));
    }

    void AimBody(const float4& target, float weight) {
        const int32_t spine = Node(kSpine), chest = Node(kChest), head = Node(kHead);
        const float share = chest >= 0 ? weight * 0.5f : weight;
        Aim(spine, G(head).t, AxesRotation(human, global, head), kSpineAxis, target, share, head);
        if (chest >= 0)
            Aim(chest, G(head).t, AxesRotation(human, global, head), kSpineAxis, target, share, head);
    }

    // The head's base sits between the eyes when both are mapped.
    float4 HeadBase() const {
        const int32_t head = Node(kHead), left = Node(kLeftEye), right = Node(kRightEye);
        if (left < 0 || right < 0)
            return G(head).t;
        const SkeletonPose& rest = *human.m_SkeletonPose;
        const float4 middle = Float4Scale(
            Float4Add(rest.m_X[static_cast<uint32_t>(left)].t, rest.m_X[static_cast<uint32_t>(right)].t),
            0.5f);
        return Float4Add(G(head).t, QuatRotate(G(head).q, Float4MulAdd(Float4Zero(), G(head).s, middle)));
    }

    // Three passes, each turning the neck by half the weight and the head by its square, so the
    // head converges on the target without overshooting it.
    void AimHead(const float4& target, float weight) {
        const int32_t neck = Node(kNeck), head = Node(kHead);
        for (int pass = 0; pass < kHeadPasses; ++pass) {
            if (neck >= 0)
                Aim(neck, HeadBase(), AxesRotation(human, global, head), kSpineAxis, target, 0.5f * weight,
                    head);
            Aim(head, HeadBase(), AxesRotation(human, global, head), kSpineAxis, target, weight * weight,
                head);
        }
    }

    void AimEyes(const float4& target, float weight) {
        for (int32_t bone : {kLeftEye, kRightEye}) {
            const int32_t eye = Node(bone);
            if (eye < 0)
                continue;
            SkeletonPoseComputeGlobal(skeleton, local, global, eye, eye);
            Aim(eye, G(eye).t, AxesRotation(human, global, eye), kEyeAxis, target, weight, eye);
        }
    }

    void LookNodeX(const HumanPose& pose) {
        const float4& w = pose.m_LookAtWeight;
        if (!Mapped(kHead) || !Mapped(kSpine))
            return;
        float4 target = pose.m_LookAtPosition;
        if (Clamp01(w.x) > 0.0f)
            target = ClampTarget(target, Clamp01(w.x));
        if (Clamp01(w.y) > 0.0f)
            AimBody(target, Clamp01(w.y));
        if (Clamp01(w.z) > 0.0f)
            AimHead(target, Clamp01(w.z));
        if (Clamp01(w.w) > 0.0f)
            AimEyes(target, Clamp01(w.w));
    }

    bool LimbMapped(const Limb& limb) const {
        return Mapped(kHips) && Mapped(limb.end) && Mapped(limb.upper) && Mapped(limb.middle);
    }

    void ReachGoal(const HumanGoal& goal, size_t g) {
        const Limb& limb = kLimbs[g];
        const int32_t end = Node(limb.end), upper = Node(limb.upper), middle = Node(limb.middle);
        SkeletonPoseComputeGlobal(skeleton, local, global, end, Node(kHips));
        const float w = Clamp01(goal.m_WeightT);
        const float4 target = Float4AddScaledDifference(G(end).t, goal.m_X.t, G(end).t, Float4Splat(w));
        const float stretch = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
        SkeletonLimbStretch(upper, middle, end, target, Float4Splat(stretch), local, global);
        SkeletonPoseComputeGlobal(skeleton, local, global, end, upper);
        SkeletonLimbIK(skeleton, upper, middle, end, goal.m_X.t, goal.m_WeightT, local, global);
    }

    void TurnGoal(const HumanGoal& goal, size_t g, SkeletonPose& reference) {
        const int32_t end = Node(kLimbs[g].end);
        SkeletonPoseComputeGlobal(skeleton, local, global, end, Node(kHips));
        const float4 c = AxesRotation(human, global, end);
        const float4 n = QuatBlend(c, goal.m_X.q, Clamp01(goal.m_WeightR));
        float4 rotation;
        RemovePostQ(rotation, human, end, n);
        HumanGoalEndRotation(human, rotation, static_cast<int32_t>(g), local, global, reference);
    }

    // Part of the child's twist about its bone axis moves into the bone: the bone turns about its
    // own axis and the child keeps its global rotation.
    void MoveTwist(int32_t bone, int32_t child, float share) {
        const int32_t b = Node(bone), c = Node(child);
        if (b < 0 || c < 0)
            return;
        SkeletonPoseComputeGlobalQ(skeleton, local, global, c, 0);
        const Axes* childAxes = SkeletonNodeAxes(skeleton, c);
        const Axes* boneAxes = SkeletonNodeAxes(skeleton, b);
        const float4 identity{0.0f, 0.0f, 0.0f, 1.0f};
        const float4 childPre = childAxes != nullptr ? childAxes->m_PreQ : identity;
        const float4 childPost = childAxes != nullptr ? childAxes->m_PostQ : identity;
        const float4 bonePost = boneAxes != nullptr ? boneAxes->m_PostQ : identity;
        const float4 r = QuatNormalize(QuatMul(QuatMul(QuatConj(childPre), NodeX(local, c).q), childPost));
        const float half = std::atan(HalfAngleTangents(r).x);
        const float moved = 2.0f * share * std::clamp(half, kTwistMin, kTwistMax);
        const float4 old = G(b).q;
        float4 turned = QuatNormalize(
            QuatMul(QuatMul(QuatMul(old, bonePost), AxisRotation({1.0f, 0.0f, 0.0f, 0.0f}, moved)),
                    QuatConj(bonePost)));
        SkeletonAlign(skeleton, old, turned, b);
        G(b).q = turned;
        SkeletonPoseComputeLocalQ(skeleton, global, local, b, b);
        SkeletonPoseComputeLocalQ(skeleton, global, local, c, c);
    }
};

} // namespace

void HumanAimRotation(float4& out, const float4& pivot, const float4& base, const float4& rotation,
                      const float4& axis, const float4& target, const float4& weights) {
    const float d = Float4Length(Float4Sub(target, base));
    const float4 a = Float4Sub(Float4Sub(base, pivot), Float4Scale(QuatRotate(rotation, axis), d));
    const float4 b = Float4Sub(target, pivot);
    const float4 r = ShortestArc(a, b);
    out = QuatNormalize({r.x * weights.z, r.y * weights.z, r.z * weights.z, r.w});
}

void HumanGoalEndRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                          SkeletonPose& global, SkeletonPose&) {
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t end = HumanBoneNode(human, kLimbs[goal].end);
    const int32_t parent = skeleton.m_Node.Get()[end].m_ParentId;
    const float4 parentRotation = parent >= 0 ? NodeX(global, parent).q : float4{0.0f, 0.0f, 0.0f, 1.0f};
    NodeX(local, end).q = QuatNormalize(QuatMul(QuatConj(parentRotation), rotation));
    SkeletonPoseComputeGlobal(skeleton, local, global, end, HumanBoneNode(human, kLimbs[goal].middle));
}

void HumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
             SkeletonPose& reference) {
    Solver solver{human, *human.m_Skeleton, local, global};
    solver.LookNodeX(pose);
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        if (pose.m_GoalArray[g].m_WeightT > 0.0f && solver.LimbMapped(kLimbs[g]))
            solver.ReachGoal(pose.m_GoalArray[g], g);
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        if (pose.m_GoalArray[g].m_WeightR > 0.0f && solver.LimbMapped(kLimbs[g]))
            solver.TurnGoal(pose.m_GoalArray[g], g, reference);
}

void HumanTwistDistribution(const Human& human, SkeletonPose& local, SkeletonPose& global) {
    Solver solver{human, *human.m_Skeleton, local, global};
    for (const TwistPair& pair : kTwistPairs)
        solver.MoveTwist(pair.bone, pair.child, human.*pair.share);
}

} // namespace Orvex
