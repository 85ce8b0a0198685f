/*
 * Builds two minimal opaque shaders and answers requests for them by name through the built-in
 * shader service. The constructor makes both before it installs itself, and the destructor
 * withdraws before destroying them, so a lookup through the service finds either live shaders or
 * no service.
 */
#include "Runtime/Camera/Tests/DepthTextureTestShaders.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <cstring>
#include <memory>

namespace Orvex {

namespace {

Shader* MakeOpaqueShader(const char* name) {
    auto subShader = std::make_unique<ShaderLang::SubShader>();
    subShader->AddPass(new ShaderLang::Pass(ShaderLang::kPassNormal));
    subShader->tags[ShaderLang::GetShaderTagID("RenderType")] = ShaderLang::GetShaderTagID("Opaque");
    auto form = std::make_unique<ShaderLang::RuntimeShader>();
    // The form must hold its sub-shader before PostLoad runs, and the move leaves the local
    // pointer empty.
    form->subShaders.push_back(std::move(subShader));
    form->PostLoad();
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetRuntimeShader(std::move(form), name);
    return shader;
}

} // namespace

DepthTextureTestShaders::DepthTextureTestShaders()
    : m_Depth(MakeOpaqueShader("Hidden/Camera-DepthTexture")),
      m_DepthNormals(MakeOpaqueShader("Hidden/Camera-DepthNormalTexture")) {
    InstallModuleInterface<BuiltinShaderServices>(this);
}

DepthTextureTestShaders::~DepthTextureTestShaders() {
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
    DestroySingleObject(m_DepthNormals);
    DestroySingleObject(m_Depth);
}

Shader* DepthTextureTestShaders::LoadBuiltinShader(const char* name) {
    if (std::strcmp(name, "Hidden/Camera-DepthTexture") == 0)
        return m_Depth;
    // Names must match exactly and must not be null, and an unknown name gives null. The caller
    // gets a borrowed pointer, which ends with this object.
    return std::strcmp(name, "Hidden/Camera-DepthNormalTexture") == 0 ? m_DepthNormals : nullptr;
}

} // namespace Orvex
