#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"

namespace Orvex {

void AudioModule::SetPause(bool paused) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(paused);
}

void AudioModule::FixedUpdate() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

bool AudioModule::IsFormatSupported(const std::string& extension) {
    return IsAudioFormatSupported(extension.c_str());
}

void InstallAudioModule() {
    // Never destroyed: the player loop may reach it until the process ends.
    static AudioModule* module = new AudioModule;
    SetIAudio(module);
}

void AudioModule::AfterLoadManager(int mode) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->OnLoaded(mode);
}

} // namespace Orvex
