/*
 * Answers float, vector, array and buffer look-ups with zero or no array and the source
 * kPropertyNoValue, so callers can run while no shader system is installed. Except for arrays, the
 * pointers are never null and refer to static storage, so a caller may dereference them unchecked.
 */
#include "Runtime/GfxDevice/GfxShaderServices.h"

#include "Runtime/GfxDevice/GpuProgramErrors.h"

namespace Orvex {

namespace {

// What a look-up gives while no sheet holds the value.
constexpr float kDefaultValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr uint32_t kDefaultBuffer = 0;

} // namespace

const float* GfxShaderServices::GetFloat(const ShaderLang::PropertySheet*, int32_t, int32_t& source) {
    source = kPropertyNoValue;
    return kDefaultValues;
}

// Shares its array with GetFloat; there are four elements because a reader of vectors copies all
// four.
const float* GfxShaderServices::GetVector(const ShaderLang::PropertySheet*, int32_t, int32_t& source) {
    source = kPropertyNoValue;
    return kDefaultValues;
}

const float* GfxShaderServices::GetValueArray(const ShaderLang::PropertySheet*, int32_t, int32_t& count,
                                              int32_t& source) {
    count = 0;
    source = kPropertyNoValue;
    return nullptr;
}

const uint32_t* GfxShaderServices::GetBuffer(const ShaderLang::PropertySheet*, int32_t, int32_t& source) {
    source = kPropertyNoValue;
    return &kDefaultBuffer;
}

std::unique_ptr<GpuProgramErrors> GfxShaderServices::CreateProgramErrors() {
    return std::make_unique<GpuProgramErrors>();
}

} // namespace Orvex
