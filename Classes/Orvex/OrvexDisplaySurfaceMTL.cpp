/*
 * Builds the Metal textures and engine surface handles of a display and takes them through each
 * frame. The engine draws straight into the drawable, into a multisampled texture that resolves
 * into the drawable, or into a separate target that PreparePresentMTL scales onto the drawable;
 * which one follows from the textures CreateTargetBuffersMTL made. CreateEngineBuffersMTL wraps
 * the colour and depth textures, so those have to exist first. The drawable's texture is known
 * only once a frame starts, so StartFrameRenderingMTL puts it into the right handle each time.
 * Presentation is scheduled on the command buffer that TeardownFrameRenderingMTL then commits.
 */
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalDrawable.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <atomic>
#include <initializer_list>

namespace Orvex {
namespace {

using Descriptor = MetalTextureDescriptor;

// Zero until the first frame is prepared, which gets number 1.
std::atomic<uint32_t> s_FrameCounter{0};

RenderSurfaceMetal::Description SystemDescription(const OrvexDisplaySurfaceMTL* surface) {
    return {surface->systemWidth, surface->systemHeight, 1, true};
}

RenderSurfaceMetal::Description TargetDescription(const OrvexDisplaySurfaceMTL* surface) {
    return {surface->targetWidth, surface->targetHeight, surface->msaaSampleCount, true};
}

// Sample counts of 0 and 1 both mean plain textures. Colour and depth both decide by this test,
// since Metal wants the same sample count on all attachments of a pass.
bool UsesMultisampling(const OrvexDisplaySurfaceMTL* surface) {
    return surface->msaaSampleCount >= 2;
}

// A target-size texture, multisampled when the surface asks for it and multisample is set.
Descriptor TargetDescriptor(const OrvexDisplaySurfaceMTL* surface, Descriptor::PixelFormat format,
                            bool multisample) {
    Descriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = surface->targetWidth;
    descriptor.height = surface->targetHeight;
    // Without multisample the texture type and sample count keep the descriptor's defaults, even
    // on a multisampled surface; a resolve target is made this way.
    if (multisample) {
        descriptor.textureType = Descriptor::kType2DMultisample;
        descriptor.sampleCount = static_cast<uint32_t>(surface->msaaSampleCount);
    }
    return descriptor;
}

std::shared_ptr<MetalTexture> NewLabelledTexture(const OrvexDisplaySurfaceMTL* surface, const Descriptor& descriptor,
                                                 const char* label) {
    std::shared_ptr<MetalTexture> texture = surface->device->NewTexture(descriptor);
    if (texture != nullptr)
        texture->SetLabel(label);
    return texture;
}

// Passes on a complete pair and never mixes the two: if either engine handle is missing, both
// system handles are used.
void UseEnginePairOrSystemPair(const OrvexDisplaySurfaceMTL* surface, void (*use)(RenderSurfaceHandle,
                                                                                   RenderSurfaceHandle)) {
    if (surface->engineColorBuffer != nullptr && surface->engineDepthBuffer != nullptr)
        use(surface->engineColorBuffer, surface->engineDepthBuffer);
    else
        use(surface->systemColorBuffer, surface->systemDepthBuffer);
}

void ScaleToDrawable(const OrvexDisplaySurfaceMTL* surface) {
    if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
        AssertionHandler::HandleFailure("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
    // The screen pair has to be both back buffer and render target before the blit, which
    // stretches the target over it: a 1024x768 target on a 2048x1536 screen is drawn at twice its
    // size.
    SetBackBufferSurfacesMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
    SetRenderTargetMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
    BlitToSystemBufferMTL(*surface->targetColorRT, surface->targetWidth, surface->targetHeight, surface->systemWidth,
                          surface->systemHeight);
}

} // namespace

// Makes no texture, only sets up the layer; the screen image comes with each frame's drawable.
void CreateSystemBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    surface->systemColorRB.reset();
    MetalLayer* layer = surface->layer;
    // Presentation goes through the command buffer in PresentMTL, not through a Core Animation
    // transaction.
    layer->SetPresentsWithTransaction(false);
    layer->SetDrawsAsynchronously(true);
    layer->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    layer->SetDevice(surface->device);
    // This has to equal the format of the target textures: a multisampled target may resolve
    // straight into the drawable, and Metal resolves only between equal pixel formats.
    layer->SetPixelFormat(Descriptor::kBGRA8Unorm);
    // A framebuffer-only drawable can serve just as a render attachment; with this off its texture
    // can also be read.
    layer->SetFramebufferOnly(false);
    surface->colorFormat = Descriptor::kBGRA8Unorm;
}

void DestroySystemBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    surface->systemColorRB.reset();
}

void CreateTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    DestroyTargetBuffersMTL(surface);
    // A 2048x1536 screen with a 2048x1536 target needs no texture of its own unless the texture
    // cache is in use; a 1024x768 target does.
    const bool needsTarget = surface->targetWidth != surface->systemWidth ||
                             surface->targetHeight != surface->systemHeight || surface->useCVTextureCache;
    // The texture cache stands on OpenGL ES here, so a target it would back is a plain texture.
    if (needsTarget)
        surface->targetColorRT =
            NewLabelledTexture(surface, TargetDescriptor(surface, Descriptor::kBGRA8Unorm, false), "targetColorRT");
    // Independent of the choice above, so a surface can have both textures, either one or neither.
    // With both, the multisampled one resolves into the plain one.
    if (UsesMultisampling(surface))
        surface->targetAAColorRT =
            NewLabelledTexture(surface, TargetDescriptor(surface, Descriptor::kBGRA8Unorm, true), "targetAAColorRT");
}

void DestroyTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    surface->targetColorRT.reset();
    surface->targetAAColorRT.reset();
}

void CreateDepthBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    DestroyDepthBuffersMTL(surface);
    const bool multisample = UsesMultisampling(surface);
    surface->depthRB = surface->device->NewTexture(TargetDescriptor(surface, Descriptor::kDepth32Float, multisample));
    surface->stencilRB = surface->device->NewTexture(TargetDescriptor(surface, Descriptor::kStencil8, multisample));
}

void DestroyDepthBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    surface->depthRB.reset();
    surface->stencilRB.reset();
}

void CreateEngineBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    const RenderSurfaceMetal::Description system = SystemDescription(surface);
    const RenderSurfaceMetal::Description target = TargetDescription(surface);
    // A multisampled texture comes first, with the plain target, if there is one, as its resolve
    // texture. With neither, the colour handle is an empty surface of screen size that waits for
    // the drawable's texture.
    if (surface->targetAAColorRT != nullptr)
        surface->engineColorBuffer = CreateEngineColorSurfaceMTL(surface->engineColorBuffer, surface->targetAAColorRT,
                                                                 surface->targetColorRT, target);
    else if (surface->targetColorRT != nullptr)
        surface->engineColorBuffer =
            CreateEngineColorSurfaceMTL(surface->engineColorBuffer, surface->targetColorRT, nullptr, target);
    else
        surface->engineColorBuffer = CreateEmptyEngineSurfaceMTL(surface->engineColorBuffer, true, system);
    surface->engineDepthBuffer =
        CreateEngineDepthSurfaceMTL(surface->engineDepthBuffer, surface->depthRB, surface->stencilRB, target);
    if (surface->targetColorRT == nullptr) {
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
        return;
    }
    // Needed only beside a separate target, as the destination of ScaleToDrawable.
    // StartFrameRenderingMTL gives the colour surface the drawable's texture; the depth surface
    // stays empty.
    surface->systemColorBuffer = CreateEmptyEngineSurfaceMTL(surface->systemColorBuffer, true, system);
    surface->systemDepthBuffer = CreateEmptyEngineSurfaceMTL(surface->systemDepthBuffer, false, system);
}

void DestroyEngineBuffersMTL(OrvexDisplaySurfaceMTL* surface) {
    // Walks the addresses of the fields so that each is emptied after its surface is destroyed. A
    // second call then finds nothing to do, and the null tests elsewhere see that the pair is
    // gone.
    for (RenderSurfaceHandle* handle : {&surface->engineColorBuffer, &surface->systemColorBuffer,
                                        &surface->engineDepthBuffer, &surface->systemDepthBuffer}) {
        if (*handle != nullptr)
            DestroyEngineSurfaceMTL(*handle);
        *handle = nullptr;
    }
}

