/*
 * Skips GL uniform calls whose value the program already holds, by comparing each new value byte
 * for byte with the last one sent. Create sizes one float block from the parameter table: four
 * floats per vector location, then sixteen per cached matrix. Set and SetBuiltinMatrix find their
 * slot, return early on a match, and otherwise store the value before sending it. The comparison
 * holds only while the program whose locations built the cache is the one in use.
 */
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Orvex {

namespace {

void SendUniform(int32_t components, int32_t componentType, GLint location, const float* values) {
    if (componentType == 0) {
        switch (components) {
        case 1:
            GL().uniform1fv(location, 1, values);
            break;
        case 2:
            GL().uniform2fv(location, 1, values);
            break;
        case 3:
            GL().uniform3fv(location, 1, values);
            break;
        default:
            GL().uniform4fv(location, 1, values);
            break;
        }
        return;
    }
    // Integer and bool parameters arrive as floats, so they are converted first; components must
    // not exceed 4, which Set ensures by clamping.
    GLint integers[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < components; ++i)
        integers[i] = static_cast<GLint>(values[i]);
    switch (components) {
    case 1:
        GL().uniform1iv(location, 1, integers);
        break;
    case 2:
        GL().uniform2iv(location, 1, integers);
        break;
    case 3:
        GL().uniform3iv(location, 1, integers);
        break;
    default:
        GL().uniform4iv(location, 1, integers);
        break;
    }
}

} // namespace

void UniformCache::Create(const GpuProgramParameters& parameters, int32_t fogParamsLocation,
                          int32_t fogColorLocation) {
    Destroy();
    int32_t largest = std::max(fogParamsLocation, fogColorLocation);
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams())
        if (parameter.rows == 1)
            largest = std::max(largest, parameter.location);
    // Location -1 throughout gives 0 slots, and Set then sends everything uncached.
    m_Count = std::max(largest + 1, 0);
    // Matrices in a constant buffer go to the buffer, not to a location.
    int8_t matrices = 0;
    const BuiltinInstanceLocations& builtins = parameters.GetBuiltinLocations();
    for (int32_t index = 0; index < kBuiltinInstanceMatrixParamCount; ++index) {
        const BuiltinInstanceLocations::Matrix& matrix = builtins.matrices[index];
        // Slots are numbered densely, so matrices the program does not read at a location take no
        // memory.
        m_MatrixSlots[index] =
            matrix.location >= 0 && matrix.constantBuffer == -1 ? matrices++ : kNoMatrixSlot;
    }
    // With a largest location of 5 and two matrices: 6 * 4 + 2 * 16 = 56 floats, and matrix slot 1
    // starts at float 24 + 16 = 40.
    const size_t floats = static_cast<size_t>(m_Count) * 4 + static_cast<size_t>(matrices) * 16;
    if (floats == 0)
        return;
    m_Values = static_cast<float*>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, floats * sizeof(float), 16));
    std::memset(m_Values, 0xFF, floats * sizeof(float));
}

void UniformCache::Destroy() {
    if (m_Values != nullptr)
        ORVEX_FREE(kMemGfxDevice, m_Values);
    m_Values = nullptr;
    m_Count = 0;
    // Old slot numbers would point into the freed block.
    std::fill(std::begin(m_MatrixSlots), std::end(m_MatrixSlots), kNoMatrixSlot);
}

void UniformCache::SetBuiltinMatrix(int32_t index, int32_t location, const float* values) {
    constexpr size_t kBytes = sizeof(float) * 16;
    // An index out of range or an empty cache falls through to an uncached send.
    const int8_t slot = index >= 0 && index < kBuiltinInstanceMatrixParamCount && m_Values != nullptr
                            ? m_MatrixSlots[index]
                            : kNoMatrixSlot;
    if (slot != kNoMatrixSlot) {
        float* last = m_Values + static_cast<size_t>(m_Count) * 4 + static_cast<size_t>(slot) * 16;
        if (std::memcmp(last, values, kBytes) == 0)
            return;
        std::memcpy(last, values, kBytes);
    }
    GL().uniformMatrix4fv(location, 1, GL_FALSE, values);
}

void UniformCache::Set(int32_t components, int32_t componentType, int32_t location, const float* values) {
    components = std::clamp(components, 1, 4);
    // Locations come from the driver: one past the slots is sent, not written past the end.
    if (location >= 0 && location < m_Count) {
        float* slot = m_Values + static_cast<size_t>(location) * 4;
        const size_t bytes = sizeof(float) * static_cast<size_t>(components);
        // Only the components being set are compared and stored; the rest of the slot stays as it
        // was.
        if (std::memcmp(slot, values, bytes) == 0)
            return;
        std::memcpy(slot, values, bytes);
    }
    SendUniform(components, componentType, location, values);
}

} // namespace Orvex
