// Runtime/Audio/Tests/AudioTestClasses.h
#pragma once
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {

class AudioClip;
class Object;

// Registers the core classes and the audio ones once per test program.
void RegisterAudioTestClasses();

// A started audio manager on the offline output in the context, each mixed block kept, and clips
// of a 440 Hz tone at full scale made through the registry and destroyed afterwards.
class AudioModuleTest : public ::testing::Test {
protected:
    static constexpr int kToneRate = 44100;

    void SetUp() override;
    void TearDown() override;
    AudioClip* NewClip();
    // One second of the tone on every channel, stored as a WAV file.
    AudioClip* Tone(int channels, bool threeD, int32_t loadType = 0);

    AudioManager m_Manager{kMemManager, kCreateObjectDefault};
    Object* m_Saved = nullptr;
    std::vector<AudioClip*> m_Clips;
    std::vector<float> m_Block;
};

// Game objects with audio components, placed and active, destroyed after the test.
class AudioSceneTest : public AudioModuleTest {
protected:
    void TearDown() override;

    // A new active object at the position with a component of the class; a source there does not
    // play on awake.
    template <class T>
    T& AddObjectWith(const Vector3f& position) {
        GameObject& object = NewObject(position);
        T& component = AddTo<T>(object);
        object.Activate();
        return component;
    }
    GameObject& NewObject(const Vector3f& position);
    template <class T>
    T& AddTo(GameObject& object) {
        T& component = static_cast<T&>(*AddComponent(object, T::kClassID));
        if constexpr (requires { component.SetPlayOnAwake(false); })
            component.SetPlayOnAwake(false);
        return component;
    }
    void DestroyObject(GameObject* object);

    std::vector<GameObject*> m_Objects;

private:
    Component* AddComponent(GameObject& object, int32_t classID);
};

} // namespace Orvex
