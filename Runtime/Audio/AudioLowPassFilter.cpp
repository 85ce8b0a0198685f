// Runtime/Audio/AudioLowPassFilter.cpp
#include "Runtime/Audio/AudioLowPassFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioLowPassFilter, AudioLowPassFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioLowPassFilter)

AudioLowPassFilter::AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDSPTypeLowpass) {
    // Clamping on both sides makes a lookup outside the keys return the nearest end key's value,
    // so a curve with one key is constant.
    m_LowpassLevelCustomCurve.SetPreInfinity(AnimationCurve::kClamp);
    m_LowpassLevelCustomCurve.SetPostInfinity(AnimationCurve::kClamp);
}

void AudioLowPassFilter::Reset() {
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    // The keys are dropped by assigning an empty curve, with the old curve's modes before and
    // after its keys carried over.
    AnimationCurve empty;
    empty.SetPreInfinity(m_LowpassLevelCustomCurve.GetPreInfinity());
    empty.SetPostInfinity(m_LowpassLevelCustomCurve.GetPostInfinity());
    m_LowpassLevelCustomCurve = empty;
    // Must follow the cutoff and the emptied curve, because it derives the new single key from
    // them: 1 - 5000 / 22000, about 0.773.
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = std::clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    // Runs after the cutoff is clamped, which keeps the key between 0 (cutoff 22000) and about
    // 0.9995 (cutoff 10). A curve that already has keys is left alone, even if the cutoff has
    // changed.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(AnimationCurve::Keyframe(0.0f, 1.0f - m_CutoffFrequency / 22000.0f));
}

// Only the cutoff and resonance reach the unit; the curve is not read here, so whatever evaluates
// it must set the cutoff and call Update.
void AudioLowPassFilter::WriteParameters(SoundKit::DSP& dsp) {
    dsp.setParameter(0, m_CutoffFrequency);
    dsp.setParameter(1, m_LowpassResonanceQ);
}

} // namespace Orvex
