/*
 * Checks descriptors and makes the objects of a software Metal device, which tests and the Metal
 * path use in place of a real one. Textures, libraries and render pipelines can be refused with a
 * null result, and the latter two also fill an error when the caller passes one. Samplers,
 * depth-stencil states, queues and buffers are made without a check here. The two failure switches
 * on the device are read at each call, so they affect later requests and not objects already made.
 */
#include "Platform/Metal/MetalDevice.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDepthStencilState.h"
#include "Platform/Metal/MetalLibrary.h"
#include "Platform/Metal/MetalRenderPipelineState.h"
#include "Platform/Metal/MetalSamplerState.h"
#include "Platform/Metal/MetalTexture.h"

#include <algorithm>

namespace Orvex {

namespace {

// Halves the largest side until it is 1 and counts the steps plus the base level. A 100x40x1 size
// goes 100, 50, 25, 12, 6, 3, 1, so it has 7 levels.
uint32_t FullMipmapLevelCount(uint32_t width, uint32_t height, uint32_t depth) {
    uint32_t levels = 1;
    for (uint32_t size = std::max({width, height, depth}); size > 1; size >>= 1)
        ++levels;
    return levels;
}

} // namespace

std::shared_ptr<MetalTexture> MetalDevice::NewTexture(const MetalTextureDescriptor& descriptor) const {
    const bool multisample = descriptor.textureType == MetalTextureDescriptor::kType2DMultisample;
    const bool is3D = descriptor.textureType == MetalTextureDescriptor::kType3D;
    // Depth must be 1 unless the texture is 3D, so depth adds levels to the mip limit of 3D
    // textures only. A zero byte count from the block layout marks a format the texture class
    // cannot store.
    if (descriptor.width == 0 || descriptor.height == 0 || descriptor.depth == 0 || descriptor.arrayLength == 0 ||
        descriptor.sampleCount == 0 || MetalTextureDescriptor::GetBlockLayout(descriptor.pixelFormat).bytes == 0 ||
        (!multisample && descriptor.sampleCount != 1) || (!is3D && descriptor.depth != 1) ||
        descriptor.mipmapLevelCount == 0 ||
        descriptor.mipmapLevelCount > FullMipmapLevelCount(descriptor.width, descriptor.height, descriptor.depth) ||
        (multisample && descriptor.mipmapLevelCount != 1))
        return nullptr;
    return std::make_shared<MetalTexture>(descriptor);
}

std::shared_ptr<MetalLibrary> MetalDevice::NewLibraryWithSource(const std::string& source,
                                                               MetalCompileError* error) const {
    if (!source.empty() && !m_FailsLibraryCompiles)
        return std::make_shared<MetalLibrary>(source);
    // The reason follows the source first: an empty source is reported as empty even while
    // compiles are switched off.
    if (error != nullptr)
        *error = {"Compilation failed", source.empty() ? "The source is empty." : "Compiles are switched off."};
    return nullptr;
}

std::shared_ptr<MetalRenderPipelineState> MetalDevice::NewRenderPipelineState(
    const MetalRenderPipelineDescriptor& descriptor, MetalCompileError* error) const {
    if (descriptor.vertexFunction != nullptr && descriptor.fragmentFunction != nullptr && !m_FailsPipelineStates)
        return std::make_shared<MetalRenderPipelineState>(descriptor);
    // The first missing function wins, vertex before fragment. The switch is named only when both
    // are present, since nothing else can have led here then.
    if (error != nullptr)
        *error = {"Pipeline creation failed", descriptor.vertexFunction == nullptr ? "No vertex function."
                                              : descriptor.fragmentFunction == nullptr
                                                  ? "No fragment function."
                                                  : "Pipelines are switched off."};
    return nullptr;
}

std::shared_ptr<MetalDepthStencilState> MetalDevice::NewDepthStencilState(
    const MetalDepthStencilDescriptor& descriptor) const {
    return std::make_shared<MetalDepthStencilState>(descriptor);
}

std::shared_ptr<MetalSamplerState> MetalDevice::NewSamplerState(const MetalSamplerDescriptor& descriptor) const {
    return std::make_shared<MetalSamplerState>(descriptor);
}

std::shared_ptr<MetalCommandQueue> MetalDevice::NewCommandQueue() const {
    return std::make_shared<MetalCommandQueue>();
}

std::shared_ptr<MetalBuffer> MetalDevice::NewBuffer(const void* bytes, size_t length, uint32_t options) const {
    return std::make_shared<MetalBuffer>(bytes, length, options);
}

std::shared_ptr<MetalBuffer> MetalDevice::NewBuffer(size_t length, uint32_t options) const {
    // Null bytes ask the buffer for zero-filled contents.
    return std::make_shared<MetalBuffer>(nullptr, length, options);
}

} // namespace Orvex
