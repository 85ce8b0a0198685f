// Runtime/GfxDevice/Metal/MetalDeviceHooks.h
#pragma once
// How the Metal device reaches the application shell, which owns the Metal device, the display's
// command queue and the frame's presentation, and the areas above it that draw the quad of a clear
// inside an open pass; the engine never links them. A hook left null is skipped.
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

class MetalCommandQueue;
class MetalDevice;
class MetalFrameworkBundle;

struct MetalDeviceHooks {
    // Prepares rendering and answers the screen size in pixels.
    void (*initializeRendering)(int32_t* width, int32_t* height) = nullptr;
    // The render manager's window rectangle.
    void (*setWindowRect)(float x, float y, float width, float height) = nullptr;
    // The system Metal device; without one no device is made.
    const MetalDevice* (*systemDevice)() = nullptr;
    // The loaded framework bundle the descriptor classes are found in.
    const MetalFrameworkBundle* (*frameworkBundle)() = nullptr;
    // The main display's command queue, from which each frame's command buffer comes.
    MetalCommandQueue* (*commandQueue)() = nullptr;
    // The shell takes the next drawable and starts the frame (StartFrame).
    void (*startFrameRendering)() = nullptr;
    // The device's present notice: the shell presents the drawable and commits.
    void (*presentFrameToAppShell)() = nullptr;
    // Draws the clear into the open pass, over the current viewport.
    void (*clearWithQuad)(uint32_t clearFlags, const ColorRGBAf& color, float depth) = nullptr;
};

// The hooks the Metal device and its frame state use; the default has none.
const MetalDeviceHooks& GetMetalDeviceHooks();
void SetMetalDeviceHooks(const MetalDeviceHooks& hooks);

} // namespace Orvex
