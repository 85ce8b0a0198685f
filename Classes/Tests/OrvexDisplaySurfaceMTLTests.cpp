/*
 * Makes Metal display surfaces and steps them through frames, checking which textures the engine's
 * handles point at, what reaches the drawable and when command buffers complete. MakeSurface fills
 * the record and runs the create steps; BeginFrame then leaves a drawable in the record and a
 * command buffer open, and EndFrame presents, closes the frame and hands the buffer back for
 * waiting. The current buffer and the frame counters live outside the record, so they carry over
 * from one surface to the next. Completion is asynchronous, so tests wait on the buffer before
 * they compare the completed frame number.
 */
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"

#include "Classes/OrvexAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalDrawable.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalTexture.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalTestTriangle.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Descriptor = MetalTextureDescriptor;
using Pixel = std::array<uint8_t, 4>;

// Filled by position: {8, 4, 4, 2, 4} is an 8 x 4 drawable, a 4 x 2 target and four samples. Equal
// sizes mean that no separate target is made.
struct SurfaceSetup {
    uint32_t systemWidth;
    uint32_t systemHeight;
    uint32_t targetWidth;
    uint32_t targetHeight;
    int32_t samples;
};

// Dereferences at once, so it is meant only for handles that the create steps have made.
const RenderSurfaceMetal& Engine(RenderSurfaceHandle handle) {
    return *RenderSurfaceMetal::FromHandle(handle);
}

