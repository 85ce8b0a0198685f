// Runtime/Animation/Runtime/HumanPoseToSkeleton.cpp
#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"

#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"
#include "Runtime/Animation/Runtime/JointAxes.h"
#include "Runtime/Animation/Runtime/XForm.h"

namespace Orvex {

namespace {

using namespace HumanBones;

// Turns a human pose made of muscles into local node transforms, with HumanPoseToSkeletonPose
// driving the rest. It folds the muscles of unmapped bones into others, sets the joints from the
// muscles and computes the global pose. From that it measures the centre of mass and the body
// rotation, and places the hips relative to them, so that node 0 can carry the root transform. The
// measuring functions read only global positions, so these must be computed first. A second pose,
// when given, supplies the goals and replaces the muscles after the hips are placed.
constexpr float kOneThird = 0.33333334f;

bool Mapped(const Human& human, int32_t bone) {
    return HumanBoneNode(human, bone) >= 0;
}

// An unmapped bone stands at the origin, so a malformed human measures wrongly but safely.
float4 P(const Human& human, const SkeletonPose& global, int32_t bone) {
    const int32_t node = HumanBoneNode(human, bone);
    return node < 0 ? Float4Zero() : global.m_X[static_cast<uint32_t>(node)].t;
}

// The list must not be empty, since the sum is divided by its size.
float4 Mean(std::initializer_list<float4> points) {
    float4 sum = Float4Zero();
    for (const float4& p : points)
        sum = Float4Add(sum, p);
    return Float4Scale(sum, points.size() == 3 ? kOneThird : 1.0f / static_cast<float>(points.size()));
}

// The rotation whose matrix has columns x, y, z, led by its largest diagonal term.
float4 QuatFromColumns(const float4& x, const float4& y, const float4& z) {
    const float m00 = x.x, m11 = y.y, m22 = z.z;
    const float m01 = y.x, m02 = z.x, m10 = x.y, m12 = z.y, m20 = x.z, m21 = y.z;
    // The signs tested make the leading term at least 1 in each branch, so normalising never
    // divides by something close to zero. The identity gives (0, 0, 0, 4), a half turn about y
    // gives (0, 4, 0, 0).
    if (m00 >= 0.0f && m11 + m22 >= 0.0f)
        return QuatNormalize({m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22});
    if (m00 >= 0.0f)
        return QuatNormalize({1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12});
    if (m11 - m22 >= 0.0f)
        return QuatNormalize({m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20});
    return QuatNormalize({m02 + m20, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01});
}

// The source muscle is cleared whole, so with a share below 1 the remainder is dropped. A second
// call adds nothing, as the source is then 0.
void MoveMuscles(HumanPose& pose, int32_t to, int32_t from, float share) {
    pose.m_DoFArray[static_cast<size_t>(to)] += share * pose.m_DoFArray[static_cast<size_t>(from)];
    pose.m_DoFArray[static_cast<size_t>(from)] = 0.0f;
}

// The foot goals sit at the sole, the foot node one axes length behind along the goal's x.
void PlaceGoals(const Human& human, const HumanPose& source, const xform& x, HumanPose& pose) {
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        xform goal = source.m_GoalArray[g].m_X;
        // Goal positions are stored relative to the human's scale; they are scaled before x is
        // applied so that x's own translation stays as given.
        goal.t = Float4Scale(goal.t, human.m_Scale);
        xform& placed = pose.m_GoalArray[g].m_X;
        placed = XFormMul(x, goal);
        // Only goals 0 and 1 are feet; the others get -1 and keep the placed position.
        const int32_t foot = g < 2 ? HumanBoneNode(human, HumanGoalBone(static_cast<int32_t>(g))) : -1;
        const Axes* axes = foot >= 0 ? SkeletonNodeAxes(*human.m_Skeleton, foot) : nullptr;
        // The offset uses the goal's final rotation and scale, so it follows the placement. With a
        // length of 0.08, no rotation and a scale of 1, the goal moves by -0.08 in x.
        if (axes != nullptr)
            placed.t =
                Float4Add(placed.t, QuatRotate(placed.q, Float4MulAdd(Float4Zero(), placed.s,
                                                                      {-axes->m_Length, 0.0f, 0.0f, 0.0f})));
    }
}

void PlaceHips(const Human& human, const SkeletonPose& global, SkeletonPose& local) {
    const int32_t hips = HumanBoneNode(human, kHips);
    if (hips < 0)
        return;
    float4 centre;
    float4 rotation;
    HumanCenterOfMass(centre, human, global);
    HumanBodyRotation(rotation, human, global);
    // The hips are expressed in a frame at the centre of mass turned by the body rotation. Once
    // node 0 takes the root transform, the body's centre and facing land on it. The result is
    // written as if the hips hung directly from node 0.
    const float4 inverse = QuatConj(rotation);
    const xform& g = global.m_X[static_cast<uint32_t>(hips)];
    xform& l = local.m_X[static_cast<uint32_t>(hips)];
    l.t = QuatRotate(inverse, Float4Sub(g.t, centre));
    l.q = QuatNormalize(QuatMul(inverse, g.q));
    l.s = g.s;
}

} // namespace

