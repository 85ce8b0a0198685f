// Runtime/Shaders/Parser/SubShaderConversion.h
#pragma once
// Parsed sub-shaders into run-time ones: their passes converted, grab passes made, and UsePass
// references resolved by borrowing passes of other shaders.
#include "Runtime/Shaders/ShaderDependencies.h"

#include <memory>

namespace Orvex {
class Shader;
class ShaderErrors;
} // namespace Orvex

namespace ShaderLang {

class Pass;
class SubShader;
struct ParserGrabPass;
struct ParserSubShader;

class SubShaderConversion {
public:
    // Longest shader part of a UsePass reference that is looked up.
    static constexpr size_t kMaxUsePassShaderName = 255;

    // None when a UsePass found nothing: the build leaves such a sub-shader out.
    static std::unique_ptr<SubShader> ConvertSubShader(const ParserSubShader& parsed, ShaderDependencyList& dependencies,
                                                       bool searchListOnly, Orvex::ShaderErrors& errors,
                                                       Orvex::Shader* shader);
    // A new pass of the grab kind holding one reference.
    static Pass* ConvertGrabPass(const ParserGrabPass& parsed);

private:
    // False when nothing was borrowed.
    static bool AddUsePasses(SubShader& target, const std::string& reference, ShaderDependencyList& dependencies,
                             bool searchListOnly, Orvex::ShaderErrors& errors);
};

} // namespace ShaderLang
