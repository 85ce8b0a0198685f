/*
 * Builds a Metal device through the regular factory for each test and takes all global traces of
 * it down again. The hooks are lambdas that reach the fixture through statics, and they record
 * what the device asks of the shell in the shared Calls(). SetUp installs the hooks before
 * creating the device and then begins a frame, so tests can encode at once; TearDown undoes this
 * in an order that leaves no global pointing at destroyed objects.
 */
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"

#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

namespace Orvex {

MetalDevice MetalDeviceFixture::s_SystemDevice;
MetalFrameworkBundle MetalDeviceFixture::s_Bundle;
std::shared_ptr<MetalCommandQueue> MetalDeviceFixture::s_Queue;

MetalDeviceFixture::ShellCalls& MetalDeviceFixture::Calls() {
    static ShellCalls calls;
    return calls;
}

// Passing false leaves the systemDevice hook unset, for checking creation without a Metal device.
MetalDeviceHooks MetalDeviceFixture::ShellHooks(bool withDevice) {
    MetalDeviceHooks hooks;
    hooks.initializeRendering = [](int32_t* width, int32_t* height) {
        *width = 640;
        *height = 480;
    };
    hooks.setWindowRect = [](float x, float y, float width, float height) {
        float* rect = Calls().windowRect;
        rect[0] = x;
        rect[1] = y;
        rect[2] = width;
        rect[3] = height;
    };
    if (withDevice)
        hooks.systemDevice = [] { return static_cast<const MetalDevice*>(&s_SystemDevice); };
    hooks.frameworkBundle = [] { return static_cast<const MetalFrameworkBundle*>(&s_Bundle); };
    // Read at call time, so the hook follows s_Queue as each SetUp replaces it.
    hooks.commandQueue = [] { return s_Queue.get(); };
    hooks.startFrameRendering = [] { ++Calls().startFrameRendering; };
    hooks.presentFrameToAppShell = [] { ++Calls().presents; };
    // Only the colour is kept; the clear flags and the depth are ignored.
    hooks.clearWithQuad = [](uint32_t, const ColorRGBAf& color, float) { Calls().quadClears.push_back(color); };
    return hooks;
}

void MetalDeviceFixture::SetUp() {
    // The counts are static and would otherwise carry over from the previous test.
    Calls() = ShellCalls();
    s_Queue = s_SystemDevice.NewCommandQueue();
    InstallGfxDeviceMetal(ShellHooks(true));
    std::unique_ptr<GfxDevice> device = CreateRealGfxDevice(kGfxRendererMetal, false);
    ASSERT_NE(device, nullptr);
    // The downcast relies on the factory having been asked for the Metal renderer. release() hands
    // ownership over, so the device is deleted once, by m_Device.
    m_Device.reset(static_cast<GfxDeviceMetal*>(device.release()));
    // Gives the frame state a command buffer, which tests use without starting an engine frame
    // themselves.
    GetMetalFrameState().BeginMetalFrame();
}

void MetalDeviceFixture::TearDown() {
    m_Device.reset();
    MetalFrameState& state = GetMetalFrameState();
    // The returned buffer is dropped here, which releases the frame's encoders with it.
    state.TakeCommandBuffer();
    // The render targets point at surfaces in m_Surfaces, which die with the fixture; the global
    // state has to forget them first.
    state.SetRenderTargetsState({});
    state.queue = nullptr;
    s_Queue.reset();
    SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
    SetMetalDeviceHooks({});
}

std::shared_ptr<MetalTexture> MetalDeviceFixture::NewTexture(MetalTextureDescriptor::PixelFormat format,
                                                             int32_t width, int32_t height, int32_t samples) {
    MetalTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = static_cast<uint32_t>(width);
    descriptor.height = static_cast<uint32_t>(height);
    // With one sample, the descriptor keeps its default texture type and sample count.
    if (samples > 1) {
        descriptor.textureType = MetalTextureDescriptor::kType2DMultisample;
        descriptor.sampleCount = static_cast<uint32_t>(samples);
    }
    return s_SystemDevice.NewTexture(descriptor);
}

RenderSurfaceMetal& MetalDeviceFixture::MakeColorSurface(int32_t width, int32_t height, int32_t samples,
                                                         uint32_t flags) {
    // A deque keeps references to its elements valid when more are appended, so a test can hold a
    // colour surface while it makes a depth surface.
    RenderSurfaceMetal& surface = m_Surfaces.emplace_back();
    surface.width = width;
    surface.height = height;
    surface.samples = samples;
    surface.flags = flags;
    surface.texture = NewTexture(MetalTextureDescriptor::kBGRA8Unorm, width, height, samples);
    if (samples > 1)
        surface.secondTexture = NewTexture(MetalTextureDescriptor::kBGRA8Unorm, width, height, 1);
    return surface;
}

RenderSurfaceMetal& MetalDeviceFixture::MakeDepthSurface(int32_t width, int32_t height, int32_t samples) {
    RenderSurfaceMetal& surface = m_Surfaces.emplace_back();
    surface.color = 0;
    surface.width = width;
    surface.height = height;
    surface.samples = samples;
    surface.texture = NewTexture(MetalTextureDescriptor::kDepth32Float, width, height, samples);
    // For depth surfaces the second texture is the stencil, with the same sample count, and not a
    // resolve target as for colour.
    surface.secondTexture = NewTexture(MetalTextureDescriptor::kStencil8, width, height, samples);
    return surface;
}

std::vector<std::shared_ptr<MetalRenderCommandEncoder>> MetalDeviceFixture::RenderEncoders() const {
    std::vector<std::shared_ptr<MetalRenderCommandEncoder>> encoders;
    // Looks only at the current command buffer: once that has been taken, the result is empty.
    // Blit encoders are skipped.
    const MetalCommandBuffer* buffer = GetMetalFrameState().GetCurrentCommandBuffer();
    if (buffer == nullptr)
        return encoders;
    for (const MetalCommandBuffer::Encoder& encoder : buffer->GetEncoders())
        if (const auto* render = std::get_if<std::shared_ptr<MetalRenderCommandEncoder>>(&encoder))
            encoders.push_back(*render);
    return encoders;
}

} // namespace Orvex
