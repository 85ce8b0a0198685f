// Classes/FrameRunner.h
#pragma once
#include <cstdint>

namespace Orvex {

// Runs frames of the player loop over the demo scene with the engine's classes registered and the
// time and delayed-call managers in their slots, standing in for the start-up that loads managers
// from the data files, and prints the frame count and the clocks at the end. False when a manager
// or the scene cannot be made.
bool RunPlayerFrames(int32_t frameCount);

} // namespace Orvex