// Copies the bytes in the order the texture stores them, without swapping channels, so expected
// values are written in that order too.
Pixel PixelOf(const MetalTexture& texture, uint32_t x, uint32_t y) {
    const uint8_t* pixel = texture.GetPixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// At the frame-resolved notice, what the drawable shows at its first pixel.
class ResolvedFrameWatcher : public RenderPluginDelegate {
public:
    explicit ResolvedFrameWatcher(const OrvexDisplaySurfaceMTL& surface) : m_Surface(surface) {
        DeclareResponds({"onFrameResolved"});
    }
    void OnFrameResolved() override {
        // A notice without a drawable still adds an entry, all zeros, so the length of the list
        // counts the notices.
        seen.push_back(m_Surface.systemColorRB != nullptr ? PixelOf(*m_Surface.systemColorRB, 0, 0) : Pixel{});
    }
    std::vector<Pixel> seen;

private:
    // A reference, so each notice sees the record as it is at that moment. The surface must
    // outlive the watcher's time as delegate, which TearDown ends.
    const OrvexDisplaySurfaceMTL& m_Surface;
};

// Surfaces under API 4 on the stand-in device, made and driven as the display connection and the
// frame loop do.
class OrvexDisplaySurfaceMTLTest : public testing::Test {
protected:
    // Creates the controller that GetInstance returns later; TearDown relies on it in every test,
    // with or without a watcher.
    OrvexDisplaySurfaceMTLTest() { m_BackEnd.GetApplication().CreateDelegate("OrvexAppController"); }
    void TearDown() override {
        // Drops a buffer left open by a test that stopped in the middle of a frame, so the next
        // test does not inherit it.
        TakeCommandBufferMTL();
        DestroyEngineBuffersMTL(&m_Surface);
        OrvexAppController::GetInstance()->SetRenderDelegate(nullptr);
    }

    void MakeSurface(const SurfaceSetup& setup) {
        m_Layer = std::make_unique<MetalLayer>(setup.systemWidth, setup.systemHeight);
        // Has to come before the record is cleared, which would lose the engine handles. The
        // textures are held by shared pointers and go with the record. On the first call the
        // record is still empty.
        DestroyEngineBuffersMTL(&m_Surface);
        m_Surface = {};
        m_Surface.api = apiMetal;
        m_Surface.layer = m_Layer.get();
        m_Surface.device = &m_Device;
        m_Surface.commandQueue = m_Device.NewCommandQueue();
        m_Surface.systemWidth = setup.systemWidth;
        m_Surface.systemHeight = setup.systemHeight;
        m_Surface.targetWidth = setup.targetWidth;
        m_Surface.targetHeight = setup.targetHeight;
        // Passed on unchanged, so the tests can tell 0 and 1 apart from real multisampling.
        m_Surface.msaaSampleCount = setup.samples;
        CreateSystemBuffersMTL(&m_Surface);
        CreateTargetBuffersMTL(&m_Surface);
        CreateDepthBuffersMTL(&m_Surface);
        // Last, because the engine handles refer to the colour, depth and stencil textures made by
        // the steps before it.
        CreateEngineBuffersMTL(&m_Surface);
    }

    // One frame of the loop up to the present, the engine's rendering left to the test.
    void BeginFrame() {
        // This order is kept for every frame: the record is prepared first, then the frame's
        // rendering starts.
        PrepareFrameRenderingMTL(&m_Surface);
        StartFrameRenderingMTL(&m_Surface);
    }
    std::shared_ptr<MetalCommandBuffer> EndFrame() {
        PreparePresentMTL(&m_Surface);
        PresentMTL(&m_Surface);
        EndFrameRenderingMTL(&m_Surface);
        MetalCommandBuffer* current = CurrentCommandBufferMTL();
        // Takes a share of the buffer before teardown, after which no buffer is current. The
        // result is null when the buffer was already taken during the frame.
        std::shared_ptr<MetalCommandBuffer> held = current != nullptr ? current->shared_from_this() : nullptr;
        TeardownFrameRenderingMTL();
        return held;
    }

    HeadlessBackEnd m_BackEnd;
    MetalDevice m_Device;
    std::unique_ptr<MetalLayer> m_Layer;
    // Declared last and so destroyed first: its textures and queue go before the layer and the
    // device they came from.
    OrvexDisplaySurfaceMTL m_Surface{};
};

TEST_F(OrvexDisplaySurfaceMTLTest, SystemBuffersConfigureTheLayer) {
    MakeSurface({8, 4, 8, 4, 0});
    EXPECT_FALSE(m_Layer->GetPresentsWithTransaction());
    EXPECT_TRUE(m_Layer->GetDrawsAsynchronously());
    // A framebuffer-only drawable could not be read or sampled, only rendered to.
    EXPECT_FALSE(m_Layer->GetFramebufferOnly());
    EXPECT_EQ(m_Layer->GetPixelFormat(), 80u);
    EXPECT_EQ(m_Layer->GetDevice(), &m_Device);
    EXPECT_EQ(m_Layer->GetBackgroundColor().alpha, 1.0f);
    EXPECT_EQ(m_Surface.colorFormat, 80u);
}

TEST_F(OrvexDisplaySurfaceMTLTest, NativeSizeRendersIntoEachFramesDrawable) {
    MakeSurface({8, 4, 8, 4, 0});
    EXPECT_EQ(m_Surface.targetColorRT, nullptr);
    EXPECT_EQ(m_Surface.targetAAColorRT, nullptr);
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    ASSERT_NE(m_Surface.engineColorBuffer, nullptr);
    // Empty until a frame begins, because the colour texture is the drawable's and changes with
    // each frame.
    EXPECT_EQ(Engine(m_Surface.engineColorBuffer).texture, nullptr);

    // Keeps the last frame's texture alive, so a new one cannot turn up at the same address and be
    // mistaken for it. In the first round it is null, and the comparison passes for any texture.
    std::shared_ptr<MetalTexture> previous;
    for (int frame = 0; frame < 2; ++frame) {
        BeginFrame();
        ASSERT_NE(m_Surface.drawable, nullptr);
        EXPECT_EQ(Engine(m_Surface.engineColorBuffer).texture, m_Surface.drawable->GetTexture());
        EXPECT_EQ(Engine(m_Surface.engineColorBuffer).secondTexture, nullptr);
        EXPECT_NE(m_Surface.drawable->GetTexture(), previous);
        previous = m_Surface.drawable->GetTexture();
        RenderSurfaceHandle color = nullptr;
        RenderSurfaceHandle depth = nullptr;
        GetBackBufferSurfacesMTL(color, depth);
        EXPECT_EQ(color, m_Surface.engineColorBuffer);
        EXPECT_EQ(depth, m_Surface.engineDepthBuffer);
        EndFrame()->WaitUntilCompleted();
        // The drawable belongs to one frame only; ending the frame has to clear it from the record
        // along with its texture.
        EXPECT_EQ(m_Surface.drawable, nullptr);
        EXPECT_EQ(m_Surface.systemColorRB, nullptr);
    }
    EXPECT_EQ(m_Layer->GetPresentCount(), 2u);
}

TEST_F(OrvexDisplaySurfaceMTLTest, NativeSizeWithMultisamplingResolvesIntoTheDrawable) {
    MakeSurface({8, 4, 8, 4, 4});
    EXPECT_EQ(m_Surface.targetColorRT, nullptr);
    ASSERT_NE(m_Surface.targetAAColorRT, nullptr);
    EXPECT_EQ(m_Surface.targetAAColorRT->GetTextureType(), Descriptor::kType2DMultisample);
    EXPECT_EQ(m_Surface.targetAAColorRT->GetSampleCount(), 4u);
    EXPECT_EQ(m_Surface.targetAAColorRT->GetLabel(), "targetAAColorRT");
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    BeginFrame();
    // The first texture is the one rendered into, the second receives the resolve. With no
    // separate target at native size, the resolve goes straight to the drawable.
    EXPECT_EQ(Engine(m_Surface.engineColorBuffer).texture, m_Surface.targetAAColorRT);
    EXPECT_EQ(Engine(m_Surface.engineColorBuffer).secondTexture, m_Surface.drawable->GetTexture());
    EndFrame();
}

// Target 4 x 2 drawn onto the 8 x 4 drawable; the notice comes once the drawable shows the target.
TEST_F(OrvexDisplaySurfaceMTLTest, LowerResolutionResolvesIntoTheTargetAndDrawsItOntoTheDrawable) {
    MakeSurface({8, 4, 4, 2, 4});
    ASSERT_NE(m_Surface.targetColorRT, nullptr);
    ASSERT_NE(m_Surface.targetAAColorRT, nullptr);
    EXPECT_EQ(m_Surface.targetColorRT->GetLabel(), "targetColorRT");
    // The same pairing as at native size, but the resolve now goes to the 4 x 2 target, which a
    // later draw copies to the drawable. This pair does not depend on the drawable, so it is
    // complete before a frame begins.
    EXPECT_EQ(Engine(m_Surface.engineColorBuffer).texture, m_Surface.targetAAColorRT);
    EXPECT_EQ(Engine(m_Surface.engineColorBuffer).secondTexture, m_Surface.targetColorRT);
    ASSERT_NE(m_Surface.systemColorBuffer, nullptr);
    ASSERT_NE(m_Surface.systemDepthBuffer, nullptr);
    auto watcher = std::make_shared<ResolvedFrameWatcher>(m_Surface);
    OrvexAppController::GetInstance()->SetRenderDelegate(watcher);

    BeginFrame();
    EXPECT_EQ(Engine(m_Surface.systemColorBuffer).texture, m_Surface.drawable->GetTexture());
    // Writes the resolve target by hand, as if the engine had rendered. Each texel carries its own
    // position: (3, 1) holds 30, 10, 7, 255.
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            uint8_t* texel = m_Surface.targetColorRT->GetPixel(x, y);
            texel[0] = static_cast<uint8_t>(10 * x);
            texel[1] = static_cast<uint8_t>(10 * y);
            texel[2] = 7;
            texel[3] = 255;
        }
    const MetalTexture& drawableTexture = *m_Surface.drawable->GetTexture();
    EndFrame();
    ASSERT_EQ(watcher->seen.size(), 1u);
    // The first pixel already shows texel (0, 0), so the notice came after the copy and not before
    // it.
    EXPECT_EQ(watcher->seen[0], (Pixel{0, 0, 7, 255}));
    // Pixel (7, 3) has its centre at (7.5, 3.5), or (3.75, 1.75) in the target, which picks texel
    // (3, 1).
    EXPECT_EQ(PixelOf(drawableTexture, 7, 3), (Pixel{30, 10, 7, 255}));
    // Centre (2.5, 1.5) becomes (1.25, 0.75), inside texel (1, 0). A filtering copy would blend in
    // texel (0, 0) and give less than 10, so the exact value shows that the nearest texel is
    // taken.
    EXPECT_EQ(PixelOf(drawableTexture, 2, 1), (Pixel{10, 0, 7, 255}));
}

