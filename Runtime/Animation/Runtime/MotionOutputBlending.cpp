// Runtime/Animation/Runtime/MotionOutputBlending.cpp
#include "Runtime/Animation/Runtime/MotionOutputBlending.h"

#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>

namespace Orvex {

namespace {

using Member = xform MotionOutput::*;

// The transforms the avatar and mask select; the delta group carries the gravity weight.
struct Selection {
    bool delta = false;
    bool motion = false;
    // Tied to the leg muscles alone, so a human whose mask drops the root but keeps the legs still
    // moves these three transforms.
    bool previous = false;
    bool target = false;
};

// With no root-motion bone and no human, or a human whose mask holds neither the root nor the
// legs, nothing is selected and the callers leave the transforms as they were. A root-motion bone
// selects its groups whatever the mask says.
Selection Select(bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask) {
    const bool root = HumanPoseMaskTest(mask, kHumanPoseMaskRootBit);
    return {hasRootMotionBone || (isHuman && root), hasRootMotionBone, isHuman && LegMusclesInMask(mask),
            isHuman && root};
}

// Hands out pointers to members rather than transforms, so one lambda can reach the same transform
// in the destination and in several sources.
template <class Each>
void ForEachSelected(const Selection& s, Each&& each) {
    if (s.delta)
        each(&MotionOutput::m_DX);
    if (s.motion)
        for (Member m : {&MotionOutput::m_MotionX, &MotionOutput::m_MotionStartX, &MotionOutput::m_MotionStopX})
            each(m);
    if (s.previous)
        for (Member m : {&MotionOutput::m_PrevRootX, &MotionOutput::m_PrevLeftFootX, &MotionOutput::m_PrevRightFootX})
            each(m);
    if (s.target)
        each(&MotionOutput::m_TargetX);
}

} // namespace

void MotionOutputReset(MotionOutput& motion) {
    MotionOutputInit(motion);
}

void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool hasRootMotionBone, bool isHuman,
                      const HumanPoseMask& mask) {
    const Selection s = Select(hasRootMotionBone, isHuman, mask);
    ForEachSelected(s, [&](Member m) { destination.*m = source.*m; });
    if (s.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

void MotionOutputBlend(MotionOutput& destination, const MotionOutput* const* sources, const float* weights,
                       uint32_t count, bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask) {
    const Selection s = Select(hasRootMotionBone, isHuman, mask);
    // The rotation starts at zero, not identity, because weighted rotations are summed into it and
    // normalised at the end. The destination is cleared before the sources are read, so it must
    // not be one of them.
    ForEachSelected(s, [&](Member m) { destination.*m = {Float4Zero(), Float4Zero(), Float4Splat(1.0f)}; });
    destination.m_GravityWeight = 0.0f;
    float sum = 0.0f;
    for (uint32_t j = 0; j < count; ++j) {
        const float w = weights[j];
        sum += w;
        ForEachSelected(s, [&](Member m) {
            xform& x = destination.*m;
            x.t = Float4MulAdd(x.t, (sources[j]->*m).t, Float4Splat(w));
            x.q = QuatAddSigned(x.q, (sources[j]->*m).q, w);
        });
        if (s.delta)
            destination.m_GravityWeight += w * sources[j]->m_GravityWeight;
    }
    // Weights 0.25 and 0.5 sum to 0.75, so 0.25 of identity goes into w. With no sources the rest
    // is 1, which turns the zero rotation into identity; sums above 1 add nothing.
    const float rest = std::clamp(1.0f - sum, 0.0f, 1.0f);
    ForEachSelected(s, [&](Member m) {
        xform& x = destination.*m;
        x.q = QuatNormalize({x.q.x, x.q.y, x.q.z, x.q.w + rest});
    });
    // Gravity is a true average, unlike the translations, which keep their partial weight:
    // gravities 1 and 0 at weights 0.25 and 0.5 give 0.25 / 0.75, a third. A zero sum skips the
    // division and leaves 0.
    if (sum > 0.0f)
        destination.m_GravityWeight /= sum;
}

void MotionOutputOverride(MotionOutput& destination, const MotionOutput& source, float weight,
                          bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask) {
    // Handled apart so that a weight above 1 cannot carry the gravity weight past the source's
    // value.
    if (weight >= 1.0f) {
        MotionOutputCopy(destination, source, hasRootMotionBone, isHuman, mask);
        return;
    }
    const Selection s = Select(hasRootMotionBone, isHuman, mask);
    ForEachSelected(s, [&](Member m) { destination.*m = XFormBlend(destination.*m, source.*m, Float4Splat(weight)); });
    if (s.delta)
        destination.m_GravityWeight += (source.m_GravityWeight - destination.m_GravityWeight) * weight;
}

void MotionOutputAdditive(MotionOutput& destination, const MotionOutput& source, float weight,
                          bool hasRootMotionBone, bool isHuman, const HumanPoseMask& mask) {
    const Selection s = Select(hasRootMotionBone, isHuman, mask);
    // The source is scaled by its weight first and then multiplied on the right; transform
    // products do not commute, so the operands cannot be swapped.
    ForEachSelected(s, [&](Member m) {
        destination.*m = XFormMul(destination.*m, XFormWeight(source.*m, Float4Splat(weight)));
    });
    // Nothing clamps the total: 0.8 plus a source of 1 at weight 0.5 gives 1.3.
    if (s.delta)
        destination.m_GravityWeight += source.m_GravityWeight * weight;
}

} // namespace Orvex
