// Runtime/Audio/Tests/AudioTestClasses.h
#pragma once
#include "Runtime/Audio/AudioManager.h"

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

} // namespace Orvex
