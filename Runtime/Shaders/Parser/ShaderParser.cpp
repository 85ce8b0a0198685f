/*
 * Runs the grammar over a context that lives only for this call and moves the finished tree out
 * before that context is destroyed.
 */
#include "Runtime/Shaders/Parser/ShaderParser.h"

#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParseContext.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "ShaderGrammar.h"

#include <cstring>

namespace ShaderLang {

namespace {

constexpr unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

} // namespace

std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int32_t renderer,
                                                Orvex::ShaderErrors& errors) {
    // The length test comes first so the comparison never reads past a text shorter than three
    // bytes.
    if (length > 2 && std::memcmp(text, kByteOrderMark, 3) == 0) {
        text += 3;
        length -= 3;
    }
    SetCurrentShaderName(std::string());
    ShaderParseContext context(renderer, errors);
    context.scanner.BeginScanningText(text, length);
    const int result = shaderlang_parse(&context);
    context.scanner.EndScanningText();
    // A partly built tree is freed with the context.
    if (result != 0)
        return nullptr;
    return context.TakeRoot();
}

} // namespace ShaderLang
