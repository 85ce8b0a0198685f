// Runtime/Shaders/Parser/ParserShader.h
#pragma once
// The parse tree of one shader text: its properties, sub-shaders with their passes, fallback and
// dependencies. Plain records owned top-down; the build reads them once.
#include "Runtime/Shaders/Parser/ParserPass.h"
#include "Runtime/Shaders/Parser/ParserProperty.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShaderLang {

struct ParserSubShader {
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ShaderTagMap tags;
    int32_t lod = 0;
};

struct ParserShader {
    void SetProperties(const ParserProperties& list) { properties = list; }

    ParserProperties properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    // (dependency name, shader name) in text order.
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

} // namespace ShaderLang
