// Runtime/Audio/AudioHighPassFilter.cpp
#include "Runtime/Audio/AudioHighPassFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioHighPassFilter, AudioHighPassFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioHighPassFilter)

void AudioHighPassFilter::Reset() {
    // Base state first, then the same two defaults as the member initialisers in the header; keep
    // both places in step.
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

// A stored cutoff of 30000 comes down to 22000 and a resonance of 0 comes up to 1.
void AudioHighPassFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = std::clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

// Sends the fields as they stand, without clamping; a caller that sets them directly must keep to
// the ranges in CheckConsistency.
void AudioHighPassFilter::WriteParameters(SoundKit::DSP& dsp) {
    dsp.setParameter(0, m_CutoffFrequency);
    dsp.setParameter(1, m_HighpassResonanceQ);
}

} // namespace Orvex
