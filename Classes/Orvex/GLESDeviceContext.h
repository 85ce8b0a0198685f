// Classes/Orvex/GLESDeviceContext.h
#pragma once
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

struct GfxDeviceCaps;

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
// What the capability set-up asks of the machine, from the platform layer's queries: physical
// memory in megabytes (capped to the hook's 32-bit signed answer), the shell's device generation and
// the system version range.
int32_t GLESDevicePhysicalMemoryMB();
int32_t GLESDeviceGeneration();
bool GLESDeviceSystemVersionInRange(const char* from, const char* to);

// The record the shell hands the device at creation, with the hooks above and the application's
// caches folder (none when the application has no home), under which the program-binary cache lives.
GLESDeviceContextHooks GetGLESDeviceContextHooks();
// The main display's engine buffers become the device's back buffer and the rendering size; the
// OpenGL ES 2.0 device also takes their framebuffer as its default one and makes them the active
// target, cleared when first drawn to.
void SetMainBackBufferGLES(RenderSurfaceHandle color, RenderSurfaceHandle depth);
// The device set-up's derived capability: the light pre-pass as the OpenGL ES 2.0 device's
// capabilities and the memory allow; other devices are left as they are.
void UpdateGLESDerivedCapabilityFlag(GfxDeviceCaps& caps, uint32_t physicalMemoryMB);
// Forgets the cached contexts, for a device made again.
void ResetGLESDeviceContext();

} // namespace Orvex
