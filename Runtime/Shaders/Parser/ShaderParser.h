// Runtime/Shaders/Parser/ShaderParser.h
#pragma once
// The parse entry: one shader text to its parse tree. The current shader name is left holding the
// name the text declares, for the build's messages.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {
class ShaderErrors;
}

namespace ShaderLang {

struct ParserShader;

// Null when the text does not parse; the list then says why. A tree may still come with errors
// the actions reported (program types, channel bindings, #error lines).
std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int32_t renderer,
                                                Orvex::ShaderErrors& errors);

} // namespace ShaderLang
