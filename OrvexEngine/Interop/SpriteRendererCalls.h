// OrvexEngine/Interop/SpriteRendererCalls.h
#pragma once
// The function types of OrvexEngine.SpriteRenderer's internal calls, shared by the script side and
// the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct SpriteRendererCalls {
    using SetSprite_INTERNAL = void(EngineObjectLayout* self, EngineObjectLayout* sprite);
};

} // namespace Orvex
