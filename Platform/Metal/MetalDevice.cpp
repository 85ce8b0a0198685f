#include "Platform/Metal/MetalDevice.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalTexture.h"

namespace Orvex {

std::shared_ptr<MetalTexture> MetalDevice::NewTexture(const MetalTextureDescriptor& descriptor) const {
    const bool multisample = descriptor.textureType == MetalTextureDescriptor::kType2DMultisample;
    if (descriptor.width == 0 || descriptor.height == 0 || descriptor.sampleCount == 0 ||
        MetalTextureDescriptor::BytesPerPixel(descriptor.pixelFormat) == 0 ||
        (!multisample && descriptor.sampleCount != 1))
        return nullptr;
    return std::make_shared<MetalTexture>(descriptor);
}

std::shared_ptr<MetalCommandQueue> MetalDevice::NewCommandQueue() const {
    return std::make_shared<MetalCommandQueue>();
}

std::shared_ptr<MetalBuffer> MetalDevice::NewBuffer(const void* bytes, size_t length, uint32_t options) const {
    return std::make_shared<MetalBuffer>(bytes, length, options);
}

std::shared_ptr<MetalBuffer> MetalDevice::NewBuffer(size_t length, uint32_t options) const {
    return std::make_shared<MetalBuffer>(nullptr, length, options);
}

} // namespace Orvex
