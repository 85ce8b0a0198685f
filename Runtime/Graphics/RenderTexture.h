// Runtime/Graphics/RenderTexture.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class TypeTreeTransfer;

// A texture the device renders into: a colour surface (multisampled with a resolve surface where
// the device cannot sample it), a depth surface and the texture IDs shaders sample them under. Its
// parameters change freely until the surfaces exist; creation checks them against the device,
// shrinks oversized targets and accounts the memory.
class RenderTexture : public Texture {
public:
    static constexpr int32_t kClassID = 84;
    static constexpr int32_t kDimensionVolume = 3;
    static constexpr int32_t kDimensionCube = 4;
    // Activation flags: keep the viewport; resolve the previous target even when it stays bound.
    enum ActivationFlags : uint32_t { kKeepViewport = 1, kAlwaysResolve = 2 };

    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    ~RenderTexture() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    uint32_t GetRuntimeMemorySize() const override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return m_MipMap; }
    void ApplySettings() override;
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}

    // Whether the device can render into textures at all.
    static bool IsEnabled();

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // The setters refuse, with an error, once the surfaces exist.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // Releases the surfaces first, so the new size takes effect at the next creation.
    void SetSize(int32_t width, int32_t height);
    // Depth formats 0 none, 1 16-bit, 2 more than 16 bits.
    void SetDepthFormat(int32_t format);
    int32_t GetDepthFormat() const { return m_DepthFormat; }
    // Default (7) becomes the device's default format.
    void SetColorFormat(int32_t format);
    int32_t GetColorFormat() const { return m_ColorFormat; }
    void SetDimension(int32_t dimension);
    // Samples of the colour and depth surfaces: 1, 2, 4 or 8.
    void SetAntiAliasing(int32_t samples);
    int32_t GetAntiAliasing() const { return m_AntiAliasing; }
    void SetMipMap(bool mipMap);
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    // sRGB only where asked, in linear colour space, for a format other than the default HDR one.
    void SetSRGBReadWrite(bool sRGB);
    bool GetSRGBReadWrite() const { return m_SRGB; }
    void SetVolumeDepth(int32_t depth) { m_VolumeDepth = depth; }
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }
    bool GetCreatedFromScript() const { return m_CreatedFromScript; }
    // Forwarded to the depth surface as its flag 32.
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }

    // Makes the surfaces from the parameters; false, with none left, when the device cannot.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    RenderSurfaceHandle GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceHandle GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }
    uint32_t GetDepthTextureID() const { return m_DepthTextureID; }
    bool IsDepthSampledAsTexture() const { return m_DepthAsTexture; }
    // Copies a rectangle of the current target into this texture, clipped to its size.
    void GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    // The device need not keep the contents of the surfaces.
    void DiscardContents();
    // The contents will be restored; no device here tracks restores.
    void MarkRestoreExpected() {}
    // Unless the device renders textures upright, the vertical texel size gets the sign asked.
    void CorrectVerticalTexelSize(bool positive);

    // The texture with its surfaces made, or null when they cannot be.
    static RenderTexture* GetCreatedOrNull(RenderTexture* texture);
    // Renders into the texture from now on (made first when it has no surfaces), or into the back
    // buffer for null.
    static bool SetActive(RenderTexture* texture);
    // The same into a mip level and cube face (-1 for none); a multisampled target left behind is
    // resolved first.
    static bool SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags);
    // False when neither the colour nor the depth surface changed.
    static bool SetActiveSurfaces(int32_t count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags);
    static RenderTexture* GetActive();
    static void ApplySRGBWrite(RenderTexture* texture);
    // Activates the back buffer, then releases every render texture; the device's reload after a
    // lost context calls it.
    static void ReleaseAll();
    // Bytes of every created render texture's surfaces.
    static int64_t GetTotalMemorySize();

private:
    // Clamps what a stored or scripted texture may hold and joins the process-wide list.
    void ValidateParameters();
    void UpdateTexelSize();
    void DestroySurfaces();
    bool CheckCreationSize();
    bool HasNativeDepth() const;
    bool WantsMipChain() const;
    int32_t GetSurfaceSamples() const;
    bool RefuseOnceCreated(const char* message) const;
    void ResolveIfMultisampled();
    void LinkIntoList();
    void UnlinkFromList();
    template <class TransferFunction>
    void TransferRenderTexture(TransferFunction& transfer);

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = kDimension2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_CreatedFromScript = false;
    bool m_DepthSurfaceFlag = false;
    bool m_DepthAsTexture = false;
    uint32_t m_DepthTextureID = 0;
    RenderSurfaceHandle m_ColorSurface = nullptr;
    RenderSurfaceHandle m_ResolveSurface = nullptr;
    RenderSurfaceHandle m_DepthSurface = nullptr;
    int32_t m_MemorySize = 0;
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
    bool m_Linked = false;
};

// Bytes a render texture of these parameters takes on the device, without anti-aliasing: no colour
// bytes for a depth or shadow-map format the device keeps natively; dimension 3 volume, 4 cube.
int64_t EstimateRenderTextureMemory(int32_t width, int32_t height, int32_t depth, int32_t format,
                                    int32_t depthFormat, int32_t dimension, bool mipMap);

ORVEX_DECLARE_CLASS(RenderTexture)

} // namespace Orvex
