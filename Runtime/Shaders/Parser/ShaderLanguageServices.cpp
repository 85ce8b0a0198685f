/*
 * Connects the engine's shader parse interface to the build, with one process-wide instance whose
 * depth counter is shared by a build and those nested inside it.
 */
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"

namespace ShaderLang {

RuntimeShader* ShaderLanguageServices::ParseAndBuild(std::string_view source,
                                                     std::vector<Orvex::PPtr<Orvex::Shader>>& dependencies, bool baked,
                                                     Orvex::ShaderErrors& errors, int32_t renderer,
                                                     Orvex::Shader& shader) {
    // The outermost build sees depth 0 and the 32nd sees 31; a 33rd sees 32 and is refused before
    // the counter changes.
    if (m_Depth >= kMaxNestedBuilds) {
        errors.AddShaderError("Shader build nested too deeply", -1, false, false);
        return nullptr;
    }
    ++m_Depth;
    std::unique_ptr<ParserShader> parsed;
    std::unique_ptr<RuntimeShader> result = ShaderBuild::BuildRuntimeShader(
        source.data(), source.size(), dependencies, baked, parsed, errors, renderer, &shader);
    --m_Depth;
    // Ownership passes to the caller as a raw pointer, null when the build failed.
    return result.release();
}

void ShaderLanguageServices::Install(bool install) {
    static ShaderLanguageServices services;
    Orvex::InstallModuleInterface<Orvex::ShaderParseServices>(install ? &services : nullptr);
}

} // namespace ShaderLang
