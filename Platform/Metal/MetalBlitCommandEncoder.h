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
    void EndEncoding() { m_Ended = true; }
    bool HasEnded() const { return m_Ended; }

    const std::vector<std::shared_ptr<MetalTexture>>& GetMipmapsGenerated() const { return m_MipmapsGenerated; }

private:
    std::vector<std::shared_ptr<MetalTexture>> m_MipmapsGenerated;
    bool m_Ended = false;
};

} // namespace Orvex
