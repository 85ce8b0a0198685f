// Runtime/ScriptBindings/ShaderBindings.cpp
#include "Runtime/ScriptBindings/ShaderBindings.h"

#include "OrvexEngine/Interop/ShaderCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {
namespace {

EngineObjectLayout* Shader_Find(ManagedString* name) {
    return AsEngineObject(GetOrCreateScriptingObject(Shader::Find(ManagedStringToUTF8(name).c_str())));
}

bool Shader_get_isSupported(EngineObjectLayout* self) {
    return static_cast<Shader*>(SelfCheck<Shader::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)))
        ->IsSupported();
}

} // namespace

int32_t PropertyIDOfName(ManagedString* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    if (name != nullptr)
        FastPropertyName::Init(id, ManagedStringToUTF8(name).c_str());
    return id;
}

void RegisterShaderInternalCalls() {
    using C = ShaderCalls;
    RegisterInternalCall<C::Find>("OrvexEngine.Shader::Find", &Shader_Find);
    RegisterInternalCall<C::get_isSupported>("OrvexEngine.Shader::get_isSupported", &Shader_get_isSupported);
    RegisterInternalCall<C::PropertyToID>("OrvexEngine.Shader::PropertyToID", &PropertyIDOfName);
}

void InstallShaderInternalCalls() {
    SetInternalCallClassRegistration("Shader", &RegisterShaderInternalCalls);
}

} // namespace Orvex
