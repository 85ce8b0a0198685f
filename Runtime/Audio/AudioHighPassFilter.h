// Runtime/Audio/AudioHighPassFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"

namespace Orvex {

// Takes the low frequencies out of the sound of its object, below a cutoff with a resonance.
class AudioHighPassFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 165;

    AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, SoundKit::kDSPTypeHighpass) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Brings the stored values into the unit's ranges.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;
};

template <class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

ORVEX_DECLARE_CLASS(AudioHighPassFilter)

} // namespace Orvex
