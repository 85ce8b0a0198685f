// Runtime/Audio/AudioReverbFilter.cpp
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Audio/ReverbPresetTable.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioReverbFilter, AudioReverbFilter::kClassID, AudioFilter::kClassID)

ORVEX_AUDIO_FILTER_TRANSFERS(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDSPTypeSfxReverb) {
    // The fields have no initializers in the class, so without this call a new filter would hold
    // indeterminate values.
    SetDefaults();
}

void AudioReverbFilter::Reset() {
    AudioFilter::Reset();
    SetDefaults();
}

// Shared by the constructor and Reset, so a new component and a reset one hold the same values.
void AudioReverbFilter::SetDefaults() {
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    // The lowest level CheckConsistency allows, while the late reverb starts at 0.
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbPreset = kUserPreset;
}

// Values out of range move to the nearest limit: a room level of 500 becomes 0, and a decay time
// of 0.05 becomes 0.1. The room rolloff and the preset number are left as stored.
void AudioReverbFilter::CheckConsistency() {
    AudioFilter::CheckConsistency();
    m_DryLevel = std::clamp(m_DryLevel, -10000.0f, 0.0f);
    m_Room = std::clamp(m_Room, -10000.0f, 0.0f);
    m_RoomHF = std::clamp(m_RoomHF, -10000.0f, 0.0f);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = std::clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = std::clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_HFReference = std::clamp(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 1000.0f);
}

// Copies the row into the component's own fields, so those values remain after switching to a
// number the table lacks. Such a number changes nothing. Row values are not clamped here.
void AudioReverbFilter::ApplyPreset() {
    const ReverbProperties* preset = ReverbPresetTable::Find(m_ReverbPreset);
    if (!preset)
        return;
    m_Room = float(preset->room);
    m_RoomHF = float(preset->roomHF);
    m_RoomLF = float(preset->roomLF);
    m_ReflectionsLevel = float(preset->reflections);
    m_ReverbLevel = float(preset->reverb);
    m_DecayTime = preset->decayTime;
    m_DecayHFRatio = preset->decayHFRatio;
    m_ReverbDelay = preset->reverbDelay;
    m_Diffusion = preset->diffusion;
    m_Density = preset->density;
    m_HFReference = preset->HFReference;
    m_LFReference = preset->LFReference;
}

void AudioReverbFilter::WriteParameters(SoundKit::DSP& dsp) {
    // Runs at every write, so while a table preset is selected, edits to the fields it carries are
    // replaced before they reach the unit.
    ApplyPreset();
    // The position in this array is the unit's parameter index, and it differs from the order of
    // the fields in the class: the reflections delay is index 6 here but is declared after the
    // low-frequency reference. Reordering entries would send values to the wrong parameters.
    const float byIndex[] = {m_DryLevel,     m_Room,         m_RoomHF,    m_DecayTime,   m_DecayHFRatio,
                             m_ReflectionsLevel, m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion,
                             m_Density,      m_HFReference,  m_RoomLF,    m_LFReference};
    for (int32_t index = 0; index < int32_t(std::size(byIndex)); ++index)
        dsp.setParameter(index, byIndex[index]);
}

} // namespace Orvex
