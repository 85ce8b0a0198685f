// Runtime/ScriptBindings/GUITextBindings.cpp
#include "Runtime/ScriptBindings/GUITextBindings.h"

#include "OrvexEngine/Interop/GUITextCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/Font.h"

namespace Orvex {
namespace {

GUIText& RequireGUIText(EngineObjectLayout* self) {
    return *static_cast<GUIText*>(SelfCheck<GUIText::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

void GUIText_set_text(EngineObjectLayout* self, ManagedString* text) {
    RequireGUIText(self).m_Text = ManagedStringToUTF8(text);
}

void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(EngineObjectLayout* self, const Vector2Layout* offset) {
    GUIText& element = RequireGUIText(self);
    element.m_PixelOffset.x = offset->x;
    element.m_PixelOffset.y = offset->y;
}

void GUIText_set_font(EngineObjectLayout* self, EngineObjectLayout* font) {
    GUIText& element = RequireGUIText(self);
    const Object* native = font != nullptr ? ScriptingObjectToObject(AsScripting(font), Font::kClassID) : nullptr;
    element.SetFont(PPtr<Font>(native != nullptr ? native->GetInstanceID() : 0));
}

void GUIText_set_anchor(EngineObjectLayout* self, int32_t anchor) {
    RequireGUIText(self).m_Anchor = static_cast<int16_t>(anchor);
}

void GUIText_set_fontSize(EngineObjectLayout* self, int32_t size) {
    RequireGUIText(self).m_FontSize = size;
}

void GUIText_set_richText(EngineObjectLayout* self, bool richText) {
    RequireGUIText(self).m_RichText = richText;
}

void GUIText_INTERNAL_set_color(EngineObjectLayout* self, const ColorLayout* color) {
    ConvertColorRGBAToColorRGBA32(RequireGUIText(self).m_Color, ColorRGBAf(color->r, color->g, color->b, color->a));
}

} // namespace

void RegisterGUITextInternalCalls() {
    using C = GUITextCalls;
    RegisterInternalCall<C::set_text>("OrvexEngine.GUIText::set_text", &GUIText_set_text);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_SetPixelOffset>(
        "OrvexEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset", &GUIText_INTERNAL_CALL_Internal_SetPixelOffset);
    RegisterInternalCall<C::set_font>("OrvexEngine.GUIText::set_font", &GUIText_set_font);
    RegisterInternalCall<C::set_int>("OrvexEngine.GUIText::set_anchor", &GUIText_set_anchor);
    RegisterInternalCall<C::set_int>("OrvexEngine.GUIText::set_fontSize", &GUIText_set_fontSize);
    RegisterInternalCall<C::set_bool>("OrvexEngine.GUIText::set_richText", &GUIText_set_richText);
    RegisterInternalCall<C::INTERNAL_set_color>("OrvexEngine.GUIText::INTERNAL_set_color", &GUIText_INTERNAL_set_color);
}

void InstallGUITextInternalCalls() {
    SetInternalCallClassRegistration("GUIText", &RegisterGUITextInternalCalls);
}

} // namespace Orvex
