// Runtime/Audio/AudioCustomFilter.h
#pragma once
#include <atomic>
#include <cstdint>

namespace Orvex {

namespace SoundKit {
class DSP;
struct DSPState;
} // namespace SoundKit

class AudioSource;
class ScriptBehaviour;

// The audio side of a script component with "OnAudioFilterRead": a kit unit whose read callback
// hands each block that passes it to the script. Made by the audio module for the script host,
// owned by the component; sources and listeners place its unit like a built-in filter's.
class AudioCustomFilter {
public:
    explicit AudioCustomFilter(ScriptBehaviour* owner);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the unit when there is none, bypassed.
    void Init();
    SoundKit::DSP* GetOrCreateDSP();
    SoundKit::DSP* GetDSP() const { return m_DSP; }
    // The script runs while its unit is not bypassed.
    void SetBypass(bool bypass);
    // Stops the source that plays the unit, then releases the unit.
    void Cleanup();
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    ScriptBehaviour* GetOwner() const { return m_Owner; }

    // The kit is stopping: every filter's unit goes, the filters stay.
    static void ReleaseAllUnits();
    // The kit has started again: every filter gets a unit, bypassed unless its script was running.
    static void RestoreAllUnits();

    // On the kit's mixer thread.
    static int32_t ReadCallback(SoundKit::DSPState* state, float* inBuffer, float* outBuffer, uint32_t length,
                                int32_t inChannels, int32_t outChannels);

private:
    void ReleaseUnit();

    ScriptBehaviour* m_Owner;
    SoundKit::DSP* m_DSP = nullptr;
    AudioSource* m_PlayingSource = nullptr;
    // Read on the mixer thread without the kit's lock.
    std::atomic<bool> m_Enabled{false};
};

} // namespace Orvex
