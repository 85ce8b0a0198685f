/*
 * Checks what the Metal device records when a draw is prepared: pipeline states, raster commands,
 * constant buffer bindings and the matrices in the constant block. The test class sets a 16 x 16
 * colour and depth target and a one-channel vertex layout; the tests then change device state,
 * call PrepareDraw and look at the newest render encoder or at the constant buffer's bytes. The
 * encoder helpers need a pass to exist, so PrepareDraw has to come before them.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalLibrary.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalRenderPipelineState.h"
#include "Runtime/GfxDevice/Metal/FixedFunctionProgramsMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

using Encoder = MetalRenderCommandEncoder;

class GfxDeviceMetalDrawTest : public MetalDeviceFixture {
protected:
    void SetUp() override {
        MetalDeviceFixture::SetUp();
        RenderSurfaceMetal& color = MakeColorSurface(16, 16);
        RenderSurfaceMetal& depth = MakeDepthSurface(16, 16);
        m_Device->SetRenderTargets(color.ToHandle(), depth.ToHandle());
        m_Bindings.Bind(0, 0);
        // Mask 1 has only bit 0 set, which matches the one channel bound above. Layout and
        // bindings are kept in step because PrepareDraw takes both.
        m_Layout = &m_Device->GetVertexDescriptorCache().GetVertexDescriptorForChannelMask(*m_Device, m_Bindings, 1u);
    }

    // Copies the commands of one type out of the newest encoder in recording order, so back() on
    // the result is the latest one. At least one encoder must exist.
    template <class Command>
    std::vector<Command> Recorded() const {
        std::vector<Command> found;
        for (const Encoder::Command& command : RenderEncoders().back()->GetCommands())
            if (const auto* typed = std::get_if<Command>(&command))
                found.push_back(*typed);
        return found;
    }
    // The last matching command wins, as it does on a real encoder. With none recorded the result
    // stays 0xFFFFFFFF, which equals no expected cull mode or winding, so a missing command fails
    // the comparison.
    uint32_t LastRaster(Encoder::Raster::Kind kind) const {
        uint32_t value = 0xFFFFFFFFu;
        for (const Encoder::Raster& raster : Recorded<Encoder::Raster>())
            if (raster.kind == kind)
                value = raster.value;
        return value;
    }

    VertexChannelBindings m_Bindings;
    // Belongs to the device's descriptor cache; it is borrowed here and not freed.
    const MetalCachedVertexDescriptor* m_Layout = nullptr;
};

// The second, identical draw finds the cached pipeline and also sees that it is already set, so
// the encoder holds one pipeline command, not two. A null layout makes PrepareDraw return false.
TEST_F(GfxDeviceMetalDrawTest, EqualDrawsShareAPipelineStateSentOnce) {
    ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    EXPECT_EQ(m_Device->GetPipelineStateCount(), 1u);
    const auto pipelines = Recorded<Encoder::PipelineState>();
    ASSERT_EQ(pipelines.size(), 1u);
    EXPECT_EQ(pipelines[0].state->GetDescriptor().label, "ffpMtlFShaderMain");
    EXPECT_EQ(pipelines[0].state->GetDescriptor().vertexFunction->GetName(), "ffpMtlVProgMain");
    EXPECT_FALSE(m_Device->PrepareDraw(nullptr, m_Bindings));
}

TEST_F(GfxDeviceMetalDrawTest, BlendingIsOnUnlessTheStateIsTheOpaqueOne) {
    BlendState opaque;
    BlendState masked;
    masked.writeMask = 7;
    struct Case {
        const BlendState* blend;
        bool enabled;
        uint32_t writeMask;
    };
    // The default state writes with mask 15 and leaves blending off; changing nothing but the mask
    // to 7 is enough to turn blending on.
    const Case cases[] = {{m_Device->CreateBlendState(opaque), false, 15}, {m_Device->CreateBlendState(masked), true, 7}};
    for (const Case& c : cases) {
        m_Device->SetBlendState(c.blend, 0.0f);
        ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
        const auto& attachment = Recorded<Encoder::PipelineState>().back().state->GetDescriptor().colorAttachments[0];
        EXPECT_EQ(attachment.blendingEnabled, c.enabled) << c.writeMask;
        EXPECT_EQ(attachment.writeMask, c.writeMask);
        EXPECT_EQ(attachment.pixelFormat, 80u);
    }
}

TEST_F(GfxDeviceMetalDrawTest, WindingFollowsTheMirrorAndFlipFlags) {
    struct Case {
        int32_t cull;
        bool projectionFlip, userFlip;
        uint32_t winding;
    };
    // One flip turns the winding to 1 and two flips cancel back to 0. With cull mode 0 the winding
    // stays 0 even though the projection is flipped.
    const Case cases[] = {{2, false, false, 0}, {2, true, false, 1}, {2, true, true, 0}, {0, true, false, 0}};
    for (const Case& c : cases) {
        RasterState raster;
        raster.cullMode = c.cull;
        m_Device->SetRasterState(m_Device->CreateRasterState(raster));
        m_Device->SetInvertProjection(c.projectionFlip);
        m_Device->SetUserBackfaceFlip(c.userFlip);
        ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
        EXPECT_EQ(LastRaster(Encoder::Raster::kCullMode), static_cast<uint32_t>(c.cull));
        EXPECT_EQ(LastRaster(Encoder::Raster::kFrontFacingWinding), c.winding)
            << c.cull << c.projectionFlip << c.userFlip;
        // Makes the device forget what it has set, so the next case does not depend on the state
        // left by this one.
        m_Device->InvalidateState();
    }
}

TEST_F(GfxDeviceMetalDrawTest, FixedFunctionFogIsInTheProgramsNotInBoundConstants) {
    FogParams fog;
    fog.mode = 2;
    fog.density = 0.5f;
    m_Device->EnableFog(fog);
    ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    EXPECT_TRUE(Recorded<Encoder::Buffer>().size() == 2u);  // the two constant parts, no fog record
    for (const Encoder::Buffer& buffer : Recorded<Encoder::Buffer>())
        EXPECT_EQ(buffer.index, 0u);
    // Even the function asked for with fog 0 contains the fog expression, so the fog was written
    // into the program text when it was generated.
    const std::string& source = m_Device->GetCurrentProgram(1)->GetFunctionForFog(0)->GetSource();
    EXPECT_NE(source.find("mtl_u.fogParams.y * mtl_o.screen_pos.z"), std::string::npos);
}

TEST_F(GfxDeviceMetalDrawTest, TheDrawWritesItsMatricesIntoTheBlockItBinds) {
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(0, 3) = 3.0f;
    Matrix4x4f view;
    view.SetIdentity();
    // The view goes first because SetViewMatrix resets the world matrix to identity; in the other
    // order the translation of 3 would be lost.
    m_Device->SetViewMatrix(view);
    m_Device->SetWorldMatrix(world);
    ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    // The block was copied forward after the draw, so the next block holds the same bytes.
    float mv[16];
    std::memcpy(mv, m_Device->GetConstantBuffer().GetBlock(1) + 64, sizeof(mv));
    // Matrices are stored column by column, so row 0 of column 3 is element 3 * 4 + 0 = 12. The
    // view is identity, which leaves the world's x translation of 3 unchanged.
    EXPECT_EQ(mv[12], 3.0f);
    const auto buffers = Recorded<Encoder::Buffer>();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0].stage, Encoder::kVertex);
    EXPECT_EQ(buffers[1].offset - buffers[0].offset, 1424u);
}

// A uniformly scaled object's normal matrices take its inverse scale: scale 2 with 1/2 leaves
// their bases at identity, as an unscaled object's.
TEST_F(GfxDeviceMetalDrawTest, AUniformlyScaledObjectsNormalMatricesTakeItsInverseScale) {
    Matrix4x4f view;
    view.SetIdentity();
    m_Device->SetViewMatrix(view);
    Matrix4x4f world;
    world.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    for (const int32_t type : {0, 1}) {
        m_Device->SetWorldMatrixAndType(world, type);
        m_Device->SetScaleParam(0.5f);
        ASSERT_TRUE(m_Device->PrepareDraw(m_Layout, m_Bindings));
        float inverseTransposed[16], normal[16];
        const uint8_t* block = m_Device->GetConstantBuffer().GetBlock(1);
        // Each matrix takes 64 bytes, so these two follow the world-view matrix at 64: the first
        // at 128, the second at 192.
        std::memcpy(inverseTransposed, block + 128, sizeof(inverseTransposed));
        std::memcpy(normal, block + 192, sizeof(normal));
        // For type 0 the scale parameter has no effect: the inverse transpose of scale 2 has 0.5
        // on its diagonal and the normal matrix keeps 2. For type 1 both diagonals become 1.
        const float expected = type == 1 ? 1.0f : 0.5f;
        EXPECT_FLOAT_EQ(inverseTransposed[0], expected) << type;
        EXPECT_FLOAT_EQ(inverseTransposed[10], expected) << type;
        EXPECT_FLOAT_EQ(normal[5], type == 1 ? 1.0f : 2.0f) << type;
    }
}

TEST_F(GfxDeviceMetalDrawTest, AFailedPipelineSkipsTheDrawAndIsReportedOnce) {
    s_SystemDevice.SetFailsPipelineStates(true);
    EXPECT_FALSE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    EXPECT_FALSE(m_Device->PrepareDraw(m_Layout, m_Bindings));
    // Reset before the assertions, because a failing ASSERT_NE returns from the test at once and
    // would skip it.
    s_SystemDevice.SetFailsPipelineStates(false);
    const std::string text = m_Console.GetText();
    const std::string message = "Metal: Error creating pipeline state: ";
    const size_t first = text.find(message);
    ASSERT_NE(first, std::string::npos);
    // Searching from one character past the first match finds a second report if there is one; two
    // failed draws must leave just one.
    EXPECT_EQ(text.find(message, first + 1), std::string::npos);
}

} // namespace
} // namespace Orvex
