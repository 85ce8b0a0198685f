/*
 * Follows render passes from the choice of targets to the encoders they leave in the command
 * buffer, then covers the buffer helpers. Setting targets opens nothing; a pass begins with
 * EnsureRenderPass or a clear, and its load and store actions are read back from the encoder's
 * descriptor. The tests named after the frame state use the device fixture and its global frame
 * state. The MetalBuffers tests do without it and put a local device into that state for their own
 * duration.
 */
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalTestTriangle.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

using Attachment = MetalRenderPassAttachment;
using Encoder = MetalRenderCommandEncoder;
using MetalFrameStateTest = MetalDeviceFixture;

// Sets one colour and one depth surface, with the mip level last so that most tests can leave it
// out.
void SetTargets(GfxDevice& device, RenderSurfaceMetal& color, RenderSurfaceMetal& depth, int32_t mipLevel = 0) {
    RenderSurfaceHandle handle = color.ToHandle();
    device.SetRenderTargets(1, &handle, depth.ToHandle(), mipLevel, 0);
}

TEST_F(MetalFrameStateTest, AClearRightAfterTargetsBecomesThePassLoadActionsAndALaterOneAQuad) {
    RenderSurfaceMetal& color = MakeColorSurface(64, 32);
    RenderSurfaceMetal& depth = MakeDepthSurface(64, 32);
    // Taken as a baseline, because the statistic may already have counted changes before this
    // test's first one.
    const uint32_t changes = m_Device->GetFrameStats().GetDraw().renderTargetChanges;
    SetTargets(*m_Device, color, depth);
    // The clear is what opens the pass. It passes 3 for stencil, but the flags name only colour
    // and depth, so that value must not take effect.
    m_Device->Clear(GfxDevice::kClearColor | GfxDevice::kClearDepth, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 0.5f, 3);
    ASSERT_EQ(RenderEncoders().size(), 1u);
    const MetalRenderPassDescriptor& pass = RenderEncoders()[0]->GetDescriptor();
    const MetalRenderPassColorAttachment& colorAttachment = pass.colorAttachments[0];
    EXPECT_EQ(colorAttachment.texture, color.texture);
    EXPECT_EQ(colorAttachment.loadAction, Attachment::kLoadClear);
    EXPECT_EQ(colorAttachment.storeAction, Attachment::kStoreStore);
    // These fractions are exact in binary, so the float colour converts to equal doubles and can
    // be compared without a tolerance.
    EXPECT_EQ(colorAttachment.clearColor, (std::array<double, 4>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(pass.depthAttachment.loadAction, Attachment::kLoadClear);
    EXPECT_EQ(pass.depthAttachment.clearDepth, 0.5);
    // Stencil was not asked for: its old contents are loaded.
    EXPECT_EQ(pass.stencilAttachment.texture, depth.secondTexture);
    EXPECT_EQ(pass.stencilAttachment.loadAction, Attachment::kLoadLoad);
    EXPECT_TRUE(Calls().quadClears.empty());

    // The same targets again keep the pass open and count no change.
    SetTargets(*m_Device, color, depth);
    // The pass is already open, and load actions apply only at its start, so this clear goes to
    // the clearWithQuad hook.
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(RenderEncoders().size(), 1u);
    ASSERT_EQ(Calls().quadClears.size(), 1u);
    EXPECT_EQ(Calls().quadClears[0].r, 1.0f);
    // Two SetTargets calls with equal surfaces count as one change.
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().renderTargetChanges, changes + 1);
}

TEST_F(MetalFrameStateTest, TheBackBufferSkipsLoadingOnceAtFrameStartThenLoads) {
    RenderSurfaceMetal& shellColor = MakeColorSurface(32, 16);
    RenderSurfaceMetal& shellDepth = MakeDepthSurface(32, 16);
    BeginEngineFrameMTL(*s_Queue, shellColor.ToHandle(), shellDepth.ToHandle(), 7);
    EXPECT_EQ(m_Device->GetFrameNumber(), 7);
    MetalFrameState& state = GetMetalFrameState();
    // No targets were set since the frame began, so this pass goes to the back buffer, which
    // stands for the shell's surfaces.
    state.EnsureRenderPass();
    RenderSurfaceMetal& backColor = state.backBufferColor;
    RenderSurfaceMetal& backDepth = state.backBufferDepth;
    state.EndRenderPass();
    // Choosing the same surfaces a second time within the frame starts a new pass, which must
    // load: skipping that would lose what the first pass drew.
    SetTargets(*m_Device, backColor, backDepth);
    state.EnsureRenderPass();
    const auto encoders = RenderEncoders();
    ASSERT_EQ(encoders.size(), 2u);
    EXPECT_EQ(encoders[0]->GetDescriptor().colorAttachments[0].texture, shellColor.texture);
    // Nothing drawn earlier in the frame needs keeping, so the first pass can leave the old
    // contents undefined.
    EXPECT_EQ(encoders[0]->GetDescriptor().colorAttachments[0].loadAction, Attachment::kLoadDontCare);
    EXPECT_EQ(encoders[0]->GetDescriptor().depthAttachment.loadAction, Attachment::kLoadDontCare);
    EXPECT_EQ(encoders[1]->GetDescriptor().colorAttachments[0].loadAction, Attachment::kLoadLoad);
    EXPECT_EQ(encoders[1]->GetDescriptor().depthAttachment.loadAction, Attachment::kLoadLoad);
    EXPECT_TRUE(encoders[0]->HasEnded());
}

TEST_F(MetalFrameStateTest, AMipTargetGetsTheLevelsSizeAndTheOpenPassGetsIt) {
    RenderSurfaceMetal& color = MakeColorSurface(256, 128);
    RenderSurfaceMetal& depth = MakeDepthSurface(256, 128);
    SetTargets(*m_Device, color, depth, 2);
    const MetalFrameState& state = GetMetalFrameState();
    // Level 2 halves each side twice: 256 x 128 becomes 64 x 32. Setting the targets resets both
    // rectangles to that size.
    EXPECT_EQ(state.viewport, (std::array<int32_t, 4>{0, 0, 64, 32}));
    EXPECT_EQ(state.scissor, (std::array<int32_t, 4>{0, 0, 64, 32}));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(), 1.0f, 0);
    const auto encoders = RenderEncoders();
    ASSERT_EQ(encoders.size(), 1u);
    EXPECT_EQ(encoders[0]->GetDescriptor().colorAttachments[0].level, 2u);
    // Disabling the scissor uses the target's own size, not the level's.
    m_Device->DisableScissor();
    EXPECT_EQ(state.scissor, (std::array<int32_t, 4>{0, 0, 256, 128}));
    m_Device->SetViewport(1, 2, 3, 4);
    // The first two commands are the state set before the pass existed, written when the clear
    // opened it; the last two were sent straight to the open encoder. Comparing the whole list
    // also catches a missing, repeated or reordered command.
    const std::vector<Encoder::Command> expected = {
        Encoder::Viewport{0.0, 0.0, 64.0, 32.0, 0.0, 1.0},
        Encoder::ScissorRect{0, 0, 64, 32},
        Encoder::ScissorRect{0, 0, 256, 128},
        Encoder::Viewport{1.0, 2.0, 3.0, 4.0, 0.0, 1.0},
    };
    EXPECT_EQ(encoders[0]->GetCommands(), expected);
}

