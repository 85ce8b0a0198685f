// Classes/FrameRunner.h
#pragma once
#include <cstdint>

namespace Orvex {

// Runs frames of the player loop with the engine's classes registered and a time manager in its
// slot, standing in for the start-up that loads managers from the data files, and prints the
// frame count and the clocks at the end. False when the time manager cannot be made.
bool RunPlayerFrames(int32_t frameCount);

} // namespace Orvex
