/*
 * Routes vectors through the uniform cache, matrices straight to GL and textures through the
 * device.
 */
#include "Runtime/GfxDevice/GLES/GLESUniformSetter.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <limits>

namespace Orvex {

void GLESUniformSetter::SetVector(int32_t componentType, int32_t location, const float* values,
                                  int32_t columns) {
    m_Cache.Set(columns, componentType, location, values);
}

void GLESUniformSetter::SetMatrix(int32_t location, const float values[16]) {
    // GL writes to the program in use, so the matrix's program must be current by now. ES 2.0
    // accepts only GL_FALSE for the transpose argument.
    GL().uniformMatrix4fv(location, 1, GL_FALSE, values);
}

void GLESUniformSetter::SetTexture(const GpuProgramParameters::TextureParameter& parameter,
                                   int32_t textureID) {
    m_Device.SetTexture(2, parameter.unit, parameter.samplerUnit, textureID, parameter.dimension,
                        std::numeric_limits<float>::infinity());
}

} // namespace Orvex
