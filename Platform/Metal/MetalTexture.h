// Platform/Metal/MetalTexture.h
#pragma once
#include "Platform/Metal/MetalTextureDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// A texture of the stand-in device: its description and every sample of its top level in CPU
// memory, rows bottom first, samples of one pixel side by side.
class MetalTexture {
public:
    explicit MetalTexture(const MetalTextureDescriptor& descriptor);
    MetalTexture(const MetalTexture&) = delete;
    MetalTexture& operator=(const MetalTexture&) = delete;

    const MetalTextureDescriptor& GetDescriptor() const { return m_Descriptor; }
    uint32_t GetWidth() const { return m_Descriptor.width; }
    uint32_t GetHeight() const { return m_Descriptor.height; }
    uint32_t GetSampleCount() const { return m_Descriptor.sampleCount; }
    MetalTextureDescriptor::PixelFormat GetPixelFormat() const { return m_Descriptor.pixelFormat; }
    MetalTextureDescriptor::TextureType GetTextureType() const { return m_Descriptor.textureType; }

    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // The first sample of the pixel.
    uint8_t* GetPixel(uint32_t x, uint32_t y);
    const uint8_t* GetPixel(uint32_t x, uint32_t y) const;
    uint32_t GetBytesPerPixel() const { return MetalTextureDescriptor::BytesPerPixel(m_Descriptor.pixelFormat); }

private:
    MetalTextureDescriptor m_Descriptor;
    std::string m_Label;
    std::vector<uint8_t> m_Bytes;
};

} // namespace Orvex
