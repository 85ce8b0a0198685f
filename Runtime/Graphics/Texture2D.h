// Runtime/Graphics/Texture2D.h
#pragma once
// The texture that keeps its pixels in CPU memory: one block of images (1 for a plain texture, 6
// for a cube), each with its mip chain, level 0 first. It uploads them skipping the top levels the
// global mip limit asks to skip; where the device cannot take its size it uploads a stretched copy
// under its texture ID and an edge-padded one under a second, unscaled ID.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Texture.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class BinaryTransferReader;
struct Rectf;
namespace Images {
class ImageView;
}

class Texture2D : public Texture {
public:
    static constexpr int32_t kClassID = 28;
    // The largest edge InitTexture takes.
    static constexpr int32_t kMaxEdge = 10000;
    enum CreationFlags : uint32_t {
        kMipChainFlag = 1,
        // InitTexture keeps the previous pixel buffer and device storage.
        kKeepStorageFlag = 4,
        // Handed to the device as its upload flag 2.
        kDeviceUploadFlag = 8,
    };
    // Awake mode of objects made by code.
    static constexpr int32_t kAwakeFromCode = 4;

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    int32_t GetClassID() const override { return kClassID; }
    bool MainThreadCleanup() override;
    void OnLoaded(int32_t awakeMode) override;
    // The loading thread queues the texture; the main thread uploads it (UploadPendingTextures).
    void OnLoadedThreaded() override;
    void Reset() override;
    uint32_t GetRuntimeMemorySize() const override { return sizeof(Texture2D); }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    int32_t GetDimension() const override { return m_TextureDimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return m_MipMap; }
    int32_t GetDeviceWidth() const override { return m_GLWidth; }
    int32_t GetDeviceHeight() const override { return m_GLHeight; }
    void UploadToGfxDevice() override;
    void UnloadFromGfxDevice() override { UnloadFromGfxDevice(false); }
    // A locked texture keeps its device storage unless forced.
    void UnloadFromGfxDevice(bool forceUnloadAll);
    void ApplySettings() override;

    // Whether the device takes this texture at its own non-power-of-two size.
    bool IsNPOTSupported() const;
    // Levels on the device: the chain of the GL size with mip maps, else 1.
    int32_t CountMipmaps() const;
    // The padded copy's ID once uploaded, else the texture ID.
    uint32_t GetUnscaledTextureID() const;
    // Copies image imageIndex into the caller's image, stretched to its size.
    virtual bool ExtractImage(const Images::ImageView& image, int32_t imageIndex) const;

