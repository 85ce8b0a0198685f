/*
 * Connects the engine's audio interface to the objects that do the work, looking the manager up
 * again on each call so that a missing manager turns a step into nothing. Clips made from web
 * requests share one path: produce the object, set it up, and destroy it if the set-up fails.
 * Script filters are reached directly or, for bypass, through the user data of their DSP unit.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioWebRequests.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Video/BaseVideoTexture.h"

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

void AudioModule::StopVideoTextures() {
    BaseVideoTexture::StopAll();
}

void AudioModule::UpdateVideoTextures() {
    BaseVideoTexture::UpdateAll();
}

void AudioModule::PauseVideoTextures() {
    BaseVideoTexture::PauseAll();
}

namespace {

// Returns null when the object cannot be produced, so callers test it before setting anything.
AudioClip* NewClip() {
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip)
        clip->Reset();
    return clip;
}

// A clip whose set-up failed goes at once; its set-up logged why.
AudioClip* KeepIfMade(AudioClip* clip, bool made) {
    // The set-up call is an argument, so it has already run on the clip when this decides. Callers
    // must not use the pointer they passed in after a null return, as the clip is destroyed.
    if (made)
        return clip;
    DestroySingleObject(clip);
    return nullptr;
}

} // namespace

AudioClip* AudioModule::CreateClipFromWebStream(WWW* request, bool threeD, bool stream, bool compressed, int type) {
    AudioClip* clip = NewClip();
    if (!clip)
        return nullptr;
    // Set before the stream is opened, since InitWebStream is not given the 3D choice.
    clip->Set3D(threeD);
    return KeepIfMade(clip, clip->InitWebStream(request, stream, compressed, type));
}

AudioClip* AudioModule::CreateOggClipFromWeb(WWW* request) {
    // The web request service is looked up at run time; without it no clip is made.
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    if (!request || !requests)
        return nullptr;
    AudioClip* clip = NewClip();
    if (!clip)
        return nullptr;
    const std::string url = requests->GetUrl(*request);
    // Names the clip after the last part of the address: "a/b/step.ogg" gives "step.ogg". Without
    // a slash, rfind returns npos, adding 1 wraps to 0, and the whole text is used.
    clip->SetName(url.substr(url.rfind('/') + 1).c_str());
    return KeepIfMade(clip, clip->InitFromMemory(requests->GetData(*request), requests->GetSize(*request), false,
                                                 1, SoundKit::kTypeOggVorbis, SoundKit::kFormatPcm16));
}

bool AudioModule::IsFormatSupported(const std::string& extension) {
    return IsAudioFormatSupported(extension.c_str());
}

SoundKit::DSP* AudioModule::GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) {
    return filter ? filter->GetOrCreateDSP() : nullptr;
}

AudioCustomFilter* AudioModule::CreateCustomFilter(ScriptBehaviour* behaviour) {
    return new AudioCustomFilter(behaviour);
}

// Unlike GetOrCreateCustomFilterDSP, this calls only the plain getter on the filter.
SoundKit::DSP* AudioModule::GetCustomFilterDSP(AudioCustomFilter* filter) {
    return filter ? filter->GetDSP() : nullptr;
}

// The unit's user data is its script filter, which keeps the state its callback reads.
void AudioModule::SetDSPBypass(SoundKit::DSP* dsp, bool bypass) {
    // With a script filter attached, the bypass goes to the filter, not straight to the unit;
    // units without user data are switched directly.
    if (!dsp)
        return;
    void* data = nullptr;
    dsp->getUserData(&data);
    if (data)
        static_cast<AudioCustomFilter*>(data)->SetBypass(bypass);
    else
        dsp->setBypass(bypass);
}

void InstallAudioModule() {
    // Never destroyed: the player loop may reach it until the process ends.
    static AudioModule* module = new AudioModule;
    // The static is initialized once, so a repeated call publishes the same object again.
    SetIAudio(module);
}

void AudioModule::AfterLoadManager(int mode) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->OnLoaded(mode);
}

} // namespace Orvex
