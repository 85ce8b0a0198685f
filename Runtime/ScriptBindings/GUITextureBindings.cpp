// Runtime/ScriptBindings/GUITextureBindings.cpp
#include "Runtime/ScriptBindings/GUITextureBindings.h"

#include "OrvexEngine/Interop/GUITextureCalls.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

GUITexture& RequireGUITexture(EngineObjectLayout* self) {
    return *static_cast<GUITexture*>(
        SelfCheck<GUITexture::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

EngineObjectLayout* GUITexture_get_texture(EngineObjectLayout* self) {
    return WrapperOf(RequireGUITexture(self).GetTexture());
}

void GUITexture_set_texture(EngineObjectLayout* self, EngineObjectLayout* texture) {
    GUITexture& element = RequireGUITexture(self);
    element.SetTexture(static_cast<Texture*>(ScriptingObjectToObject(AsScripting(texture), Texture::kClassID)));
}

void GUITexture_INTERNAL_get_color(EngineObjectLayout* self, ColorLayout* color) {
    const ColorRGBAf& stored = RequireGUITexture(self).GetColor();
    *color = ColorLayout{stored.r, stored.g, stored.b, stored.a};
}

void GUITexture_INTERNAL_set_color(EngineObjectLayout* self, const ColorLayout* color) {
    RequireGUITexture(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

} // namespace

void RegisterGUITextureInternalCalls() {
    RegisterInternalCall<GUITextureCalls::get_texture>("OrvexEngine.GUITexture::get_texture",
                                                       &GUITexture_get_texture);
    RegisterInternalCall<GUITextureCalls::set_texture>("OrvexEngine.GUITexture::set_texture",
                                                       &GUITexture_set_texture);
    RegisterInternalCall<GUITextureCalls::INTERNAL_get_color>("OrvexEngine.GUITexture::INTERNAL_get_color",
                                                              &GUITexture_INTERNAL_get_color);
    RegisterInternalCall<GUITextureCalls::INTERNAL_set_color>("OrvexEngine.GUITexture::INTERNAL_set_color",
                                                              &GUITexture_INTERNAL_set_color);
}

void InstallGUITextureInternalCalls() {
    SetInternalCallClassRegistration("GUITexture", &RegisterGUITextureInternalCalls);
}

} // namespace Orvex
