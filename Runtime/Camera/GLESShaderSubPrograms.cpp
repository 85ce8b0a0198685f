/*
 * Builds the text of shader SubProgram blocks for GLES from keywords and a GLSL body, each keyword
 * written both in the block's keyword list and as a define ahead of the body.
 */
#include "Runtime/Camera/GLESShaderSubPrograms.h"

#include <sstream>
#include <vector>

namespace Orvex {

const char* const kGLSL100Words = R"(
#define ORVEX_ATTRIBUTE attribute
#define ORVEX_VARYING_OUT varying
#define ORVEX_VARYING_IN varying
#define ORVEX_TEXTURE2D texture2D
#define ORVEX_TEXTURECUBE textureCube
#define ORVEX_FRAG_COLOR gl_FragColor
)";

// GLSL ES 3.00 has no gl_FragColor, so a body using these words must declare orvex_FragColor as
// its output.
const char* const kGLSL300Words = R"(
#define ORVEX_ATTRIBUTE in
#define ORVEX_VARYING_OUT out
#define ORVEX_VARYING_IN in
#define ORVEX_TEXTURE2D texture
#define ORVEX_TEXTURECUBE texture
#define ORVEX_FRAG_COLOR orvex_FragColor
)";

namespace {

std::vector<std::string> Split(std::string_view keywords) {
    std::vector<std::string> words;
    std::istringstream in{std::string(keywords)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// `prefix` is the device's line, and whatever must come before the defines.
std::string SubProgram(std::string_view keywords, const std::string& prefix, std::string_view body) {
    // An empty string gives no words, and so a block with neither a keyword list nor defines.
    const std::vector<std::string> words = Split(keywords);
    std::string text = "SubProgram { ";
    if (!words.empty()) {
        text.append("Keywords {");
        for (const std::string& word : words)
            text.append(" \"").append(word).append("\"");
        text.append(" } ");
    }
    text.append("\"").append(prefix);
    for (const std::string& word : words)
        text.append("#define ").append(word).append("\n");
    return text.append(body).append("\" } ");
}

} // namespace

std::string GLESKeywordSubPrograms(std::initializer_list<const char*> keywords, std::string_view body) {
    std::string text;
    // Two keywords give four blocks, a GLES and a GLES3 one for each in turn.
    for (const char* keyword : keywords)
        for (const char* prefix : {"!!GLES\n", "!!GLES3\n"})
            text += SubProgram(keyword, prefix, body);
    return text;
}

std::string GLES3LanguageSubProgram(std::string_view keywords, std::string_view body) {
    // The version line goes in the prefix because GLSL wants it ahead of the defines; the words
    // follow those, just before the body.
    return SubProgram(keywords, "!!GLES3\n#version 300 es\n", std::string(kGLSL300Words) + std::string(body));
}

} // namespace Orvex
