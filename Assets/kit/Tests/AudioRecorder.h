// Assets/kit/Tests/AudioRecorder.h
#pragma once
// The audio sources of a test: each keeps what it was given, and every play is written down as
// "<source> <clip> <volume> <pitch> <loop>" ("point" for a play at a point), with its pause and
// stop. A source's playing lasts until the test ends it. Installs itself while it lives.
#include "OrvexEngine/Api/AudioSource.h"

#include <map>
#include <string>
#include <vector>

namespace Game {

class AudioRecorder : public OrvexEngine::AudioPlayback {
public:
    struct SourceState {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playOnAwake = true;
        float time = 0.0f;
        OrvexEngine::Object clip;
        bool playing = false;
    };

    AudioRecorder();
    ~AudioRecorder() override;

    float GetVolume(const OrvexEngine::AudioSource& source) override { return State(source).volume; }
    void SetVolume(const OrvexEngine::AudioSource& source, float value) override { State(source).volume = value; }
    float GetPitch(const OrvexEngine::AudioSource& source) override { return State(source).pitch; }
    void SetPitch(const OrvexEngine::AudioSource& source, float value) override { State(source).pitch = value; }
    bool GetLoop(const OrvexEngine::AudioSource& source) override { return State(source).loop; }
    void SetLoop(const OrvexEngine::AudioSource& source, bool value) override { State(source).loop = value; }
    bool GetPlayOnAwake(const OrvexEngine::AudioSource& source) override { return State(source).playOnAwake; }
    void SetPlayOnAwake(const OrvexEngine::AudioSource& source, bool value) override {
        State(source).playOnAwake = value;
    }
    float GetTime(const OrvexEngine::AudioSource& source) override { return State(source).time; }
    void SetTime(const OrvexEngine::AudioSource& source, float value) override { State(source).time = value; }
    OrvexEngine::Object GetClip(const OrvexEngine::AudioSource& source) override { return State(source).clip; }
    void SetClip(const OrvexEngine::AudioSource& source, OrvexEngine::Object clip) override {
        State(source).clip = clip;
    }
    bool IsPlaying(const OrvexEngine::AudioSource& source) override { return State(source).playing; }
    void Play(const OrvexEngine::AudioSource& source) override;
    void Pause(const OrvexEngine::AudioSource& source) override;
    void Stop(const OrvexEngine::AudioSource& source) override;
    void PlayOneShot(const OrvexEngine::AudioSource& source, OrvexEngine::Object clip, float volumeScale) override;
    void PlayClipAtPoint(OrvexEngine::Object clip, OrvexEngine::Vector3 position, float volume) override;

    SourceState& State(const OrvexEngine::AudioSource& source);
    // Ends a source's play, as the end of its clip would.
    void Finish(const OrvexEngine::AudioSource& source) { State(source).playing = false; }

    std::vector<std::string> heard;
    // The pitch of every play, in order.
    std::vector<float> pitches;

private:
    void Record(const std::string& who, OrvexEngine::Object clip, float volume, float pitch, bool loop);

    // By wrapper: an engine object holds its wrapper strongly, and the collector moves nothing.
    std::map<const void*, SourceState> m_Sources;
};

// The engine object's name, "null" for none.
std::string NameOrNull(OrvexEngine::Object object);

} // namespace Game
