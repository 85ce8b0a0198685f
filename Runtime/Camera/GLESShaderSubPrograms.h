// Runtime/Camera/GLESShaderSubPrograms.h
#pragma once
// The sub-programs of a built-in shader's program block: one per OpenGL ES device and keyword set,
// and the words that differ between the two shading-language versions the texts are written in.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvex {

// ORVEX_ATTRIBUTE, ORVEX_VARYING_OUT, ORVEX_VARYING_IN, ORVEX_TEXTURE2D, ORVEX_TEXTURECUBE and
// ORVEX_FRAG_COLOR in language 1.00, and in 3.00, whose fragment stage declares orvex_FragColor
// itself.
extern const char* const kGLSL100Words;
extern const char* const kGLSL300Words;

// Each keyword set's variant of the body for both devices, its keywords defined in it; a set is
// its keywords apart by spaces, and an empty one is the plain variant.
std::string GLESKeywordSubPrograms(std::initializer_list<const char*> keywords, std::string_view body);
// The 3.0 device's variant in language 3.00 of the keyword set, written as above.
std::string GLES3LanguageSubProgram(std::string_view keywords, std::string_view body);

} // namespace Orvex
