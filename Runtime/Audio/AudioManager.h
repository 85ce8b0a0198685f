// Runtime/Audio/AudioManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The project's audio settings and the owner of the audio system (manager-context slot 3).
// Its place among the global managers only: the stored settings come with its area.
class AudioManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 11;

    AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(AudioManager)

} // namespace Orvex
