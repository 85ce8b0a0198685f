/*
 * Serializes a sparse texture's description and deletes its device texture if one is marked as
 * uploaded. One template sets the field order for writing, reading and the type tree, so the three
 * stay in step. Unloading and cleanup share one delete, and its flag makes a second call do
 * nothing.
 */
#include "Runtime/Graphics/SparseTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(SparseTexture, SparseTexture::kClassID, Texture::kClassID)

bool SparseTexture::MainThreadCleanup() {
    DeleteDeviceTexture();
    return Texture::MainThreadCleanup();
}

void SparseTexture::UnloadFromGfxDevice() {
    DeleteDeviceTexture();
}

void SparseTexture::DeleteDeviceTexture() {
    if (!m_Uploaded)
        return;
    GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID()));
    m_Uploaded = false;
}

template <class TransferFunction>
void SparseTexture::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    // Passes through an unsigned local, so the field is stored unsigned; the assignment back
    // matters when reading and changes nothing when writing.
    auto format = static_cast<uint32_t>(m_Format);
    transfer.Transfer(format, "m_Format");
    m_Format = static_cast<int32_t>(format);
    int32_t colorSpace = GetStoredColorSpace();
    transfer.Transfer(colorSpace, "m_ColorSpace");
    SetStoredColorSpaceNoApply(colorSpace);
    transfer.Transfer(GetSettings(), "m_TextureSettings");
}

void SparseTexture::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SparseTexture::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Only the base class is visited, since the fields added here are plain values with no object
// references to remap.
void SparseTexture::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void SparseTexture::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SparseTexture", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

} // namespace Orvex
