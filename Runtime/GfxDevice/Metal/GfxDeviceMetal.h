// Runtime/GfxDevice/Metal/GfxDeviceMetal.h
#pragma once
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalBuffer;
class MetalDevice;
class MetalFrameworkBundle;
struct MetalDeviceHooks;

// The graphics device over the Metal framework (renderer 16). Frames take the shell's command
// buffer, passes open lazily on the current targets (MetalFrameState) and every encoder call is
// recorded by the framework stand-in. Operations the device does not perform yet keep the bodies
// of the device without graphics.
class GfxDeviceMetal : public GfxThreadableDeviceNull {
public:
    static constexpr int32_t kProgramKindCount = 6;
    static constexpr int32_t kTextureUnitCount = 32;
    static constexpr size_t kFogConstantBufferSize = 32768;

    // The capability record must be filled first (CreateGfxDeviceMetal does it).
    GfxDeviceMetal(const MetalDevice& device, const MetalFrameworkBundle& bundle);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;

    // Frames: the shell's frame start sets the frame number, BeginFrame asks the shell to start
    // rendering once per frame number, and the present ends the pass and hands the frame over.
    void SetFrameNumber(int32_t frame);
    // From the command queue's worker: the GPU has finished the frame.
    static void SetCompletedFrameNumber(int32_t frame);
    int32_t GetFrameNumber() const { return m_FrameNumber; }
    void BeginFrame() override;
    void EndFrame() override;
    bool IsValidState() override { return true; }
    void PresentFrame() override { PresentBackBuffer(); }
    void PresentBackBuffer();
    bool ShouldPresentAtFrameEnd() const override { return true; }
    void FinishRendering() override {}

    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // The scissor covers the whole target; the rectangle last set is still answered.
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    bool IsShaderActive(int32_t shaderStage) const override;

    using GfxDevice::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;
    int32_t GetCurrentTargetWidth() const override;
    int32_t GetCurrentTargetHeight() const override;

    void* GetNativeDevice() override { return const_cast<MetalDevice*>(&m_SystemDevice); }

    // -1 where nothing is known to be bound.
    TextureID GetBoundTexture(int32_t kind, int32_t unit) const { return m_BoundTextures[kind][unit]; }
    const MetalBuffer* GetDefaultAttributeBuffer() const { return m_DefaultAttributeBuffer.get(); }
    const MetalBuffer* GetFogConstantBuffer() const { return m_FogConstantBuffer.get(); }

private:
    const MetalDevice& m_SystemDevice;
    int32_t m_FrameNumber = 0;
    int32_t m_LastStartedFrame = 0;
    // Non-zero where a program of the kind is set.
    std::array<uintptr_t, kProgramKindCount> m_ProgramGiven{};
    std::array<std::array<TextureID, kTextureUnitCount>, kProgramKindCount> m_BoundTextures{};
    std::shared_ptr<MetalBuffer> m_DefaultAttributeBuffer;
    std::shared_ptr<MetalBuffer> m_FogConstantBuffer;
};

// Initialises rendering through the shell, fills the capabilities and makes the device; null
// without a system Metal device or the framework bundle.
std::unique_ptr<GfxDeviceMetal> CreateGfxDeviceMetal();
// Keeps the shell's hooks and enters the device in the factory for renderer 16.
void InstallGfxDeviceMetal(const MetalDeviceHooks& hooks);

} // namespace Orvex
