/*
 * Guards a six-face texture through allocation, mip building, upload and serialization, and leaves
 * the storage itself to Texture2D. The faces lie one after another in a single pixel buffer,
 * GetCompleteImageSize() bytes each, so a face is found by multiplying its index by that size. Mip
 * building and upload both check for pixels and for six images before they touch the buffer. The
 * transfer methods pass the base data first and the source references second.
 */
#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Cubemap, Cubemap::kClassID, Texture2D::kClassID)

namespace {

bool IsPowerOfTwoFace(int32_t edge) {
    // Subtracting 1 and masking clears the lowest set bit, which leaves zero for a power of two:
    // 64 & 63 is 0, but 96 & 95 is 64. The sign test is needed because 0 would pass the mask.
    return edge > 0 && (edge & (edge - 1)) == 0;
}

} // namespace

Cubemap* NewCubemapObject(int32_t awakeMode, MemLabelId label) {
    return ProduceTextureObject<Cubemap>(awakeMode, label);
}

Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount) {}

bool Cubemap::InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t, intptr_t nativeTexture) {
    if (!IsPowerOfTwoFace(width) || !IsPowerOfTwoFace(height)) {
        ReportError(0, "Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height) {
        ReportError(0, "Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture);
}

void Cubemap::UploadTexture(bool forceCreate) {
    if (GetRawImageData() == nullptr) {
        ReportError(0, "No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (GetDeviceWidth() != GetDeviceHeight() || GetImageCount() != kFaceCount) {
        ReportError(0, "GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
        return;
    }
    // A cube not yet uploaded sets the flag even when the caller does not force it.
    const uint32_t flags = forceCreate || !IsUploaded() ? 1u : 0u;
    GetGfxDevice().UploadTextureCube(static_cast<TextureID>(GetTextureID()), GetRawImageData(),
                                     GetCompleteImageSize() * kFaceCount, GetCompleteImageSize(), GetDeviceWidth(),
                                     GetTextureFormat(), CountMipmaps(), flags, GetUploadColorSpace());
    // Replaces whatever wrap mode the settings held, so it has to come before ApplySettings.
    GetSettings().m_WrapMode = 1;
    ApplySettings();
    SetUploaded(true);
    // Must stay last, since the upload reads these pixels. Once they are dropped, another upload
    // ends at the null check at the top.
    DropPixelsUnlessReadable();
}

void Cubemap::RebuildMipMap() {
    if (GetRawImageData() == nullptr || !HasMipMaps())
        return;
    if (IsCompressedTextureFormat(GetTextureFormat())) {
        ReportError(0, "Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (GetImageCount() != kFaceCount) {
        ReportError(0, "Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face is reduced on its own: with faces of 100 bytes, face 2 starts at byte 200. The
    // index is widened before the multiplication so that large offsets do not overflow 32 bits.
    for (int32_t face = 0; face < kFaceCount; ++face)
        CreateMipMap(GetRawImageData() + int64_t(face) * GetCompleteImageSize(), GetDataWidth(), GetDataWidth(), 1,
                     GetTextureFormat());
}

template <class TransferFunction>
void Cubemap::TransferSourceTextures(TransferFunction& transfer) {
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

void Cubemap::TransferWrite(BinaryTransferWriter& transfer) {
    // The same order as in TransferRead and TransferTypeTree; changing it in one place would
    // misplace the fields in the others.
    TransferTexture2D(transfer);
    TransferSourceTextures(transfer);
}

void Cubemap::TransferRead(BinaryTransferReader& transfer) {
    ReadTexture2D(transfer);
    TransferSourceTextures(transfer);
}

void Cubemap::TransferRemap(RemapPPtrTransfer& transfer) {
    Texture2D::TransferRemap(transfer);
    TransferSourceTextures(transfer);
}

void Cubemap::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Cubemap", this, kMetaNone);
    TransferTexture2D(transfer);
    TransferSourceTextures(transfer);
    transfer.EndField();
}

} // namespace Orvex
