#include "Runtime/Graphics/Texture3D.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Texture3D, Texture3D::kClassID, Texture::kClassID)

namespace {

constexpr int32_t kLastVolumeFormat = kTexFormatAlphaLum16;
constexpr uint8_t kFreshFill = 0xCD;
constexpr size_t kDataAlignment = 32;

// 0 counts as a power of two; negative edges are not.
bool IsVolumeEdgePowerOfTwo(int32_t edge) {
    const auto bits = static_cast<uint32_t>(edge);
    return edge >= 0 && (bits & (bits - 1)) == 0;
}

int32_t CountVolumeMipmaps(int32_t width, int32_t height, int32_t depth, bool mipMap) {
    return mipMap ? CalculateMipMapCount3D(width, height, depth) : 1;
}

int64_t CalculateVolumeSize(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMap) {
    const int64_t bytesPerPixel = GetBytesPerPixel(format);
    int64_t total = 0;
    for (int32_t level = 0; level < CountVolumeMipmaps(width, height, depth, mipMap); ++level)
        total += bytesPerPixel * std::max(1, width >> level) * std::max(1, height >> level) *
                 std::max(1, depth >> level);
    return total;
}

// The refusal of a volume's description, or null when it can be made; its bytes come out.
const char* CheckVolume(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMap,
                        int64_t& bytes) {
    if (!IsVolumeEdgePowerOfTwo(width) || !IsVolumeEdgePowerOfTwo(height) || !IsVolumeEdgePowerOfTwo(depth))
        return "Texture3D has non-power of two size";
    if (format > kLastVolumeFormat || !IsValidTextureFormat(format))
        return "Invalid texture format for Texture3D";
    bytes = CalculateVolumeSize(width, height, depth, format, mipMap);
    // The size is a stored 32-bit field: a larger chain is out of range as well.
    if (width > Texture3D::kMaxEdge || height > Texture3D::kMaxEdge || depth > Texture3D::kMaxEdge ||
        bytes > INT32_MAX)
        return "Texture3D has out of range width / height / depth";
    return nullptr;
}

// With a pixel's worth of spare bytes behind the data; null when memory runs out.
uint8_t* AllocateVolumeData(int64_t bytes, int32_t format) {
    return static_cast<uint8_t*>(
        AllocateWithLabel(static_cast<size_t>(bytes + GetBytesPerPixel(format)), kDataAlignment, kMemTexture,
                          kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

} // namespace

Texture3D::~Texture3D() {
    FreeData();
}

bool Texture3D::MainThreadCleanup() {
    DeleteDeviceTexture();
    return Texture::MainThreadCleanup();
}

void Texture3D::OnLoaded(int32_t awakeMode) {
    Texture::OnLoaded(awakeMode);
    const bool noDeviceWork = (awakeMode == 0 || awakeMode == 4) && m_Data == nullptr;
    if (!noDeviceWork)
        UploadTexture(false);
}

void Texture3D::Reset() {
    Texture::Reset();
    GetSettings() = GLTextureSettings();
}

void Texture3D::UnloadFromGfxDevice() {
    DeleteDeviceTexture();
}

int32_t Texture3D::CountMipmaps() const {
    return CountVolumeMipmaps(m_Width, m_Height, m_Depth, m_MipMap);
}

void Texture3D::FreeData() {
    FreeWithLabel(m_Data, kMemTexture);
    m_Data = nullptr;
    m_DataSize = 0;
}

void Texture3D::DeleteDeviceTexture() {
    if (!m_Uploaded)
        return;
    GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID()));
    m_Uploaded = false;
}

bool Texture3D::InitTexture(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMap) {
    int64_t bytes = 0;
    if (const char* refusal = CheckVolume(width, height, depth, format, mipMap, bytes)) {
        ReportError(0, refusal, GetInstanceID());
        return false;
    }
    uint8_t* data = AllocateVolumeData(bytes, format);
    if (data == nullptr)
        return false;
    std::memset(data, kFreshFill, static_cast<size_t>(bytes));
    FreeData();
    DeleteDeviceTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipMap;
    m_Data = data;
    m_DataSize = static_cast<int32_t>(bytes);
    SetTexelSize(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    return true;
}

Texture3D* NewTexture3DObject(int32_t awakeMode, MemLabelId label) {
    return ProduceTextureObject<Texture3D>(awakeMode, label);
}

bool Texture3D::UploadTexture(bool forceCreate) {
    if (!GetGfxDeviceCaps().has3DTextures)
        return false;
    if (GetTextureID() == 0)
        SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    const uint32_t uploadFlags = forceCreate || !m_Uploaded ? 1 : 0;
    GetGfxDevice().UploadTexture3D(static_cast<TextureID>(GetTextureID()), m_Data, m_DataSize, m_Width,
                                   m_Height, m_Depth, m_Format, CountMipmaps(), uploadFlags);
    ApplySettings();
    m_Uploaded = true;
    return true;
}

void Texture3D::Apply(bool updateMipmaps) {
    if (updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap() {
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format)) {
        ReportError(0, "Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

bool Texture3D::ExtractImage(ImageBuffer& image, int32_t) const {
    if (m_Data == nullptr)
        return false;
    const Images::ImageView slice(m_Width, m_Height, GetRowBytes(m_Width, m_Format), m_Format, m_Data);
    image.BlitImage(slice, kBlitBilinear);
    return true;
}

// The stored record but the pixels, whose length and bytes follow it.
template <class TransferFunction>
void Texture3D::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Depth, "m_Depth");
    auto format = static_cast<uint32_t>(m_Format);
    transfer.Transfer(format, "m_Format");
    m_Format = static_cast<int32_t>(format);
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Align();
    auto dataSize = static_cast<uint32_t>(m_DataSize);
    transfer.Transfer(dataSize, "m_DataSize");
    transfer.Transfer(GetSettings(), "m_TextureSettings");
}

void Texture3D::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
    int32_t length = m_DataSize;
    transfer.TransferTypeless(&length, "image data");
    transfer.TransferTypelessData(length, m_Data);
}

void Texture3D::TransferRead(BinaryTransferReader& transfer) {
    FreeData();
    DeleteDeviceTexture();
    TransferFields(transfer);
    int32_t length = 0;
    transfer.TransferTypeless(&length, "image data");
    // Nothing read is trusted: the description must be one InitTexture takes, with at least one
    // texel, and the stored length exactly its bytes, present in the record.
    int64_t bytes = 0;
    const char* refusal = CheckVolume(m_Width, m_Height, m_Depth, m_Format, m_MipMap, bytes);
    if (refusal == nullptr && (m_Width < 1 || m_Height < 1 || m_Depth < 1))
        refusal = "Texture3D has out of range width / height / depth";
    if (refusal == nullptr && (transfer.HasFailed() || int64_t{length} != bytes))
        refusal = "Texture3D's stored data does not match its size and format";
    if (refusal == nullptr) {
        m_Data = AllocateVolumeData(bytes, m_Format);
        if (m_Data == nullptr)
            refusal = "Texture3D's data cannot be allocated";
    }
    if (refusal == nullptr) {
        transfer.TransferTypelessData(length, m_Data);
        m_DataSize = length;
        if (!transfer.HasFailed()) {
            SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
            return;
        }
        refusal = "Texture3D's stored data does not match its size and format";
    } else {
        transfer.TransferTypelessData(length, nullptr);
    }
    ReportError(0, refusal, GetInstanceID());
    FreeData();
    m_Width = 0;
    m_Height = 0;
    m_Depth = 0;
}

void Texture3D::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void Texture3D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Texture3D", this, kMetaNone);
    TransferFields(transfer);
    int32_t length = m_DataSize;
    transfer.TransferTypeless(&length, "image data");
    transfer.TransferTypelessData(length, m_Data);
    transfer.EndField();
}

} // namespace Orvex
