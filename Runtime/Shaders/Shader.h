// Runtime/Shaders/Shader.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <cstdint>

namespace Orvex {

// A shader asset: its source text as a text asset stores it. What is compiled from the text comes
// with the shader language.
class Shader : public TextAsset {
public:
    static constexpr int32_t kClassID = 48;

    Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(Shader)

} // namespace Orvex
