// Runtime/Platform/Screenshots/Screenshot.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// Screenshots of the main display, taken at present time: the surface code asks whether one is
// pending and, with the frame's target bound for reading, has it captured. A super-size factor of 2
// or more renders the scene factor × factor times with sub-pixel camera offsets and interleaves the
// tiles into one image that many times wider and higher. The PNG file is written on the store
// thread.

// The largest side a captured image may have.
constexpr int64_t kMaximumScreenshotSide = 16384;

// Keeps the path and factor for the next present, replacing a pending request. A factor whose
// image would pass kMaximumScreenshotSide pixels a side of the current window is refused with a
// logged error, leaving any pending request alone.
bool RequestScreenshot(const std::string& path, int32_t superSize);
bool IsScreenshotPending();
// Captures from the current render target, starts storing and clears the request; a failed capture
// logs "Failed to capture screen shot" and writes nothing.
void CaptureScreenshotIfPending();
// Engine shutdown: waits until the file being written is complete.
void ShutdownScreenshotStore();

} // namespace Orvex
