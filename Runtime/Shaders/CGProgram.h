// Runtime/Shaders/CGProgram.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <cstdint>
#include <string>

namespace Orvex {

// A program text asset stored as a text asset, so files that name the class still load; its shader
// name stays empty and is never stored.
class CGProgram : public TextAsset {
public:
    static constexpr int32_t kClassID = 109;

    CGProgram(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    const std::string& GetShaderName() const { return m_ShaderName; }

private:
    std::string m_ShaderName;
};

ORVEX_DECLARE_CLASS(CGProgram)

} // namespace Orvex
