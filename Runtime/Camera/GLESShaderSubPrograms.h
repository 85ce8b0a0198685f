// Runtime/Camera/GLESShaderSubPrograms.h
#pragma once
// The sub-programs of a built-in shader's program block: one per OpenGL ES device and keyword.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvex {

// Each keyword's variant of the body, the keyword defined in it; an empty keyword is the plain one.
std::string GLESKeywordSubPrograms(std::initializer_list<const char*> keywords, std::string_view body);

} // namespace Orvex
