// Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h
#pragma once
// How the OpenGL ES devices reach the application shell, which owns the rendering contexts and
// the frame's presentation; the engine never links the shell. A hook left null is skipped (an
// absent state check answers true).
#include <cstdint>

namespace Orvex {

// Device kinds passed to the context hooks.
constexpr int32_t kGLESDeviceKind20 = 7;
constexpr int32_t kGLESDeviceKind30 = 8;

struct GLESDeviceContextHooks {
    // The first step of device creation; false when the shell has no main rendering context, and
    // then no device is made.
    bool (*initializeContext)(int32_t deviceKind) = nullptr;
    bool (*isValidState)() = nullptr;
    // The shell clears the flag; the answer is whether rendering may go on.
    bool (*handleInvalidState)(bool* outFlag) = nullptr;
    // Thread ownership of the main display's context.
    void (*acquireContext)() = nullptr;
    void (*releaseContext)() = nullptr;
    // Called by the 3.0 device as it is destroyed.
    int32_t (*deviceDestroyed)(int32_t deviceKind) = nullptr;
    // The device's present notice: the shell then presents every display.
    void (*presentFrameToAppShell)() = nullptr;
    // What the capability set-up asks of the device it runs on: physical memory in megabytes (0
    // unknown), the hardware generation code, and whether the system version lies in [from, to).
    int32_t (*getPhysicalMemoryMB)() = nullptr;
    int32_t (*getDeviceGeneration)() = nullptr;
    bool (*isSystemVersionInRange)(const char* from, const char* to) = nullptr;
    // The application's caches folder, which holds the program-binary cache; none without it.
    const char* cachesFolder = nullptr;
};

} // namespace Orvex
