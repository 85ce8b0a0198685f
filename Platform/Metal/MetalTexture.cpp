#include "Platform/Metal/MetalTexture.h"

namespace Orvex {

uint32_t MetalTextureDescriptor::BytesPerPixel(PixelFormat format) {
    switch (format) {
    case kBGRA8Unorm:
    case kDepth32Float:
        return 4;
    case kStencil8:
        return 1;
    default:
        return 0;
    }
}

MetalTexture::MetalTexture(const MetalTextureDescriptor& descriptor)
    : m_Descriptor(descriptor),
      m_Bytes(static_cast<size_t>(descriptor.width) * descriptor.height * descriptor.sampleCount *
              MetalTextureDescriptor::BytesPerPixel(descriptor.pixelFormat)) {}

uint8_t* MetalTexture::GetPixel(uint32_t x, uint32_t y) {
    return m_Bytes.data() +
           (static_cast<size_t>(y) * m_Descriptor.width + x) * m_Descriptor.sampleCount * GetBytesPerPixel();
}

const uint8_t* MetalTexture::GetPixel(uint32_t x, uint32_t y) const {
    return const_cast<MetalTexture*>(this)->GetPixel(x, y);
}

} // namespace Orvex
