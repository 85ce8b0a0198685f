// Runtime/Audio/AudioEchoFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"

namespace Orvex {

// Echoes the sound of its object after a delay in milliseconds, each echo decayed by a ratio.
class AudioEchoFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 168;

    AudioEchoFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, SoundKit::kDSPTypeEcho) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Brings the stored values into the unit's ranges; the delay is compared as a signed word.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1.0f;
    float m_DryMix = 1.0f;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;
};

template <class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

ORVEX_DECLARE_CLASS(AudioEchoFilter)

} // namespace Orvex
