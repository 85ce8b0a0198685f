// Assets/kit/Tests/LoopbackAudio.cpp
#include "Assets/kit/Tests/LoopbackAudio.h"

#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Game {

LoopbackAudio::LoopbackAudio() {
    m_Saved = Orvex::GetManagerFromContext(Orvex::kAudioManagerSlot);
    Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, &m_Manager);
    m_Manager.SetOfflineMixing(true);
    m_Manager.OnLoaded(0);
    m_Manager.GetSystem()->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
        m_Block.assign(samples, samples + frames * channels);
    });
}

LoopbackAudio::~LoopbackAudio() {
    for (Orvex::AudioClip* clip : m_Clips)
        Orvex::DestroySingleObject(clip);
    m_Manager.StopSoundSystem();
    Orvex::SetManagerInContext(Orvex::kAudioManagerSlot, m_Saved);
}

OrvexEngine::Object LoopbackAudio::Tone() {
    auto* clip = static_cast<Orvex::AudioClip*>(Orvex::Object::Produce(
        Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    m_Clips.push_back(clip);
    const auto file = Orvex::SoundKit::Testing::MakeWav(
        1, 2, kRate, 16, Orvex::SoundKit::Testing::SinePcm16(2, kRate, 440.0, kRate, 1.0));
    clip->InitFromMemory(file.data(), file.size(), false, 0, 0);
    return OrvexEngine::Object(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(clip)));
}

double LoopbackAudio::Level() {
    m_Manager.Update();
    std::vector<float> frames;
    for (int i = 0; i < 8; ++i) {
        m_Manager.Update();
        frames.insert(frames.end(), m_Block.begin(), m_Block.end());
    }
    return Orvex::SoundKit::Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0);
}

} // namespace Game
