// Runtime/GfxDevice/GLES/UniformCacheGLES.h
#pragma once
// The last value sent to each vector uniform and each built-in per-draw matrix of one linked
// program variant, so that a value sent again costs no GL call. The material's matrices are not
// cached.
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <cstdint>

namespace Orvex {

class GpuProgramParameters;

class UniformCache {
public:
    UniformCache() = default;
    UniformCache(const UniformCache&) = delete;
    UniformCache& operator=(const UniformCache&) = delete;
    ~UniformCache() { Destroy(); }

    // One slot per location up to the largest vector location of the table and the two fog
    // locations; every slot starts as bytes no value has, so the first set always reaches GL.
    void Create(const GpuProgramParameters& parameters, int32_t fogParamsLocation, int32_t fogColorLocation);
    void Destroy();

    // components 1 to 4; componentType 0 float, 1 int, 2 bool (sent as integers truncated toward
    // zero). A location the cache has no slot for is sent every time.
    void Set(int32_t components, int32_t componentType, int32_t location, const float* values);
    void Set1(int32_t componentType, int32_t location, const float* values) {
        Set(1, componentType, location, values);
    }
    void Set2(int32_t componentType, int32_t location, const float* values) {
        Set(2, componentType, location, values);
    }
    void Set3(int32_t componentType, int32_t location, const float* values) {
        Set(3, componentType, location, values);
    }
    void Set4(int32_t componentType, int32_t location, const float* values) {
        Set(4, componentType, location, values);
    }

    // The built-in per-draw matrix of that index, sent as a 4x4 matrix to its location. Only the
    // device sends these, each through here, so the last one sent is the one the program holds.
    void SetBuiltinMatrix(int32_t index, int32_t location, const float* values);

    int32_t GetCount() const { return m_Count; }

private:
    static constexpr int8_t kNoMatrixSlot = -1;

    // The vectors' slots, four floats a location, then the built-in matrices' slots.
    float* m_Values = nullptr;
    int32_t m_Count = 0;
    // Each built-in matrix the program reads at a location has a slot of 16 floats; read only
    // once Create has filled them, while there are values.
    int8_t m_MatrixSlots[kBuiltinInstanceMatrixParamCount] = {};
};

} // namespace Orvex
