/*
 * Registers the engine's classes for tests and builds the fixtures the audio tests run on.
 * AudioModuleTest puts its own manager in the context, starts it and keeps a copy of the latest
 * mixed block; AudioSceneTest adds game objects on top. Both keep lists of what they create, and
 * teardown walks them in dependency order: objects, then clips, then the sound system, and last
 * the context entry.
 */
#include "Runtime/Audio/Tests/AudioTestClasses.h"

#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <mutex>

namespace Orvex {

void RegisterAudioTestClasses() {
    static std::once_flag once;
    // SetUp runs again for every test in the program, while registration must happen once per
    // process.
    std::call_once(once, [] {
        RegisterAllClasses();
        RegisterAudioClipClassCallbacks();
        RegisterAudioBehaviourClassCallbacks();
        RegisterAudioSourceClassCallbacks();
        RegisterAudioListenerClassCallbacks();
        RegisterAudioFilterClassCallbacks();
        RegisterAudioDistortionFilterClassCallbacks();
        RegisterAudioEchoFilterClassCallbacks();
        RegisterAudioLowPassFilterClassCallbacks();
        RegisterAudioReverbFilterClassCallbacks();
        RegisterAudioReverbZoneClassCallbacks();
        // Comes last, so the classes registered above are known when initialization runs.
        Object::InitializeAllClasses();
    });
}

void AudioModuleTest::SetUp() {
    RegisterAudioTestClasses();
    m_Saved = GetManagerFromContext(kAudioManagerSlot);
    SetManagerInContext(kAudioManagerSlot, &m_Manager);
    m_Manager.SetOfflineMixing(true);
    m_Manager.OnLoaded(0);
    ASSERT_NE(m_Manager.GetSystem(), nullptr);
    // The observer captures this, so it must not outlive the fixture; TearDown stops the system
    // while the fixture still exists. Samples are interleaved, which makes the block frames *
    // channels floats long.
    m_Manager.GetSystem()->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
        m_Block.assign(samples, samples + frames * channels);
    });
}

void AudioModuleTest::TearDown() {
    // Clips go while the sound system runs and the manager is still in the context. A test that
    // destroys a listed clip itself must take it off the list first.
    for (AudioClip* clip : m_Clips)
        DestroySingleObject(clip);
    m_Manager.StopSoundSystem();
    SetManagerInContext(kAudioManagerSlot, m_Saved);
}

AudioClip* AudioModuleTest::NewClip() {
    m_Clips.push_back(
        static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    return m_Clips.back();
}

AudioClip* AudioModuleTest::Tone(int channels, bool threeD, int32_t loadType) {
    AudioClip* clip = NewClip();
    const auto file = SoundKit::Testing::MakeWav(1, uint16_t(channels), kToneRate, 16,
                                                 SoundKit::Testing::SinePcm16(channels, kToneRate, 440.0, kToneRate, 1.0));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(clip->InitFromMemory(file.data(), file.size(), threeD, loadType, 0));
    return clip;
}

void AudioSceneTest::TearDown() {
    // Newest first, and ahead of the base teardown, so no source outlives the clips it plays.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyObject(*it);
    AudioModuleTest::TearDown();
}

GameObject& AudioSceneTest::NewObject(const Vector3f& position) {
    auto* object =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(object);
    std::string error;
    // The transform comes first because SetPosition needs it. The object is left inactive;
    // AddObjectWith activates it once its component is attached.
    object->ProduceAndAttachComponent(Transform::kClassID, error);
    object->GetTransformComponent()->SetPosition(position);
    return *object;
}

Component* AudioSceneTest::AddComponent(GameObject& object, int32_t classID) {
    std::string error;
    Component* component = object.ProduceAndAttachComponent(classID, error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

// Leaves the object in m_Objects, so a test that calls this itself must remove the entry or
// TearDown would destroy the object again.
void AudioSceneTest::DestroyObject(GameObject* object) {
    object->Deactivate(0);
    // Components go from the end, so the transform, attached first, is destroyed last. Each is
    // detached before it is destroyed, so the object never holds a pointer to a dead component.
    while (object->GetComponentCount() != 0) {
        Component* component = object->GetComponentAt(object->GetComponentCount() - 1);
        object->DetachComponentAt(object->GetComponentCount() - 1);
        DestroySingleObject(component);
    }
    DestroySingleObject(object);
}

} // namespace Orvex
