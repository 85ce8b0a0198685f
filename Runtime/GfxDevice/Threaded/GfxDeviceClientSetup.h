// Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h
#pragma once
#include <cstdint>
#include <memory>

namespace Orvex {

class GfxDevice;

// The client half of device creation, what the setup hooks' CreateGfxDeviceClient answers: a
// command-stream client over a real device made by its worker, on a render thread when the flags
// ask for one. Null, reported, for a client without a worker (flag 8): its reader would live
// outside the process and could not follow the pointers the commands carry.
std::unique_ptr<GfxDevice> CreateThreadedGfxDeviceClient(int32_t renderer, uint32_t flags,
                                                         uint32_t commandBufferSize, void* options);

} // namespace Orvex
