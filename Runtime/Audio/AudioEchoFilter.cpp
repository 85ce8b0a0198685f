// Runtime/Audio/AudioEchoFilter.cpp
#include "Runtime/Audio/AudioEchoFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioEchoFilter, AudioEchoFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioEchoFilter)

void AudioEchoFilter::Reset() {
    // The four values repeat the member initialisers in the header; change both together, or a
    // reset component will differ from a new one.
    AudioFilter::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

// A delay of 3 rises to 10 and one of 9000 falls to 5000. The ratio and both mixes are held
// between 0 and 1.
void AudioEchoFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    // Stored data may hold any word; all bits set reads as -1 and comes up to the lower bound.
    m_Delay = uint32_t(std::clamp(int32_t(m_Delay), 10, 5000));
    m_DecayRatio = std::clamp(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = std::clamp(m_WetMix, 0.0f, 1.0f);
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
}

// The indices are the unit's own and do not follow the field order: dry goes to 3 and wet to 4.
// Index 2 is not written here.
void AudioEchoFilter::WriteParameters(SoundKit::DSP& dsp) {
    dsp.setParameter(0, float(m_Delay));
    dsp.setParameter(1, m_DecayRatio);
    dsp.setParameter(3, m_DryMix);
    dsp.setParameter(4, m_WetMix);
}

} // namespace Orvex
