// Runtime/Audio/AudioModule.h
#pragma once
#include "Runtime/Audio/IAudio.h"

namespace Orvex {

// The audio module's side of IAudio: each step goes to the audio manager in the context, the
// filter slots to the script filters, the video steps to the video textures, the web-clip slots to
// new clips over the request.
class AudioModule : public IAudio {
public:
    void SetPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    AudioClip* CreateClipFromWebStream(WWW* request, bool threeD, bool stream, bool compressed, int type) override;
    AudioClip* CreateOggClipFromWeb(WWW* request) override;
    bool IsFormatSupported(const std::string& extension) override;
    SoundKit::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateCustomFilter(ScriptBehaviour* behaviour) override;
    SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) override;
    void SetDSPBypass(SoundKit::DSP* dsp, bool bypass) override;
    void AfterLoadManager(int mode) override;
};

// Publishes the one module object as the IAudio interface; the engine does it once it has
// registered the audio classes.
void InstallAudioModule();

} // namespace Orvex
