// Runtime/Graphics/SparseTexture.h
#pragma once
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class ImageBuffer;
class RemapPPtrTransfer;
class TypeTreeTransfer;

// A partially resident texture of which this program keeps the object and its stored description
// only: no device storage is ever made for it, so it is never uploaded and unloading does nothing.
class SparseTexture : public Texture {
public:
    static constexpr int32_t kClassID = 171;

    SparseTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    bool MainThreadCleanup() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return m_MipCount > 1; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override;

    int32_t CountMipmaps() const { return m_MipCount; }
    int32_t GetFormat() const { return m_Format; }
    bool IsUploaded() const { return m_Uploaded; }
    // No pixels to extract.
    bool ExtractImage(ImageBuffer&, int32_t) const { return false; }

private:
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void DeleteDeviceTexture();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_MipCount = 1;
    // Two values the format keeps that nothing here reads.
    int32_t m_Unused0 = 1;
    int32_t m_Unused1 = 1;
    int32_t m_Format = 5;
    bool m_Uploaded = false;
};

ORVEX_DECLARE_CLASS(SparseTexture)

} // namespace Orvex