TEST_F(OrvexDisplaySurfaceMTLTest, DepthAndStencilAreMultisampledFromTwoSamples) {
    struct Case {
        int32_t samples;
        Descriptor::TextureType type;
        uint32_t sampleCount;
    };
    // Counts 0 and 1 both mean a plain texture with one sample; the multisample type starts at 2.
    const Case cases[] = {{0, Descriptor::kType2D, 1}, {1, Descriptor::kType2D, 1},
                          {2, Descriptor::kType2DMultisample, 2}, {4, Descriptor::kType2DMultisample, 4}};
    for (const Case& c : cases) {
        MakeSurface({8, 4, 8, 4, c.samples});
        for (const std::shared_ptr<MetalTexture>& texture : {m_Surface.depthRB, m_Surface.stencilRB}) {
            ASSERT_NE(texture, nullptr) << c.samples;
            EXPECT_EQ(texture->GetTextureType(), c.type) << c.samples;
            EXPECT_EQ(texture->GetSampleCount(), c.sampleCount) << c.samples;
        }
        EXPECT_EQ(m_Surface.depthRB->GetPixelFormat(), Descriptor::kDepth32Float);
        EXPECT_EQ(m_Surface.stencilRB->GetPixelFormat(), Descriptor::kStencil8);
        EXPECT_EQ(Engine(m_Surface.engineDepthBuffer).texture, m_Surface.depthRB);
        // For depth the second texture is the stencil, not a resolve target as it is for colour.
        EXPECT_EQ(Engine(m_Surface.engineDepthBuffer).secondTexture, m_Surface.stencilRB);
    }
}