// The colour surface has a single-sample second texture to resolve into. The depth surface's
// second texture is its stencil, so there is nothing to resolve to, and both are discarded.
TEST_F(MetalFrameStateTest, AMultisampledTargetResolvesAtEachPassEndAndItsDepthIsNeverStored) {
    RenderSurfaceMetal& color = MakeColorSurface(16, 16, 4);
    RenderSurfaceMetal& depth = MakeDepthSurface(16, 16, 4);
    for (int pass = 0; pass < 2; ++pass) {
        // Not storing is what the store byte asks; resolving still happens.
        color.storeAction = RenderSurfaceMetal::kStoreDiscard;
        // Targets are set again each round, so that a second, separate pass on the same surfaces
        // is tested.
        SetTargets(*m_Device, color, depth);
        GetMetalFrameState().EnsureRenderPass();
        GetMetalFrameState().EndRenderPass();
    }
    const auto encoders = RenderEncoders();
    ASSERT_EQ(encoders.size(), 2u);
    for (const auto& encoder : encoders) {
        const MetalRenderPassDescriptor& pass = encoder->GetDescriptor();
        EXPECT_EQ(pass.colorAttachments[0].storeAction, Attachment::kStoreMultisampleResolve);
        EXPECT_EQ(pass.colorAttachments[0].resolveTexture, color.secondTexture);
        EXPECT_EQ(pass.depthAttachment.storeAction, Attachment::kStoreDontCare);
        EXPECT_EQ(pass.stencilAttachment.storeAction, Attachment::kStoreDontCare);
    }
}

