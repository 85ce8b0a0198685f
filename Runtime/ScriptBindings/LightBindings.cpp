// Runtime/ScriptBindings/LightBindings.cpp
#include "Runtime/ScriptBindings/LightBindings.h"

#include "OrvexEngine/Interop/LightCalls.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

Light& RequireLight(EngineObjectLayout* self) {
    return *static_cast<Light*>(SelfCheck<Light::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

void Light_INTERNAL_get_color(EngineObjectLayout* self, ColorLayout* value) {
    const ColorRGBAf& color = RequireLight(self).GetColor();
    *value = {color.r, color.g, color.b, color.a};
}

void Light_INTERNAL_set_color(EngineObjectLayout* self, const ColorLayout* value) {
    RequireLight(self).SetColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

void Light_set_intensity(EngineObjectLayout* self, float value) {
    RequireLight(self).SetIntensity(value);
}

void Light_set_shadows(EngineObjectLayout* self, int32_t value) {
    RequireLight(self).SetShadows(value);
}

float Light_get_range(EngineObjectLayout* self) {
    return RequireLight(self).GetRange();
}

void Light_set_range(EngineObjectLayout* self, float value) {
    RequireLight(self).SetRange(value);
}

void Light_set_spotAngle(EngineObjectLayout* self, float value) {
    RequireLight(self).SetSpotAngle(value);
}

} // namespace

void RegisterLightInternalCalls() {
    using C = LightCalls;
    RegisterInternalCall<C::INTERNAL_get_color>("OrvexEngine.Light::INTERNAL_get_color",
                                                &Light_INTERNAL_get_color);
    RegisterInternalCall<C::INTERNAL_set_color>("OrvexEngine.Light::INTERNAL_set_color",
                                                &Light_INTERNAL_set_color);
    RegisterInternalCall<C::set_intensity>("OrvexEngine.Light::set_intensity", &Light_set_intensity);
    RegisterInternalCall<C::set_shadows>("OrvexEngine.Light::set_shadows", &Light_set_shadows);
    RegisterInternalCall<C::get_range>("OrvexEngine.Light::get_range", &Light_get_range);
    RegisterInternalCall<C::set_range>("OrvexEngine.Light::set_range", &Light_set_range);
    RegisterInternalCall<C::set_spotAngle>("OrvexEngine.Light::set_spotAngle", &Light_set_spotAngle);
}

void InstallLightInternalCalls() {
    SetInternalCallClassRegistration("Light", &RegisterLightInternalCalls);
}

} // namespace Orvex
