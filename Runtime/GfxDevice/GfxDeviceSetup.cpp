/*
 * Creates the process's device and holds the pointers and threading state through which it is
 * reached. A renderer id selects a back-end factory from a fixed table, and creation either calls
 * that factory directly or asks the installed hooks for a command-stream client.
 * InitializeGfxDevice owns the result as the main device, while a separately set real device takes
 * precedence for executing commands. Factories must be entered before InitializeGfxDevice runs,
 * since an entry without one yields no device.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"

namespace Orvex {

namespace {

struct FactoryEntry {
    int32_t renderer;
    RealGfxDeviceFactory factory;
};
// The ids are fixed here and only the factory pointers change, so a new renderer needs its own row
// before it can be registered.
FactoryEntry g_Factories[] = {
    {kGfxRendererGLES20, nullptr},
    {kGfxRendererGLES30, nullptr},
    {kGfxRendererMetal, nullptr},
};

GfxDevice* g_RealDevice = nullptr;
ThreadID g_OwnerThread = 0;
int32_t g_ThreadingMode = kGfxThreadingNone;
// Destroyed only by ShutdownGfxDevice: a device's native objects may outlive static destruction.
GfxDevice* g_MainDevice = nullptr;

FactoryEntry* FindFactory(int32_t renderer) {
    for (FactoryEntry& entry : g_Factories)
        if (entry.renderer == renderer)
            return &entry;
    return nullptr;
}

} // namespace

void SetRealGfxDeviceFactory(int32_t renderer, RealGfxDeviceFactory factory) {
    if (FactoryEntry* entry = FindFactory(renderer))
        entry->factory = factory;
    else
        ReportErrorFormat(0, "Renderer %d has no device back end", renderer);
}

std::unique_ptr<GfxDevice> CreateRealGfxDevice(int32_t renderer, bool factoryFlag) {
    const FactoryEntry* entry = FindFactory(renderer);
    // An id outside the table and a row whose factory was not entered both end as null, so callers
    // cannot tell them apart.
    if (entry == nullptr || entry->factory == nullptr)
        return nullptr;
    return entry->factory(factoryFlag);
}

std::unique_ptr<GfxDevice> CreateGfxDevice(int32_t renderer, uint32_t flags, uint32_t commandBufferSize,
                                           void* options) {
    // Tested before the thread flag: with the direct bit set, flags 5 (1 | 4) still make a device
    // without a client, and the threading mode stays as it was.
    if (flags & kGfxCreateDirect)
        return CreateRealGfxDevice(renderer, (flags & kGfxCreateFactoryFlag) != 0);
    const bool threaded = (flags & kGfxCreateRenderThread) != 0;
    PrintfConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    // Set before the client is made, so code running during its creation already reads the new
    // mode; a null client puts it back to none.
    SetGfxThreadingMode(threaded ? kGfxThreadingClientThreaded : kGfxThreadingClientNonThreaded);
    std::unique_ptr<GfxDevice> client = GetModuleInterface<GfxDeviceSetupHooks>().CreateGfxDeviceClient(
        renderer, flags, commandBufferSize != 0 ? commandBufferSize : kDefaultGfxCommandBufferSize, options);
    if (client == nullptr)
        SetGfxThreadingMode(kGfxThreadingNone);
    return client;
}

int32_t GetRendererForGraphicsApi(int32_t api) {
    switch (api) {
    case 2:
        return kGfxRendererGLES20;
    case 3:
        return kGfxRendererGLES30;
    case 4:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNone;
    }
}

bool InitializeGfxDevice() {
    GfxDeviceSetupHooks& hooks = GetModuleInterface<GfxDeviceSetupHooks>();
    const bool renderThreadPossible = hooks.GetProcessorCount() > 1 && IsInteractiveRun();
    const uint32_t flags = (renderThreadPossible ? kGfxCreateRenderThread : 0u) | kGfxCreateDirect;
    // The old main device goes first, so two never exist side by side and the pointer is not
    // overwritten while it still owns one.
    ShutdownGfxDevice();
    // API 3 gives renderer 11 and its factory; API 0 gives renderer 4, which has no row, so null
    // is installed and the result is false.
    g_MainDevice =
        CreateGfxDevice(GetRendererForGraphicsApi(hooks.GetGraphicsApi()), flags, 0, nullptr).release();
    SetGfxDevice(g_MainDevice);
    hooks.UpdateDerivedCapabilityFlag(GetGfxDeviceCaps(), hooks.GetPhysicalMemoryMB());
    return g_MainDevice != nullptr;
}

void ShutdownGfxDevice() {
    if (g_MainDevice == nullptr)
        return;
    // Uninstalled before deletion, so the main device pointer does not refer to a destroyed
    // object.
    SetGfxDevice(nullptr);
    delete g_MainDevice;
    g_MainDevice = nullptr;
}

void GfxDevice::IssueRenderPluginEvent(int32_t eventId) {
    if (!IsGfxDevicePresent())
        return;
    for (GfxDeviceSetupHooks::PluginRenderEventCallback callback :
         GetModuleInterface<GfxDeviceSetupHooks>().GetPluginRenderEventCallbacks()) {
        // Each callback gets its own before/after pair, so the device can bracket one plugin's
        // work before the next begins.
        GetRealGfxDevice().BeforePluginRender();
        callback(eventId);
        GetRealGfxDevice().AfterPluginRender();
    }
}

GfxDevice& GetRealGfxDevice() {
    return g_RealDevice != nullptr ? *g_RealDevice : GetGfxDevice();
}

GfxDevice& GetGfxDeviceCopy() {
    return GetRealGfxDevice();
}

void SetRealGfxDevice(GfxDevice* device) {
    // Replacing the pointer does not delete the previous device; call this on the thread that is
    // to own the context.
    g_RealDevice = device;
    SetGfxThreadingOwner();
}

void DestroyRealGfxDevice() {
    delete g_RealDevice;
    g_RealDevice = nullptr;
}

void SetGfxThreadingOwner() {
    g_OwnerThread = Thread::GetCurrentThreadID();
}

ThreadID GetGfxThreadingOwner() {
    return g_OwnerThread;
}

void SetGfxThreadingMode(int32_t mode) {
    g_ThreadingMode = mode;
}

int32_t GetGfxThreadingMode() {
    return g_ThreadingMode;
}

} // namespace Orvex
