// Runtime/Audio/AudioReverbZone.h
#pragma once
#include "Runtime/Audio/AudioListNode.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

namespace Orvex {

namespace SoundKit {
class Reverb;
} // namespace SoundKit

// A sphere of reverberation around its object: heard in full by a listener inside the minimum
// distance, fading out to the maximum. Its properties come from a preset of the reverb table or,
// for any other number, from its own fields; levels in millibels, times in seconds.
class AudioReverbZone : public Behaviour {
public:
    static constexpr int32_t kClassID = 167;

    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Moves the kit's reverb to the object with the current distances; every frame while active.
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The preset's row, or the zone's own fields for a number that is no preset.
    ReverbProperties GetProperties(int32_t preset) const;
    void ApplyPreset();
    void ApplyToReverb();
    // Makes the kit's reverb when there is none and switches it on.
    void Init();
    void ReleaseReverb();
    SoundKit::Reverb* GetReverb() const { return m_KitReverb; }
    AudioListNode<AudioReverbZone>& GetNode() { return m_Node; }

    float m_MinDistance;
    float m_MaxDistance;
    int32_t m_ReverbPreset;
    int32_t m_Room;
    int32_t m_RoomHF;
    float m_DecayTime;
    float m_DecayHFRatio;
    int32_t m_Reflections;
    float m_ReflectionsDelay;
    int32_t m_Reverb;
    float m_ReverbDelay;
    float m_HFReference;
    // Carried in the stored data only; every refresh from the preset sets it to 0.
    float m_RoomRolloffFactor;
    float m_Diffusion;
    float m_Density;
    float m_LFReference;
    int32_t m_RoomLF;

private:
    void SetDefaults();
    void PlaceReverb();

    SoundKit::Reverb* m_KitReverb = nullptr;
    AudioListNode<AudioReverbZone> m_Node{this};
};

template <class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}

ORVEX_DECLARE_CLASS(AudioReverbZone)

} // namespace Orvex
