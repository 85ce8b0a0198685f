// Runtime/Video/BaseVideoTexture.cpp
#include "Runtime/Video/BaseVideoTexture.h"

#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <vector>

namespace Orvex {

namespace {

constexpr uint32_t kOpaqueBlack = 255;
constexpr uint32_t kUploadFlags = 1;

std::vector<BaseVideoTexture*>& VideoTextureList() {
    static std::vector<BaseVideoTexture*> list;
    return list;
}

// A side the device can hold at its own size, else the power of two above it.
int32_t DeviceSide(int32_t side) {
    return GetGfxDeviceCaps().npotTextures != 0 ? side : int32_t(NextPowerOfTwo(uint64_t(std::max(side, 0))));
}

void ReportOverflow(const char* message) {
    ReportLogMessage(message, 0, "", 0, kLogError, 0, 0);
}

} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    VideoTextureList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture() {
    ReleaseVideoMemory();
    std::erase(VideoTextureList(), this);
    if (GetTextureID() != 0 && IsGfxDevicePresent())
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID()));
}

uint32_t BaseVideoTexture::GetRuntimeMemorySize() const {
    return uint32_t(m_TextureWidth) * uint32_t(m_TextureHeight) * 4u;
}

void BaseVideoTexture::InitVideoMemory(int32_t width, int32_t height) {
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_TextureWidth = DeviceSide(width);
    m_TextureHeight = DeviceSide(height);
    m_BufferWidth = width >= m_TextureWidth ? m_TextureWidth : width + 1;
    m_BufferHeight = height >= m_TextureHeight ? m_TextureHeight : height + 1;
    if (m_Readable && !AllocateImage())
        return;
    CreateDeviceTexture(false);
}

void BaseVideoTexture::SetFrameSize(int32_t width, int32_t height) {
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (m_BufferWidth == 0 || m_BufferHeight == 0) {
        m_TextureWidth = m_BufferWidth = width;
        m_TextureHeight = m_BufferHeight = height;
    }
}

// The frame with one spare row before it, every pixel opaque black; false, with one report, when
// the size cannot be held. A zero width would divide by zero in the product's check: it is refused.
bool BaseVideoTexture::AllocateImage() {
    ReleaseVideoMemory();
    if (m_BufferHeight == INT32_MAX) {
        ReportOverflow("integer overflow in addition");
        return false;
    }
    const uint32_t width = uint32_t(m_BufferWidth), rows = uint32_t(m_BufferHeight) + 1;
    const uint32_t pixels = width * rows;
    if (m_BufferWidth <= 0 || m_BufferHeight <= 0 || pixels / width != rows || pixels >= (1u << 30)) {
        ReportOverflow("integer overflow in multiplication");
        return false;
    }
    m_Allocation = static_cast<uint32_t*>(ORVEX_MALLOC_ALIGNED(GetMemoryLabel(), size_t(pixels) * 4, 16));
    m_Image = m_Allocation + width;
    std::fill(m_Image, m_Image + size_t(width) * uint32_t(m_BufferHeight), kOpaqueBlack);
    return true;
}

void BaseVideoTexture::ReleaseVideoMemory() {
    if (m_Allocation)
        FreeWithLabel(m_Allocation, GetMemoryLabel());
    m_Allocation = nullptr;
    m_Image = nullptr;
}

void BaseVideoTexture::CreateDeviceTexture(bool uploadImage) {
    if (m_Readable) {
        if (m_BufferWidth == m_TextureWidth && m_BufferHeight == m_TextureHeight) {
            UploadWholeTexture(m_Image);
        } else {
            const std::vector<uint32_t> cleared(size_t(m_TextureWidth) * size_t(m_TextureHeight), kOpaqueBlack);
            UploadWholeTexture(cleared.data());
            if (uploadImage)
                UploadImage();
        }
        m_UpdatedThisFrame = true;
    }
    GetGfxDevice().SetTextureParams(static_cast<TextureID>(GetTextureID()), kDimension2D, kFilterBilinear,
                                    kWrapClamp, 1, false, GetActiveTextureColorSpace());
    SetUVScale(float(m_VideoWidth) / float(m_TextureWidth), float(m_VideoHeight) / float(m_TextureHeight));
}

void BaseVideoTexture::UploadWholeTexture(const uint32_t* pixels) {
    GfxDevice& device = GetGfxDevice();
    const TextureID id = static_cast<TextureID>(GetTextureID());
    device.DeleteTexture(id);
    device.UploadTexture2D(id, kDimension2D, reinterpret_cast<const uint8_t*>(pixels),
                           m_TextureWidth * m_TextureHeight * 4, m_TextureWidth, m_TextureHeight,
                           GetBufferTextureFormat(), 1, kUploadFlags, 0, 0, GetActiveTextureColorSpace());
}

void BaseVideoTexture::UploadImage() {
    if (!m_Image) {
        m_UpdatedThisFrame = !m_Readable;
        return;
    }
    const size_t stride = size_t(m_BufferWidth);
    if (m_VideoHeight < m_BufferHeight && m_BufferHeight > 1)
        std::copy_n(m_Image + stride * size_t(m_VideoHeight - 1), stride, m_Image + stride * size_t(m_VideoHeight));
    if (m_VideoWidth < m_BufferWidth && m_BufferWidth > 1)
        for (size_t row = 0; row < size_t(m_BufferHeight); ++row)
            m_Image[row * stride + size_t(m_VideoWidth)] = m_Image[row * stride + size_t(m_VideoWidth - 1)];
    GetGfxDevice().UploadTextureSubData2D(static_cast<TextureID>(GetTextureID()),
                                          reinterpret_cast<const uint8_t*>(m_Image),
                                          m_BufferWidth * m_BufferHeight * 4, 0, 0, 0, m_BufferWidth, m_BufferHeight,
                                          GetBufferTextureFormat(), GetActiveTextureColorSpace());
    m_UpdatedThisFrame = true;
}

void BaseVideoTexture::UpdateAll() {
    for (BaseVideoTexture* texture : VideoTextureList()) {
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseAll() {
    for (BaseVideoTexture* texture : VideoTextureList())
        texture->Pause();
}

void BaseVideoTexture::StopAll() {
    for (BaseVideoTexture* texture : VideoTextureList()) {
        texture->Stop();
        texture->UnloadFromGfxDevice();
        texture->UploadToGfxDevice();
    }
}

} // namespace Orvex
