#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr size_t kVectorFloats = 4, kMatrixFloats = 16;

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

// Room for count slots of the given floats each, every byte 0xFF.
float* AllocateSlots(int32_t count, size_t floats) {
    if (count <= 0)
        return nullptr;
    const size_t bytes = static_cast<size_t>(count) * floats * sizeof(float);
    auto* slots = static_cast<float*>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, bytes, 16));
    std::memset(slots, 0xFF, bytes);
    return slots;
}

void FreeSlots(float*& slots) {
    if (slots != nullptr)
        ORVEX_FREE(kMemGfxDevice, slots);
    slots = nullptr;
}

} // namespace

void UniformCache::Create(const GpuProgramParameters& parameters, int32_t fogParamsLocation,
                          int32_t fogColorLocation) {
    Destroy();
    int32_t largest = std::max(fogParamsLocation, fogColorLocation);
    int32_t largestMatrix = -1;
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams()) {
        if (parameter.rows == 1)
            largest = std::max(largest, parameter.location);
        else if (parameter.rows == 4)
            largestMatrix = std::max(largestMatrix, parameter.location);
    }
    // A built-in inside a uniform block has an offset there, not a location.
    for (const BuiltinInstanceLocations::Matrix& matrix : parameters.GetBuiltinLocations().matrices)
        if (matrix.constantBuffer == -1)
            largestMatrix = std::max(largestMatrix, matrix.location);
    m_Count = std::max(largest + 1, 0);
    m_Values = AllocateSlots(m_Count, kVectorFloats);
    m_MatrixCount = largestMatrix + 1;
    m_Matrices = AllocateSlots(m_MatrixCount, kMatrixFloats);
}

void UniformCache::Destroy() {
    FreeSlots(m_Values);
    FreeSlots(m_Matrices);
    m_Count = 0;
    m_MatrixCount = 0;
}

void UniformCache::Set(int32_t components, int32_t componentType, int32_t location, const float* values) {
    components = std::clamp(components, 1, 4);
    // Locations come from the driver: one past the slots is sent, not written past the end.
    if (location >= 0 && location < m_Count) {
        float* slot = m_Values + static_cast<size_t>(location) * kVectorFloats;
        const size_t bytes = sizeof(float) * static_cast<size_t>(components);
        if (std::memcmp(slot, values, bytes) == 0)
            return;
        std::memcpy(slot, values, bytes);
    }
    SendUniform(components, componentType, location, values);
}

void UniformCache::SetMatrix(int32_t location, const float* values) {
    if (location >= 0 && location < m_MatrixCount) {
        float* slot = m_Matrices + static_cast<size_t>(location) * kMatrixFloats;
        const size_t bytes = sizeof(float) * kMatrixFloats;
        if (std::memcmp(slot, values, bytes) == 0)
            return;
        std::memcpy(slot, values, bytes);
    }
    GL().uniformMatrix4fv(location, 1, GL_FALSE, values);
}

} // namespace Orvex