TEST_F(MetalFrameStateTest, EndingAPassRegeneratesMipmapsOfAnAutoMipmappedTarget) {
    struct Case {
        uint32_t flags;
        bool regenerates;
    };
    // Both flags are needed. The fixture makes the same kind of texture for each case, so the
    // outcome depends on the flags alone.
    const Case cases[] = {
        {RenderSurfaceMetal::kFlagMipmapped | RenderSurfaceMetal::kFlagAutoMipmaps, true},
        {RenderSurfaceMetal::kFlagAutoMipmaps, false},
        {RenderSurfaceMetal::kFlagMipmapped, false},
    };
    for (const Case& c : cases) {
        RenderSurfaceMetal& color = MakeColorSurface(8, 8, 1, c.flags);
        RenderSurfaceMetal& depth = MakeDepthSurface(8, 8);
        // The cases share one command buffer and its encoders pile up, so each case counts from
        // where it started.
        const size_t before = GetMetalFrameState().GetCurrentCommandBuffer()->GetEncoders().size();
        SetTargets(*m_Device, color, depth);
        GetMetalFrameState().EnsureRenderPass();
        GetMetalFrameState().EndRenderPass();
        const auto& encoders = GetMetalFrameState().GetCurrentCommandBuffer()->GetEncoders();
        // One encoder for the render pass, and one more for the blit that generates the mipmaps.
        ASSERT_EQ(encoders.size(), before + (c.regenerates ? 2 : 1)) << c.flags;
        if (!c.regenerates)
            continue;
        // The blit has to come after the render encoder, since mipmaps are made from the finished
        // top level.
        const auto* blit = std::get_if<std::shared_ptr<MetalBlitCommandEncoder>>(&encoders.back());
        ASSERT_NE(blit, nullptr);
        EXPECT_EQ((*blit)->GetMipmapsGenerated(), (std::vector<std::shared_ptr<MetalTexture>>{color.texture}));
        // Metal allows only one open encoder on a command buffer, so an unfinished blit would
        // block the next pass.
        EXPECT_TRUE((*blit)->HasEnded());
    }
}

TEST_F(MetalFrameStateTest, DrawingAfterThePassEndedWithoutNewTargetsDrawsIntoTheBackBuffer) {
    RenderSurfaceMetal& shellColor = MakeColorSurface(32, 16);
    RenderSurfaceMetal& shellDepth = MakeDepthSurface(32, 16);
    BeginEngineFrameMTL(*s_Queue, shellColor.ToHandle(), shellDepth.ToHandle(), 1);
    MetalFrameState& state = GetMetalFrameState();
    state.EnsureRenderPass();
    state.EndRenderPass();
    // Ending the pass drops the targets. The rest of the test depends on this, so it is asserted
    // first.
    ASSERT_EQ(state.targets.colors[0], nullptr);
    // With no targets left, the pass falls back to the back buffer and says so on the console
    // instead of failing.
    state.EnsureRenderPass();
    const auto encoders = RenderEncoders();
    ASSERT_EQ(encoders.size(), 2u);
    EXPECT_EQ(encoders[1]->GetDescriptor().colorAttachments[0].texture, shellColor.texture);
    EXPECT_EQ(encoders[1]->GetDescriptor().depthAttachment.texture, shellDepth.texture);
    // The fallback also becomes the device's active target, so later queries agree with where
    // drawing goes.
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), state.backBufferColor.ToHandle());
    EXPECT_NE(m_Console.GetText().find("drawing into the back buffer"), std::string::npos);
}

