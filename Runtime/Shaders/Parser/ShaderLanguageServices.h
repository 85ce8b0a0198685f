// Runtime/Shaders/Parser/ShaderLanguageServices.h
#pragma once
// The shader language's answer to a shader asset's parse: builds the run-time form from text.
// Installed once at start-up in place of the do-nothing default.
#include "Runtime/Shaders/ShaderParseServices.h"

namespace ShaderLang {

class ShaderLanguageServices final : public Orvex::ShaderParseServices {
public:
    // Builds of other shaders nest inside a build (fallback, dependency and UsePass look-ups); a
    // chain deeper than this is refused rather than exhausting the stack.
    static constexpr int32_t kMaxNestedBuilds = 32;

    ShaderLang::RuntimeShader* ParseAndBuild(std::string_view source, std::vector<Orvex::PPtr<Orvex::Shader>>& dependencies,
                                             bool baked, Orvex::ShaderErrors& errors, int32_t renderer,
                                             Orvex::Shader& shader) override;

    // Installs the process's one instance, or puts the do-nothing default back.
    static void Install(bool install);

private:
    int32_t m_Depth = 0;
};

} // namespace ShaderLang
