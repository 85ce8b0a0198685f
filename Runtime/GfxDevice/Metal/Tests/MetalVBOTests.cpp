/*
 * Checks what MetalVBO puts on the render encoder for quads, missing indices and oversized custom
 * index lists. The fixture opens a frame, sets the targets and fills a mesh with vertices but no
 * indices, which a test adds if it needs them. After drawing, a test collects the recorded indexed
 * draws and reads the index data straight from their buffers. Triangle counts and log messages are
 * taken from the device's statistics and the captured console.
 */
#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace Orvex {
namespace {

using Encoder = MetalRenderCommandEncoder;

// A mesh of 16 positions in stream 0, drawn into a 16 x 16 target in frame 1.
class MetalVBOTest : public MetalDeviceFixture {
protected:
    // The base class goes first because everything after it uses the device. The frame and the
    // targets are set here, before any test draws.
    void SetUp() override {
        MetalDeviceFixture::SetUp();
        m_Device->SetFrameNumber(1);
        GetMetalFrameState().BeginMetalFrame();
        RenderSurfaceMetal& color = MakeColorSurface(16, 16);
        RenderSurfaceMetal& depth = MakeDepthSurface(16, 16);
        m_Device->SetRenderTargets(color.ToHandle(), depth.ToHandle());
        m_Buffer = static_cast<MetalVBO*>(m_Device->CreateVBO());
        // 16 vertices of 12 bytes make 192 bytes. They are kept in a member, so they outlast this
        // method.
        m_Vertices.assign(16 * 12, 0);
        VertexBufferData data;
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0] = {1u, 0, 12, 0, 0};
        data.buffer = m_Vertices.data();
        data.bufferSize = static_cast<uint32_t>(m_Vertices.size());
        data.vertexCount = 16;
        m_Buffer->UpdateVertexData(data);
        m_Bindings.Bind(0, 0);
    }
    // The mesh goes back to the device before the base class tears the fixture down.
    void TearDown() override {
        m_Device->DeleteVBO(m_Buffer);
        MetalDeviceFixture::TearDown();
    }
    void SetIndices(const std::vector<uint16_t>& indices) {
        IndexBufferData data;
        data.indices = indices.data();
        data.count = static_cast<uint32_t>(indices.size());
        m_Buffer->UpdateIndexData(data);
    }
    // Copies the indexed draws of all render encoders in the order they were recorded. Other
    // commands are left out, so an empty result means no indexed draw, not an idle encoder.
    std::vector<Encoder::DrawIndexed> Draws() const {
        std::vector<Encoder::DrawIndexed> draws;
        for (const auto& encoder : RenderEncoders())
            for (const Encoder::Command& command : encoder->GetCommands())
                if (const auto* draw = std::get_if<Encoder::DrawIndexed>(&command))
                    draws.push_back(*draw);
        return draws;
    }

    MetalVBO* m_Buffer = nullptr;
    std::vector<uint8_t> m_Vertices;
    VertexChannelBindings m_Bindings;
};

// Each quad a b c d becomes the triangles a b c and a c d, so 8 indices turn into 12. The
// statistics count the 4 triangles that are drawn, in a single call.
TEST_F(MetalVBOTest, QuadsAreDrawnAsConvertedTriangles) {
    SetIndices({0, 1, 2, 3, 4, 5, 6, 7});
    m_Buffer->DrawVBO(m_Bindings, 0, 8, kPrimitiveQuads, 0, 8);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].indexCount, 12u);
    EXPECT_EQ(draws[0].primitive, 3u);
    std::vector<uint16_t> converted(12);
    // The converted indices need not start the buffer, hence the offset; 24 bytes are 12 indices
    // of 2 bytes.
    std::memcpy(converted.data(), draws[0].indexBuffer->GetContents() + draws[0].indexBufferOffset, 24);
    EXPECT_EQ(converted, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().triangles, 4u);
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().calls, 1u);
}

// Both draws ask for 8 indices where the buffer holds 4. The first converts the one quad that
// exists, giving 6 indices. The second starts at byte 64, past the 8 bytes of the buffer, and is
// still recorded, but with no indices.
TEST_F(MetalVBOTest, OnlyQuadsInsideTheIndexBufferAreConverted) {
    SetIndices({0, 1, 2, 3});
    m_Buffer->DrawVBO(m_Bindings, 0, 8, kPrimitiveQuads, 0, 8);
    m_Buffer->DrawVBO(m_Bindings, 64, 8, kPrimitiveQuads, 0, 8);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 6u);
    EXPECT_EQ(draws[1].indexCount, 0u);
}

TEST_F(MetalVBOTest, ABufferWithoutIndicesDrawsAndLogsNothing) {
    m_Buffer->DrawVBO(m_Bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_TRUE(Draws().empty());
    // Must come before the failed mapping below, which writes a message with this prefix.
    EXPECT_EQ(m_Console.GetText().find("metal:"), std::string::npos);
    VertexStreamMapping mapping;
    // Stream 1 has no data, so mapping it fails with a message, while stream 0 reports its 12-byte
    // stride and 16 vertices.
    EXPECT_FALSE(m_Buffer->MapVertexStream(mapping, 1));
    EXPECT_NE(m_Console.GetText().find("metal: attempt to map null vertex buffer\n"), std::string::npos);
    ASSERT_TRUE(m_Buffer->MapVertexStream(mapping, 0));
    EXPECT_EQ(mapping.stride, 12u);
    EXPECT_EQ(mapping.vertexCount, 16u);
}

// 64002 indices are cut to 63999, which is 21333 whole triangles. Both draws are cut alike, but
// the message about it appears once.
TEST_F(MetalVBOTest, CustomIndicesBeyondTheScratchAreCutToWholeTriangles) {
    std::vector<uint16_t> indices(64002);
    // 64001 still fits 16 bits, so every index equals its place in the list, and the last one kept
    // must read 63998.
    std::iota(indices.begin(), indices.end(), uint16_t{0});
    m_Buffer->DrawCustomIndexed(m_Bindings, indices.data(), 64002, kPrimitiveTriangles, 0, 16, 16);
    m_Buffer->DrawCustomIndexed(m_Bindings, indices.data(), 64002, kPrimitiveTriangles, 0, 16, 16);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 63999u);
    uint16_t last = 0;
    std::memcpy(&last, draws[0].indexBuffer->GetContents() + draws[0].indexBufferOffset + 2 * 63998, 2);
    EXPECT_EQ(last, 63998);
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().triangles, 2u * 21333u);
    const std::string text = m_Console.GetText();
    const size_t first = text.find("custom indices exceed");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("custom indices exceed", first + 1), std::string::npos);
}

} // namespace
} // namespace Orvex