// Walks whole frames in the order the shell uses: begin the engine frame, let the device draw and
// present, take the command buffer, then commit it.
TEST_F(MetalFrameStateTest, FramesDrawAndCompleteOnTheQueuesWorkerWithTheirNumber) {
    RenderSurfaceMetal& shellColor = MakeColorSurface(8, 8);
    RenderSurfaceMetal& shellDepth = MakeDepthSurface(8, 8);
    MetalTestTriangle triangle(*m_Device);
    for (uint32_t frame = 1; frame <= 3; ++frame) {
        BeginEngineFrameMTL(*s_Queue, shellColor.ToHandle(), shellDepth.ToHandle(), frame);
        m_Device->BeginFrame();
        m_Device->Clear(GfxDevice::kClearAll, ColorRGBAf(), 1.0f, 0);
        triangle.Draw();
        m_Device->EndFrame();
        m_Device->PresentFrame();
        const std::shared_ptr<MetalCommandBuffer> buffer = TakeCommandBufferMTL();
        ASSERT_NE(buffer, nullptr);
        // Taking the buffer leaves the frame state without one, so nothing more can be encoded
        // into it by accident.
        EXPECT_EQ(CurrentCommandBufferMTL(), nullptr);
        // Metal requires completion handlers to be added before the commit. The frame number is
        // captured by value, since the handler runs on another thread.
        buffer->AddCompletedHandler([frame] { EngineFrameCompletedMTL(frame); });
        buffer->Commit();
        // Without the wait, the completed frame number could still be the previous one when it is
        // checked.
        buffer->WaitUntilCompleted();
        EXPECT_EQ(GetLastCompletedFrameMTL(), frame);
        // The clear became the pass's load action and the triangle went into the same pass, so a
        // single encoder is left.
        ASSERT_EQ(buffer->GetEncoders().size(), 1u);
        const auto& pass = std::get<std::shared_ptr<MetalRenderCommandEncoder>>(buffer->GetEncoders()[0]);
        const auto draws = std::count_if(pass->GetCommands().begin(), pass->GetCommands().end(), [](const auto& c) {
            return std::holds_alternative<MetalRenderCommandEncoder::DrawIndexed>(c);
        });
        EXPECT_EQ(draws, 1);
    }
    EXPECT_EQ(Calls().startFrameRendering, 3);
    EXPECT_EQ(Calls().presents, 3);
}

TEST(MetalBuffers, UpdateKeepsABufferOfTheSameLengthAndRemakesOthers) {
    MetalDevice device;
    GetMetalFrameState().device = &device;
    const uint8_t first[4] = {1, 2, 3, 4};
    const uint8_t second[4] = {5, 6, 7, 8};
    size_t length = 0;
    // With no buffer to keep, one is made, and the length is reported back through the last
    // argument.
    std::shared_ptr<MetalBuffer> buffer = UpdateMetalBuffer(nullptr, false, first, 4, length);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, 4u);
    const MetalBuffer* original = buffer.get();
    buffer = UpdateMetalBuffer(buffer, false, second, 4, length);
    // Same length and not forced: the buffer stays and its contents are overwritten, so pointers
    // to it remain valid.
    EXPECT_EQ(buffer.get(), original);
    EXPECT_EQ(std::memcmp(MetalBufferContents(*buffer, 0), second, 4), 0);
    EXPECT_EQ(*MetalBufferContents(*buffer, 3), 8);
    // The result goes into a new variable, so the old buffer stays alive and the new one cannot
    // get its address. Null data is accepted and asks for space only.
    std::shared_ptr<MetalBuffer> forced = UpdateMetalBuffer(buffer, true, nullptr, 4, length);
    EXPECT_NE(forced.get(), original);
    std::shared_ptr<MetalBuffer> longer = UpdateMetalBuffer(buffer, false, nullptr, 8, length);
    EXPECT_NE(longer.get(), original);
    EXPECT_EQ(length, 8u);
    // The state points at the local device, so it is cleared before that goes out of scope.
    GetMetalFrameState().device = nullptr;
}

TEST(MetalBuffers, RingSpaceGrowsInSixtyFourByteStepsAndStartsOver) {
    MetalDevice device;
    GetMetalFrameState().device = &device;
    struct Case {
        size_t used, capacity, length;
        size_t capacityAfter, usedAfter;
        bool newBuffer;
    };
    // In the third case 64 + 64 fills 128 exactly and still fits. In the fourth 64 + 65 = 129 does
    // not: the capacity goes up to 192, the next multiple of 64, and writing starts over at 0 in a
    // new buffer.
    const Case cases[] = {
        {0, 0, 1, 64, 0, true},
        {0, 128, 100, 128, 0, false},
        {64, 128, 64, 128, 64, false},
        {64, 128, 65, 192, 0, true},
    };
    for (const Case& c : cases) {
        MetalRingEntry entry;
        entry.used = c.used;
        entry.capacity = c.capacity;
        EnsureRingSpace(entry, c.length);
        EXPECT_EQ(entry.capacity, c.capacityAfter) << c.length;
        EXPECT_EQ(entry.used, c.usedAfter) << c.length;
        // Entries start without a buffer, so one that is still null afterwards shows that the
        // space was judged sufficient from used and capacity alone.
        EXPECT_EQ(entry.buffer != nullptr, c.newBuffer) << c.length;
        if (entry.buffer != nullptr) {
            EXPECT_EQ(entry.buffer->GetLength(), c.capacityAfter);
        }
    }
    GetMetalFrameState().device = nullptr;
}

} // namespace
} // namespace Orvex
