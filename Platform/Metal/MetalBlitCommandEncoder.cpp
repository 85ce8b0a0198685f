/*
 * Copies pixels between textures on the CPU at the moment of the call, while mipmap requests are
 * only recorded, with a reference that keeps each texture alive. Once encoding has ended both do
 * nothing.
 */
#include "Platform/Metal/MetalBlitCommandEncoder.h"

#include "Platform/Metal/MetalTexture.h"

#include <vector>

namespace Orvex {

void MetalBlitCommandEncoder::GenerateMipmaps(std::shared_ptr<MetalTexture> texture) {
    if (!m_Ended && texture != nullptr)
        m_MipmapsGenerated.push_back(std::move(texture));
}

bool MetalBlitCommandEncoder::CopyFromTexture(const MetalTexture& source, uint32_t sourceX, uint32_t sourceY,
                                              uint32_t width, uint32_t height, MetalTexture& destination,
                                              uint32_t destinationX, uint32_t destinationY) {
    if (m_Ended || source.GetPixelFormat() != destination.GetPixelFormat() || source.GetSampleCount() != 1)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * source.GetBytesPerPixel();
    // The whole region is read before any of it is written, so overlapping regions of one texture
    // copy correctly, and a failed read leaves the destination untouched.
    std::vector<uint8_t> pixels(rowBytes * height);
    if (!source.GetBytes(pixels.data(), rowBytes, 0, {sourceX, sourceY, 0, width, height, 1}, 0, 0) ||
        !destination.ReplaceRegion({destinationX, destinationY, 0, width, height, 1}, 0, 0, pixels.data(), rowBytes, 0))
        return false;
    ++m_CopyCount;
    return true;
}

} // namespace Orvex
