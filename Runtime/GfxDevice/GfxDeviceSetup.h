// Runtime/GfxDevice/GfxDeviceSetup.h
#pragma once
#include "Runtime/Core/Threads/Thread.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class GfxDevice;

// Creation of the process's one device, the pointers through which it is reached and the thread
// that owns the graphics context.

enum GfxRenderer : int32_t {
    kGfxRendererNone = 4,
    kGfxRendererGLES20 = 8,
    kGfxRendererGLES30 = 11,
    kGfxRendererMetal = 16,
};

enum GfxCreationFlags : uint32_t {
    kGfxCreateRenderThread = 1,
    kGfxCreateFactoryFlag = 2,
    kGfxCreateDirect = 4,
    kGfxCreateClientWithoutWorker = 8,
    kGfxCreateNoRenderThread = 16,
};

enum GfxThreadingMode : int32_t {
    kGfxThreadingNone = 0,
    kGfxThreadingClientThreaded = 1,
    kGfxThreadingClientNonThreaded = 2,
};

constexpr uint32_t kDefaultGfxCommandBufferSize = 8388608;

// A back end's creation entry: allocates, constructs and initialises its device, or answers null.
using RealGfxDeviceFactory = std::unique_ptr<GfxDevice> (*)(bool factoryFlag);

// The table of back ends by renderer id (8, 11, 16); back ends and tests enter themselves, null
// removes the entry.
void SetRealGfxDeviceFactory(int32_t renderer, RealGfxDeviceFactory factory);
std::unique_ptr<GfxDevice> CreateRealGfxDevice(int32_t renderer, bool factoryFlag);
std::unique_ptr<GfxDevice> CreateGfxDevice(int32_t renderer, uint32_t flags, uint32_t commandBufferSize,
                                           void* options);
// 2 gives 8, 3 gives 11, 4 gives 16; anything else 4, for which no device exists.
int32_t GetRendererForGraphicsApi(int32_t api);

// Makes the device for the shell's rendering API, owns it and installs it as the main device;
// false when there is none.
bool InitializeGfxDevice();
// Uninstalls and destroys the device InitializeGfxDevice made.
void ShutdownGfxDevice();

// The device that executes commands: the real device when one is set, else the main device.
GfxDevice& GetRealGfxDevice();
GfxDevice& GetGfxDeviceCopy();
// Not owned until DestroyRealGfxDevice; records the calling thread as the context's owner.
void SetRealGfxDevice(GfxDevice* device);
void DestroyRealGfxDevice();
void SetGfxThreadingOwner();
ThreadID GetGfxThreadingOwner();
void SetGfxThreadingMode(int32_t mode);
int32_t GetGfxThreadingMode();

} // namespace Orvex
