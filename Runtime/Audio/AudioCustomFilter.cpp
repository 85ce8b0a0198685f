// Runtime/Audio/AudioCustomFilter.cpp
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Runtime/Audio/AudioFilterScript.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <vector>

namespace Orvex {

namespace {

// Every live filter, on the main thread, for the kit's stop and restart.
std::vector<AudioCustomFilter*>& LiveFilters() {
    // A function-local static is built on first use, so a filter constructed during static
    // initialisation still finds the list ready.
    static std::vector<AudioCustomFilter*> filters;
    return filters;
}

} // namespace

AudioCustomFilter::AudioCustomFilter(ScriptBehaviour* owner) : m_Owner(owner) {
    // Joining the list before Init matters when the kit has no system yet: Init then makes no
    // unit, but RestoreAllUnits can still reach the filter later.
    LiveFilters().push_back(this);
    Init();
}

AudioCustomFilter::~AudioCustomFilter() {
    Cleanup();
    std::erase(LiveFilters(), this);
}

// ReleaseUnit leaves m_Enabled alone, so each filter remembers across the stop whether its script
// was running.
void AudioCustomFilter::ReleaseAllUnits() {
    for (AudioCustomFilter* filter : LiveFilters())
        filter->ReleaseUnit();
}

void AudioCustomFilter::RestoreAllUnits() {
    for (AudioCustomFilter* filter : LiveFilters()) {
        // Init ends in SetBypass(true), which clears m_Enabled, so the flag has to be read before
        // the call and put back after it.
        const bool enabled = filter->m_Enabled;
        filter->Init();
        filter->SetBypass(!enabled);
    }
}

// Does nothing when a unit exists or the kit has no system, so callers may repeat it freely;
// GetOrCreateDSP can therefore still return null.
void AudioCustomFilter::Init() {
    AudioManager* manager = GetAudioManagerPtr();
    if (m_DSP || !manager || !manager->GetSystem())
        return;
    SoundKit::DSPDescription description;
    description.read = &ReadCallback;
    // The unit keeps this raw pointer for ReadCallback, so the filter must stay at its address and
    // outlive the unit; the destructor releases the unit first.
    description.userData = this;
    AudioManager::CheckKitResult(manager->GetSystem()->createDSP(&description, &m_DSP), "");
    SetBypass(true);
}

SoundKit::DSP* AudioCustomFilter::GetOrCreateDSP() {
    Init();
    return m_DSP;
}

// The flag is stored even without a unit. ReadCallback tests it as well as the unit's own bypass.
void AudioCustomFilter::SetBypass(bool bypass) {
    m_Enabled = !bypass;
    if (m_DSP)
        m_DSP->setBypass(bypass);
}

void AudioCustomFilter::Cleanup() {
    if (!m_DSP)
        return;
    // The source has to stop while the unit it plays still exists, so this comes before
    // ReleaseUnit.
    if (m_PlayingSource)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    ReleaseUnit();
}

void AudioCustomFilter::ReleaseUnit() {
    if (m_DSP)
        AudioManager::CheckKitResult(m_DSP->release(), "");
    m_DSP = nullptr;
}

int32_t AudioCustomFilter::ReadCallback(SoundKit::DSPState* state, float* inBuffer, float* outBuffer, uint32_t length,
                                        int32_t inChannels, int32_t outChannels) {
    void* data = nullptr;
    state->instance->getUserData(&data);
    // Takes back the pointer that Init stored as userData; the cast is valid only because Init
    // stores exactly an AudioCustomFilter pointer.
    auto* filter = static_cast<AudioCustomFilter*>(data);
    AudioFilterScript* script = FindModuleInterface<AudioFilterScript>();
    if (!filter || !filter->m_Enabled || !script || !filter->m_Owner)
        return SoundKit::kOk;
    // The script sees the input's layout; only the channels both sides have are copied back, and
    // any further output channel is silent.
    const size_t frames = length;
    const int32_t shared = std::min(inChannels, outChannels);
    // The script works on a copy, so inBuffer keeps its samples whatever the script does. The
    // vector is one per thread and keeps its capacity, so a block no larger than an earlier one
    // needs no allocation.
    thread_local std::vector<float> block;
    block.assign(inBuffer, inBuffer + frames * size_t(inChannels));
    if (!script->ReadFilter(*filter->m_Owner, block.data(), int32_t(block.size()), inChannels))
        return SoundKit::kOk;
    // With 2 channels in and 6 out, frame 1 channel 1 goes from block[3] to outBuffer[7], and
    // channels 2 to 5 of each frame become 0.
    for (size_t frame = 0; frame < frames; ++frame)
        for (int32_t channel = 0; channel < outChannels; ++channel)
            outBuffer[frame * size_t(outChannels) + size_t(channel)] =
                channel < shared ? block[frame * size_t(inChannels) + size_t(channel)] : 0.0f;
    return SoundKit::kOk;
}

} // namespace Orvex
