// Classes/Orvex/DisplayEntryPoints.cpp
#include "Classes/Orvex/DisplayEntryPoints.h"

#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Screen.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/DisplayBindings.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

namespace Orvex {
namespace {

// Answers the engine's and the scripts' questions about displays by finding the connection for a
// screen address in the DisplayManager, making it ready and reading its surface record. Getting
// ready is lazy, so a plain size query may create a view and buffers. Resolution changes take two
// routes: the main display's go through the screen manager, another display's are left with its
// connection until its next Present. In the other direction, OrvexUpdateDisplayList pushes the
// connected screens into the scripts as raw addresses, which come back later as the handles looked
// up here.
constexpr int32_t kStaticMethods = 2;

// Instance() creates the manager on first use, and its constructor picks the main display, so the
// pointer is followed without a test.
DisplayConnection& MainDisplay() {
    return *DisplayManager::Instance().GetMainDisplay();
}

// The display a screen handle names, made ready; null for a handle that names none.
DisplayConnection* ReadyDisplay(const void* screen) {
    // The handle is compared as an address and not dereferenced, so one for a screen that has gone
    // simply finds nothing.
    DisplayConnection* display = DisplayManager::Instance().GetDisplay(screen);
    if (display != nullptr)
        EnsureDisplayReady(*display);
    return display;
}

// Keeps only screens that have a connection, so the scripts are not handed a screen the lookups
// would answer with nothing.
std::vector<Screen*> AvailableScreens() {
    std::vector<Screen*> screens;
    for (Screen* screen : Screen::GetScreens()) {
        if (IsDisplayAvailable(screen))
            screens.push_back(screen);
    }
    return screens;
}

// OpenGL ES: the screen's framebuffer was made; Metal: the record has its layer.
bool HasScreenBuffer(const DisplayConnection& display) {
    // Only the selected API's accessor may be asked, because the other one fails an assertion once
    // a record exists.
    if (OrvexSelectedRenderingAPI() == apiMetal) {
        const OrvexDisplaySurfaceMTL* surface = display.GetSurfaceMTL();
        return surface != nullptr && surface->layer != nullptr;
    }
    const OrvexDisplaySurfaceGLES* surface = display.GetSurfaceGLES();
    return surface != nullptr && surface->systemFB != 0;
}

// Settings other than 3 and 4 give full size. Setting 3 gives 0.6 on generation 8, 0.5 on 7 and
// 0.75 elsewhere.
float ScaleForSetting(int32_t setting, int32_t generation) {
    constexpr int32_t kGeneration7 = 7;
    constexpr int32_t kGeneration8 = 8;
    if (setting == 3)
        return generation == kGeneration8 ? 0.6f : generation == kGeneration7 ? 0.5f : 0.75f;
    if (setting == 4)
        return generation == kGeneration8 ? 0.8f : generation == kGeneration7 ? 0.75f : 1.0f;
    return 1.0f;
}

} // namespace

int32_t GetDisplayCount() {
    return static_cast<int32_t>(DisplayManager::Instance().DisplayCount());
}

bool IsDisplayAvailable(const void* screen) {
    return DisplayManager::Instance().IsDisplayAvailable(screen);
}

// Repeated calls are cheap: with a view and a screen buffer in place it returns without touching
// the surface. The view comes first because the surface takes its size from it.
void EnsureDisplayReady(DisplayConnection& display) {
    if (display.GetView() == nullptr)
        display.CreateView(true);
    if (HasScreenBuffer(display))
        return;
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // No multisampling, and -1 for both sizes so that the target takes the screen's size. Without
    // player settings the 32-bit colour and 24-bit depth formats are chosen.
    const RenderingSurfaceParams params = {
        0,
        -1,
        -1,
        settings == nullptr || settings->m_Use32BitDisplayBuffer,
        settings == nullptr || settings->m_Use24BitDepthBuffer,
        false,
    };
    display.RecreateSurface(params);
    // Whichever display was just built, rendering starts again on the main display's surface, not
    // on the new one.
    if (OrvexSelectedRenderingAPI() == apiMetal) {
        StartFrameRenderingMTL(MainDisplay().GetSurfaceMTL());
        return;
    }
    // The context has to be current before the OpenGL ES calls that start the frame.
    SetCurrentContextGLES(GetMainDisplayContext());
    StartFrameRenderingGLES(MainDisplay().GetSurfaceGLES());
}

void GetDisplaySystemExtent(const void* screen, int32_t* width, int32_t* height) {
    const DisplayConnection* display = ReadyDisplay(screen);
    // Stays null for an unknown screen, which turns into zeros for whichever out pointers were
    // given.
    const OrvexDisplaySurfaceBase* surface = display != nullptr ? display->GetSurface() : nullptr;
    if (width != nullptr)
        *width = surface != nullptr ? static_cast<int32_t>(surface->systemWidth) : 0;
    if (height != nullptr)
        *height = surface != nullptr ? static_cast<int32_t>(surface->systemHeight) : 0;
}

void GetDisplayRenderingBuffers(const void* screen, RenderSurfaceHandle* color, RenderSurfaceHandle* depth) {
    const DisplayConnection* display = ReadyDisplay(screen);
    const OrvexDisplaySurfaceBase* surface = display != nullptr ? display->GetSurface() : nullptr;
    if (color != nullptr)
        *color = surface != nullptr ? surface->engineColorBuffer : nullptr;
    if (depth != nullptr)
        *depth = surface != nullptr ? surface->engineDepthBuffer : nullptr;
}

void SetDisplayRenderingResolution(const void* screen, int32_t width, int32_t height) {
    DisplayConnection* display = ReadyDisplay(screen);
    if (display == nullptr)
        return;
    // The main display's request goes to the screen manager; sending it to the connection as well
    // would leave a second request pending there.
    if (display == &MainDisplay())
        OrvexRequestRenderingResolution(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    else
        display->RequestRenderingResolution(static_cast<float>(width), static_cast<float>(height));
}

// Does no work, since ReadyDisplay already prepares a display the first time it is used.
int32_t OrvexActivateDisplay() {
    return 0;
}

RenderSurfaceHandle OrvexNoDisplaySurface() {
    return nullptr;
}

// For OpenGL ES only: under Metal the accessor fails its assertion once the record exists. Null
// until InitRendering has made the record.
EglContext* GetMainDisplayContext() {
    const OrvexDisplaySurfaceGLES* surface = MainDisplay().GetSurfaceGLES();
    return surface != nullptr ? surface->context : nullptr;
}

MetalCommandQueue* GetMainDisplayCommandQueue() {
    const OrvexDisplaySurfaceMTL* surface = MainDisplay().GetSurfaceMTL();
    return surface != nullptr ? surface->commandQueue.get() : nullptr;
}

void StartDisplayFrameRendering() {
    DisplayManager::Instance().StartFrameRendering();
}

// InitRendering makes just the record and its context or queue here; buffers wait for
// RecreateSurface. The size returned is the one requested, not one measured from a surface.
void PrepareRenderingForDevice(int32_t* width, int32_t* height) {
    int32_t target[2] = {0, 0};
    ComputeTargetResolution(&target[0], &target[1]);
    OrvexRequestRenderingResolution(static_cast<uint32_t>(target[0]), static_cast<uint32_t>(target[1]));
    MainDisplay().InitRendering();
    if (width != nullptr)
        *width = target[0];
    if (height != nullptr)
        *height = target[1];
    if (OrvexSelectedRenderingAPI() != apiMetal)
        SetCurrentContextGLES(OrvexGetGLESContext());
}

void OrvexRequestRenderingResolution(uint32_t width, uint32_t height) {
    std::printf("Requesting Resolution: %ux%u\n", width, height);
    std::fflush(stdout);
    // Negative sizes survive the trip through unsigned: -1 is printed as 4294967295 and arrives
    // here as -1 again.
    GetScreenManager().RequestResolution(static_cast<int32_t>(width), static_cast<int32_t>(height), 1, -1);
}

void ComputeTargetResolution(int32_t* width, int32_t* height) {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const Size screen = MainDisplay().GetScreenSize();
    // Missing player settings count as setting 0, which has no fixed size and a scale of 1, so the
    // full screen size results.
    TargetResolutionForSetting(settings != nullptr ? settings->m_TargetResolution : 0, GetDeviceGeneration(),
                               screen.width, screen.height, width, height);
}

// Both out pointers must be valid; unlike the display queries, this does not test them.
void TargetResolutionForSetting(int32_t setting, int32_t generation, float screenWidth, float screenHeight,
                                int32_t* width, int32_t* height) {
    struct Fixed {
        int32_t setting, width, height;
    };
    constexpr Fixed kFixedSizes[] = {{5, 320, 480}, {6, 640, 960}, {7, 768, 1024}};
    // A fixed size wins over scaling and ignores screen and generation: setting 6 gives 640x960 on
    // any screen.
    for (const Fixed& fixed : kFixedSizes) {
        if (fixed.setting == setting) {
            *width = fixed.width;
            *height = fixed.height;
            return;
        }
    }
    // Setting 4 on generation 7 turns 2048x1536 into 1536x1152; fractions are cut off.
    const float scale = ScaleForSetting(setting, generation);
    *width = static_cast<int32_t>(screenWidth * scale);
    *height = static_cast<int32_t>(screenHeight * scale);
}

void OrvexUpdateDisplayList() {
    // Flagged before the method lookup, so the event is raised even when the scripts have no
    // RecreateDisplayList.
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    const std::vector<Screen*> screens = AvailableScreens();
    ScriptingMethod* method =
        FindMethod(ScriptingGetEngineClass("Display", true), "RecreateDisplayList", kStaticMethods);
    if (method == nullptr)
        return;
    ScriptingClass* pointerClass = ScriptingClassFromName(ScriptingGetCorlib(), "System", "IntPtr");
    ScriptingArray* list = ScriptingArrayNew(pointerClass, static_cast<int32_t>(screens.size()));
    // Each element receives the Screen address itself, stored as an IntPtr; its value is what the
    // scripts use as a handle.
    for (size_t index = 0; index < screens.size(); ++index)
        *static_cast<void**>(ScriptingArrayElementAddress(list, index, sizeof(void*))) = screens[index];
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddArray(list);
    invocation.InvokeDefault();
}

void RetargetCamerasFromDisplay(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    // Waits until the submitted OpenGL ES work is complete, so no queued command still draws into
    // the surfaces about to be dropped.
    glFinish();
    GetModuleInterface<RenderLoopServices>().RetargetCamerasToBackBuffer(color, depth);
}

namespace {

// The scripts' displays, answered by this shell's display entry points.
struct ShellDisplayBindings : DisplayBindingServices {
    void GetSystemExtent(const void* screen, int32_t* width, int32_t* height) override {
        GetDisplaySystemExtent(screen, width, height);
    }
    void GetRenderingBuffers(const void* screen, RenderSurfaceHandle* color,
                             RenderSurfaceHandle* depth) override {
        GetDisplayRenderingBuffers(screen, color, depth);
    }
    void SetRenderingResolution(const void* screen, int32_t width, int32_t height) override {
        SetDisplayRenderingResolution(screen, width, height);
    }
    void ActivateDisplay() override { OrvexActivateDisplay(); }
};

// Installed by address, so it needs static lifetime to outlast the calls made through the
// interface.
ShellDisplayBindings g_ShellDisplayBindings;

} // namespace

void InstallDisplayBindings() {
    InstallModuleInterface<DisplayBindingServices>(&g_ShellDisplayBindings);
    SetInternalCallClassRegistration("Display", &RegisterDisplayInternalCalls);
}

} // namespace Orvex
