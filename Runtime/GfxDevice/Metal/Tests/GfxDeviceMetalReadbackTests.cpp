/*
 * Exercises the paths that move pixels off a Metal target, namely image readback, screenshot and
 * grab, along with immediate-mode vertices and colours. The test class fills a small target with
 * its row numbers and opens a render pass, so a single byte tells which row was copied. Reading or
 * copying ends that pass but keeps the targets set, and the tests check this through the shared
 * frame state, since the next draw has to open a new pass by itself.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

using Encoder = MetalRenderCommandEncoder;

// A 4 x 4 target whose rows, top first, hold their row number in every byte.
class GfxDeviceMetalReadbackTest : public MetalDeviceFixture {
protected:
    void SetUp() override {
        MetalDeviceFixture::SetUp();
        m_Device->SetFrameNumber(1);
        m_Color = &MakeColorSurface(4, 4);
        m_Depth = &MakeDepthSurface(4, 4);
        for (uint32_t row = 0; row < 4; ++row) {
            // One row is 4 pixels of 4 bytes, hence 16 bytes, all holding the row number.
            const std::vector<uint8_t> bytes(16, static_cast<uint8_t>(row));
            m_Color->texture->ReplaceRegion({0, row, 0, 4, 1, 1}, 0, 0, bytes.data(), 16, 0);
        }
        m_Device->SetRenderTargets(m_Color->ToHandle(), m_Depth->ToHandle());
        GetMetalFrameState().EnsureRenderPass();
    }
    // Counts plain draws over all the encoders listed. Indexed draws are another command type and
    // are left out.
    size_t DrawCount() const {
        size_t count = 0;
        for (const auto& encoder : RenderEncoders())
            for (const Encoder::Command& command : encoder->GetCommands())
                count += std::holds_alternative<Encoder::Draw>(command) ? 1 : 0;
        return count;
    }

    RenderSurfaceMetal* m_Color = nullptr;
    RenderSurfaceMetal* m_Depth = nullptr;
};

TEST_F(GfxDeviceMetalReadbackTest, ImmediateVerticesFlushInWholePrimitivesFrom2044) {
    struct Case {
        GfxPrimitiveType topology;
        size_t flushedAt;
    };
    // A batch is flushed at the first whole number of primitives from 2044 vertices on. 2044 is
    // 511 quads or 1022 lines, but it does not divide by 3, so triangles go on to 2046, which is
    // 682 of them.
    const Case cases[] = {{kPrimitiveTriangles, 2046}, {kPrimitiveQuads, 2044}, {kPrimitiveLines, 2044}};
    for (const Case& c : cases) {
        m_Device->ImmediateBegin(c.topology);
        for (size_t vertex = 0; vertex < c.flushedAt; ++vertex)
            m_Device->ImmediateVertex(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(m_Device->GetImmediateVertexCount(), c.flushedAt) << c.topology;
        // A full batch is not flushed by its last vertex but by the one after it, which then
        // starts the new batch; hence the count of 1.
        m_Device->ImmediateVertex(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(m_Device->GetImmediateVertexCount(), 1u) << c.topology;
        // Beginning again drops the single leftover vertex without drawing it, so the ImmediateEnd
        // below has nothing to draw.
        m_Device->ImmediateBegin(c.topology);
    }
    // Triangles and lines draw their vertices; quads go through the quad index buffer.
    EXPECT_EQ(DrawCount(), 2u);
    const size_t before = DrawCount();
    m_Device->ImmediateEnd();
    EXPECT_EQ(DrawCount(), before);
}

// Components are clamped to 0..1 before scaling: -1 gives 0 and 2 gives 255. 0.5 * 255 is 127.5,
// which rounds up to 128 where truncation would give 127.
TEST_F(GfxDeviceMetalReadbackTest, ImmediateColoursRoundToBytes) {
    m_Device->ImmediateColor(-1.0f, 2.0f, 0.5f, 1.0f);
    const uint32_t color = m_Device->GetImmediateColor();
    uint8_t bytes[4];
    std::memcpy(bytes, &color, sizeof(bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0, 255, 128, 255}));
}

TEST_F(GfxDeviceMetalReadbackTest, AReadbackCountsRowsFromTheBottomAndIsClipped) {
    // 0xEE is no row number, so any byte that still holds it was not written.
    std::vector<uint8_t> pixels(4 * 4 * 2, 0xEE);
    GfxImageTarget image{pixels.data(), 4, 2, 16, kTexFormatBGRA32};
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 4, 2, 0, 0));
    // Bottom first, as the engine keeps images: the target's last row, then the one above.
    EXPECT_EQ(pixels[0], 3);
    EXPECT_EQ(pixels[16], 2);
    EXPECT_EQ(GetMetalFrameState().passState, MetalFrameState::kTargetsSet);
    EXPECT_NE(GetMetalFrameState().GetCurrentCommandBuffer(), nullptr);

    // Past the target's edge only its 2 x 2 corner is read.
    std::fill(pixels.begin(), pixels.end(), 0xEE);
    // Rows 2 and 3 from the bottom are rows 1 and 0 from the top. The 8 x 8 request is cut to 2 x
    // 2 pixels, so each image row gets 2 * 4 = 8 bytes and byte 8 keeps its 0xEE. The second image
    // row starts at byte 16.
    ASSERT_TRUE(m_Device->ReadbackImage(image, 2, 2, 8, 8, 0, 0));
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(pixels[8], 0xEE);
    EXPECT_EQ(pixels[16], 0);

    // A target without a texture reads nothing and says so.
    RenderSurfaceMetal& empty = MakeColorSurface(4, 4);
    empty.texture = nullptr;
    m_Device->SetRenderTargets(empty.ToHandle(), m_Depth->ToHandle());
    std::fill(pixels.begin(), pixels.end(), 0xEE);
    EXPECT_FALSE(m_Device->ReadbackImage(image, 0, 0, 4, 2, 0, 0));
    EXPECT_EQ(pixels[0], 0xEE);
}

TEST_F(GfxDeviceMetalReadbackTest, AScreenshotLetsTheNextDrawOpenANewPass) {
    MetalFrameState& state = GetMetalFrameState();
    // CaptureScreenshot is passed no surface, so the back buffer surfaces are registered
    // beforehand.
    state.SetBackBufferSurfaces(m_Color->ToHandle(), m_Depth->ToHandle());
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    // Not RGBA on this target: the pixels need the texture area's converter, which is not here.
    m_Device->CaptureScreenshot(0, 0, 4, 4, rgba.data());
    EXPECT_EQ(state.passState, MetalFrameState::kTargetsSet);
    EXPECT_EQ(m_Device->GetBoundTexture(2, 0), -1);
    // With the targets still set, the clear alone has to bring the encoder back.
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(), 1.0f, 0);
    ASSERT_NE(state.encoder, nullptr);
    EXPECT_EQ(RenderEncoders().size(), 1u);
}

// Metal allows one open encoder per command buffer, so the render pass has to end before the blit
// can be encoded. Starting at 1 with height 2, the rectangle covers the two middle rows of the
// four from whichever edge it is counted, so the destination's top row holds 1.
TEST_F(GfxDeviceMetalReadbackTest, AGrabOfTheSameFormatIsABlitCopy) {
    RenderSurfaceMetal& destination = MakeColorSurface(4, 4);
    m_Device->GrabIntoRenderTexture(destination.ToHandle(), nullptr, 0, 1, 4, 2);
    uint8_t first[4];
    ASSERT_TRUE(destination.texture->GetBytes(first, 16, 0, {0, 0, 0, 1, 1, 1}, 0, 0));
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(GetMetalFrameState().passState, MetalFrameState::kTargetsSet);
    const auto& encoders = GetMetalFrameState().GetCurrentCommandBuffer()->GetEncoders();
    // get_if gives null when the newest encoder is not a blit encoder, so this also shows that the
    // grab did not go through a draw.
    const auto* blit = std::get_if<std::shared_ptr<MetalBlitCommandEncoder>>(&encoders.back());
    ASSERT_NE(blit, nullptr);
    EXPECT_EQ((*blit)->GetCopyCount(), 1);
}

} // namespace
} // namespace Orvex