void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface) {
    // Taken before the scale, while the engine pair is still the one to read, so the picture has
    // the target's size and not the screen's.
    if (surface->captureEnabled && IsScreenshotPending()) {
        UseEnginePairOrSystemPair(surface, SetRenderTargetMTL);
        CaptureScreenshotIfPending();
    }
    // Without a separate target the frame was already drawn or resolved into the drawable.
    if (surface->targetColorRT != nullptr)
        ScaleToDrawable(surface);
    OrvexNotifyRenderDelegate("onFrameResolved");
}

void PresentMTL(OrvexDisplaySurfaceMTL* surface) {
    // The layer may have had no drawable to give at the start of the frame; then nothing is shown
    // for it.
    if (surface->drawable == nullptr)
        return;
    // This only schedules the presentation, so it has to come before the buffer is committed and
    // before EndFrameRenderingMTL lets go of the drawable.
    if (MetalCommandBuffer* buffer = CurrentCommandBufferMTL())
        buffer->PresentDrawable(surface->drawable);
}

void PrepareFrameRenderingMTL(OrvexDisplaySurfaceMTL* mainSurface) {
    // The addition returns the old value, hence the extra 1: a counter of 41 becomes 42, and this
    // frame is number 42.
    const uint32_t frame = s_FrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
    const bool engine = mainSurface->engineColorBuffer != nullptr && mainSurface->engineDepthBuffer != nullptr;
    BeginEngineFrameMTL(*mainSurface->commandQueue,
                        engine ? mainSurface->engineColorBuffer : mainSurface->systemColorBuffer,
                        engine ? mainSurface->engineDepthBuffer : mainSurface->systemDepthBuffer, frame);
}

void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface) {
    surface->drawable = surface->layer->NextDrawable();
    surface->systemColorRB = surface->drawable != nullptr ? surface->drawable->GetTexture() : nullptr;
    // The same three cases as in CreateEngineBuffersMTL. The drawable's texture becomes the
    // surface to scale onto, the resolve texture of the multisampled target, or the colour surface
    // the engine draws into. It has to be set anew every frame because the drawable changes.
    if (surface->targetColorRT != nullptr)
        surface->systemColorBuffer =
            CreateEngineColorSurfaceMTL(surface->systemColorBuffer, surface->systemColorRB, nullptr,
                                        SystemDescription(surface));
    else if (surface->targetAAColorRT != nullptr)
        surface->engineColorBuffer = CreateEngineColorSurfaceMTL(surface->engineColorBuffer, surface->targetAAColorRT,
                                                                 surface->systemColorRB, TargetDescription(surface));
    else
        surface->engineColorBuffer = CreateEngineColorSurfaceMTL(surface->engineColorBuffer, surface->systemColorRB,
                                                                 nullptr, TargetDescription(surface));
    UseEnginePairOrSystemPair(surface, SetBackBufferSurfacesMTL);
}

void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface) {
    // A layer has only a few drawables, and one that stays referenced can make a later request for
    // the next one wait.
    surface->systemColorRB.reset();
    surface->drawable.reset();
}

void TeardownFrameRenderingMTL() {
    // Taking the buffer leaves none current; if there was none, the frame has nothing to commit or
    // report.
    const std::shared_ptr<MetalCommandBuffer> buffer = TakeCommandBufferMTL();
    if (buffer == nullptr)
        return;
    // Copied into the handler, because the GPU may finish after the counter has moved on to a
    // later frame.
    const uint32_t frame = s_FrameCounter.load(std::memory_order_relaxed);
    // Metal accepts completion handlers only before the commit.
    buffer->AddCompletedHandler([frame] { EngineFrameCompletedMTL(frame); });
    buffer->Commit();
}

uint32_t GetFrameCounterMTL() {
    return s_FrameCounter.load();
}

} // namespace Orvex
