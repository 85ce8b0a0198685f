// Assets/ui/Tests/UITestShader.h
#pragma once
// The kit's unlit shader as a built-in shader while this lives: parsed from its text, found by
// Shader.Find under the kit's name, drawn by the device's fixed-function programs. With a device,
// the engine's full-screen copy beside it, as the player's built-in resources hold it.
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
    Orvex::Shader* m_Copy = nullptr;
};

} // namespace Game::UITests
