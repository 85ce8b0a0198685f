// Runtime/Shaders/RenderQueue.h
#pragma once
#include <cstdint>

namespace ShaderLang {

// A "QUEUE" tag value: "Background" 1000, "Geometry" 2000, "AlphaTest" 2450, "Transparent" 3000,
// "Overlay" 4000 in any case, optionally followed by a signed offset ("Geometry+1" is 2001). The
// queue is written only on success; an offset that does not fit, or a sum outside 32 bits, is no
// offset.
bool ParseRenderQueue(const char* text, int32_t& queue);

} // namespace ShaderLang
