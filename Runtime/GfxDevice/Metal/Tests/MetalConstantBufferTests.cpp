/*
 * Drives the per-frame constant ring through its layout, its advance from draw to draw, binding,
 * and reuse of its buffers. The fixture reserves one part for each of kinds 1 and 2; GetBlock then
 * points into the current block, and Advance moves on to a new one with the old bytes carried
 * over. The ring watches the frame state's completedFrame, which tests change to say how far the
 * GPU has got.
 */
#include "Runtime/GfxDevice/Metal/MetalConstantBuffer.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace Orvex {
namespace {

// The fixed-function layout: two 1424-byte parts, a 2880-byte block.
class MetalConstantBufferTest : public testing::Test {
protected:
    void SetUp() override {
        // The ring is handed no device itself, so the frame state's has to be in place before
        // Init. completedFrame is global too and is reset so that no earlier test's value counts.
        GetMetalFrameState().device = &m_Device;
        GetMetalFrameState().completedFrame = 0;
        m_Ring.Init(1);
        m_Ring.BeginLayout();
        m_Ring.Reserve(1, 1424);
        m_Ring.Reserve(2, 1424);
        m_Ring.EndLayout();
    }
    void TearDown() override {
        // The ring lets go of its buffers while the device is still set.
        m_Ring.Release();
        GetMetalFrameState().device = nullptr;
    }

    MetalDevice m_Device;
    MetalConstantBuffer m_Ring{GetMetalFrameState().completedFrame};
};

TEST_F(MetalConstantBufferTest, EachDrawFindsThePreviousBlockCopiedForward) {
    ASSERT_EQ(m_Ring.GetBlockSize(), 2880u);
    uint8_t* fragment = m_Ring.GetBlock(2);
    ASSERT_EQ(fragment - m_Ring.GetBlock(1), 1424);
    // The bytes repeat every 256, but 1424 is not a multiple of 256: the second part starts with
    // 147 where the first starts with 3, so swapped parts would show.
    std::iota(m_Ring.GetBlock(1), m_Ring.GetBlock(1) + 2848, uint8_t{3});
    std::vector<uint8_t> before(m_Ring.GetBlock(1), m_Ring.GetBlock(1) + 2848);
    m_Ring.Advance();
    EXPECT_EQ(m_Ring.GetBlockStart(), 2880u);
    EXPECT_EQ(std::vector<uint8_t>(m_Ring.GetBlock(1), m_Ring.GetBlock(1) + 2848), before);

    // 182 blocks fit in a buffer; the next continues at offset 0 of the next one, its bytes copied.
    while (m_Ring.GetRingIndex() == 0)
        m_Ring.Advance();
    EXPECT_EQ(m_Ring.GetRingIndex(), 1);
    EXPECT_EQ(m_Ring.GetBlockStart(), 0u);
    EXPECT_EQ(std::vector<uint8_t>(m_Ring.GetBlock(1), m_Ring.GetBlock(1) + 2848), before);
}

TEST_F(MetalConstantBufferTest, BindsEachKindsPartAtBufferZero) {
    // Moves off offset 0, so that a binding that forgot the block's start would be noticed.
    m_Ring.Advance();
    MetalRenderCommandEncoder encoder{MetalRenderPassDescriptor()};
    m_Ring.Bind(1, encoder);
    m_Ring.Bind(2, encoder);
    const auto& commands = encoder.GetCommands();
    ASSERT_EQ(commands.size(), 2u);
    const auto& vertex = std::get<MetalRenderCommandEncoder::Buffer>(commands[0]);
    EXPECT_EQ(vertex.stage, MetalRenderCommandEncoder::kVertex);
    EXPECT_EQ(vertex.offset, 2880u);
    EXPECT_EQ(vertex.index, 0u);
    EXPECT_EQ(vertex.buffer.get(), m_Ring.GetBuffer(0));
    const auto& fragment = std::get<MetalRenderCommandEncoder::Buffer>(commands[1]);
    EXPECT_EQ(fragment.stage, MetalRenderCommandEncoder::kFragment);
    // The second part's offset inside the buffer is block start plus part offset, 2880 + 1424 =
    // 4304.
    EXPECT_EQ(fragment.offset, 2880u + 1424u);
}

TEST_F(MetalConstantBufferTest, ReusesARingBufferOnlyOnceItsFrameCompleted) {
    const MetalBuffer* first = m_Ring.GetBuffer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLength(), MetalConstantBuffer::kBufferSize);
    EXPECT_EQ(first->GetLabel(), "ConstBuffer_1");
    for (int32_t frame = 2; frame <= 5; ++frame)
        m_Ring.Init(frame);
    // Four more Inits bring the ring back to index 0. No frame has completed, so the buffer of
    // frame 1 may still be in use and is replaced; the label carries the frame it was made for.
    EXPECT_EQ(m_Ring.GetRingIndex(), 0);
    const MetalBuffer* remade = m_Ring.GetBuffer(0);
    EXPECT_NE(remade, first);
    EXPECT_EQ(remade->GetLabel(), "ConstBuffer_5");
    GetMetalFrameState().completedFrame = 5;
    for (int32_t frame = 6; frame <= 9; ++frame)
        m_Ring.Init(frame);
    // Frame 9 comes back to the buffer of frame 5, which has completed by now, so the same buffer
    // is kept.
    EXPECT_EQ(m_Ring.GetBuffer(0), remade);
}

} // namespace
} // namespace Orvex
