// Platform/Metal/MetalDevice.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class MetalBuffer;
class MetalCommandQueue;
class MetalDepthStencilState;
class MetalLibrary;
class MetalRenderPipelineState;
struct MetalDepthStencilDescriptor;
struct MetalRenderPipelineDescriptor;
struct MetalCompileError;
class MetalSamplerState;
struct MetalSamplerDescriptor;
class MetalTexture;
struct MetalTextureDescriptor;

// The stand-in for the process's Metal device: textures in CPU memory and command queues whose
// buffers complete on a worker thread. Linux has no Metal, so nothing probes for it; tests and the
// Metal path of the shell make one themselves.
class MetalDevice {
public:
    // Null for an empty size, a format it does not hold, more than one sample or a mip chain of a
    // multisampled texture, samples of any other type, depth of a texture not 3D, or more levels than
    // the size has.
    std::shared_ptr<MetalTexture> NewTexture(const MetalTextureDescriptor& descriptor) const;
    std::shared_ptr<MetalSamplerState> NewSamplerState(const MetalSamplerDescriptor& descriptor) const;
    std::shared_ptr<MetalCommandQueue> NewCommandQueue() const;
    // A copy of the bytes, or zero-filled without them.
    std::shared_ptr<MetalBuffer> NewBuffer(const void* bytes, size_t length, uint32_t options) const;
    std::shared_ptr<MetalBuffer> NewBuffer(size_t length, uint32_t options) const;
    // Null, with the error filled, for an empty source or while compiles are made to fail.
    std::shared_ptr<MetalLibrary> NewLibraryWithSource(const std::string& source, MetalCompileError* error) const;
    // Null, with the error filled, without both functions or while pipelines are made to fail.
    std::shared_ptr<MetalRenderPipelineState> NewRenderPipelineState(const MetalRenderPipelineDescriptor& descriptor,
                                                                     MetalCompileError* error) const;
    std::shared_ptr<MetalDepthStencilState> NewDepthStencilState(const MetalDepthStencilDescriptor& descriptor) const;
    void SetFailsPipelineStates(bool fails) { m_FailsPipelineStates = fails; }
    // For tests of the paths that handle a failed compile.
    void SetFailsLibraryCompiles(bool fails) { m_FailsLibraryCompiles = fails; }
    const std::string& GetName() const { return m_Name; }

private:
    std::string m_Name = "Orvex software Metal device";
    bool m_FailsLibraryCompiles = false;
    bool m_FailsPipelineStates = false;
};

} // namespace Orvex
