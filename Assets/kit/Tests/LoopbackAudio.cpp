// Assets/kit/Tests/LoopbackAudio.cpp
#include "Assets/kit/Tests/LoopbackAudio.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cstdio>

namespace Game {

// The manager already in the slot is remembered and put back at the end. Offline mixing is chosen
// before OnLoaded, so the sound system starts on that output.
LoopbackAudio::LoopbackAudio() {
    m_Saved = Orvex::GetManagerFromContext(Orvex::kAudioManagerSlot);
    Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, &m_Manager);
    m_Manager.SetOfflineMixing(true);
    m_Manager.OnLoaded(0);
    m_Manager.GetSystem()->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
        // Each mixed block replaces the last one. The count is of single samples, with the
        // channels interleaved: 512 frames of stereo would make 1024 floats.
        m_Block.assign(samples, samples + frames * channels);
    });
}

// The system is stopped while this object's members are still alive, as the output observer writes
// into m_Block through the captured pointer.
LoopbackAudio::~LoopbackAudio() {
    for (Orvex::AudioClip* clip : m_Clips)
        Orvex::DestroySingleObject(clip);
    m_Manager.StopSoundSystem();
    Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, m_Saved);
}

// The clip is remembered in m_Clips and destroyed with this helper, so a handle to it must not be
// used after that. kRate frames at kRate a second make the one second of sound.
OrvexEngine::Object LoopbackAudio::Tone(const char* name) {
    auto* clip = static_cast<Orvex::AudioClip*>(Orvex::Object::Produce(
        Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    m_Clips.push_back(clip);
    const auto file = Orvex::SoundKit::Testing::MakeWav(
        1, 2, kRate, 16, Orvex::SoundKit::Testing::SinePcm16(2, kRate, 440.0, kRate, 1.0));
    clip->InitFromMemory(file.data(), file.size(), false, 0, 0);
    clip->SetName(name);
    return OrvexEngine::Object(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(clip)));
}

double LoopbackAudio::Level() {
    // This block is mixed but not measured, so a volume or playing state just changed has taken
    // hold before the measurement.
    m_Manager.Update();
    std::vector<float> frames;
    for (int i = 0; i < 8; ++i) {
        m_Manager.Update();
        frames.insert(frames.end(), m_Block.begin(), m_Block.end());
    }
    // The samples are stereo, so half their number is the frame count. A full-scale sine has a
    // root mean square of about 0.71; silence gives 0.
    return Orvex::SoundKit::Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0);
}

// An empty handle is answered before its instance ID is asked for.
Orvex::AudioSource* LoopbackAudio::Native(const OrvexEngine::AudioSource& source) {
    return source.GetLayout() ? Orvex::PPtr<Orvex::AudioSource>::Resolve(source.GetInstanceID()) : nullptr;
}

// A source playing the default tone with two one-shots reads "Tone 1.00 1.00 once playing +2". The
// line is cut at 199 characters, but the one-shot count is added afterwards and so is never cut
// off.
std::string LoopbackAudio::Describe(const OrvexEngine::AudioSource& source) {
    const Orvex::AudioSource* native = Native(source);
    if (native == nullptr)
        return "none";
    const Orvex::AudioClip* clip = native->GetAudioClip();
    char line[200];
    std::snprintf(line, sizeof line, "%s %.2f %.2f %s %s", clip ? clip->GetName() : "null",
                  native->GetVolume(), native->GetPitch(), native->GetLoop() ? "loop" : "once",
                  native->IsPlaying() ? "playing" : "stopped");
    std::string text = line;
    if (native->GetOneShotCount() > 0)
        text += " +" + std::to_string(native->GetOneShotCount());
    return text;
}

std::vector<std::string> LoopbackAudio::AtPoints() {
    auto* sources = static_cast<ArrayOf<OrvexEngine::AudioSource>*>(
        OrvexEngine::Object::FindObjectsOfType<OrvexEngine::AudioSource>());
    std::vector<std::string> described;
    // The objects are told apart by name alone, so a test's own object of that name would be
    // listed too. The order is that of the search.
    for (const OrvexEngine::AudioSource& source : *sources)
        if (Orvex::ManagedStringToUTF8(source.gameObject().name()) == "One shot audio")
            described.push_back(Describe(source));
    return described;
}

} // namespace Game
