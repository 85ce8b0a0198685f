// Platform/Metal/MetalBlitCommandEncoder.h
#pragma once
#include <memory>
#include <vector>

namespace Orvex {

class MetalTexture;

// Copies and mipmap generation between passes of a command buffer, recorded in order.
class MetalBlitCommandEncoder {
public:
    MetalBlitCommandEncoder() = default;
    MetalBlitCommandEncoder(const MetalBlitCommandEncoder&) = delete;
    MetalBlitCommandEncoder& operator=(const MetalBlitCommandEncoder&) = delete;

    void GenerateMipmaps(std::shared_ptr<MetalTexture> texture);
    // Copies at once, as the GPU would when the buffer runs; false where either region does not fit.
    bool CopyFromTexture(const MetalTexture& source, uint32_t sourceX, uint32_t sourceY, uint32_t width,
                         uint32_t height, MetalTexture& destination, uint32_t destinationX, uint32_t destinationY);
    int GetCopyCount() const { return m_CopyCount; }
    void EndEncoding() { m_Ended = true; }
    bool HasEnded() const { return m_Ended; }

    const std::vector<std::shared_ptr<MetalTexture>>& GetMipmapsGenerated() const { return m_MipmapsGenerated; }

private:
    std::vector<std::shared_ptr<MetalTexture>> m_MipmapsGenerated;
    int m_CopyCount = 0;
    bool m_Ended = false;
};

} // namespace Orvex
