#include "Classes/Orvex/GLESDeviceContext.h"

#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/RenderingApiSelection.h"
#include "Runtime/Camera/RenderLoopServices.h"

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
    return s_Record.surfaceContext;
}

} // namespace

bool InitializeGLESDeviceContext(int32_t) {
    s_Record.launchContext = OrvexGetGLESContext();
    int32_t width = 0;
    int32_t height = 0;
    PrepareRenderingForDevice(&width, &height);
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

GLESDeviceContextHooks GetGLESDeviceContextHooks() {
    GLESDeviceContextHooks hooks;
    hooks.initializeContext = InitializeGLESDeviceContext;
    hooks.isValidState = GLESDeviceIsValidState;
    hooks.handleInvalidState = GLESDeviceHandleInvalidState;
    hooks.acquireContext = AcquireGLESContext;
    hooks.releaseContext = ReleaseGLESContext;
    hooks.deviceDestroyed = GLESDeviceDestroyed;
    return hooks;
}

void ResetGLESDeviceContext() {
    s_Record = {};
}

} // namespace Orvex
