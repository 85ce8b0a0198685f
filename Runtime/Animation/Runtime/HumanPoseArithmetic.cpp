// Runtime/Animation/Runtime/HumanPoseArithmetic.cpp
#include "Runtime/Animation/Runtime/HumanPoseArithmetic.h"

#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <utility>

namespace Orvex {

namespace {

// Combines human poses field by field through two visitors: ForMuscles walks the muscles and
// finger muscles, ForTransforms the goals and the root. Each operation hands them a lambda that
// gets the destination field, the two source fields and whether the mask holds the field.
// Whole-pose operations pass the full mask and ignore that flag; the masked ones decide in the
// lambda what becomes of a field outside. Mirroring works on the arrays directly, since it swaps
// fields between the two sides.
constexpr HumanPoseMask kFullMask{0xFFFFFFFFu, 0x07FFFFFFu};

// Every muscle and finger muscle of the three poses with whether the mask holds it.
template <class Visit>
void ForMuscles(HumanPose& d, const HumanPose& a, const HumanPose& b, const HumanPoseMask& mask,
                Visit visit) {
    // Every field is handled on its own, so the destination may also be a source as long as the
    // lambda writes only the field it is given.
    for (size_t i = 0; i < HumanPose::kDoFCount; ++i)
        visit(d.m_DoFArray[i], a.m_DoFArray[i], b.m_DoFArray[i],
              HumanPoseMaskTest(mask, kHumanPoseMaskFirstMuscleBit + int32_t(i)));
    // The finger muscles have no mask bits of their own: one bit for each hand decides for all of
    // them.
    const bool left = HumanPoseMaskTest(mask, kHumanPoseMaskLeftHandBit);
    const bool right = HumanPoseMaskTest(mask, kHumanPoseMaskRightHandBit);
    for (size_t i = 0; i < HandPose::kDoFCount; ++i) {
        visit(d.m_LeftHandPose.m_DoFArray[i], a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i],
              left);
        visit(d.m_RightHandPose.m_DoFArray[i], a.m_RightHandPose.m_DoFArray[i],
              b.m_RightHandPose.m_DoFArray[i], right);
    }
}

// The goal transforms, then the root.
template <class Visit>
void ForTransforms(HumanPose& d, const HumanPose& a, const HumanPose& b, const HumanPoseMask& mask,
                   Visit visit) {
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
        visit(d.m_GoalArray[g].m_X, a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X,
              HumanPoseMaskTest(mask, kHumanPoseMaskFirstGoalBit + int32_t(g)));
    visit(d.m_RootX, a.m_RootX, b.m_RootX, HumanPoseMaskTest(mask, kHumanPoseMaskRootBit));
}

// b⁻¹·a without scale.
xform Relative(const xform& a, const xform& b) {
    // The conjugate is the inverse only for a unit rotation, so b.q must be normalised. With b at
    // (1, 0, 0) turned 90 degrees about z and a at (1, 2, 0), the difference (0, 2, 0) turns back
    // to (2, 0, 0) in b's frame.
    const float4 conj = QuatConj(b.q);
    return {QuatRotate(conj, Float4Sub(a.t, b.t)), QuatNormalize(QuatMul(conj, a.q)), Float4Splat(1.0f)};
}

float4 Lanes(const float4& v, const float4& signs) {
    return {v.x * signs.x, v.y * signs.y, v.z * signs.z, v.w * signs.w};
}

} // namespace

void HumanPoseClear(HumanPose& pose) {
    ForTransforms(pose, pose, pose, kFullMask,
                  [](xform& d, const xform&, const xform&, bool) { d = xform(); });
    ForMuscles(pose, pose, pose, kFullMask, [](float& d, float, float, bool) { d = 0.0f; });
}

// Writes the fields outside the mask too, so none of their earlier values survive; the two masked
// blends leave such fields alone.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask) {
    ForTransforms(destination, source, source, mask,
                  [](xform& d, const xform& s, const xform&, bool masked) { d = masked ? s : xform(); });
    ForMuscles(destination, source, source, mask,
               [](float& d, float s, float, bool masked) { d = masked ? s : 0.0f; });
}

// The order counts for the transforms: b is applied in a's frame. Adding HumanPoseSub(a, b) to b
// therefore gives a back, as long as the scales are 1.
void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b) {
    ForTransforms(destination, a, b, kFullMask,
                  [](xform& d, const xform& x, const xform& y, bool) { d = XFormMul(x, y); });
    ForMuscles(destination, a, b, kFullMask, [](float& d, float x, float y, bool) { d = x + y; });
}

void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b) {
    ForTransforms(destination, a, b, kFullMask,
                  [](xform& d, const xform& x, const xform& y, bool) { d = Relative(x, y); });
    ForMuscles(destination, a, b, kFullMask, [](float& d, float x, float y, bool) { d = x - y; });
}

// The weight is not clamped: 2 turns a muscle of 0.3 into 0.6.
void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight) {
    ForTransforms(destination, source, source, kFullMask, [&](xform& d, const xform& s, const xform&, bool) {
        d = XFormWeight(s, Float4Splat(weight));
    });
    ForMuscles(destination, source, source, kFullMask,
               [&](float& d, float s, float, bool) { d = s * weight; });
}

