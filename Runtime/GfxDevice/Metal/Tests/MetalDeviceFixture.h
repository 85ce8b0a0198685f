// Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h
#pragma once
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Platform/Metal/MetalTextureDescriptor.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace Orvex {

class MetalRenderCommandEncoder;

// A Metal device made through the factory on the stand-in, with shell hooks that count what the
// device asks of the shell.
class MetalDeviceFixture : public testing::Test {
public:
    struct ShellCalls {
        int startFrameRendering = 0;
        int presents = 0;
        std::vector<ColorRGBAf> quadClears;
        float windowRect[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    };

    static ShellCalls& Calls();
    static MetalDeviceHooks ShellHooks(bool withDevice);

protected:
    void SetUp() override;
    void TearDown() override;

    // A surface of the size over textures of the stand-in device, living as long as the test;
    // samples above 1 make the texture multisampled with a single-sample second texture.
    RenderSurfaceMetal& MakeColorSurface(int32_t width, int32_t height, int32_t samples = 1, uint32_t flags = 0);
    RenderSurfaceMetal& MakeDepthSurface(int32_t width, int32_t height, int32_t samples = 1);
    // The frame's render encoders in the order they were made.
    std::vector<std::shared_ptr<MetalRenderCommandEncoder>> RenderEncoders() const;

    static MetalDevice s_SystemDevice;
    static MetalFrameworkBundle s_Bundle;
    static std::shared_ptr<MetalCommandQueue> s_Queue;
    // Before the device, so that creation's texts are caught and the surfaces outlive its passes.
    std::deque<RenderSurfaceMetal> m_Surfaces;
    ConsoleCapture m_Console;
    std::unique_ptr<GfxDeviceMetal> m_Device;

private:
    std::shared_ptr<MetalTexture> NewTexture(MetalTextureDescriptor::PixelFormat format, int32_t width,
                                             int32_t height, int32_t samples);
};

} // namespace Orvex
