/*
 * Connects the OpenGL ES device to the main display through a table of plain functions.
 * Initialising prepares the display, caches its context in one shared record and makes it current;
 * later acquires reuse the cached pointer, and a release leaves no context current. The back
 * buffer and capability helpers act on the device only when it is the OpenGL ES 2.0 one.
 */
#include "Classes/Orvex/GLESDeviceContext.h"

#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/RenderingApiSelection.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <algorithm>
#include <string>

namespace Orvex {
namespace {

struct DeviceContextRecord {
    // Kept only to answer whether the launch found one.
    EglContext* launchContext = nullptr;
    EglContext* surfaceContext = nullptr;
};

DeviceContextRecord s_Record;

// The main display may not have its context yet the first time it is asked.
EglContext* FetchSurfaceContext() {
    if (s_Record.surfaceContext == nullptr)
        s_Record.surfaceContext = GetMainDisplayContext();
    if (s_Record.surfaceContext == nullptr)
        s_Record.surfaceContext = GetMainDisplayContext();
    // This can still be null after both tries, in which case the callers end up with no context
    // current.
    return s_Record.surfaceContext;
}

// The device keeps the pointer for as long as it lives, so the text is made once and never moves.
const char* CachesFolder() {
    static const std::string folder = GetCachesFolder();
    return folder.empty() ? nullptr : folder.c_str();
}

} // namespace

bool InitializeGLESDeviceContext(int32_t) {
    // This is read only for the return value, so the result can be false even though a display
    // context was made current.
    s_Record.launchContext = OrvexGetGLESContext();
    int32_t width = 0;
    int32_t height = 0;
    PrepareRenderingForDevice(&width, &height);
    // Clearing the cache makes the fetch below ask the display again instead of reusing a context
    // from an earlier initialisation.
    s_Record.surfaceContext = nullptr;
    SetCurrentContextGLES(FetchSurfaceContext());
    GetModuleInterface<RenderLoopServices>().SetWindowRect(
        Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    return s_Record.launchContext != nullptr;
}

bool GLESDeviceIsValidState() {
    return true;
}

bool GLESDeviceHandleInvalidState(bool* outFlag) {
    *outFlag = false;
    return true;
}

void AcquireGLESContext() {
    SetCurrentContextGLES(FetchSurfaceContext());
}

void ReleaseGLESContext() {
    SetCurrentContextGLES(nullptr);
}

int32_t GLESDeviceDestroyed(int32_t deviceKind) {
    return deviceKind;
}

int32_t GLESDevicePhysicalMemoryMB() {
    // The cap is applied while the value is still unsigned: 3,000,000,000 becomes 2,147,483,647
    // instead of turning negative in the cast.
    return static_cast<int32_t>(std::min<uint32_t>(GetPhysicalMemoryMB(), INT32_MAX));
}

int32_t GLESDeviceGeneration() {
    return GetDeviceGeneration();
}

bool GLESDeviceSystemVersionInRange(const char* from, const char* to) {
    return IsSystemVersionInRange(from, to);
}

GLESDeviceContextHooks GetGLESDeviceContextHooks() {
    GLESDeviceContextHooks hooks;
    hooks.initializeContext = InitializeGLESDeviceContext;
    hooks.isValidState = GLESDeviceIsValidState;
    hooks.handleInvalidState = GLESDeviceHandleInvalidState;
    hooks.acquireContext = AcquireGLESContext;
    hooks.releaseContext = ReleaseGLESContext;
    hooks.deviceDestroyed = GLESDeviceDestroyed;
    hooks.getPhysicalMemoryMB = GLESDevicePhysicalMemoryMB;
    hooks.getDeviceGeneration = GLESDeviceGeneration;
    hooks.isSystemVersionInRange = GLESDeviceSystemVersionInRange;
    hooks.cachesFolder = CachesFolder();
    return hooks;
}

void SetMainBackBufferGLES(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    OrvexSetBackBuffer(color, depth);
    // Before a device exists only the shell's handles are set. Afterwards the cast gives null for
    // any other kind of device, which is then left alone.
    if (!IsGfxDevicePresent())
        return;
    if (auto* device = dynamic_cast<GfxDeviceGLES20*>(&GetRealGfxDevice()))
        device->SetBackBufferSurfacesAndActivate(color, depth);
}

void UpdateGLESDerivedCapabilityFlag(GfxDeviceCaps& caps, uint32_t physicalMemoryMB) {
    // The presence test comes first so that the device is fetched only when there is one.
    if (IsGfxDevicePresent() && dynamic_cast<GfxDeviceGLES20*>(&GetRealGfxDevice()) != nullptr)
        ComputeLightPrePassSupport(caps, GetGLESCaps(), physicalMemoryMB);
}

void ResetGLESDeviceContext() {
    s_Record = {};
}

} // namespace Orvex
