// Runtime/Animation/AnimationClip.cpp
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/ObjectModel/MessageRecords.h"

#include <algorithm>
#include <limits>

namespace Orvex {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::pair<float, float> kRangeToCompute{kInfinity, -kInfinity};

AnimationClipChangedCallback g_ClipChanged = nullptr;

template <class Curves>
void EncapsulateCurveRanges(const Curves& curves, std::pair<float, float>& range) {
    for (const auto& record : curves) {
        const std::pair<float, float> own = record.curve.GetRange();
        range.first = std::min(range.first, own.first);
        range.second = std::max(range.second, own.second);
    }
}

} // namespace

void SetAnimationClipChangedCallback(AnimationClipChangedCallback callback) {
    g_ClipChanged = callback;
}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode) : Motion(label, mode) {
    m_AnimationStateList.MakeEmptyHead();
}

AnimationClip::~AnimationClip() {
    if (g_ClipChanged != nullptr)
        g_ClipChanged(nullptr, m_AnimationStateList);
    ReleaseMuscleClip();
    NotifyUsers(kOnDidModifyMotion);
    m_AnimationStateList.UnlinkAll();
}

void AnimationClip::ReleaseMuscleClip() {
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.ReleaseAll();
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.pptrCurveMapping.clear();
}

void AnimationClip::OnLoaded(int32_t awakeMode) {
    Motion::OnLoaded(awakeMode);
    NotifyUsers(kOnDidModifyMotion);
    m_CachedRange = kRangeToCompute;
    if (g_ClipChanged != nullptr)
        g_ClipChanged(this, m_AnimationStateList);
}

void AnimationClip::CheckConsistency() {
    Motion::CheckConsistency();
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    ReleaseMuscleClip();
    m_AnimationType = kLegacy;
}

std::pair<float, float> AnimationClip::GetRange() {
    if (m_CachedRange != kRangeToCompute)
        return m_CachedRange;
    std::pair<float, float> range = kRangeToCompute;
    EncapsulateCurveRanges(m_RotationCurves, range);
    EncapsulateCurveRanges(m_PositionCurves, range);
    EncapsulateCurveRanges(m_ScaleCurves, range);
    EncapsulateCurveRanges(m_FloatCurves, range);
    // A reference curve holds its last object for one frame past its last key.
    for (const PPtrCurve& record : m_PPtrCurves) {
        if (record.curve.empty())
            continue;
        range.first = std::min(range.first, record.curve.front().time);
        range.second = std::max(range.second, record.curve.back().time + 1.0f / m_SampleRate);
    }
    if (!m_Events.empty()) {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    if (range == kRangeToCompute)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

void AnimationClip::FireAnimationEvents(float from, float to, Component& receiver) {
    if (from == to || m_Events.empty())
        return;
    // Indices, not iterators: handlers run script code.
    if (from < to) {
        // An event at 0 fires when the window starts at 0; the window is open at its start.
        size_t i = 0;
        if (from == 0.0f && m_Events[0].time == 0.0f)
            FireEvent(m_Events[i++], nullptr, receiver);
        for (; i < m_Events.size(); ++i)
            if (from < m_Events[i].time && m_Events[i].time <= to)
                FireEvent(m_Events[i], nullptr, receiver);
        return;
    }
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time > from)
            FireEvent(m_Events[i], nullptr, receiver);
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time < to)
            FireEvent(m_Events[i], nullptr, receiver);
}

ClipMuscleConstant* AnimationClip::GetRuntimeClip() const {
    return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

bool AnimationClip::IsAnimatorClip() const {
    return m_AnimationType == kGeneric || m_AnimationType == kHumanoid;
}

ORVEX_IMPLEMENT_CLASS(AnimationClip, AnimationClip::kClassID, Motion::kClassID)

} // namespace Orvex
