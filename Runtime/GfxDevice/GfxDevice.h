// Runtime/GfxDevice/GfxDevice.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

struct ColorRGBAf;

// Depth comparisons; disabled turns the depth test off.
enum CompareFunction : int32_t {
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
};

// The depth test and write of a draw. Default constructed, it is the default description.
struct DepthState {
    bool depthWrite = true;
    CompareFunction depthFunc = kFuncLEqual;

    bool operator==(const DepthState&) const = default;
};

// The graphics device that all rendering goes through. This base renders nothing: it is the device
// of a player without graphics, always in a state that can render, and the base of the real back ends.
class GfxDevice {
public:
    GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice();

    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    bool IsInsideFrame() const { return m_InsideFrame; }

    virtual bool IsValidState() { return true; }
    // Tries to restore a lost device; true when rendering may go on.
    virtual bool HandleInvalidState() { return true; }
    // Takes and gives up the device's context for the calling thread.
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Back ends call the application shell's present notice while they present.
    virtual void PresentFrame() {}
    virtual void ResetFrameStats() {}

    // Forgets every cached render state, so that the next draw sets each state again.
    virtual void ResetStateCache() {}
    // Returns once the GPU has finished all submitted rendering.
    virtual void WaitForGpu() {}
    // Submits the work so far and waits for it, before the shell changes the surfaces under it.
    virtual void FinishRendering() {}

    // Fills the colour of the current render target.
    virtual void Clear(const ColorRGBAf& /*color*/) {}
    // Equal descriptions give the same record, which lives as long as the device.
    const DepthState* CreateDepthState(const DepthState& description);
    virtual void SetDepthState(const DepthState* state) { m_DepthState = state; }
    const DepthState* GetDepthState() const { return m_DepthState; }
    // In pixels of the current render target, origin bottom left.
    virtual void SetViewport(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/) {}

    // Texture identifiers name device textures; a back end maps them to its native textures.
    uint32_t CreateTextureID() { return ++m_LastTextureID; }
    virtual void RegisterNativeTexture(uint32_t /*textureID*/, uint32_t /*nativeTexture*/) {}
    // Draws the texture over the whole viewport, neither blended nor depth tested.
    virtual void BlitTexture(uint32_t /*textureID*/) {}

    // The surfaces the frame is rendered into; cameras without a target render here.
    RenderSurfaceHandle GetBackBufferColorSurface() const { return m_BackBufferColor; }
    RenderSurfaceHandle GetBackBufferDepthSurface() const { return m_BackBufferDepth; }
    void SetBackBufferColorDepthSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    virtual void SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    RenderSurfaceHandle GetActiveRenderColorSurface() const { return m_ActiveColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const { return m_ActiveDepth; }

protected:
    // Back ends forget a destroyed surface.
    void ForgetSurface(RenderSurfaceHandle surface);

    bool m_InsideFrame = false;

private:
    std::vector<std::unique_ptr<DepthState>> m_DepthStates;
    const DepthState* m_DepthState = nullptr;
    uint32_t m_LastTextureID = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;
    RenderSurfaceHandle m_ActiveColor = nullptr;
    RenderSurfaceHandle m_ActiveDepth = nullptr;
};

// The installed device, or the device without graphics while none is installed.
GfxDevice& GetGfxDevice();
bool IsGfxDevicePresent();
// Not owned; null removes the installed device.
void SetGfxDevice(GfxDevice* device);

} // namespace Orvex
