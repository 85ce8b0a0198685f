// Runtime/Audio/IAudio.h
#pragma once

#include <string>

namespace Orvex {

class AudioClip;
class AudioCustomFilter;
class ScriptBehaviour;
class WWW;

namespace SoundKit {
class DSP;
} // namespace SoundKit

// The audio module's interface, through which the player loop, pause, quit, level loading and the
// script host reach audio without linking to it. The module registers its implementation at
// start-up and keeps it alive while registered; with none registered the audio steps are left out.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual void SetPause(bool paused) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    // The player is quitting: every video texture stops.
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    // A loaded level is being put into the scene: every video texture pauses.
    virtual void PauseVideoTextures() = 0;
    // Clips made at run time from a web request; null when the request cannot make one.
    virtual AudioClip* CreateClipFromWebStream(WWW* request, bool threeD, bool stream, bool compressed,
                                               int type) = 0;
    virtual AudioClip* CreateOggClipFromWeb(WWW* request) = 0;
    virtual bool IsFormatSupported(const std::string& extension) = 0;
    // Script sample filters, for the script host.
    virtual SoundKit::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateCustomFilter(ScriptBehaviour* behaviour) = 0;
    virtual SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual void SetDSPBypass(SoundKit::DSP* dsp, bool bypass) = 0;
    // The audio manager's after-load step.
    virtual void AfterLoadManager(int mode) = 0;
};

// Null while no audio module is registered; the slot is the module-interface registry's.
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);

} // namespace Orvex
