// Assets/kit/Tests/AudioRecorder.cpp
#include "Assets/kit/Tests/AudioRecorder.h"

#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdio>

namespace Game {

// The object is tested first, so name() is not called on an empty one.
std::string NameOrNull(OrvexEngine::Object object) {
    return object ? Orvex::ManagedStringToUTF8(object.name()) : std::string("null");
}

// A single slot holds the installed playback, and the destructor empties it without restoring what
// was there. Recorders must therefore not overlap: ending one would remove the other.
AudioRecorder::AudioRecorder() {
    Orvex::InstallModuleInterface<OrvexEngine::AudioPlayback>(this);
}

AudioRecorder::~AudioRecorder() {
    Orvex::InstallModuleInterface<OrvexEngine::AudioPlayback>(nullptr);
}

// The first mention of a source creates its entry with the defaults, so reading an untouched
// source gives volume 1 and pitch 1. The reference stays valid as others are added, since map
// entries don't move.
AudioRecorder::SourceState& AudioRecorder::State(const OrvexEngine::AudioSource& source) {
    return m_Sources[source.ToManagedObject()];
}

void AudioRecorder::Record(const std::string& who, OrvexEngine::Object clip, float volume, float pitch, bool loop) {
    char line[160];
    // Gives lines such as "Speaker Tone 0.50 1.00 1". Longer text is cut to 159 characters plus
    // the terminator.
    std::snprintf(line, sizeof line, "%s %s %.2f %.2f %d", who.c_str(), NameOrNull(clip).c_str(), volume, pitch,
                  loop ? 1 : 0);
    heard.push_back(line);
    pitches.push_back(pitch);
}

void AudioRecorder::Play(const OrvexEngine::AudioSource& source) {
    SourceState& state = State(source);
    state.playing = true;
    Record(NameOrNull(source.gameObject()), state.clip, state.volume, state.pitch, state.loop);
}

void AudioRecorder::Pause(const OrvexEngine::AudioSource& source) {
    State(source).playing = false;
    heard.push_back("pause " + NameOrNull(source.gameObject()));
}

void AudioRecorder::Stop(const OrvexEngine::AudioSource& source) {
    State(source).playing = false;
    heard.push_back("stop " + NameOrNull(source.gameObject()));
}

// The source's playing flag is left alone. Volume 0.5 with scale 0.5 is written as 0.25.
void AudioRecorder::PlayOneShot(const OrvexEngine::AudioSource& source, OrvexEngine::Object clip, float volumeScale) {
    const SourceState& state = State(source);
    Record(NameOrNull(source.gameObject()), clip, state.volume * volumeScale, state.pitch, false);
}

// The position is not recorded, and with no source there is no state to keep.
void AudioRecorder::PlayClipAtPoint(OrvexEngine::Object clip, OrvexEngine::Vector3, float volume) {
    Record("point", clip, volume, 1.0f, false);
}

} // namespace Game
