// Runtime/ScriptBindings/MaterialBindings.cpp
#include "Runtime/ScriptBindings/MaterialBindings.h"

#include "OrvexEngine/Interop/MaterialCalls.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ShaderBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

template <typename Class, SelfCheckFailure failure = SelfCheckFailure::kRaise>
Class* Checked(EngineObjectLayout* wrapper) {
    return static_cast<Class*>(SelfCheck<Class::kClassID, failure>(AsScripting(wrapper)));
}

Material& RequireMaterial(EngineObjectLayout* self) {
    return *Checked<Material>(self);
}

void Material_Internal_CreateWithShader(EngineObjectLayout* self, EngineObjectLayout* shader) {
    BindScriptingObject(AsScripting(self), Material::CreateMaterial(*Checked<Shader>(shader), 0));
}

void Material_Internal_CreateWithMaterial(EngineObjectLayout* self, EngineObjectLayout* source) {
    BindScriptingObject(AsScripting(self), Material::CreateCopy(RequireMaterial(source), 0));
}

EngineObjectLayout* Material_get_shader(EngineObjectLayout* self) {
    return WrapperOf(RequireMaterial(self).GetShader());
}

void Material_set_shader(EngineObjectLayout* self, EngineObjectLayout* shader) {
    RequireMaterial(self).SetShader(Checked<Shader, SelfCheckFailure::kGiveNull>(shader));
}

ColorLayout Material_GetColor(EngineObjectLayout* self, int32_t nameID) {
    const ColorRGBAf color = RequireMaterial(self).GetColor(nameID);
    return {color.r, color.g, color.b, color.a};
}

void Material_INTERNAL_CALL_SetColor(EngineObjectLayout* self, int32_t nameID, const ColorLayout* color) {
    RequireMaterial(self).SetColor(nameID, ColorRGBAf(color->r, color->g, color->b, color->a));
}

EngineObjectLayout* Material_GetTexture(EngineObjectLayout* self, int32_t nameID) {
    return WrapperOf(RequireMaterial(self).GetTexture(nameID));
}

void Material_SetTexture(EngineObjectLayout* self, int32_t nameID, EngineObjectLayout* texture) {
    RequireMaterial(self).SetTexture(nameID, Checked<Texture, SelfCheckFailure::kGiveNull>(texture));
}

void Material_INTERNAL_CALL_SetTextureOffset(EngineObjectLayout* self, ManagedString* propertyName,
                                             const Vector2Layout* offset) {
    RequireMaterial(self).SetTextureOffset(PropertyIDOfName(propertyName), offset->x, offset->y);
}

void Material_INTERNAL_CALL_SetTextureScale(EngineObjectLayout* self, ManagedString* propertyName,
                                            const Vector2Layout* scale) {
    RequireMaterial(self).SetTextureScale(PropertyIDOfName(propertyName), scale->x, scale->y);
}

void Material_SetFloat(EngineObjectLayout* self, int32_t nameID, float value) {
    RequireMaterial(self).SetFloat(nameID, value);
}

bool Material_HasProperty(EngineObjectLayout* self, int32_t nameID) {
    return RequireMaterial(self).HasProperty(nameID);
}

int32_t Material_get_passCount(EngineObjectLayout* self) {
    return RequireMaterial(self).GetPassCount();
}

bool Material_SetPass(EngineObjectLayout* self, int32_t pass) {
    Material& material = RequireMaterial(self);
    const int32_t passCount = material.GetPassCount();
    if (pass < 0 || pass >= passCount) {
        ReportErrorFormat(
            0, "Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
            material.GetName(), passCount);
        return false;
    }
    if (!IsPassAllowedForQualityLevel(pass, material))
        return false;
    return material.SetPass(pass, material.GetShader()->GetActiveSubShaderIndex()) != nullptr;
}

int32_t Material_get_renderQueue(EngineObjectLayout* self) {
    return RequireMaterial(self).GetRenderQueue();
}

void Material_set_renderQueue(EngineObjectLayout* self, int32_t queue) {
    Material& material = RequireMaterial(self);
    if (material.GetCustomRenderQueue() != queue)
        material.SetCustomRenderQueue(queue);
}

// The argument is checked before the receiver.
void Material_CopyPropertiesFromMaterial(EngineObjectLayout* self, EngineObjectLayout* source) {
    Material* from = Checked<Material, SelfCheckFailure::kGiveNull>(source);
    if (from == nullptr) {
        ReportError(0, "Trying to copy properties from null material.");
        return;
    }
    RequireMaterial(self).CopyPropertiesFromMaterial(*from);
}

} // namespace

void RegisterMaterialInternalCalls() {
    using C = MaterialCalls;
    RegisterInternalCall<C::Internal_Create>("OrvexEngine.Material::Internal_CreateWithShader",
                                             &Material_Internal_CreateWithShader);
    RegisterInternalCall<C::Internal_Create>("OrvexEngine.Material::Internal_CreateWithMaterial",
                                             &Material_Internal_CreateWithMaterial);
    RegisterInternalCall<C::get_object>("OrvexEngine.Material::get_shader", &Material_get_shader);
    RegisterInternalCall<C::set_object>("OrvexEngine.Material::set_shader", &Material_set_shader);
    RegisterInternalCall<C::GetColor>("OrvexEngine.Material::GetColor", &Material_GetColor);
    RegisterInternalCall<C::INTERNAL_CALL_SetColor>("OrvexEngine.Material::INTERNAL_CALL_SetColor",
                                                    &Material_INTERNAL_CALL_SetColor);
    RegisterInternalCall<C::GetTexture>("OrvexEngine.Material::GetTexture", &Material_GetTexture);
    RegisterInternalCall<C::SetTexture>("OrvexEngine.Material::SetTexture", &Material_SetTexture);
    RegisterInternalCall<C::SetTextureVector>("OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset",
                                              &Material_INTERNAL_CALL_SetTextureOffset);
    RegisterInternalCall<C::SetTextureVector>("OrvexEngine.Material::INTERNAL_CALL_SetTextureScale",
                                              &Material_INTERNAL_CALL_SetTextureScale);
    RegisterInternalCall<C::SetFloat>("OrvexEngine.Material::SetFloat", &Material_SetFloat);
    RegisterInternalCall<C::HasProperty>("OrvexEngine.Material::HasProperty", &Material_HasProperty);
    RegisterInternalCall<C::get_int>("OrvexEngine.Material::get_passCount", &Material_get_passCount);
    RegisterInternalCall<C::SetPass>("OrvexEngine.Material::SetPass", &Material_SetPass);
    RegisterInternalCall<C::get_int>("OrvexEngine.Material::get_renderQueue", &Material_get_renderQueue);
    RegisterInternalCall<C::set_int>("OrvexEngine.Material::set_renderQueue", &Material_set_renderQueue);
    RegisterInternalCall<C::CopyPropertiesFromMaterial>("OrvexEngine.Material::CopyPropertiesFromMaterial",
                                                        &Material_CopyPropertiesFromMaterial);
}

void InstallMaterialInternalCalls() {
    SetInternalCallClassRegistration("Material", &RegisterMaterialInternalCalls);
}

} // namespace Orvex
