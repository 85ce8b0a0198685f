// Platform/Metal/MetalDevice.h
#pragma once
#include <memory>

namespace Orvex {

class MetalCommandQueue;
class MetalTexture;
struct MetalTextureDescriptor;

// The stand-in for the process's Metal device: textures in CPU memory and command queues whose
// buffers complete on a worker thread. Linux has no Metal, so nothing probes for it; tests and the
// Metal path of the shell make one themselves.
class MetalDevice {
public:
    // Null for an empty size, a format it does not hold, or more than one sample of a 2D texture.
    std::shared_ptr<MetalTexture> NewTexture(const MetalTextureDescriptor& descriptor) const;
    std::shared_ptr<MetalCommandQueue> NewCommandQueue() const;
};

} // namespace Orvex
