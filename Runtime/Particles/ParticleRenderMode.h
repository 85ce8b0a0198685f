// Runtime/Particles/ParticleRenderMode.h
#pragma once
#include <cstdint>

namespace Orvex {

// How the renderer draws each particle.
enum ParticleRenderMode : int32_t {
    kRenderModeBillboard = 0,
    kRenderModeStretched = 1,
    kRenderModeHorizontal = 2,
    kRenderModeVertical = 3,
    kRenderModeMesh = 4,
};

} // namespace Orvex
