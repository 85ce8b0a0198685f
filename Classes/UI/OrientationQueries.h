// Classes/UI/OrientationQueries.h
#pragma once
// The engine's answers to the shell's questions about orientation, buffers and resolution while it
// makes and turns the main view; each reads the screen manager or the player and quality settings.
#include <cstdint>

namespace Orvex {

struct OrvexResolution {
    int32_t width = 0;
    int32_t height = 0;
};

// The requested orientation that asks for auto-rotation.
constexpr int32_t kAutoRotation = 5;

// 1 to 5; 0 before any request.
int32_t OrvexRequestedOrientation();
// Bits 1, 2, 4 and 8 as the screen manager allows them for auto-rotation.
bool OrvexIsOrientationAllowed(uint32_t orientationBit);
// Each false while the player settings are absent.
bool OrvexUseOSAutorotation();
bool OrvexUse32BitDisplayBuffer();
bool OrvexUse24BitDepthBuffer();
// The current quality level's anti-aliasing, 0 without quality settings, clamped to 0..4.
int32_t OrvexAntiAliasingSamples();
// The pending rendering size where both sides are positive, else the current size.
OrvexResolution OrvexGetRequestedResolution();
OrvexResolution OrvexGetSystemResolution();
void OrvexSetSystemResolution(int32_t width, int32_t height, int32_t orientation);
void OrvexFinishRendering();

} // namespace Orvex
