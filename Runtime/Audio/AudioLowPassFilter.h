// Runtime/Audio/AudioLowPassFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Core/Math/AnimationCurve.h"

namespace Orvex {

// Takes the high frequencies out of the sound of its object, above a cutoff with a resonance; a
// source on the same object may drive the cutoff by its distance through the level curve.
class AudioLowPassFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 169;

    AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    // The defaults, with the curve's one key for the default cutoff.
    void Reset() override;
    // Brings the stored values into the unit's ranges and gives an empty curve a key at the cutoff.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    AnimationCurve& GetLowpassLevelCurve() { return m_LowpassLevelCustomCurve; }

    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;

private:
    AnimationCurve m_LowpassLevelCustomCurve;
};

template <class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

ORVEX_DECLARE_CLASS(AudioLowPassFilter)

} // namespace Orvex
