// Runtime/Audio/AudioChorusFilter.cpp
#include "Runtime/Audio/AudioChorusFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioChorusFilter, AudioChorusFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioChorusFilter)

void AudioChorusFilter::Reset() {
    // The base goes first. The values below repeat the member initialisers in the header, so a new
    // default has to be set in both places.
    AudioFilter::Reset();
    m_DryMix = 0.5f;
    m_WetMix1 = 0.5f;
    m_WetMix2 = 0.5f;
    m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
    m_WetMix1 = std::clamp(m_WetMix1, 0.0f, 1.0f);
    m_WetMix2 = std::clamp(m_WetMix2, 0.0f, 1.0f);
    m_WetMix3 = std::clamp(m_WetMix3, 0.0f, 1.0f);
    // The only lower bound above zero: a stored 0 becomes 0.1, and 250 becomes 100.
    m_Delay = std::clamp(m_Delay, 0.1f, 100.0f);
    m_Rate = std::clamp(m_Rate, 0.0f, 20.0f);
    m_Depth = std::clamp(m_Depth, 0.0f, 1.0f);
}

// Each index is the unit's own parameter number and follows the field order. A swap would compile
// but send a value to the wrong parameter: m_Rate may be 20, while m_Depth at the next index ends
// at 1.
void AudioChorusFilter::WriteParameters(SoundKit::DSP& dsp) {
    dsp.setParameter(0, m_DryMix);
    dsp.setParameter(1, m_WetMix1);
    dsp.setParameter(2, m_WetMix2);
    dsp.setParameter(3, m_WetMix3);
    dsp.setParameter(4, m_Delay);
    dsp.setParameter(5, m_Rate);
    dsp.setParameter(6, m_Depth);
}

} // namespace Orvex
