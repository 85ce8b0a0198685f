// Runtime/GfxDevice/GLES/GLESUniformSetter.h
#pragma once
// Sends a renderer's own property values to the program in use through the variant's uniform
// cache, as the devices do when they apply them before a draw. Short-lived.
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstdint>

namespace Orvex {

class GfxDevice;
class UniformCache;

class GLESUniformSetter {
public:
    GLESUniformSetter(GfxDevice& device, UniformCache& cache) : m_Device(device), m_Cache(cache) {}

    // columns 1 to 4.
    void SetVector(int32_t componentType, int32_t location, const float* values, int32_t columns);
    // One matrix, not transposed; never cached.
    void SetMatrix(int32_t location, const float values[16]);
    // Through the device on stage 2, with no mip bias of its own.
    void SetTexture(const GpuProgramParameters::TextureParameter& parameter, int32_t textureID);

private:
    GfxDevice& m_Device;
    UniformCache& m_Cache;
};

} // namespace Orvex