// Negative for an unmapped bone, which callers must check before indexing a pose. The bone itself
// is not range-checked.
int32_t HumanBoneNode(const Human& human, int32_t bone) {
    return human.m_HumanBoneIndex[static_cast<size_t>(bone)];
}

// Multiplies the node's post-rotation on the right; a node without axes passes q through.
// RemovePostQ undoes it for unit rotations.
void ApplyPostQ(float4& out, const Human& human, int32_t node, const float4& q) {
    const Axes* axes = SkeletonNodeAxes(*human.m_Skeleton, node);
    out = axes != nullptr ? QuatNormalize(QuatMul(q, axes->m_PostQ)) : q;
}

void RemovePostQ(float4& out, const Human& human, int32_t node, const float4& q) {
    const Axes* axes = SkeletonNodeAxes(*human.m_Skeleton, node);
    out = axes != nullptr ? QuatNormalize(QuatMul(q, QuatConj(axes->m_PostQ))) : q;
}

// Must run before the muscles are applied, since HumanBoneMusclesToSkeleton skips unmapped bones
// and their motion would be lost. The receiving muscles keep their own value and gain the moved
// one.
void HumanFoldMissingBoneMuscles(const Human& human, HumanPose& pose) {
    if (!Mapped(human, kNeck))
        for (int32_t m = 0; m < 3; ++m)
            MoveMuscles(pose, 9 + m, 6 + m, 1.0f);
    if (!Mapped(human, kChest))
        for (int32_t m = 0; m < 3; ++m)
            MoveMuscles(pose, m, 3 + m, 1.0f);
    if (!Mapped(human, kLeftShoulder)) {
        // Only part of a shoulder's motion reaches the upper arm: 0.4 in muscle 34 adds 0.06 to
        // muscle 36.
        MoveMuscles(pose, 36, 34, 0.15f);
        MoveMuscles(pose, 37, 35, 0.28125f);
    }
    if (!Mapped(human, kRightShoulder)) {
        MoveMuscles(pose, 45, 43, 0.15f);
        MoveMuscles(pose, 46, 44, 0.28125f);
    }
}

void HumanBoneMusclesToSkeleton(const Human& human, const HumanPose& pose, SkeletonPose& local,
                                int32_t bone) {
    const int32_t node = HumanBoneNode(human, bone);
    if (node < 0)
        return;
    float lanes[3] = {};
    for (int32_t slot = 0; slot < 3; ++slot) {
        const int32_t muscle = HumanBoneMuscle(bone, slot);
        // Slots fill the lanes backwards, slot 0 into z and slot 2 into x. A slot without a muscle
        // gives 0.
        lanes[2 - slot] = muscle < 0 ? 0.0f : pose.m_DoFArray[static_cast<size_t>(muscle)];
    }
    SkeletonSetDoF(*human.m_Skeleton, local, {lanes[0], lanes[1], lanes[2], 0.0f}, node);
}

