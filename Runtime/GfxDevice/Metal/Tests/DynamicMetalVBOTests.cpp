/*
 * Drives the dynamic vertex buffer on a test Metal device and checks the commands left in its
 * render encoders and the frame statistics. The fixture sets frame 1, a colour and a depth target,
 * and binds position alone; the tests then fill, release and draw chunks and read the recorded
 * draws back by type.
 */
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

using Encoder = MetalRenderCommandEncoder;

class DynamicMetalVBOTest : public MetalDeviceFixture {
protected:
    void SetUp() override {
        MetalDeviceFixture::SetUp();
        m_Device->SetFrameNumber(1);
        RenderSurfaceMetal& color = MakeColorSurface(16, 16);
        RenderSurfaceMetal& depth = MakeDepthSurface(16, 16);
        m_Device->SetRenderTargets(color.ToHandle(), depth.ToHandle());
        m_Dynamic = static_cast<DynamicMetalVBO*>(m_Device->GetDynamicVBO());
        m_Bindings.Bind(0, 0);
    }
    // Positions only.
    void DrawChunk(DynamicVBO::Kind kind, uint32_t vertices, uint32_t indices) {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        // A failed ASSERT in a helper leaves just the helper; the test itself goes on, and its
        // draw counts then show the missing draw.
        ASSERT_TRUE(m_Dynamic->GetChunk(1u, vertices, indices, kind, &vertexMemory, &indexMemory));
        ASSERT_NE(vertexMemory, nullptr);
        m_Dynamic->ReleaseChunk(vertices, indices);
        m_Dynamic->DrawChunk(m_Bindings);
    }
    template <class Command>
    std::vector<Command> Recorded() const {
        std::vector<Command> found;
        for (const auto& encoder : RenderEncoders())
            for (const Encoder::Command& command : encoder->GetCommands())
                if (const auto* typed = std::get_if<Command>(&command))
                    found.push_back(*typed);
        return found;
    }

    DynamicMetalVBO* m_Dynamic = nullptr;
    VertexChannelBindings m_Bindings;
};

TEST_F(DynamicMetalVBOTest, TheDeviceHasOneDynamicBuffer) {
    EXPECT_EQ(m_Device->GetDynamicVBO(), m_Dynamic);
}

TEST_F(DynamicMetalVBOTest, AnUnindexedStripDrawsItsVerticesAndAnEmptyChunkNothing) {
    DrawChunk(DynamicVBO::kUnindexedTriangleStrip, 10, 0);
    DrawChunk(DynamicVBO::kTriangles, 0, 6);
    const auto draws = Recorded<Encoder::Draw>();
    ASSERT_EQ(draws.size(), 1u);
    // Type 4 is the triangle strip: ten vertices from vertex 0 make 10 - 2 = 8 triangles. The
    // chunk with six indices but no vertices adds neither a draw nor a counted call.
    EXPECT_EQ(draws[0], (Encoder::Draw{4, 0, 10}));
    EXPECT_TRUE(Recorded<Encoder::DrawIndexed>().empty());
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().triangles, 8u);
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().calls, 1u);
}

TEST_F(DynamicMetalVBOTest, QuadChunksAndImmediateQuadsShareOneQuadIndexBuffer) {
    DrawChunk(DynamicVBO::kQuads, 8, 0);
    std::vector<uint8_t> immediate(4 * DynamicMetalVBO::kImmediateVertexSize, 0);
    VertexChannelBindings position;
    position.Bind(0, 0);
    m_Dynamic->DrawImmediate(kPrimitiveQuads, 0, position, 4, immediate.data());
    const auto draws = Recorded<Encoder::DrawIndexed>();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 12u);
    EXPECT_EQ(draws[1].indexCount, 6u);
    EXPECT_EQ(draws[0].indexBuffer, draws[1].indexBuffer);
    uint16_t first[6];
    std::memcpy(first, draws[0].indexBuffer->GetContents(), sizeof(first));
    // A quad becomes the triangles (1, 2, 0) and (2, 3, 0), so eight vertices give 12 indices and
    // four give 6.
    EXPECT_EQ(std::vector<uint16_t>(first, first + 6), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0}));
    // At six 16-bit indices, or 12 bytes, a quad, this length serves 16,380 quads, whose 65,520
    // vertices still fit 16-bit indices.
    EXPECT_EQ(draws[0].indexBuffer->GetLength(), 196560u);
}

} // namespace
} // namespace Orvex
