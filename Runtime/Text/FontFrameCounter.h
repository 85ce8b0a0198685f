// Runtime/Text/FontFrameCounter.h
#pragma once
#include <cstdint>

namespace Orvex {

// Dynamic fonts age their glyphs by this counter; the player loop advances it once per frame.
uint32_t GetFontFrameCounter();
void AdvanceFontFrameCounter();

} // namespace Orvex
