// Runtime/GfxDevice/Metal/Tests/MetalSyntaxCheck.h
#pragma once
#include <string>

namespace Orvex {

// Compiles shading-language text as C++ in syntax-only mode against the stand-in's header of
// built-ins; false, with the compiler's messages, when it does not compile or no clang++ runs.
bool PassesMetalSyntaxCheck(const std::string& text, std::string& diagnostics);

} // namespace Orvex
