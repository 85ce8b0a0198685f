// Assets/kit/Tests/LoopbackAudio.h
#pragma once
// The engine's audio for a test of game code: a started audio manager on the sound kit's offline
// loopback output in the context, clips of a tone made for
// the test, and the level of what the mix carries. Installs itself while it lives.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Audio/AudioManager.h"

#include <string>
#include <vector>

namespace Orvex {
class AudioClip;
class AudioSource;
} // namespace Orvex

namespace Game {

class LoopbackAudio {
public:
    static constexpr int kRate = 44100;

    LoopbackAudio();
    ~LoopbackAudio();
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    // One second of a 440 Hz stereo tone at full scale, in 2D, as the typed API sees it.
    OrvexEngine::Object Tone(const char* name = "Tone");
    // The left channel's level over eight mixed blocks, after one that carries any change.
    double Level();
    Orvex::AudioManager& Manager() { return m_Manager; }

    // The engine's source behind the handle; null for none.
    static Orvex::AudioSource* Native(const OrvexEngine::AudioSource& source);
    // What the engine's source holds and does: "<clip> <volume> <pitch> loop|once playing|stopped",
    // the clip by name or "null", then " +N" for N one-shots; "none" without a source.
    static std::string Describe(const OrvexEngine::AudioSource& source);
    // Each clip played at a point, described, from the sources of the "One shot audio" objects.
    static std::vector<std::string> AtPoints();

private:
    Orvex::AudioManager m_Manager{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    Orvex::Object* m_Saved = nullptr;
    std::vector<Orvex::AudioClip*> m_Clips;
    std::vector<float> m_Block;
};

} // namespace Game
