// Runtime/Audio/AudioDistortionFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"

namespace Orvex {

// Distorts the sound of its object by a level from 0 to 1.
class AudioDistortionFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 170;

    AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, SoundKit::kDSPTypeDistortion) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Brings the stored values into the unit's ranges.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    float m_DistortionLevel = 0.5f;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;
};

template <class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

ORVEX_DECLARE_CLASS(AudioDistortionFilter)

} // namespace Orvex