    // Creates or replaces the storage: flags as CreationFlags; a non-zero native texture is entered
    // in the device's texture table instead of a pixel buffer. False, with the storage untouched,
    // for an edge outside 0 to 10000, an invalid format or a size that overflows.
    virtual bool InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                             intptr_t nativeTexture = 0);
    virtual void UploadTexture(bool forceCreate);
    // Regenerates levels 1 and up of every image on the CPU.
    virtual void RebuildMipMap();
    bool Resize(int32_t width, int32_t height, int32_t format, bool hasMipMap);
    // Packs the textures (nulls allowed, repeats packed once) into this texture as an atlas of at
    // most maxAtlasSize, giving each its rectangle; finish rebuilds the mips and uploads the atlas.
    bool PackTextures(int32_t maxAtlasSize, int32_t count, Texture2D* const* textures, Rectf* rects,
                      int32_t padding, bool finish, bool makeNoLongerReadable);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // Level mipLevel of image imageIndex; false without pixels or for a compressed format.
    bool GetMipImageView(Images::ImageView& view, int32_t imageIndex, int32_t mipLevel) const;
    void SetPixel(int32_t imageIndex, int32_t x, int32_t y, const ColorRGBAf& colour);
    ColorRGBAf GetPixelBilinear(int32_t imageIndex, float u, float v) const;
    // The edges GetPixels32 writes for the level: halved per level, at least 1, and for compressed
    // formats at least the format's smallest mip edge.
    void GetPixels32Size(int32_t mipLevel, int32_t& width, int32_t& height) const;
    // Writes level mipLevel of the first image as RGBA32 into destination, which holds capacity
    // bytes; false when it is too small, there are no pixels or the level cannot be decoded.
    bool GetPixels32(int32_t mipLevel, uint8_t* destination, size_t capacity) const;
    bool ExtractImageInternal(const Images::ImageView& image, bool scale, int32_t imageIndex) const;

    int32_t GetTextureFormat() const { return m_TextureFormat; }
    int32_t GetImageCount() const { return m_ImageCount; }
    int32_t GetCompleteImageSize() const { return m_CompleteImageSize; }
    uint8_t* GetRawImageData() { return m_ImageData; }
    const uint8_t* GetRawImageData() const { return m_ImageData; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsLocked() const { return m_Locked; }
    // A locked texture exists only on the device: it is neither unloaded (unless forced) nor
    // reloaded from asset data.
    void SetLocked(bool locked) { m_Locked = locked; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledUploaded; }
    bool IsPowerOfTwo() const { return m_IsPowerOfTwo; }

    // The main-thread step of the preload manager: uploads the textures the loading thread read.
    static void UploadPendingTextures();
    static size_t GetPendingUploadCount();

protected:
    void DeleteGfxTextures();
    // The colour space the device receives.
    int32_t GetUploadColorSpace() const { return GetActiveTextureColorSpace(); }
    void FreeImageData();
    // Without pixels kept for scripts, the CPU copy goes once uploaded.
    void DropPixelsUnlessReadable();
    // Marks the texture uploaded after a cube or volume kind's own upload.
    void SetUploaded(bool uploaded) { m_Uploaded = uploaded; }
    // The storage fields after InitTexture's checks; the old buffer is freed unless flags keep it.
    void SetImageStorage(int32_t width, int32_t height, int32_t format, int32_t imageSize, uint8_t* buffer,
                         uint32_t flags, int32_t imageCount);
    // The stored form, shared with the cube: the cube's type description names it "Cubemap".
    template <class TransferFunction>
    void TransferTexture2D(TransferFunction& transfer);
    void ReadTexture2D(BinaryTransferReader& transfer);

private:
    struct UploadImage {
        uint8_t* data = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        int32_t format = 0;
        int32_t imageSize = 0;
    };
    void UpdatePOTStatus();
    void UpdateGLSize();
    void UpdateDerivedSizes() {
        UpdatePOTStatus();
        UpdateGLSize();
    }
    void PrepareUploadImages(UploadImage& main, UploadImage& unscaled);
    void FillUnscaledLevel(const UploadImage& unscaled, int32_t image, int32_t level) const;
    // The largest level still at least the image's size.
    int32_t SourceLevelFor(int32_t width, int32_t height) const;
    uint8_t* LevelData(int32_t imageIndex, int32_t level) const;
    MemLabelId GetTextureDataLabel() const;
    uint8_t* AllocateImageData(size_t bytes) const;

    uint8_t* m_ImageData = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_TextureFormat = 5;
    int32_t m_CompleteImageSize = 0;
    uint32_t m_UnscaledTextureID = 0;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    uint32_t m_CreationFlags = 0;
    bool m_MipMap = false;
    bool m_IsPowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnscaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_Locked = false;
};

// The size the device holds for an edge of a texture of the format.
int32_t GetGLTextureSize(int32_t edge, bool hasMipMap, int32_t format);
// True when the device takes a non-power-of-two texture with or without a mip chain.
bool IsNPOTTextureAllowed(bool hasMipMap);
// A new texture with a fresh instance ID, reset and awakened in the mode.
Texture2D* NewTexture2DObject(int32_t awakeMode, MemLabelId label);

ORVEX_DECLARE_CLASS(Texture2D)

} // namespace Orvex
