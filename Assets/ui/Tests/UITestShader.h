// Assets/ui/Tests/UITestShader.h
#pragma once
// The kit's unlit shader as a built-in shader while this lives: parsed from its text, found by
// Shader.Find under the kit's name, drawn by the device's fixed-function programs.
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"

namespace Game::UITests {

class UITestShader : public Orvex::BuiltinShaderServices {
public:
    UITestShader();
    ~UITestShader() override;
    UITestShader(const UITestShader&) = delete;
    UITestShader& operator=(const UITestShader&) = delete;

    Orvex::Shader* LoadBuiltinShader(const char* name) override;
    OrvexEngine::Shader GetShader() const;

private:
    Orvex::Shader* m_Shader = nullptr;
};

} // namespace Game::UITests
