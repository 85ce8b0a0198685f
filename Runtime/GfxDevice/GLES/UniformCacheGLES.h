// Runtime/GfxDevice/GLES/UniformCacheGLES.h
#pragma once
// The last value sent to each vector uniform of one linked program variant, by driver location,
// so that a value sent again costs no GL call. Matrices are not cached.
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

    int32_t GetCount() const { return m_Count; }

private:
    float* m_Values = nullptr;
    int32_t m_Count = 0;
};

} // namespace Orvex
