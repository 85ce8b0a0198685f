// Runtime/GfxDevice/GLES/GlslTextUtility.h
// Scanning and editing of GLSL source text, for the shader patches that insert code into it.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstddef>
#include <string_view>

namespace Orvex {

// Whitespace here is tab, line feed, vertical tab, form feed, carriage return and space.

// The number of a "#version" directive standing first (from start, whitespace allowed around the
// "#"), or 0 when the text does not begin with one.
int GetGLSLVersion(std::string_view text, size_t start);
// Position of the first character from start that is neither whitespace nor on a "#" line.
size_t SkipPreprocessorLines(std::string_view text, size_t start);
// Moves the position past the next ";" (or to the end) and the line breaks after it; true while
// the position is still inside the text.
bool SkipToNextStatement(std::string_view text, size_t& position);
// Whether the two varyings of the fog patch still fit the device's limit beside the vertex text's
// own.
bool CanAddFogVaryings(std::string_view vertexText);
// True for uniforms of more than one element and for names ending in "[0]", which drivers give
// arrays; endsInFirstElement (when given) tells the latter.
bool IsArrayUniformName(const char* name, size_t nameLength, int arraySize, bool* endsInFirstElement);
// Replaces every occurrence from start on; replacements are not searched again, so a replacement
// that contains the searched text cannot loop.
void ReplaceAll(EngineString& text, std::string_view what, std::string_view replacement, size_t start);

// The text between "#ifdef " + name and its matching "#endif" (every directive beginning "#if"
// opens a level); empty when either is missing. The remainder, when asked for and the section
// found, is the text without the section, its "#ifdef" line and the "#endif" with the character
// after it; it may be the string searched.
EngineString ExtractShaderSection(std::string_view name, std::string_view text, EngineString* remainder);
// The fragment text with the default float precision declared after its leading blank and
// preprocessor lines, where a declaration is allowed.
EngineString InsertFragmentPrecision(std::string_view fragmentText, bool highPrecision);

} // namespace Orvex