// Reflects the pose across the plane x = 0, in place. Done twice it gives the first pose back, up
// to rounding.
void HumanPoseMirror(HumanPose& pose) {
    // The first 18 muscles have no partner on the other side, so they stay where they are and
    // those that would point the other way change sign.
    constexpr float kHeadSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (size_t i = 0; i < std::size(kHeadSigns); ++i)
        pose.m_DoFArray[i] *= kHeadSigns[i];
    // Paired muscles trade places without a sign change: 34 to 42 with 43 to 51, then 18 to 25
    // with 26 to 33.
    std::swap_ranges(pose.m_DoFArray.m_Data + 34, pose.m_DoFArray.m_Data + 43, pose.m_DoFArray.m_Data + 43);
    std::swap_ranges(pose.m_DoFArray.m_Data + 18, pose.m_DoFArray.m_Data + 26, pose.m_DoFArray.m_Data + 26);
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    // A reflection in x negates a position's x and a rotation's y and z: a turn of 30 degrees
    // about y becomes -30, one about x stays.
    const float4 translationSigns{-1.0f, 1.0f, 1.0f, 1.0f};
    const float4 rotationSigns{1.0f, -1.0f, -1.0f, 1.0f};
    for (size_t g = 0; g < HumanPose::kGoalCount; ++g) {
        xform& x = pose.m_GoalArray[g].m_X;
        x.t = Lanes(x.t, translationSigns);
        // Reflecting the rotation leaves the goal's own x opposite to the mirror image of its old
        // x. A half turn about its own y or z reverses x again: an unrotated goal ends with x
        // along (-1, 0, 0), the true image.
        const float4 halfTurn = g < 2 ? float4{0.0f, 1.0f, 0.0f, 0.0f} : float4{0.0f, 0.0f, 1.0f, 0.0f};
        x.q = QuatNormalize(QuatMul(Lanes(x.q, rotationSigns), halfTurn));
    }
    pose.m_RootX.t = Lanes(pose.m_RootX.t, translationSigns);
    pose.m_RootX.q = Lanes(pose.m_RootX.q, rotationSigns);
    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);
}

// The destination is cleared before the poses are read, so it must not be one of them.
void HumanPoseBlend(HumanPose& destination, const HumanPose* const* poses, const float* weights,
                    uint32_t count) {
    // The sums start from zero, not from the identity, which would otherwise count as one more
    // pose.
    ForTransforms(destination, destination, destination, kFullMask,
                  [](xform& d, const xform&, const xform&, bool) { d.t = d.q = d.s = Float4Zero(); });
    ForMuscles(destination, destination, destination, kFullMask,
               [](float& d, float, float, bool) { d = 0.0f; });
    float sum = 0.0f;
    for (uint32_t k = 0; k < count; ++k) {
        const float w = weights[k];
        ForMuscles(destination, *poses[k], *poses[k], kFullMask,
                   [&](float& d, float s, float, bool) { d += w * s; });
        ForTransforms(destination, *poses[k], *poses[k], kFullMask,
                      [&](xform& d, const xform& s, const xform&, bool) {
                          d.t = Float4MulAdd(d.t, s.t, Float4Splat(w));
                          d.s = Float4MulAdd(d.s, s.s, Float4Splat(w));
                          d.q = QuatAddSigned(d.q, s.q, w);
                      });
        sum += w;
    }
    // Weights of 0.25 and 0.5 leave 0.25 for the identity's w; with no poses at all, the rotation
    // becomes the identity instead of a zero quaternion. Translations, scales and muscles stay
    // plain weighted sums.
    const float rest = std::clamp(1.0f - sum, 0.0f, 1.0f);
    ForTransforms(destination, destination, destination, kFullMask,
                  [&](xform& d, const xform&, const xform&, bool) {
                      d.q = QuatNormalize({d.q.x, d.q.y, d.q.z, d.q.w + rest});
                  });
}

void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, float weight,
                            const HumanPoseMask& mask) {
    // Written as a negation so that a NaN weight returns as well.
    if (!(weight > 0.0f))
        return;
    // From 1 upwards the source is taken exactly, so a weight above 1 never overshoots it. Below,
    // 0.2 blended towards 0.6 at 0.25 gives 0.3.
    const bool copy = weight >= 1.0f;
    ForMuscles(destination, source, source, mask, [&](float& d, float s, float, bool masked) {
        if (masked)
            d = copy ? s : (1.0f - weight) * d + weight * s;
    });
    ForTransforms(destination, source, source, mask,
                  [&](xform& d, const xform& s, const xform&, bool masked) {
                      if (masked)
                          d = copy ? s : XFormBlend(d, s, Float4Splat(weight));
                  });
}

void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, float weight,
                            const HumanPoseMask& mask) {
    if (!(weight > 0.0f))
        return;
    // Unlike the override, weights above 1 keep scaling: 0.4 plus 0.2 at 1.5 gives 0.7.
    ForMuscles(destination, source, source, mask, [&](float& d, float s, float, bool masked) {
        if (masked)
            d += weight * s;
    });
    // The weighted source goes on the right, in the destination's frame, in the same order as
    // HumanPoseAdd.
    ForTransforms(destination, source, source, mask,
                  [&](xform& d, const xform& s, const xform&, bool masked) {
                      if (masked)
                          d = XFormMul(d, XFormWeight(s, Float4Splat(weight)));
                  });
}

} // namespace Orvex
