// OrvexEngine/Api/AudioListener.h
#pragma once
// OrvexEngine.AudioListener for compiled game code: the component the race is heard from, and the
// volume every source is heard at.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/AudioClasses.h"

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

    // Nothing while the audio system is away.
    static void volume(float value) {
        EngineFrame<"AudioListener", "set_volume", 1> frame;
        Orvex::AudioListenerLayout::SetVolume(value);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AudioListener, Setter<"set_volume">(&AudioListener::volume))
