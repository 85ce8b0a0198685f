// Runtime/Graphics/RenderTexture.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

// A texture the device renders into: its colour and depth surfaces, made on demand at its size.
// So far the form cameras need: the size and formats, surface creation and activation.
class RenderTexture : public Texture {
public:
    static constexpr int32_t kClassID = 84;

    RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~RenderTexture() override;

    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override { Release(); }
    void ApplySettings() override {}

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Takes effect at the next creation; a created texture is released first.
    void SetSize(int32_t width, int32_t height);
    // Depth formats 0 none, 1 16-bit, 2 24-bit.
    void SetDepthFormat(int32_t format) { m_DepthFormat = format; }
    void SetColorFormat(int32_t format) { m_ColorFormat = format; }
    void SetDimension(int32_t dimension) { m_Dimension = dimension; }

    // Makes the surfaces when they do not exist; false when the device cannot.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr; }
    RenderSurfaceHandle GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }

    // The texture with its surfaces made, or null when they cannot be.
    static RenderTexture* GetCreatedOrNull(RenderTexture* texture);
    // Renders into the texture from now on, or into the back buffer for null, over its whole size.
    static bool SetActive(RenderTexture* texture);
    static RenderTexture* GetActive();

private:
    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_DepthFormat = 2;
    int32_t m_ColorFormat = 0;
    int32_t m_Dimension = kDimension2D;
    RenderSurfaceHandle m_ColorSurface = nullptr;
    RenderSurfaceHandle m_DepthSurface = nullptr;
};

ORVEX_DECLARE_CLASS(RenderTexture)

} // namespace Orvex
