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
constexpr float4 kAxisX{1.0f, 0.0f, 0.0f, 0.0f};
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

    // The target pulled back onto the cone of the clamp weight around the head's look direction;
    // one straight behind is pulled round the side.
    float4 ClampTarget(const float4& target, float clamp) const {
        const int32_t head = Node(kHead);
        const float4 look = Float4Scale(QuatRotate(AxesRotation(human, global, head), kSpineAxis), -1.0f);
        const float4 toTarget = Float4Sub(target, G(head).t);
        const float distance = Float4Length(toTarget);
        if (distance == 0.0f)
            return target;
        const float limit = (1.0f - clamp) * kHalfTurnDegrees * kDegreesToRadians;
        const float cosine = Float4Dot(Float4Direction(look), Float4Scale(toTarget, 1.0f / distance));
        if (!(std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f)) < std::cos(limit * 0.5f)))
            return target;
        float4 axis = Float4Direction(Float4Cross(look, toTarget));
        if (Float4Dot(axis, axis) == 0.0f)
            axis = Float4Direction(Float4Cross(look, std::fabs(look.x) < 0.9f ? kAxisX : kSpineAxis));
        const float4 pulled = QuatRotate(AxisRotation(axis, limit), look);
        return Float4Add(G(head).t, Float4Scale(pulled, distance));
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
        // Turning about its own axis leaves the bone pointing where it did.
        G(b).q = QuatNormalize(
            QuatMul(QuatMul(QuatMul(G(b).q, bonePost), AxisRotation(kAxisX, moved)), QuatConj(bonePost)));
        SkeletonPoseComputeLocalQ(skeleton, global, local, b, b);
        SkeletonPoseComputeLocalQ(skeleton, global, local, c, c);
    }
};

constexpr float4 kHingeAxis{0.0f, 0.0f, 1.0f, 0.0f};
// A twisted middle joint turns a little sideways as its hinge bends; a few passes settle it.
constexpr int kHingePasses = 3;

// The middle joint's side bend (lane y of its axes frame) taken out; its twist and hinge stay.
void StraightenSideBend(const Skeleton& skeleton, SkeletonPose& local, int32_t middle) {
    const Axes* axes = SkeletonNodeAxes(skeleton, middle);
    const float4 identity{0.0f, 0.0f, 0.0f, 1.0f};
    const float4 pre = axes != nullptr ? axes->m_PreQ : identity;
    const float4 post = axes != nullptr ? axes->m_PostQ : identity;
    float4& q = NodeX(local, middle).q;
    const float4 t = HalfAngleTangents(QuatNormalize(QuatMul(QuatMul(QuatConj(pre), q), post)));
    q = QuatNormalize(QuatMul(QuatMul(pre, QuatNormalize({t.x, 0.0f, t.z, 1.0f})), QuatConj(post)));
}

// The middle joint turned about its hinge so that the end lies `span` from the top joint, by the
// one of the two bends that leaves the end nearer `near`.
void BendHinge(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, int32_t top, int32_t middle,
               int32_t end, float span, const float4& near) {
    const Axes* axes = SkeletonNodeAxes(skeleton, middle);
    const float4 post = axes != nullptr ? axes->m_PostQ : float4{0.0f, 0.0f, 0.0f, 1.0f};
    xform& joint = NodeX(global, middle);
    const float4 n = Float4Direction(QuatRotate(QuatMul(joint.q, post), kHingeAxis));
    const float4 u = Float4Sub(joint.t, NodeX(global, top).t);
    const float4 v = Float4Sub(NodeX(global, end).t, joint.t);
    const float4 along = Float4Scale(n, Float4Dot(n, v));
    const float4 across = Float4Sub(v, along);
    // |u + turn(v)|^2 = span^2 is p cos(a) + q sin(a) = k in the hinge angle a.
    const float p = Float4Dot(u, across), q = Float4Dot(u, Float4Cross(n, across));
    const float k = (span * span - Float4Dot(u, u) - Float4Dot(v, v)) * 0.5f - Float4Dot(u, along);
    const float amplitude = std::sqrt(p * p + q * q);
    if (amplitude == 0.0f)
        return;
    const float base = std::atan2(q, p);
    const float spread = std::acos(std::clamp(k / amplitude, -1.0f, 1.0f));
    float4 best{0.0f, 0.0f, 0.0f, 1.0f};
    float nearest = -1.0f;
    for (const float angle : {base + spread, base - spread}) {
        const float4 turn = AxisRotation(n, angle);
        const float d = Float4Length(Float4Sub(Float4Add(joint.t, QuatRotate(turn, v)), near));
        if (nearest < 0.0f || d < nearest) {
            nearest = d;
            best = turn;
        }
    }
    joint.q = QuatNormalize(QuatMul(best, joint.q));
    SkeletonPoseComputeLocal(skeleton, global, local, middle, middle);
    SkeletonPoseComputeGlobal(skeleton, local, global, end, middle);
}

// An elbow or a knee bends about its hinge only; the goal's solver bends it in the limb's plane,
// which takes it sideways where the end sits off the limb's line. The side bend comes out, the
// hinge bends back to the span the solver reached, and the top joint turns the end back onto the
// place the solver gave it, with the end's rotation kept. The limb's global transforms are worked
// out in `reference`.
void FixLimbHinge(const Human& human, SkeletonPose& local, SkeletonPose& reference, int32_t middleBone,
                  int32_t endBone) {
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t middle = HumanBoneNode(human, middleBone), end = HumanBoneNode(human, endBone);
    const int32_t top = skeleton.m_Node.Get()[middle].m_ParentId;
    if (top < 0)
        return;
    SkeletonPoseComputeGlobal(skeleton, local, reference, end, 0);
    const xform placed = NodeX(reference, end);
    const float4 pivot = NodeX(reference, top).t;
    const float span = Float4Length(Float4Sub(placed.t, pivot));
    for (int pass = 0; pass < kHingePasses; ++pass) {
        StraightenSideBend(skeleton, local, middle);
        SkeletonPoseComputeGlobal(skeleton, local, reference, end, middle);
        BendHinge(skeleton, local, reference, top, middle, end, span, placed.t);
    }
    xform& joint = NodeX(reference, top);
    joint.q = QuatNormalize(
        QuatMul(ShortestArc(Float4Sub(NodeX(reference, end).t, pivot), Float4Sub(placed.t, pivot)), joint.q));
    SkeletonPoseComputeLocal(skeleton, reference, local, top, top);
    SkeletonPoseComputeGlobal(skeleton, local, reference, end, top);
    NodeX(reference, end).q = placed.q;
    SkeletonPoseComputeLocal(skeleton, reference, local, end, end);
}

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
                          SkeletonPose& global, SkeletonPose& reference) {
    const Skeleton& skeleton = *human.m_Skeleton;
    const Limb& limb = kLimbs[goal];
    const int32_t end = HumanBoneNode(human, limb.end);
    const int32_t parent = skeleton.m_Node.Get()[end].m_ParentId;
    const float4 parentRotation = parent >= 0 ? NodeX(global, parent).q : float4{0.0f, 0.0f, 0.0f, 1.0f};
    NodeX(local, end).q = QuatNormalize(QuatMul(QuatConj(parentRotation), rotation));
    FixLimbHinge(human, local, reference, limb.middle, limb.end);
    const int32_t top = skeleton.m_Node.Get()[HumanBoneNode(human, limb.middle)].m_ParentId;
    SkeletonPoseComputeGlobal(skeleton, local, global, end, top >= 0 ? top : 0);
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
