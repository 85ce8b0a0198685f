// Runtime/GfxDevice/GfxDevice.h
#pragma once

namespace Orvex {

// The graphics device that all rendering goes through. This base renders nothing: it is the device
// of a player without graphics, always in a state that can render, and the base of the real back ends.
class GfxDevice {
public:
    GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice() = default;

    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    bool IsInsideFrame() const { return m_InsideFrame; }

    virtual bool IsValidState() { return true; }
    // Tries to restore a lost device; true when rendering may go on.
    virtual bool HandleInvalidState() { return true; }

    // Back ends call the application shell's present notice while they present.
    virtual void PresentFrame() {}
    virtual void ResetFrameStats() {}

    // Forgets every cached render state, so that the next draw sets each state again.
    virtual void ResetStateCache() {}
    // Returns once the GPU has finished all submitted rendering.
    virtual void WaitForGpu() {}

protected:
    bool m_InsideFrame = false;
};

// The installed device, or the device without graphics while none is installed.
GfxDevice& GetGfxDevice();
bool IsGfxDevicePresent();
// Not owned; null removes the installed device.
void SetGfxDevice(GfxDevice* device);

} // namespace Orvex
