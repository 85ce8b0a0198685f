// Runtime/Audio/AudioReverbFilter.h
#pragma once
#include "Runtime/Audio/AudioFilter.h"

namespace Orvex {

// A room's reverberation on the sound of its object, from its own values or, for a preset number
// of the reverb table, from that row; levels in millibels, times in seconds.
class AudioReverbFilter : public AudioFilter {
public:
    static constexpr int32_t kClassID = 164;
    static constexpr int32_t kUserPreset = 27;

    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Brings the stored values into the unit's ranges; the reflections delay is never limited.
    void CheckConsistency() override;
    ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS;

    // A preset's row overwrites the fields it carries; the dry level, the reflections delay and
    // the room rolloff stay the component's.
    void ApplyPreset();

    float m_DryLevel;
    float m_Room;
    float m_RoomHF;
    // Carried in the stored data only.
    float m_RoomRolloff;
    float m_DecayTime;
    float m_DecayHFRatio;
    float m_ReflectionsLevel;
    float m_ReverbLevel;
    float m_ReverbDelay;
    float m_Diffusion;
    float m_Density;
    float m_HFReference;
    float m_RoomLF;
    float m_LFReference;
    float m_ReflectionsDelay;
    int32_t m_ReverbPreset;

protected:
    void WriteParameters(SoundKit::DSP& dsp) override;

private:
    void SetDefaults();
};

template <class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer) {
    AudioFilter::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

ORVEX_DECLARE_CLASS(AudioReverbFilter)

} // namespace Orvex
