/*
 * Draws a texture over a whole render target, or over the back buffer for a null destination, as
 * one quad per material pass. GraphicsBlit takes the built-in copy material and hands over to
 * BlitWithMaterial, which opens a frame if none is running, sets the target, works out the texture
 * coordinates and draws. The target's surfaces come from GetRenderTextureSurfaces, which consults
 * the shared BlitSurfaceOverride, so code that changes the override has to put it back afterwards.
 */
#include "Runtime/Camera/GraphicsBlit.h"

#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

namespace {

// Texture data of this dimension may sit padded in a larger device texture.
constexpr int32_t kDimensionPadded = 6;

// Kept by instance ID: a material destroyed with the scene's objects is made again.
int32_t g_BlitMaterial = 0;

int32_t GetMainTexPropertyID() {
    // Asked at use: the name table is rebuilt when the shader system starts again.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "_MainTex");
    return id;
}

// Null counts as not multisampled, as does a sample count of 1.
bool IsMultisampled(const RenderTexture* texture) {
    return texture != nullptr && texture->GetAntiAliasing() > 1;
}

// One draw of the pass, or of every pass for -1; false for a pass the material lacks.
bool DrawPasses(Material& material, int32_t pass, bool flip, float u, float v) {
    const int32_t passCount = material.GetPassCount();
    const Shader* shader = material.GetShader();
    // One sub-shader index serves all passes of the call; a material without a shader uses 0.
    const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    if (pass == -1) {
        for (int32_t i = 0; i < passCount; ++i) {
            material.SetPass(i, subShader);
            DrawBlitQuad(flip, u, v);
        }
        return true;
    }
    // Only -1 stands for every pass. With two passes just 0 and 1 get through; -2 or 2 is refused
    // before anything is drawn.
    if (pass < 0 || pass >= passCount)
        return false;
    material.SetPass(pass, subShader);
    DrawBlitQuad(flip, u, v);
    return true;
}

} // namespace

Material* GetBlitMaterial() {
    Material* material = ResolveBuiltinMaterial(g_BlitMaterial, "Hidden/BlitCopy", "Internal-BlitCopy.shader");
    if (material == nullptr)
        ReportError(0, "Graphics.Blit: the shader \"Hidden/BlitCopy\" is missing");
    return material;
}

// The function-local static is one shared, writable instance: changes through the reference affect
// later surface lookups.
BlitSurfaceOverride& GetBlitSurfaceOverride() {
    static BlitSurfaceOverride surfaceOverride;
    return surfaceOverride;
}

RenderTextureSurfaces GetRenderTextureSurfaces(RenderTexture* texture) {
    GfxDevice& device = GetGfxDevice();
    if (texture == nullptr)
        return {device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface()};
    // Empty surfaces make SetBlitTarget return early and leave the active target as it was.
    if (RenderTexture::GetCreatedOrNull(texture) == nullptr)
        return {};
    const BlitSurfaceOverride& surfaceOverride = GetBlitSurfaceOverride();
    RenderTexture* source = surfaceOverride.source;
    // The source's depth is lent only when both textures have the same size, so that colour and
    // depth cover the same pixels: a 512x512 destination with a 1024x1024 source keeps its own
    // depth.
    if (surfaceOverride.active && texture == surfaceOverride.destination && source != nullptr &&
        source->GetWidth() == texture->GetWidth() && source->GetHeight() == texture->GetHeight() &&
        RenderTexture::GetCreatedOrNull(source) != nullptr)
        return {texture->GetColorSurface(), source->GetDepthSurface()};
    return {texture->GetColorSurface(), texture->GetDepthSurface()};
}

void SetBlitTarget(RenderTexture* destination, uint32_t flags) {
    RenderTextureSurfaces surfaces = GetRenderTextureSurfaces(destination);
    if (surfaces.color == nullptr && surfaces.depth == nullptr)
        return;
    RenderTexture::SetActiveSurfaces(1, &surfaces.color, surfaces.depth, destination, 0, -1, flags);
    if (destination == nullptr) {
        // The back buffer keeps the camera's viewport otherwise; a blit covers the window.
        const Rectf pixels = RoundRectToPixels(GetModuleInterface<RenderLoopServices>().GetWindowRect());
        GetGfxDevice().SetViewport(static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y),
                                   static_cast<int32_t>(pixels.width), static_cast<int32_t>(pixels.height));
    }
    // Comes after the switch of surfaces, because the write state has to fit the new target.
    RenderTexture::ApplySRGBWrite(destination);
}

void GraphicsBlit(Texture* source, RenderTexture* destination) {
    // Without the material nothing is drawn; GetBlitMaterial has already reported the error.
    if (Material* material = GetBlitMaterial())
        BlitWithMaterial(source, destination, *material, -1, true);
}

void CleanupBlitMaterial() {
    DestroyBuiltinMaterial(g_BlitMaterial);
}

void BlitWithMaterial(Texture* source, RenderTexture* destination, Material& material, int32_t pass,
                      bool setTarget) {
    GfxDevice& device = GetGfxDevice();
    // Only the call that opened the frame closes it, so a blit inside a running frame leaves that
    // frame open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    // Asked before SetBlitTarget changes the active texture. A multisampled one forces the target
    // to be set even when setTarget is false, so that the resolve flag is passed on.
    const bool multisampled = IsMultisampled(device.GetActiveRenderTexture());
    if (setTarget || multisampled)
        SetBlitTarget(destination, multisampled ? static_cast<uint32_t>(RenderTexture::kAlwaysResolve) : 0u);
    bool flip = false;
    float u = 1.0f;
    float v = 1.0f;
    if (source != nullptr) {
        const int32_t mainTex = GetMainTexPropertyID();
        // A material without the property is drawn without the source, though the flip and the
        // extent still come from it.
        if (material.HasProperty(mainTex))
            material.SetTexture(mainTex, source);
        flip = source->GetTexelSizeY() < 0.0f;
        if (source->GetDimension() == kDimensionPadded) {
            // Only the filled part is sampled: 640 data texels in a device width of 1024 give u =
            // 0.625.
            u = static_cast<float>(source->GetDataWidth()) / static_cast<float>(source->GetDeviceWidth());
            v = static_cast<float>(source->GetDataHeight()) / static_cast<float>(source->GetDeviceHeight());
        }
    }
    {
        // The inner block ends the matrix scope before EndFrame is reached.
        DeviceMatricesScope matrices(device);
        LoadFullViewportOrtho(device, -1.0f, 100.0f);
        Matrix4x4f identity;
        device.SetWorldMatrix(identity.SetIdentity());
        if (!DrawPasses(material, pass, flip, u, v))
            ReportError(0, "Invalid pass number for Graphics.Blit");
    }
    if (beganFrame)
        device.EndFrame();
}

void DrawBlitQuad(bool flip, float u, float v) {
    GfxDevice& device = GetGfxDevice();
    // Flipping swaps the two v values: with v = 0.75 the bottom edge samples 0.75 and the top edge
    // 0.
    const float bottom = flip ? v : 0.0f;
    const float top = flip ? 0.0f : v;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Each coordinate is set before its vertex, which picks up the current one. The corners run
    // bottom left, top left, top right, bottom right.
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

} // namespace Orvex
