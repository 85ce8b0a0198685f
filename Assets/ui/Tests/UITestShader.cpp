// Assets/ui/Tests/UITestShader.cpp
#include "Assets/ui/Tests/UITestShader.h"

#include "Assets/ui/UITexture.h"
#include "Runtime/Camera/BlitCopyShaderSource.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstring>
#include <memory>

namespace Game::UITests {
namespace {

// Without a device no pass builds its texture combiners: the shader's form is made by hand, one
// pass with the main texture among its defaults, which is all the materials need off screen.
void BuildFormByHand(Orvex::Shader& shader) {
    auto form = std::make_unique<ShaderLang::RuntimeShader>();
    form->subShaders.push_back(std::make_unique<ShaderLang::SubShader>());
    form->subShaders[0]->AddPass(new ShaderLang::Pass(ShaderLang::kPassNormal));
    auto* defaults = new ShaderLang::PropertySheet();
    int32_t mainTexture = 0;
    // Init writes the property's index into mainTexture, which AddTexEnv then uses as its key.
    Orvex::FastPropertyName::Init(mainTexture, "_MainTex");
    defaults->AddTexEnv(mainTexture, std::make_unique<Orvex::TexEnv>(2, 0, "white", ""));
    form->SetDefaultProperties(defaults);
    // Drops the reference held since new; the form keeps its own from SetDefaultProperties.
    defaults->Release();
    shader.SetRuntimeShader(std::move(form), kUIShaderName);
}

} // namespace

// The shader language is brought up before any shader is made, since parsing a script needs it.
// Which shaders exist then depends on the device: with one, both are parsed from source; without
// one, only m_Shader is made, from the hand-built form, and m_Copy stays null.
UITestShader::UITestShader() {
    ShaderLang::InstallShaderLangServices();
    ShaderLang::InitializeShaderLang();
    ShaderLang::ShaderLanguageServices::Install(true);
    m_Shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    if (Orvex::IsGfxDevicePresent()) {
        m_Shader->SetScript(kUIShaderSource);
        m_Copy = static_cast<Orvex::Shader*>(
            Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
        m_Copy->SetScript(Orvex::kBlitCopyShaderSource);
    } else
        BuildFormByHand(*m_Shader);
    // Registered last, so that a lookup by name cannot arrive before the shaders are ready.
    Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(this);
}

// Undoes the constructor in reverse: lookups are cut off first, so none can return a shader being
// destroyed, and the shaders go while the language services they were built with are still up.
UITestShader::~UITestShader() {
    Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(nullptr);
    Orvex::DestroySingleObject(m_Shader);
    if (m_Copy != nullptr)
        Orvex::DestroySingleObject(m_Copy);
    ShaderLang::ShaderLanguageServices::Install(false);
    ShaderLang::CleanupShaderLang();
    ShaderLang::RemoveShaderLangServices();
}

Orvex::Shader* UITestShader::LoadBuiltinShader(const char* name) {
    // The match is exact and case-sensitive, and name must not be null.
    if (std::strcmp(name, kUIShaderName) == 0)
        return m_Shader;
    // Any other name gives null, and so does the copy's own name when there was no device at
    // construction.
    return m_Copy != nullptr && std::strcmp(name, "Hidden/BlitCopy") == 0 ? m_Copy : nullptr;
}

OrvexEngine::Shader UITestShader::GetShader() const {
    // The managed object is made on the first call and reused afterwards. It wraps m_Shader, which
    // the destructor destroys, so the result should not be used after this object is gone.
    return OrvexEngine::Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(m_Shader)));
}

} // namespace Game::UITests
