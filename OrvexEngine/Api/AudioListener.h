// OrvexEngine/Api/AudioListener.h
#pragma once
// OrvexEngine.AudioListener for compiled game code: the component the race is heard from, and the
// volume every source is heard at; what it hears is the audio area's, through the playback door.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Behaviour.h"

namespace OrvexEngine {

class AudioListener : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "AudioListener";
    // The handle an invoker passes for a reference argument of this class.
    static AudioListener FromManagedReference(Orvex::ManagedObject* object) {
        return AudioListener(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    static void volume(float value) { Orvex::GetModuleInterface<AudioPlayback>().SetListenerVolume(value); }
};

} // namespace OrvexEngine
