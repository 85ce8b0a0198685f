#pragma once
// The function types of OrvexEngine.CanvasGroup's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct CanvasGroupCalls {
    using get_flag = bool(EngineObjectLayout* self);
};

} // namespace Orvex
