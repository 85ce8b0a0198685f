// Runtime/Shaders/Parser/ShaderParseError.h
#pragma once
// How the scanner and the parser driver report a failure: "Parse error: " and the message, an
// error entry at the scanner's current line.
#include <cstdint>

namespace Orvex {
class ShaderErrors;
}

namespace ShaderLang {

void ReportShaderParseError(Orvex::ShaderErrors& errors, int32_t line, const char* message);

} // namespace ShaderLang
