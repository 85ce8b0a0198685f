/*
 * Puts the shared prefix on a parse failure's message and adds it to the list at the given line.
 */
#include "Runtime/Shaders/Parser/ShaderParseError.h"

#include "Runtime/Shaders/ShaderErrors.h"

#include <string>

namespace ShaderLang {

void ReportShaderParseError(Orvex::ShaderErrors& errors, int32_t line, const char* message) {
    errors.AddShaderError(std::string("Parse error: ") + message, line, false, false);
}

} // namespace ShaderLang
