// The stored form of Texture2D through the serializer passes. The read pass trusts no stored size:
// the pixels are taken only when format, edges, image count and length agree with one another and
// with the bytes left, so no later upload or pixel access can read past the buffer.
#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/CachedReader.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstring>

namespace Orvex {

// Serves the write and type tree passes. ReadTexture2D spells out the same sequence by hand, so a
// field added, moved or removed here needs the same change there.
template <class TransferFunction>
void Texture2D::TransferTexture2D(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kMetaNotEditable);
    transfer.Transfer(m_Height, "m_Height", kMetaNotEditable);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kMetaNotEditable);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", kMetaHideInEditor);
    transfer.Transfer(m_MipMap, "m_MipMap", kMetaNotEditable);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kMetaNotEditable);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kMetaNotEditable);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kMetaHideInEditor);
    transfer.Transfer(GetSettings(), "m_TextureSettings");
    // Usage mode and colour space go through locals, so this pass only reports them; the read pass
    // stores them back through setters.
    int32_t usageMode = GetUsageMode();
    transfer.Transfer(usageMode, "m_LightmapFormat");
    int32_t colorSpace = GetStoredColorSpace();
    transfer.Transfer(colorSpace, "m_ColorSpace");
    // Covers the pixels of all images together. Without a CPU copy the length is 0, while the size
    // and count fields above still go out as they stand.
    int32_t length = m_ImageData != nullptr ? m_CompleteImageSize * m_ImageCount : 0;
    transfer.TransferTypeless(&length, "image data", kMetaHideInEditor);
    transfer.TransferTypelessData(length, m_ImageData);
}

void Texture2D::ReadTexture2D(BinaryTransferReader& transfer) {
    // The old pixels and device textures go before their describing fields are overwritten. The
    // rejecting branch below never touches m_ImageData and relies on this release.
    FreeImageData();
    DeleteGfxTextures();
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize");
    transfer.Transfer(m_TextureFormat, "m_TextureFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed");
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount");
    transfer.Transfer(m_TextureDimension, "m_TextureDimension");
    transfer.Transfer(GetSettings(), "m_TextureSettings");
    int32_t usageMode = 0;
    transfer.Transfer(usageMode, "m_LightmapFormat");
    SetUsageModeNoApply(usageMode);
    int32_t colorSpace = 0;
    transfer.Transfer(colorSpace, "m_ColorSpace");
    SetStoredColorSpaceNoApply(colorSpace);
    int32_t length = 0;
    // Pixels kept in the file's resource image leave only their offset in the record, so their
    // length is checked against the image, not against the bytes left here.
    CachedReader& cache = transfer.GetCachedReader();
    const bool inResourceImage = cache.HasActiveResourceImage();
    uint32_t imageOffset = 0;
    if (inResourceImage) {
        cache.ReadValue(length);
        cache.ReadValue(imageOffset);
    } else {
        transfer.TransferTypeless(&length, "image data");
    }

    // The edges and format are checked first because the size calculation runs only on values that
    // pass; otherwise the expected size is -1.
    const bool edgesFit = m_Width >= 0 && m_Width <= kMaxEdge && m_Height >= 0 && m_Height <= kMaxEdge;
    const bool formatValid = IsValidTextureFormat(m_TextureFormat);
    const int64_t expectedImageSize =
        !formatValid || !edgesFit ? -1
        : m_MipMap                ? CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat)
                                  : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
    // The product is taken in 64 bits: 67108864 bytes (4096 x 4096 at 4 bytes) times 64 images
    // would wrap to 0 in 32 bits and match a length of 0. A 4 x 4 ARGB32 texture without mips
    // needs 64 bytes per image, so six images need a length of 384. An image count of 0 is
    // rejected even when every size is 0.
    const bool sound = formatValid && edgesFit && !transfer.HasFailed() && m_ImageCount >= 1 &&
                       m_CompleteImageSize == expectedImageSize &&
                       int64_t(length) == int64_t(m_CompleteImageSize) * m_ImageCount;
    if (!sound) {
        // With a resource image the record holds no pixel bytes, so there is nothing to pass over.
        if (!inResourceImage)
            transfer.TransferTypelessData(length, nullptr);
        ReportError(0, "The texture's stored size, format or image data do not agree; it is left empty",
                    GetInstanceID());
        // These values describe a texture without pixels, matching the null buffer, and the
        // derived sizes below are computed from them.
        m_Width = m_Height = m_CompleteImageSize = m_ImageCount = 0;
        m_TextureFormat = kTexFormatARGB32;
        m_MipMap = false;
    } else {
        // Uncompressed formats get one spare pixel at the end, so 64 bytes of ARGB32 take 68. Only
        // the first length bytes are filled here.
        m_ImageData = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(
            GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture,
            size_t(length) + (IsCompressedTextureFormat(m_TextureFormat) ? 0 : size_t(GetBytesPerPixel(m_TextureFormat))),
            32));
        bool read = true;
        if (inResourceImage) {
            // Null, reported, unless the whole range lies within the resource image.
            const uint8_t* pixels = cache.FetchResourceImageData(imageOffset, size_t(length));
            read = pixels != nullptr && m_ImageData != nullptr;
            if (read)
                std::memcpy(m_ImageData, pixels, size_t(length));
        } else {
            transfer.TransferTypelessData(length, m_ImageData);
        }
        // A window that ended inside the pixels leaves them partly unread.
        if (!read || transfer.HasFailed()) {
            // Unlike the rejection above, this keeps the edges, format and image count; only the
            // pixels and their size go.
            FreeImageData();
            m_CompleteImageSize = 0;
            ReportError(0, "The texture's stored size, format or image data do not agree; it is left empty",
                        GetInstanceID());
        }
    }
    // Runs after success and failure alike, so the selected image does not carry over to a later
    // read through the same cache.
    if (inResourceImage)
        cache.SetActiveResourceImage(-1);
    // Overrides the stored dimension, so a cube calling this must set its own afterwards.
    m_TextureDimension = kDimension2D;
    // Neither the power-of-two state nor the GL size is stored; both follow from the final edges,
    // so this comes last.
    UpdateDerivedSizes();
}

void Texture2D::TransferWrite(BinaryTransferWriter& transfer) {
    TransferTexture2D(transfer);
}

void Texture2D::TransferRead(BinaryTransferReader& transfer) {
    ReadTexture2D(transfer);
}

// The fields this class adds are numbers, flags, settings and pixels, so only the base part is
// visited.
void Texture2D::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void Texture2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Texture2D", this, kMetaNone);
    TransferTexture2D(transfer);
    transfer.EndField();
}

// The template's body is in this source file, so other sources can link only against these two
// instantiations; a further transfer type needs its own line.
template void Texture2D::TransferTexture2D(BinaryTransferWriter&);
template void Texture2D::TransferTexture2D(TypeTreeTransfer&);

} // namespace Orvex
