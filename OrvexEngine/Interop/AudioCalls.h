/*
 * Declares only type aliases, so nothing is stored or called here. Instance members take the
 * engine object first, as self; a static member has no such parameter.
 */
#pragma once
// The function types of OrvexEngine.AudioClip's, AudioListener's and AudioSource's internal calls,
// shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct AudioClipCalls {
    using get_length = float(EngineObjectLayout* self);
};

// Static in the script class: the volume is set without naming a listener object.
struct AudioListenerCalls {
    using set_volume = void(float value);
};

// Volume and pitch can be read and written; time, clip, loop and playOnAwake can only be set
// through these calls.
struct AudioSourceCalls {
    using get_volume = float(EngineObjectLayout* self);
    using set_volume = void(EngineObjectLayout* self, float value);
    using get_pitch = float(EngineObjectLayout* self);
    using set_pitch = void(EngineObjectLayout* self, float value);
    using set_time = void(EngineObjectLayout* self, float value);
    using set_clip = void(EngineObjectLayout* self, EngineObjectLayout* clip);
    using Play = void(EngineObjectLayout* self, uint64_t delay);
    using Stop = void(EngineObjectLayout* self);
    using INTERNAL_CALL_Pause = void(EngineObjectLayout* self);
    using get_isPlaying = bool(EngineObjectLayout* self);
    using PlayOneShot = void(EngineObjectLayout* self, EngineObjectLayout* clip, float volumeScale);
    using set_loop = void(EngineObjectLayout* self, bool value);
    using set_playOnAwake = void(EngineObjectLayout* self, bool value);
};

} // namespace Orvex