TEST_F(OrvexDisplaySurfaceMTLTest, EachFrameCommitsOneBufferThatReportsItsNumber) {
    MakeSurface({8, 4, 8, 4, 0});
    for (int frame = 0; frame < 3; ++frame) {
        BeginFrame();
        // Read while the frame is still open, so it is the number this frame's buffer has to
        // report on completion.
        const uint32_t number = GetFrameCounterMTL();
        const std::shared_ptr<MetalCommandBuffer> buffer = EndFrame();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(CurrentCommandBufferMTL(), nullptr);
        // Without the wait, the completed number could still be that of the frame before.
        buffer->WaitUntilCompleted();
        EXPECT_EQ(GetLastCompletedFrameMTL(), number);
    }
}

// The Metal device on the shell's surface: each frame's clear and draw reach the frame's command
// buffer, which the shell commits and whose completion arrives from the queue's worker.
TEST_F(OrvexDisplaySurfaceMTLTest, TheMetalDeviceDrawsFramesThatCompleteOnTheQueuesWorker) {
    MakeSurface({8, 4, 8, 4, 0});
    // The hooks below capture nothing, so they reach the fixture's objects through these statics.
    // The pointers are assigned separately because a static is initialised only once, while the
    // fixture is new for each run.
    static MetalDevice* s_Device = nullptr;
    static MetalFrameworkBundle s_Bundle;
    static OrvexDisplaySurfaceMTL* s_Surface = nullptr;
    s_Device = &m_Device;
    s_Surface = &m_Surface;
    MetalDeviceHooks hooks;
    hooks.systemDevice = [] { return static_cast<const MetalDevice*>(s_Device); };
    hooks.frameworkBundle = [] { return static_cast<const MetalFrameworkBundle*>(&s_Bundle); };
    hooks.commandQueue = [] { return s_Surface->commandQueue.get(); };
    // The hooks have to be in place before the device is created, since they supply its Metal
    // device, framework bundle and queue.
    InstallGfxDeviceMetal(hooks);
    std::unique_ptr<GfxDevice> device = CreateRealGfxDevice(kGfxRendererMetal, false);
    ASSERT_NE(device, nullptr);
    // Declared after the device it refers to, and so destroyed before it.
    MetalTestTriangle triangle(*device);
    for (int frame = 0; frame < 3; ++frame) {
        BeginFrame();
        // The device's frame lies inside the shell's: the shell opens the command buffer first and
        // closes it in EndFrame, after the device has presented.
        device->BeginFrame();
        device->Clear(GfxDevice::kClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
        triangle.Draw();
        device->EndFrame();
        device->PresentFrame();
        const uint32_t number = GetFrameCounterMTL();
        const std::shared_ptr<MetalCommandBuffer> buffer = EndFrame();
        ASSERT_NE(buffer, nullptr);
        buffer->WaitUntilCompleted();
        EXPECT_EQ(GetLastCompletedFrameMTL(), number);
        ASSERT_FALSE(buffer->GetEncoders().empty());
        // std::get throws if the first encoder is of another kind, so this line also checks that
        // the frame starts with a render pass.
        const auto& pass = std::get<std::shared_ptr<MetalRenderCommandEncoder>>(buffer->GetEncoders()[0]);
        EXPECT_NE(pass->GetDescriptor().colorAttachments[0].texture, nullptr);
        // The clear becomes the load action of the pass that also holds the draw, so it needs no
        // pass of its own.
        EXPECT_EQ(pass->GetDescriptor().colorAttachments[0].loadAction, MetalRenderPassAttachment::kLoadClear);
        EXPECT_EQ(std::count_if(pass->GetCommands().begin(), pass->GetCommands().end(),
                                [](const auto& command) {
                                    return std::holds_alternative<MetalRenderCommandEncoder::DrawIndexed>(command);
                                }),
                  1);
    }
    EXPECT_EQ(m_Layer->GetPresentCount(), 3u);
    // Three frames with one triangle each; the clears do not count as draws.
    EXPECT_EQ(device->GetFrameStats().GetDraw().calls, 3u);
    // Factory and hooks are global, and the hooks point into this fixture, so both are reset
    // before it goes away.
    SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
    SetMetalDeviceHooks({});
}

TEST_F(OrvexDisplaySurfaceMTLTest, ATakenBufferLeavesTeardownNothingToDo) {
    MakeSurface({8, 4, 8, 4, 0});
    BeginFrame();
    const uint32_t before = GetLastCompletedFrameMTL();
    // Whoever takes the buffer owns it from here on. The later steps find no current buffer, so
    // they neither commit nor present, and the completed frame number stays where it was.
    const std::shared_ptr<MetalCommandBuffer> taken = TakeCommandBufferMTL();
    ASSERT_NE(taken, nullptr);
    PreparePresentMTL(&m_Surface);
    PresentMTL(&m_Surface);
    EndFrameRenderingMTL(&m_Surface);
    TeardownFrameRenderingMTL();
    EXPECT_EQ(taken->GetStatus(), MetalCommandBuffer::Status::NotEnqueued);
    EXPECT_EQ(GetLastCompletedFrameMTL(), before);
    EXPECT_EQ(m_Layer->GetPresentCount(), 0u);
}

TEST_F(OrvexDisplaySurfaceMTLTest, ALayerWithoutDrawableShowsNothingThatFrame) {
    MakeSurface({8, 4, 8, 4, 0});
    // A drawable size of zero leaves the layer with nothing to hand out. The frame still gets a
    // command buffer that completes, so only the picture is missing.
    m_Layer->SetDrawableSize(0, 0);
    BeginFrame();
    EXPECT_EQ(m_Surface.drawable, nullptr);
    EXPECT_EQ(m_Surface.systemColorRB, nullptr);
    EndFrame()->WaitUntilCompleted();
    EXPECT_EQ(m_Layer->GetPresentCount(), 0u);
}

} // namespace
} // namespace Orvex
