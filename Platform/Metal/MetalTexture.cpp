/*
 * Stores a texture's pixels in CPU memory and copies regions in and out. The constructor lays out
 * one zeroed image per mip level and slice, measured in blocks, so compressed and plain formats
 * share the same arithmetic. ReplaceRegion and GetBytes both have ImageFor check the region and
 * find its image, then let ForEachRow work out the offsets of each row. A plain format counts as a
 * block of one pixel.
 */
#include "Platform/Metal/MetalTexture.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

using Descriptor = MetalTextureDescriptor;

Descriptor::BlockLayout Descriptor::GetBlockLayout(PixelFormat format) {
    switch (format) {
    case kPVRTC_RGB_2BPP:
    case kPVRTC_RGB_2BPP_sRGB:
    case kPVRTC_RGBA_2BPP:
    case kPVRTC_RGBA_2BPP_sRGB:
        // Block width and height in pixels, bytes per block, and the fewest blocks per side. At 2
        // bits a pixel, 8x4 pixels take 64 bits, which is 8 bytes.
        return {8, 4, 8, 2};
    case kPVRTC_RGB_4BPP:
    case kPVRTC_RGB_4BPP_sRGB:
    case kPVRTC_RGBA_4BPP:
    case kPVRTC_RGBA_4BPP_sRGB:
        return {4, 4, 8, 2};
    case kEAC_R11Unorm:
    case kEAC_R11Snorm:
    case kETC2_RGB8:
    case kETC2_RGB8_sRGB:
    case kETC2_RGB8A1:
    case kETC2_RGB8A1_sRGB:
        // 16 pixels in 8 bytes is 4 bits a pixel; the 16-byte blocks below hold 8 bits a pixel.
        return {4, 4, 8, 1};
    case kEAC_RG11Unorm:
    case kEAC_RG11Snorm:
    case kEAC_RGBA8:
    case kEAC_RGBA8_sRGB:
        return {4, 4, 16, 1};
    default:
        // A format BytesPerPixel does not know gets a block of 0 bytes, which
        // MetalDevice::NewTexture takes as a refusal.
        return {1, 1, BytesPerPixel(format), 1};
    }
}

uint32_t Descriptor::BytesPerPixel(PixelFormat format) {
    switch (format) {
    case kA8Unorm:
    case kR8Unorm:
    case kR8Unorm_sRGB:
    case kStencil8:
        return 1;
    case kR16Unorm:
    case kR16Float:
    case kB5G6R5Unorm:
    case kA1BGR5Unorm:
    case kABGR4Unorm:
        return 2;
    case kR32Uint:
    case kR32Float:
    case kRG16Float:
    case kRGBA8Unorm:
    case kRGBA8Unorm_sRGB:
    case kBGRA8Unorm:
    case kBGRA8Unorm_sRGB:
    case kRGB10A2Unorm:
    case kRG11B10Float:
    case kDepth32Float:
        return 4;
    case kRG32Uint:
    case kRG32Float:
    case kRGBA16Float:
        return 8;
    case kRGBA32Uint:
    case kRGBA32Float:
        return 16;
    default:
        // Block-compressed formats end here too, as they have no whole number of bytes per pixel
        // of their own.
        return 0;
    }
}

MetalTexture::MetalTexture(const MetalTextureDescriptor& descriptor)
    : m_Descriptor(descriptor),
      m_Block(Descriptor::GetBlockLayout(descriptor.pixelFormat)),
      m_SliceCount(descriptor.arrayLength * (descriptor.textureType == Descriptor::kTypeCube ? 6 : 1)) {
    for (uint32_t level = 0; level < descriptor.mipmapLevelCount; ++level) {
        // Each level halves the size, rounded down, but no side falls below 1.
        const uint32_t width = std::max(descriptor.width >> level, 1u);
        const uint32_t height = std::max(descriptor.height >> level, 1u);
        Image image;
        // Rounds up to whole blocks: 10 pixels in 4-pixel blocks need (10 + 3) / 4 = 3. PVRTC then
        // keeps at least 2 blocks per side, so a 4-pixel level still stores 2.
        image.blocksWide = std::max((width + m_Block.width - 1) / m_Block.width, m_Block.minimumBlocks);
        image.blocksHigh = std::max((height + m_Block.height - 1) / m_Block.height, m_Block.minimumBlocks);
        // Only a 3D texture loses depth planes from level to level.
        image.depth = descriptor.textureType == Descriptor::kType3D ? std::max(descriptor.depth >> level, 1u) : 1;
        // The samples of a pixel lie side by side, so they widen the row.
        image.rowBytes = static_cast<size_t>(image.blocksWide) * m_Block.bytes * descriptor.sampleCount;
        image.bytes.resize(image.rowBytes * image.blocksHigh * image.depth);
        // Slices of one level stay together; ImageFor relies on this order.
        for (uint32_t slice = 0; slice < m_SliceCount; ++slice)
            m_Images.push_back(image);
    }
}

