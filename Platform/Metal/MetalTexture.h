// Platform/Metal/MetalTexture.h
#pragma once
#include "Platform/Metal/MetalTextureDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

// A texture of the stand-in device: its description and every level of every slice (the six
// faces of a cube) in CPU memory, rows top first, samples of one pixel side by side, the
// images of a 3D level one after another. Its address is the native handle the engine keeps.
class MetalTexture : public std::enable_shared_from_this<MetalTexture> {
public:
    struct Region {
        uint32_t x = 0, y = 0, z = 0;
        uint32_t width = 0, height = 0, depth = 1;
    };

    explicit MetalTexture(const MetalTextureDescriptor& descriptor);
    MetalTexture(const MetalTexture&) = delete;
    MetalTexture& operator=(const MetalTexture&) = delete;

    const MetalTextureDescriptor& GetDescriptor() const { return m_Descriptor; }
    uint32_t GetWidth() const { return m_Descriptor.width; }
    uint32_t GetHeight() const { return m_Descriptor.height; }
    uint32_t GetDepth() const { return m_Descriptor.depth; }
    uint32_t GetSampleCount() const { return m_Descriptor.sampleCount; }
    uint32_t GetMipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    uint32_t GetSliceCount() const { return m_SliceCount; }
    MetalTextureDescriptor::PixelFormat GetPixelFormat() const { return m_Descriptor.pixelFormat; }
    MetalTextureDescriptor::TextureType GetTextureType() const { return m_Descriptor.textureType; }

    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Copies the region in from bytes whose rows (of blocks, for compressed formats) lie
    // bytesPerRow apart and whose images bytesPerImage apart; 0 means tightly packed. False, with
    // nothing written, for a region outside the level or not on block boundaries.
    bool ReplaceRegion(const Region& region, uint32_t level, uint32_t slice, const void* bytes, size_t bytesPerRow,
                       size_t bytesPerImage);
    // The reverse: the region into bytes laid out the same way.
    bool GetBytes(void* bytes, size_t bytesPerRow, size_t bytesPerImage, const Region& region, uint32_t level,
                  uint32_t slice) const;

    // The first sample of the pixel at level 0 of slice 0.
    uint8_t* GetPixel(uint32_t x, uint32_t y);
    const uint8_t* GetPixel(uint32_t x, uint32_t y) const;
    uint32_t GetBytesPerPixel() const { return MetalTextureDescriptor::BytesPerPixel(m_Descriptor.pixelFormat); }

private:
    struct Image {
        uint32_t blocksWide, blocksHigh, depth;
        size_t rowBytes;
        std::vector<uint8_t> bytes;
    };
    // Null outside the texture, or for a region not on block boundaries.
    const Image* ImageFor(const Region& region, uint32_t level, uint32_t slice) const;
    template <class Copy>
    void ForEachRow(const Image& image, const Region& region, size_t bytesPerRow, size_t bytesPerImage,
                    Copy copy) const;

    MetalTextureDescriptor m_Descriptor;
    MetalTextureDescriptor::BlockLayout m_Block;
    uint32_t m_SliceCount;
    std::string m_Label;
    // Level by level, each level's slices in order.
    std::vector<Image> m_Images;
};

} // namespace Orvex
