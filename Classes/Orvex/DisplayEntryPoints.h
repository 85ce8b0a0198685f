// Classes/Orvex/DisplayEntryPoints.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

class DisplayConnection;
class EglContext;
class MetalCommandQueue;

// How the engine and the scripts' display API reach the displays. A screen is named by its
// address and only looked up: one without a connection answers zeros and changes nothing.

int32_t GetDisplayCount();
bool IsDisplayAvailable(const void* screen);
// Gives a display without a view its rendering view, and one without screen buffers its surface.
void EnsureDisplayReady(DisplayConnection& display);
void GetDisplaySystemExtent(const void* screen, int32_t* width, int32_t* height);
// Each handle is written only when its out pointer is given.
void GetDisplayRenderingBuffers(const void* screen, RenderSurfaceHandle* color, RenderSurfaceHandle* depth);
void SetDisplayRenderingResolution(const void* screen, int32_t width, int32_t height);
int32_t OrvexActivateDisplay();
// Every camera renders to the main display, whatever display it names.
RenderSurfaceHandle OrvexNoDisplaySurface();
EglContext* GetMainDisplayContext();
// The main display's Metal command queue; null under OpenGL ES.
MetalCommandQueue* GetMainDisplayCommandQueue();
void StartDisplayFrameRendering();
// During device creation: the main display's rendering resolution, requested and returned.
void PrepareRenderingForDevice(int32_t* width, int32_t* height);
void OrvexRequestRenderingResolution(uint32_t width, uint32_t height);
// From the player setting "targetResolution" and the device generation.
void ComputeTargetResolution(int32_t* width, int32_t* height);
// The rule behind it, for a setting, a device generation and the main screen's pixel size.
void TargetResolutionForSetting(int32_t setting, int32_t generation, float screenWidth, float screenHeight,
                                int32_t* width, int32_t* height);
// Flags the displays-updated event and hands the scripts the connected screens.
void OrvexUpdateDisplayList();
// Cameras rendering into either surface render to the device's back buffer again.
void RetargetCamerasFromDisplay(RenderSurfaceHandle color, RenderSurfaceHandle depth);

// Lets the scripts' display calls reach these entry points; before the scripting runtime starts.
void InstallDisplayBindings();

} // namespace Orvex
