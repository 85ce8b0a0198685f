// Runtime/Graphics/RenderTexture.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

// A texture the device renders into: its colour and depth surfaces, made on demand at its size.
// So far the form cameras need: the size, formats and sample count, surface creation and activation.
class RenderTexture : public Texture {
public:
    static constexpr int32_t kClassID = 84;
    static constexpr int32_t kDimensionCube = 4;
    // Activation flags: keep the viewport; resolve the previous target even when it stays bound.
    enum ActivationFlags : uint32_t { kKeepViewport = 1, kAlwaysResolve = 2 };

    RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~RenderTexture() override;

    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override { Release(); }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Takes effect at the next creation; a created texture is released first.
    void SetSize(int32_t width, int32_t height);
    // Depth formats 0 none, 1 16-bit, 2 24-bit.
    void SetDepthFormat(int32_t format) { m_DepthFormat = format; }
    void SetColorFormat(int32_t format) { m_ColorFormat = format; }
    void SetDimension(int32_t dimension) { m_Dimension = dimension; }
    // Samples of the colour and depth surfaces: 1, 2, 4 or 8; refused once the surfaces exist.
    void SetAntiAliasing(int32_t samples);
    int32_t GetAntiAliasing() const { return m_AntiAliasing; }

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
    // The same into a mip level and cube face (-1 for none); a multisampled target left behind is
    // resolved into its texture first.
    static bool SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags);
    static RenderTexture* GetActive();

private:
    // The samples the surfaces get: only 2D targets on a device with multisampling have more than one.
    int32_t GetSurfaceSamples() const;
    void ResolveIfMultisampled();

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_DepthFormat = 2;
    int32_t m_ColorFormat = 0;
    int32_t m_Dimension = kDimension2D;
    RenderSurfaceHandle m_ColorSurface = nullptr;
    RenderSurfaceHandle m_DepthSurface = nullptr;
    // The texture's single-sampled copy of a multisampled colour surface the device cannot sample.
    RenderSurfaceHandle m_ResolveSurface = nullptr;
};

ORVEX_DECLARE_CLASS(RenderTexture)

} // namespace Orvex
