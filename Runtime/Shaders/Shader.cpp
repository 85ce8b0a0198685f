#include "Runtime/Shaders/Shader.h"

#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/SubShader.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Shader, Shader::kClassID, TextAsset::kClassID)

namespace {

int32_t g_ErrorShader = 0;
std::vector<int32_t> g_QueuedUnloads;

} // namespace

Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

Shader::~Shader() = default;

void Shader::SetRuntimeShader(std::unique_ptr<ShaderLang::RuntimeShader> runtimeShader) {
    m_RuntimeShader = std::move(runtimeShader);
}

Shader* Shader::GetErrorShader() {
    return PPtr<Shader>::Resolve(g_ErrorShader);
}

void Shader::SetErrorShader(Shader* shader) {
    g_ErrorShader = shader != nullptr ? shader->GetInstanceID() : 0;
}

const ShaderLang::Pass* Shader::GetErrorShaderFirstPass() {
    const Shader* shader = GetErrorShader();
    const ShaderLang::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || form->subShaders.empty())
        return nullptr;
    const ShaderLang::SubShader& active = form->GetActiveSubShader();
    return active.passes.empty() ? nullptr : active.passes.front();
}

void Shader::QueueUnloadShaderLang(const Shader& shader) {
    g_QueuedUnloads.push_back(shader.GetInstanceID());
}

const std::vector<int32_t>& Shader::GetQueuedUnloads() {
    return g_QueuedUnloads;
}

void Shader::ClearQueuedUnloads() {
    g_QueuedUnloads.clear();
}

} // namespace Orvex
