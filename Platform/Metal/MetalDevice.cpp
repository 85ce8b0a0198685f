#include "Platform/Metal/MetalDevice.h"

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

} // namespace Orvex
