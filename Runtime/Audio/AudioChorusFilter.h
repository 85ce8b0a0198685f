// Runtime/Audio/AudioChorusFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"

namespace Orvex {

// A chorus on the sound of its object: the dry signal and three modulated taps of a short delay.
class AudioChorusFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 166;

    AudioChorusFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, SoundKit::kDSPTypeChorus) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Brings the stored values into the unit's ranges.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    float m_Delay = 40.0f;
    float m_Rate = 0.8f;
    float m_Depth = 0.03f;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;
};

template <class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

ORVEX_DECLARE_CLASS(AudioChorusFilter)

} // namespace Orvex