void HumanPoseMusclesToSkeleton(const Human& human, const HumanPose& pose, SkeletonPose& local) {
    // Starts at 1, so bone 0 takes nothing from the muscles.
    for (int32_t bone = 1; bone < static_cast<int32_t>(Human::kBoneCount); ++bone)
        HumanBoneMusclesToSkeleton(human, pose, local, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        HandPoseToSkeletonPose(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        HandPoseToSkeletonPose(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, local);
}

void HumanSegmentCentre(float4& out, const Human& human, const SkeletonPose& global, int32_t bone) {
    const auto p = [&](int32_t b) { return P(human, global, b); };
    switch (bone) {
    case kHips:
        out = Mean({p(kLeftUpperLeg), p(kRightUpperLeg), p(kSpine)});
        return;
    // Left and right bones alternate, so bone + 2 is the next joint of the same limb and the
    // centre lies halfway between the two.
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kRightLowerArm:
        out = Mean({p(bone), p(bone + 2)});
        return;
    case kNeck:
        out = Mean({p(kNeck), p(kHead)});
        return;
    case kSpine:
        // Without a chest the spine segment stretches up to the arms. The weights 0.1, 0.45 and
        // 0.45 add up to 1: a spine at height 1.0 and arms at 1.4 give 1.36.
        out = Mapped(human, kChest)
                  ? Mean({p(kSpine), p(kChest)})
                  : Float4Add(Float4Scale(p(kSpine), 0.1f),
                              Float4Scale(Float4Add(p(kLeftUpperArm), p(kRightUpperArm)), 0.45f));
        return;
    case kChest:
        // All three neighbours must be mapped, because an unmapped one would pull the mean towards
        // the origin.
        out = Mapped(human, kNeck) && Mapped(human, kLeftShoulder) && Mapped(human, kRightShoulder)
                  ? Mean({p(kChest), p(kNeck), p(kLeftShoulder), p(kRightShoulder)})
                  : Mean({p(kChest), p(kLeftUpperArm), p(kRightUpperArm)});
        return;
    case kLeftLowerArm:
        out = Mean({p(kLeftUpperArm), p(kLeftHand)});
        return;
    default:
        out = p(bone);
        return;
    }
}

void HumanCenterOfMass(float4& out, const Human& human, const SkeletonPose& global) {
    float4 sum = Float4Zero();
    float mass = 0.0f;
    for (int32_t bone = 0; bone < static_cast<int32_t>(Human::kBoneCount); ++bone) {
        // An unmapped bone adds neither position nor mass, so the result is the average over the
        // mapped bones alone.
        if (!Mapped(human, bone))
            continue;
        float4 centre;
        HumanSegmentCentre(centre, human, global, bone);
        const float m = human.m_HumanBoneMass[static_cast<size_t>(bone)];
        sum = Float4Add(sum, Float4Scale(centre, m));
        mass += m;
    }
    // Masses 1 at x = 0 and 3 at x = 1 give 0.75; a total of zero gives the origin instead of a
    // division by zero.
    out = mass != 0.0f ? Float4Scale(sum, 1.0f / mass) : Float4Zero();
}

void HumanBodyRotation(float4& out, const Human& human, const SkeletonPose& global) {
    const auto p = [&](int32_t b) { return P(human, global, b); };
    // The hip line and the shoulder line are added unnormalised, so the wider one has more say in
    // where right points.
    const float4 right = Float4Add(Float4Sub(p(kRightUpperLeg), p(kLeftUpperLeg)),
                                   Float4Sub(p(kRightUpperArm), p(kLeftUpperArm)));
    const float4 up =
        Float4Sub(Mean({p(kLeftUpperArm), p(kRightUpperArm)}), Mean({p(kLeftUpperLeg), p(kRightUpperLeg)}));
    const float4 x = Float4Direction(right);
    const float4 y = Float4Direction(up);
    // Right and up need not be perpendicular. Up is kept, and right is rebuilt from up and
    // forward, so a sideways lean of the right line does not tilt the result.
    const float4 z = Float4Cross(x, y);
    const float4 body = QuatFromColumns(Float4Cross(y, z), y, z);
    // Taken relative to the human's own root rotation: a body measured exactly at that rotation
    // gives the identity.
    out = QuatNormalize(QuatMul(body, QuatConj(human.m_RootX.q)));
}

// poseC is the working copy whose muscles get folded, so it must not be the same pose as poseB,
// which is read again later.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& poseA, const HumanPose* poseB,
                             const xform& x, HumanPose& poseC, SkeletonPose& local, SkeletonPose& global) {
    HumanPoseCopy(poseC, poseA, false);
    xform root = poseA.m_RootX;
    root.t = Float4Scale(root.t, human.m_Scale);
    poseC.m_RootX = XFormMul(x, root);
    PlaceGoals(human, poseB != nullptr ? *poseB : poseA, x, poseC);

    const Skeleton& skeleton = *human.m_Skeleton;
    // Nodes that no muscle drives keep the transforms of the human's own skeleton pose.
    SkeletonPoseCopy(*human.m_SkeletonPose, local);
    HumanFoldMissingBoneMuscles(human, poseC);
    HumanPoseMusclesToSkeleton(human, poseC, local);
    SkeletonPoseComputeGlobal(skeleton, local, global);
    // Needs the global pose just computed. That pose is not refreshed afterwards, so on return
    // `global` does not match `local` and has to be recomputed before use.
    PlaceHips(human, global, local);
    if (poseB != nullptr) {
        // The copy brings back unfolded muscles, so folding runs again. The hips stay where the
        // first pose put them.
        HumanPoseCopy(poseC, *poseB, true);
        HumanFoldMissingBoneMuscles(human, poseC);
        HumanPoseMusclesToSkeleton(human, poseC, local);
    }
    local.m_X[0] = poseC.m_RootX;
}

} // namespace Orvex
