// Runtime/Shaders/Parser/ParserState.h
#pragma once
// One scope of the parse (the shader, a Category, SubShader, Pass, Fog, Material or Stencil
// block): what its passes inherit. A new scope starts as a copy of the one around it.
#include "Runtime/Shaders/Parser/ParserRenderState.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <string>

namespace ShaderLang {

struct ParserState {
    std::string name;
    ParserRenderState state;
    ShaderTagMap tags;
    int32_t lod = 0;
};

} // namespace ShaderLang
