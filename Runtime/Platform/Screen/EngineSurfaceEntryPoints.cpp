/*
 * Gives the shell plain functions that wrap its GL objects as engine render surfaces, bind them
 * and put a finished picture on the system's buffer. The GLES surface calls look up a device by
 * API number and forward to it; where the lookup yields null, the creators return null and the
 * others do nothing. The blit and the back-buffer change work on the current device instead. Both
 * also set the window rectangle: the blit only for its own duration, the back-buffer change
 * lastingly, together with the phone screen's size.
 */
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"

#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"
#include "Runtime/Platform/Screen/LowerResBlitTexture.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

namespace Orvex {

namespace {

// Colour and depth surfaces share this path, since the device destroys either kind through the
// same handle type.
void DestroyEngineSurface(int32_t api, RenderSurfaceHandle surface) {
    if (GfxDeviceGLES* device = GetGfxDeviceGLESForAPI(api))
        device->DestroySurface(surface);
}

} // namespace

RenderSurfaceHandle CreateEngineColorSurfaceGLES(int32_t api, RenderSurfaceHandle existing,
                                                 uint32_t glTexture, uint32_t glRenderbuffer, uint32_t width,
                                                 uint32_t height, bool use32BitColor, int32_t samples,
                                                 bool backBuffer) {
    GfxDeviceGLES* device = GetGfxDeviceGLESForAPI(api);
    if (device == nullptr)
        return nullptr;
    return device->CreateColorSurface(existing, glTexture, glRenderbuffer, width, height, use32BitColor,
                                      samples, backBuffer);
}

RenderSurfaceHandle CreateEngineDepthSurfaceGLES(int32_t api, RenderSurfaceHandle existing,
                                                 uint32_t glTexture, uint32_t glRenderbuffer, uint32_t width,
                                                 uint32_t height, bool use24BitDepth, int32_t samples,
                                                 bool backBuffer) {
    GfxDeviceGLES* device = GetGfxDeviceGLESForAPI(api);
    if (device == nullptr)
        return nullptr;
    return device->CreateDepthSurface(existing, glTexture, glRenderbuffer, width, height, use24BitDepth,
                                      samples, backBuffer);
}

void DestroyEngineColorSurfaceGLES(int32_t api, RenderSurfaceHandle surface) {
    DestroyEngineSurface(api, surface);
}

void DestroyEngineDepthSurfaceGLES(int32_t api, RenderSurfaceHandle surface) {
    DestroyEngineSurface(api, surface);
}

void RegisterEngineFramebufferGLES(int32_t api, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                   uint32_t framebuffer) {
    if (GfxDeviceGLES* device = GetGfxDeviceGLESForAPI(api))
        device->RegisterFramebuffer(color, depth, framebuffer);
}

void SetRenderTargetGLES(int32_t api, RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    if (GfxDeviceGLES* device = GetGfxDeviceGLESForAPI(api))
        device->SetRenderTargets(color, depth);
}

void BlitToSystemBufferGLES(uint32_t glTexture, uint32_t targetWidth, uint32_t targetHeight,
                            uint32_t systemWidth, uint32_t systemHeight) {
    LowerResBlitTexture* blit = GetScreenManager().GetLowerResBlitTexture();
    // Checked before any state changes, so this return leaves the window rectangle and the frame
    // as they were. It also keeps zero out of the texel-size divisions below.
    if (blit == nullptr || targetWidth == 0 || targetHeight == 0) {
        ReportError(0, "Nothing to blit to the system buffer");
        return;
    }
    RenderLoopServices& renderManager = GetModuleInterface<RenderLoopServices>();
    // Kept for the last line: the rectangle set next covers the system buffer and must not outlast
    // the blit.
    const Rectf savedWindow = renderManager.GetWindowRect();
    renderManager.SetWindowRect(RoundRectToPixels(
        Rectf{0.0f, 0.0f, static_cast<float>(systemWidth), static_cast<float>(systemHeight)}));

    GfxDevice& device = GetGfxDevice();
    // A frame begun here binds the back buffer; the system buffer bound by the caller stays the target.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame) {
        // Both are read before BeginFrame changes the binding; read after it, they would name the
        // back buffer.
        RenderSurfaceHandle color = device.GetActiveRenderColorSurface(0);
        RenderSurfaceHandle depth = device.GetActiveRenderDepthSurface();
        device.BeginFrame();
        device.SetRenderTargets(color, depth);
    }
    blit->SetSize(static_cast<int32_t>(targetWidth), static_cast<int32_t>(targetHeight));
    // One texel as a fraction of the texture: a target 640 wide gives 1/640 = 0.0015625.
    blit->SetTexelSize(1.0f / static_cast<float>(targetWidth), 1.0f / static_cast<float>(targetHeight));
    // The ID is made once and stays with the blit texture; each call then ties it to the GL
    // texture passed in.
    if (blit->GetTextureID() == 0)
        blit->SetTextureID(device.CreateTextureID());
    device.RegisterNativeTexture(blit->GetTextureID(), glTexture);

    device.Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    device.SetDepthState(device.CreateDepthState(DepthState()));
    // Into the system buffer bound now, which is not the device's back buffer.
    const Rectf pixels = renderManager.GetWindowRect();
    device.SetViewport(0, 0, static_cast<int32_t>(pixels.width), static_cast<int32_t>(pixels.height));
    // Without a material nothing is drawn and the target keeps the opaque black of the clear.
    if (Material* material = GetBlitMaterial())
        BlitWithMaterial(blit, nullptr, *material, -1, false);
    // A frame that was already open belongs to the caller and stays open.
    if (beganFrame)
        device.EndFrame();

    renderManager.SetWindowRect(savedWindow);
}

// Width and height stay 0 until a colour surface supplies them. Metal reads them from its own
// surface record, the other path from the handle itself.
void OrvexSetBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    GfxDevice& device = GetGfxDevice();
    int32_t width = 0;
    int32_t height = 0;
    if (device.GetRenderer() == kGfxRendererMetal) {
        SetBackBufferSurfacesMTL(color, depth);
        if (const RenderSurfaceMetal* metal = RenderSurfaceMetal::FromHandle(color)) {
            width = metal->width;
            height = metal->height;
        }
    } else {
        auto* gles = dynamic_cast<GfxDeviceGLES*>(&device);
        // Refused before the device is touched, so the old back buffer, resolution and window all
        // remain. A null handle passes, and the test applies only when the device is a GLES one.
        if (gles != nullptr && ((color != nullptr && !gles->OwnsSurface(color)) ||
                                (depth != nullptr && !gles->OwnsSurface(depth)))) {
            ReportError(0, "Only render surfaces of the device become its back buffer");
            return;
        }
        device.SetBackBufferColorDepthSurface(color, depth);
        if (color != nullptr) {
            width = static_cast<int32_t>(color->width);
            height = static_cast<int32_t>(color->height);
        }
    }
    // A null colour surface has no size to pass on: the back buffer has changed by now, but
    // resolution and window keep their values.
    if (color == nullptr)
        return;
    // Without a phone screen only the resolution record is skipped; the window rectangle below is
    // still set.
    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetRenderingResolution(width, height);
    GetModuleInterface<RenderLoopServices>().SetWindowRect(
        Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

} // namespace Orvex
