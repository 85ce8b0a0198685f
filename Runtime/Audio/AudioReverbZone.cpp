// Runtime/Audio/AudioReverbZone.cpp
#include "Runtime/Audio/AudioReverbZone.h"

#include "Platform/SoundKit/KitReverb.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitVector.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioReverbZone, AudioReverbZone::kClassID, 8)

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {
    // Runs on plain fields only: m_KitReverb is still null here, and the kit's reverb is not made
    // until AddToManager calls Init.
    SetDefaults();
}

AudioReverbZone::~AudioReverbZone() {
    ReleaseReverb();
}

// Writes the zone's fields and nothing else. A kit reverb that already exists keeps its previous
// settings until ApplyToReverb or, for the distances, PlaceReverb runs.
void AudioReverbZone::SetDefaults() {
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    ApplyPreset();
}

void AudioReverbZone::Reset() {
    Behaviour::Reset();
    SetDefaults();
}

void AudioReverbZone::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AudioReverbZone::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AudioReverbZone::TransferRemap(RemapPPtrTransfer& transfer) {
    // The zone's own fields are numbers and hold no object references, so only the base class has
    // anything to remap.
    Behaviour::Transfer(transfer);
}

void AudioReverbZone::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AudioReverbZone", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void AudioReverbZone::CheckConsistency() {
    Behaviour::CheckConsistency();
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // Must follow the line above, because it uses the corrected minimum as its floor. A stored
    // pair of -5 and -8 becomes 0 and 0; a pair of 10 and 4 becomes 10 and 10.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = std::clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = std::clamp(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = std::clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
}

ReverbProperties AudioReverbZone::GetProperties(int32_t preset) const {
    if (const ReverbProperties* row = ReverbPresetTable::Find(preset))
        return *row;
    // The values are matched by position, so their order must follow the member order of
    // ReverbProperties. Entries given as constants have no field in the zone.
    return ReverbProperties{0,       -1,           1.0f,           m_Room,         m_RoomHF,       m_RoomLF,
                            m_DecayTime, m_DecayHFRatio, 1.0f,           m_Reflections,  m_ReflectionsDelay,
                            m_Reverb,    m_ReverbDelay,  0.25f,          0.0f,           m_HFReference,
                            m_LFReference, m_Diffusion,  m_Density,      0x33F};
}

// For a number the table does not know, GetProperties hands back the zone's own fields, so the
// copy leaves custom settings as they were. For a known preset the row replaces whatever was
// stored or edited in them.
void AudioReverbZone::ApplyPreset() {
    const ReverbProperties p = GetProperties(m_ReverbPreset);
    m_Room = p.room;
    m_RoomHF = p.roomHF;
    m_RoomLF = p.roomLF;
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_Reflections = p.reflections;
    m_ReflectionsDelay = p.reflectionsDelay;
    m_Reverb = p.reverb;
    m_ReverbDelay = p.reverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::PlaceReverb() {
    const Transform* transform = GetGameObject() ? GetGameObject()->GetTransformComponent() : nullptr;
    if (!m_KitReverb || !transform)
        return;
    const Vector3f position = transform->GetPosition();
    const SoundKit::Vector kitPosition{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&kitPosition, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::ApplyToReverb() {
    if (!m_KitReverb)
        return;
    PlaceReverb();
    // Looks the preset up again instead of trusting the fields, so editing m_DecayTime, say, while
    // a table preset is selected does not reach the kit.
    const ReverbProperties properties = GetProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&properties);
}

void AudioReverbZone::Init() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return;
    // A reverb kept from an earlier activation is reused; Init then just switches it on and
    // refreshes it.
    if (!m_KitReverb && !AudioManager::CheckKitResult(manager->GetSystem()->createReverb(&m_KitReverb), ""))
        return;
    m_KitReverb->setActive(true);
    ApplyToReverb();
    // Comes last, so that this kit update already finds the reverb active, placed and filled with
    // its properties.
    manager->GetSystem()->update();
}

void AudioReverbZone::ReleaseReverb() {
    if (m_KitReverb)
        m_KitReverb->release();
    // With the pointer cleared, a second release does nothing and a later Init makes a new reverb.
    m_KitReverb = nullptr;
}

void AudioReverbZone::Update() {
    PlaceReverb();
}

void AudioReverbZone::AddToManager() {
    Init();
    // The zone registers even if Init returned early for want of a kit system; PlaceReverb and
    // ApplyToReverb then do nothing while the pointer is null.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::RemoveFromManager() {
    // The reverb is silenced but kept for the next AddToManager; ReleaseReverb is what gives it
    // up.
    if (m_KitReverb)
        m_KitReverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
}

void AudioReverbZone::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // The fields must be refreshed from the loaded preset number before they are sent on. If the
    // zone loads before Init has run, ApplyToReverb returns at once and Init does the sending
    // later.
    ApplyPreset();
    ApplyToReverb();
}

} // namespace Orvex
