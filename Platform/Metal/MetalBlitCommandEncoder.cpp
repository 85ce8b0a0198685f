#include "Platform/Metal/MetalBlitCommandEncoder.h"

#include "Platform/Metal/MetalTexture.h"

namespace Orvex {

void MetalBlitCommandEncoder::GenerateMipmaps(std::shared_ptr<MetalTexture> texture) {
    if (!m_Ended && texture != nullptr)
        m_MipmapsGenerated.push_back(std::move(texture));
}

} // namespace Orvex
