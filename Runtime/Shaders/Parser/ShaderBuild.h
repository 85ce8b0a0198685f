// Runtime/Shaders/Parser/ShaderBuild.h
#pragma once
// Shader text to run-time shader: parse, convert the tree, merge the fallback's sub-shaders and
// drop what the device cannot run.
#include "Runtime/Shaders/ShaderDependencies.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {
class Shader;
class ShaderErrors;
} // namespace Orvex

namespace ShaderLang {

class RuntimeShader;
struct ParserShader;

class ShaderBuild {
public:
    // None when the text does not parse, has errors or keeps no sub-shader. The tree comes back
    // whenever the parse made one.
    static std::unique_ptr<RuntimeShader> BuildRuntimeShader(const char* text, size_t length,
                                                             ShaderDependencyList& dependencies, bool keepDependencies,
                                                             std::unique_ptr<ParserShader>& parsed,
                                                             Orvex::ShaderErrors& errors, int32_t renderer,
                                                             Orvex::Shader* shader);
    // Possibly without sub-shaders.
    static std::unique_ptr<RuntimeShader> CreateRuntimeShaderFromParsed(const ParserShader& parsed,
                                                                        ShaderDependencyList& dependencies,
                                                                        bool keepDependencies,
                                                                        Orvex::ShaderErrors& errors,
                                                                        Orvex::Shader* shader);
};

} // namespace ShaderLang
