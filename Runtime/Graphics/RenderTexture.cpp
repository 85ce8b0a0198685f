#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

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

bool RenderTexture::Create() {
    if (IsCreated())
        return true;
    if (m_Width <= 0 || m_Height <= 0)
        return false;
    GfxDevice& device = GetGfxDevice();
    if (GetTextureID() == 0)
        SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    const auto textureID = static_cast<TextureID>(GetTextureID());
    m_ColorSurface = device.CreateRenderColorSurface(textureID, m_Width, m_Height, 1, m_DepthFormat,
                                                     m_Dimension, m_ColorFormat, 0);
    m_DepthSurface = device.CreateRenderDepthSurface(0, m_Width, m_Height, 1, m_Dimension, m_DepthFormat, 0);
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
    if (m_ColorSurface != nullptr)
        device.DestroyRenderSurface(m_ColorSurface);
    if (m_DepthSurface != nullptr)
        device.DestroyRenderSurface(m_DepthSurface);
}

RenderTexture* RenderTexture::GetCreatedOrNull(RenderTexture* texture) {
    return texture != nullptr && texture->Create() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture) {
    GfxDevice& device = GetGfxDevice();
    if (texture != nullptr && !texture->Create())
        return false;
    if (texture == nullptr)
        device.SetRenderTargets(device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface());
    else
        device.SetRenderTargets(texture->m_ColorSurface, texture->m_DepthSurface);
    device.SetActiveRenderTexture(texture);
    if (texture != nullptr)
        device.SetViewport(0, 0, texture->m_Width, texture->m_Height);
    return true;
}

RenderTexture* RenderTexture::GetActive() {
    return GetGfxDevice().GetActiveRenderTexture();
}

ORVEX_IMPLEMENT_CLASS(RenderTexture, RenderTexture::kClassID, Texture::kClassID)

} // namespace Orvex
