// Runtime/Particles/UnindexedQuads.h
#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

namespace Orvex {

// Chunks of quads drawn without indices: the devices' render mode 2, which the base's list of
// kinds does not name (its kQuads wants indices).
constexpr DynamicVBO::Kind kUnindexedQuads = static_cast<DynamicVBO::Kind>(2);

} // namespace Orvex
