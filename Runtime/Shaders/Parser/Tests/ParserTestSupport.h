// Runtime/Shaders/Parser/Tests/ParserTestSupport.h
#pragma once
// Parses shader text for tests and states the outcome as the tree's dump and the error list.
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParser.h"
#include "Runtime/Shaders/Parser/Tests/ParseTreeDump.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {

class ShaderParserTest : public ::testing::Test {
protected:
    static constexpr int32_t kRendererGLES20 = 8;

    std::unique_ptr<ParserShader> Parse(const std::string& text, int32_t renderer = kRendererGLES20) {
        m_Errors = Orvex::ShaderErrors();
        return ParseShaderSource(text.data(), text.size(), renderer, m_Errors);
    }

    // The dump, or "none" when the text did not parse.
    std::string Dump(const std::string& text, int32_t renderer = kRendererGLES20) {
        const std::unique_ptr<ParserShader> shader = Parse(text, renderer);
        return shader ? DumpParseTree(*shader) : "none";
    }

    // The render state changes of the first pass of the first sub-shader, the body given.
    std::string PassState(const std::string& passBody) {
        const std::unique_ptr<ParserShader> shader = Parse("Shader \"S\" { SubShader { Pass { " + passBody + " } } }");
        if (!shader)
            return "none";
        return DumpRenderStateChanges(static_cast<const ParserPass&>(*shader->subShaders[0]->passes[0]).state);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Orvex::ShaderError& error : m_Errors.GetShaderErrors())
            messages.push_back(error.message + (error.warning ? " (warning)" : "") + " @" + std::to_string(error.line));
        return messages;
    }

    Orvex::ShaderErrors m_Errors;
};

} // namespace ShaderLang
