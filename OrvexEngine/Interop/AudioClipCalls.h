#pragma once
// The function types of OrvexEngine.AudioClip's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct AudioClipCalls {
    using get_length = float(EngineObjectLayout* self);
};

} // namespace Orvex
