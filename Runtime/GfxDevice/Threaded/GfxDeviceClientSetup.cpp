#include "Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

namespace Orvex {

std::unique_ptr<GfxDevice> CreateThreadedGfxDeviceClient(int32_t renderer, uint32_t flags,
                                                         uint32_t commandBufferSize, void*) {
    if (flags & kGfxCreateClientWithoutWorker) {
        ReportError(0, "GfxDevice: a device client without a worker cannot be created");
        return nullptr;
    }
    // A queue that no render thread reads would block the first wait for good, so flag 16 makes
    // the client unthreaded as well.
    const bool threaded = (flags & kGfxCreateRenderThread) != 0 && (flags & kGfxCreateNoRenderThread) == 0;
    auto client = std::make_unique<GfxDeviceClient>(threaded, commandBufferSize);
    const bool mainBeforeWorker = renderer == kGfxRendererGLES30;
    if (mainBeforeWorker)
        SetGfxDevice(client.get());
    if (!client->StartWorker(renderer, threaded, (flags & kGfxCreateFactoryFlag) != 0)) {
        // The main device must not outlive the client it points at.
        if (mainBeforeWorker)
            SetGfxDevice(nullptr);
        return nullptr;
    }
    return client;
}

} // namespace Orvex
