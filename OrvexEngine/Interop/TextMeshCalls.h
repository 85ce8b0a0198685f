// OrvexEngine/Interop/TextMeshCalls.h
#pragma once
// The function types of OrvexEngine.TextMesh's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

struct TextMeshCalls {
    using set_text = void(EngineObjectLayout* self, ManagedString* value);
};

} // namespace Orvex
