// The built-in halo and sprite shaders the content builder writes parse into shaders of their names.
#include "Runtime/Camera/HaloShaderSource.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/SpriteShaderSource.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class BuiltinShaderSources : public ShaderTest {
protected:
    void SetUp() override {
        EnsureShaderClassRegistered();
        ShaderTest::SetUp();
        ShaderLang::ShaderLanguageServices::Install(true);
    }
    void TearDown() override {
        // Taken out before the base tears down, the reverse of SetUp.
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderTest::TearDown();
    }
};

TEST_F(BuiltinShaderSources, TheHaloAndSpriteShadersParse) {
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case c : {Case{kHaloShaderSource, "Hidden/Internal-Halo"}, Case{kSpriteShaderSource, "Sprites/Default"}}) {
        // The checks below are all EXPECT, so a failing one still reaches the destruction at the
        // end of the turn.
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // New for each text, so the silence checked below speaks of this shader alone, apart from
        // what SetScript returned.
        ConsoleCapture console;
        EXPECT_TRUE(shader->SetScript(c.text)) << c.name << console.GetText();
        // SetScript is given no name, so this one must come from the text itself.
        EXPECT_EQ(shader->GetShaderName(), c.name);
        EXPECT_EQ(console.GetText(), "") << c.name;
        DestroySingleObject(shader);
    }
}

} // namespace
} // namespace Orvex
