// Runtime/Audio/AudioBehaviour.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

namespace Orvex {

// The abstract base of the audio components that the audio manager updates: sources and listeners.
class AudioBehaviour : public Behaviour {
public:
    static constexpr int32_t kClassID = 180;

    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(AudioBehaviour)

} // namespace Orvex
