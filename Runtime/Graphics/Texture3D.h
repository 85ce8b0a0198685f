// Runtime/Graphics/Texture3D.h
#pragma once
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class ImageBuffer;
class RemapPPtrTransfer;
class TypeTreeTransfer;

// A volume texture: equally sized slices of one uncompressed format with an optional 3D mip chain,
// kept in CPU memory (level 0's slices one after another, then each further level) and uploaded
// whole. Edges are powers of two up to 1024.
class Texture3D : public Texture {
public:
    static constexpr int32_t kClassID = 117;
    static constexpr int32_t kDimension3D = 3;
    static constexpr int32_t kMaxEdge = 1024;

    Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~Texture3D() override;

    int32_t GetClassID() const override { return kClassID; }
    bool MainThreadCleanup() override;
    // Uploads, unless a load without pixels asks for no device work (modes 0 and 4).
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    uint32_t GetRuntimeMemorySize() const override { return static_cast<uint32_t>(m_DataSize); }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    // A stored volume whose format, edges or data length do not agree is reported and read empty.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    int32_t GetDimension() const override { return kDimension3D; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return m_MipMap; }
    void UploadToGfxDevice() override { UploadTexture(true); }
    void UnloadFromGfxDevice() override;

    int32_t GetDepth() const { return m_Depth; }
    int32_t GetFormat() const { return m_Format; }
    int32_t CountMipmaps() const;
    int32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() const { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }

    // New storage of the size and format, filled with 0xCD; false, keeping the old, when the edges
    // are not powers of two, out of range, the format is not an uncompressed one or the chain's
    // bytes do not fit in 32 bits.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMap);
    // False on a device without volume textures.
    bool UploadTexture(bool forceCreate);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    // The first slice of level 0 scaled into the image.
    bool ExtractImage(ImageBuffer& image, int32_t imageIndex) const;

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    void FreeData();
    void DeleteDeviceTexture();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = 5;
    uint8_t* m_Data = nullptr;
    int32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};

// A new volume texture with a fresh instance ID, reset and awakened in the mode.
Texture3D* NewTexture3DObject(int32_t awakeMode, MemLabelId label);

ORVEX_DECLARE_CLASS(Texture3D)

} // namespace Orvex
