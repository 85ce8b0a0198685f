// Runtime/Audio/AudioDistortionFilter.cpp
#include "Runtime/Audio/AudioDistortionFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioDistortionFilter, AudioDistortionFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioDistortionFilter)

void AudioDistortionFilter::Reset() {
    // The base resets its own state first, then the level returns to the same 0.5 that the member
    // initialiser gives.
    AudioFilter::Reset();
    m_DistortionLevel = 0.5f;
}

// A stored level of 1.7 becomes 1 and -0.2 becomes 0, so WriteParameters, which does no clamping
// itself, passes on a value in range.
void AudioDistortionFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    m_DistortionLevel = std::clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::WriteParameters(SoundKit::DSP& dsp) {
    dsp.setParameter(0, m_DistortionLevel);
}

} // namespace Orvex
