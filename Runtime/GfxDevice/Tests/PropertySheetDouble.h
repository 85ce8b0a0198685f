// Runtime/GfxDevice/Tests/PropertySheetDouble.h
#pragma once
#include "Runtime/GfxDevice/GfxShaderServices.h"

#include <map>
#include <vector>

namespace Orvex {

// The shader system's property look-ups for tests: values set by property id, each with the source
// code the look-up reports; installed while alive. Any sheet argument reads the same values.
class PropertySheetDouble : public GfxShaderServices {
public:
    PropertySheetDouble();
    ~PropertySheetDouble() override;

    void SetFloats(int32_t id, std::vector<float> values, int32_t source = kPropertyFromSheet);
    void SetBuffer(int32_t id, uint32_t handle, int32_t source = kPropertyFromSheet);

    const float* GetFloat(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source) override;
    const float* GetVector(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source) override;
    const float* GetValueArray(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& count,
                               int32_t& source) override;
    const uint32_t* GetBuffer(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source) override;

private:
    struct Entry {
        std::vector<float> values;
        uint32_t buffer = 0;
        int32_t source = kPropertyFromSheet;
    };
    const Entry* Find(int32_t id, int32_t& source) const;

    std::map<int32_t, Entry> m_Entries;
};

} // namespace Orvex
