// Classes/Orvex/GLESDeviceContext.h
#pragma once
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"

#include <cstdint>

namespace Orvex {

// How the OpenGL ES devices take and give up the main display's rendering context.

// Prepares the main display for rendering, makes its context current and sets the window
// rectangle to the rendering size; true when the shell had a launch context.
bool InitializeGLESDeviceContext(int32_t deviceKind);
bool GLESDeviceIsValidState();
bool GLESDeviceHandleInvalidState(bool* outFlag);
// Fetches the main display's context on first need.
void AcquireGLESContext();
void ReleaseGLESContext();
int32_t GLESDeviceDestroyed(int32_t deviceKind);

// The record the shell hands the device at creation, with the hooks above.
GLESDeviceContextHooks GetGLESDeviceContextHooks();
// Forgets the cached contexts, for a device made again.
void ResetGLESDeviceContext();

} // namespace Orvex
