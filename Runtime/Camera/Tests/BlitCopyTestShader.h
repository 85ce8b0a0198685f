// Runtime/Camera/Tests/BlitCopyTestShader.h
#pragma once
#include "Runtime/Shaders/BuiltinShaderServices.h"

#include <vector>

namespace Orvex {

class Material;
class Object;

// The shader language started, and the built-in copy shader parsed from its text and answered by
// name, for as long as this lives: for tests that blit on a real device. Install after the device.
class BlitCopyTestShader : public BuiltinShaderServices {
public:
    BlitCopyTestShader();
    ~BlitCopyTestShader() override;
    BlitCopyTestShader(const BlitCopyTestShader&) = delete;
    BlitCopyTestShader& operator=(const BlitCopyTestShader&) = delete;

    Shader* LoadBuiltinShader(const char* name) override;
    // Another built-in shader of the name, made by the test.
    void AnswerAlso(const char* name, Shader* shader) {
        m_OtherName = name;
        m_Other = shader;
    }
    bool IsParsed() const { return m_Shader != nullptr; }
    // A material over a shader parsed from the text, destroyed with this; null when it does not parse.
    Material* MakeMaterial(const char* text);

private:
    Shader* ParseShader(const char* text);

    Shader* m_Shader = nullptr;
    const char* m_OtherName = "";
    Shader* m_Other = nullptr;
    std::vector<Object*> m_Objects;
};

} // namespace Orvex
