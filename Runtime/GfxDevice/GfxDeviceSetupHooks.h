// Runtime/GfxDevice/GfxDeviceSetupHooks.h
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class GfxDevice;
struct GfxDeviceCaps;

// What device creation asks of the areas above the device: the shell's rendering API and machine,
// the shader system's derived capability, the render-thread client and the plugins' render events.
// The shell and those areas install their own; this default answers as a machine without them.
class GfxDeviceSetupHooks {
public:
    virtual ~GfxDeviceSetupHooks() = default;

    // 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal; 0 when the shell chose none.
    virtual int32_t GetGraphicsApi() { return 0; }
    virtual int32_t GetProcessorCount() { return 1; }
    // 0 when the platform does not report it.
    virtual uint32_t GetPhysicalMemoryMB() { return 0; }
    virtual void UpdateDerivedCapabilityFlag(GfxDeviceCaps& /*caps*/, uint32_t /*physicalMemoryMB*/) {}
    // The command-stream client over a real device made on a render thread; null while none exists.
    virtual std::unique_ptr<GfxDevice> CreateGfxDeviceClient(int32_t /*renderer*/, uint32_t /*flags*/,
                                                             uint32_t /*commandBufferSize*/,
                                                             void* /*options*/) {
        return nullptr;
    }
    // The render-event callbacks of the loaded native plugins, in their table's order.
    using PluginRenderEventCallback = void (*)(int32_t eventId);
    virtual std::vector<PluginRenderEventCallback> GetPluginRenderEventCallbacks() { return {}; }
};

} // namespace Orvex