const MetalTexture::Image* MetalTexture::ImageFor(const Region& region, uint32_t level, uint32_t slice) const {
    if (level >= m_Descriptor.mipmapLevelCount || slice >= m_SliceCount || m_Block.bytes == 0)
        return nullptr;
    // With the 6 slices of a cube, level 2 and slice 3 give image 2 * 6 + 3 = 15.
    const Image& image = m_Images[static_cast<size_t>(level) * m_SliceCount + slice];
    const uint32_t width = std::max(m_Descriptor.width >> level, 1u);
    const uint32_t height = std::max(m_Descriptor.height >> level, 1u);
    // A region may end at the level's edge inside its last block.
    const bool alignedStart = region.x % m_Block.width == 0 && region.y % m_Block.height == 0;
    // A level 10 pixels wide with 4-pixel blocks accepts x 8 and width 2, since 10 is the edge,
    // but refuses x 4 and width 2, which would split a block.
    const bool alignedEnd = ((region.x + region.width) % m_Block.width == 0 || region.x + region.width == width) &&
                            ((region.y + region.height) % m_Block.height == 0 || region.y + region.height == height);
    if (!alignedStart || !alignedEnd || region.width == 0 || region.height == 0 || region.depth == 0 ||
        region.x + region.width > width || region.y + region.height > height || region.z + region.depth > image.depth)
        return nullptr;
    return &image;
}

// Calls copy for each block row with the offset in the texture, the offset in the caller's memory
// and the byte count. Expects a region that ImageFor has accepted.
template <class Copy>
void MetalTexture::ForEachRow(const Image& image, const Region& region, size_t bytesPerRow, size_t bytesPerImage,
                              Copy copy) const {
    const uint32_t firstBlockX = region.x / m_Block.width;
    const uint32_t firstBlockY = region.y / m_Block.height;
    const uint32_t blocksWide = (region.width + m_Block.width - 1) / m_Block.width;
    const uint32_t blocksHigh = (region.height + m_Block.height - 1) / m_Block.height;
    const size_t rowCopy = static_cast<size_t>(blocksWide) * m_Block.bytes * m_Descriptor.sampleCount;
    // Zero strides mean tightly packed memory. For compressed formats the row stride covers a row
    // of blocks, not of pixels.
    const size_t rowStride = bytesPerRow != 0 ? bytesPerRow : rowCopy;
    const size_t imageStride = bytesPerImage != 0 ? bytesPerImage : rowStride * blocksHigh;
    const size_t imageBytes = image.rowBytes * image.blocksHigh;
    for (uint32_t z = 0; z < region.depth; ++z)
        for (uint32_t row = 0; row < blocksHigh; ++row)
            copy((region.z + z) * imageBytes + (firstBlockY + row) * image.rowBytes +
                     static_cast<size_t>(firstBlockX) * m_Block.bytes * m_Descriptor.sampleCount,
                 z * imageStride + row * rowStride, rowCopy);
}

bool MetalTexture::ReplaceRegion(const Region& region, uint32_t level, uint32_t slice, const void* bytes,
                                 size_t bytesPerRow, size_t bytesPerImage) {
    const Image* image = ImageFor(region, level, slice);
    if (image == nullptr || bytes == nullptr)
        return false;
    // ImageFor is const so that both copies can use it; this method is not const, so writing to
    // the image it found is allowed.
    uint8_t* destination = const_cast<Image*>(image)->bytes.data();
    const auto* source = static_cast<const uint8_t*>(bytes);
    ForEachRow(*image, region, bytesPerRow, bytesPerImage, [&](size_t inTexture, size_t inBytes, size_t count) {
        std::memcpy(destination + inTexture, source + inBytes, count);
    });
    return true;
}

bool MetalTexture::GetBytes(void* bytes, size_t bytesPerRow, size_t bytesPerImage, const Region& region,
                            uint32_t level, uint32_t slice) const {
    const Image* image = ImageFor(region, level, slice);
    if (image == nullptr || bytes == nullptr)
        return false;
    const uint8_t* source = image->bytes.data();
    auto* destination = static_cast<uint8_t*>(bytes);
    ForEachRow(*image, region, bytesPerRow, bytesPerImage, [&](size_t inTexture, size_t inBytes, size_t count) {
        std::memcpy(destination + inBytes, source + inTexture, count);
    });
    return true;
}

// Addresses the first sample of a pixel in level 0 of slice 0. The coordinates are not checked, so
// the caller must keep them inside the level.
uint8_t* MetalTexture::GetPixel(uint32_t x, uint32_t y) {
    Image& image = m_Images.front();
    return image.bytes.data() + y * image.rowBytes + static_cast<size_t>(x) * m_Descriptor.sampleCount * GetBytesPerPixel();
}

const uint8_t* MetalTexture::GetPixel(uint32_t x, uint32_t y) const {
    return const_cast<MetalTexture*>(this)->GetPixel(x, y);
}

} // namespace Orvex
