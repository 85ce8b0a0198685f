/*
 * Starts the shader language, parses the copy shader and registers itself as the source of
 * built-in shaders, then takes all this down when destroyed. Shaders and materials made on the way
 * go into one list that the destructor works through from its end.
 */
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"

#include "Runtime/Camera/BlitCopyShaderSource.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <cstring>

namespace Orvex {

BlitCopyTestShader::BlitCopyTestShader() {
    RegisterCameraTestClasses();
    ShaderLang::InstallShaderLangServices();
    ShaderLang::InitializeShaderLang();
    ShaderLang::ShaderLanguageServices::Install(true);
    m_Shader = ParseShader(kBlitCopyShaderSource);
    InstallModuleInterface<BuiltinShaderServices>(this);
}

BlitCopyTestShader::~BlitCopyTestShader() {
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
    // Dropped while the shaders in the list still exist.
    CleanupBlitMaterial();
    // Newest first, so a material goes before the shader it was created over.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DestroySingleObject(*object);
    ShaderLang::ShaderLanguageServices::Install(false);
    ShaderLang::CleanupShaderLang();
    ShaderLang::RemoveShaderLangServices();
}

Shader* BlitCopyTestShader::LoadBuiltinShader(const char* name) {
    // Tested first, so a shader given to AnswerAlso cannot replace the copy shader.
    if (std::strcmp(name, "Hidden/BlitCopy") == 0)
        return m_Shader;
    return std::strcmp(name, m_OtherName) == 0 ? m_Other : nullptr;
}

Shader* BlitCopyTestShader::ParseShader(const char* text) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Listed before the text is parsed, so a shader whose text is refused is destroyed with the
    // rest too.
    m_Objects.push_back(shader);
    return shader->SetScript(text) ? shader : nullptr;
}

Material* BlitCopyTestShader::MakeMaterial(const char* text) {
    Shader* shader = ParseShader(text);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, 0);
    if (material != nullptr)
        m_Objects.push_back(material);
    return material;
}

} // namespace Orvex
