#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kMaxSamples = 8;

bool IsValidSampleCount(int32_t samples) {
    return samples == 1 || samples == 2 || samples == 4 || samples == 8;
}

} // namespace

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::SetSize(int32_t width, int32_t height) {
    if (width == m_Width && height == m_Height)
        return;
    Release();
    m_Width = width;
    m_Height = height;
}

void RenderTexture::SetAntiAliasing(int32_t samples) {
    if (samples == m_AntiAliasing)
        return;
    if (!IsValidSampleCount(samples)) {
        ReportError(0, "Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    if (IsCreated()) {
        ReportError(0, "Setting anti-aliasing of already created render texture is not supported!");
        return;
    }
    m_AntiAliasing = samples;
}

int32_t RenderTexture::GetSurfaceSamples() const {
    if (m_Dimension != kDimension2D || !GetGfxDeviceCaps().hasMultisampling)
        return 1;
    return std::clamp(m_AntiAliasing, 1, kMaxSamples);
}

bool RenderTexture::Create() {
    if (IsCreated())
        return true;
    if (m_Width <= 0 || m_Height <= 0)
        return false;
    GfxDevice& device = GetGfxDevice();
    if (GetTextureID() == 0)
        SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    const auto textureID = static_cast<TextureID>(GetTextureID());
    const int32_t samples = GetSurfaceSamples();
    // A multisampled surface the device cannot sample is drawn into apart from the texture and
    // resolved into it when the target is left.
    const bool resolves = samples > 1 && !GetGfxDeviceCaps().hasMultisampledRenderToTexture;
    constexpr int32_t kVolumeDepth = 1;
    m_ColorSurface = device.CreateRenderColorSurface(resolves ? 0 : textureID, m_Width, m_Height, samples,
                                                     kVolumeDepth, m_Dimension, m_ColorFormat, 0);
    if (resolves)
        m_ResolveSurface = device.CreateRenderColorSurface(textureID, m_Width, m_Height, 1, kVolumeDepth,
                                                           m_Dimension, m_ColorFormat, 0);
    m_DepthSurface =
        device.CreateRenderDepthSurface(0, m_Width, m_Height, samples, m_Dimension, m_DepthFormat, 0);
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr) {
        Release();
        return false;
    }
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    return true;
}

void RenderTexture::Release() {
    GfxDevice& device = GetGfxDevice();
    if (device.GetActiveRenderTexture() == this)
        SetActive(nullptr);
    for (RenderSurfaceHandle* surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
        if (*surface != nullptr)
            device.DestroyRenderSurface(*surface);
}

void RenderTexture::ResolveIfMultisampled() {
    // Only a multisampled colour surface the device cannot sample has a resolve surface.
    if (m_ResolveSurface != nullptr)
        GetGfxDevice().ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

RenderTexture* RenderTexture::GetCreatedOrNull(RenderTexture* texture) {
    return texture != nullptr && texture->Create() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture) {
    return SetActive(texture, 0, 0, 0);
}

bool RenderTexture::SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags) {
    GfxDevice& device = GetGfxDevice();
    if (texture != nullptr && !texture->Create())
        return false;
    RenderSurfaceHandle color =
        texture != nullptr ? texture->m_ColorSurface : device.GetBackBufferColorSurface();
    RenderSurfaceHandle depth =
        texture != nullptr ? texture->m_DepthSurface : device.GetBackBufferDepthSurface();
    if (RenderTexture* previous = device.GetActiveRenderTexture())
        if (color != device.GetActiveRenderColorSurface(0) || (flags & kAlwaysResolve) != 0)
            previous->ResolveIfMultisampled();
    const int32_t mip = texture != nullptr && texture->HasMipMaps() ? mipLevel : 0;
    device.SetRenderTargets(1, &color, depth, mip, face);
    device.SetActiveRenderTexture(texture);
    if (texture != nullptr && (flags & kKeepViewport) == 0)
        device.SetViewport(0, 0, texture->m_Width, texture->m_Height);
    return true;
}

RenderTexture* RenderTexture::GetActive() {
    return GetGfxDevice().GetActiveRenderTexture();
}

ORVEX_IMPLEMENT_CLASS(RenderTexture, RenderTexture::kClassID, Texture::kClassID)

} // namespace Orvex
