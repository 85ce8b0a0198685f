// Runtime/Graphics/Tests/RenderTextureTestDevice.h
#pragma once
// Render textures over the recording device: surfaces handed out (never drawn into), a 2048 render
// target limit, the classes registered once and every texture made destroyed after the test.
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {

class RenderTextureTestDevice : public RecordingGfxDevice {
public:
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t depth, int32_t dimension, int32_t colorFormat,
                                                 uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t dimension, int32_t depthFormat, uint32_t flags) override;

private:
    RenderSurfaceHandle NextSurface();

    static constexpr int kSurfaceCount = 64;
    struct alignas(16) Slot {
        unsigned char bytes[16];
    };
    Slot m_Surfaces[kSurfaceCount] = {};
    int m_Next = 0;
};

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RenderTexture& Make(int32_t width, int32_t height);
    std::vector<std::string> CallsStartingWith(const char* prefix) const;

    RenderTextureTestDevice m_Device;
    GfxDeviceCapsValues m_SavedCaps;
    std::vector<int32_t> m_Made;
};

} // namespace Orvex
