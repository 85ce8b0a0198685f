// OrvexEngine/GUITextClass.cpp
#include "OrvexEngine/GUITextClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GUITextCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;


// OrvexEngine.TextAnchor, row by row from the upper left.
int32_t g_TextAnchors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Each name pairs by index with g_TextAnchors, and the loop in DefineGUITextClass takes its count
// from the values, so both tables must keep the same length and order. A value is row * 3 +
// column: MiddleRight is 1 * 3 + 2 = 5.
constexpr const char* kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace

// The function-local binding is built on the first call and reused by later ones. Its text names
// the engine call with its parameter types, and the type given to Get has to agree with that text,
// because the compiler can't compare the two.
void GUITextLayout::SetText(ManagedString* text) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::set_text(System.String)");
    binding.Get<GUITextCalls::set_text>()(this, text);
}

// The engine call takes the vector by reference, so the address of this by-value parameter is
// passed. It is valid only until the method returns.
void GUITextLayout::SetPixelOffset(Vector2Layout offset) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset(OrvexEngine.GUIText,OrvexEngine.Vector2&)");
    binding.Get<GUITextCalls::INTERNAL_CALL_Internal_SetPixelOffset>()(this, &offset);
}

void GUITextLayout::SetFont(EngineObjectLayout* font) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::set_font(OrvexEngine.Font)");
    binding.Get<GUITextCalls::set_font>()(this, font);
}

// The enum crosses as a plain int, through the same set_int type that SetFontSize uses. TextAnchor
// names 0 to 8; the value is passed on without a range check.
void GUITextLayout::SetAnchor(int32_t anchor) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::set_anchor(OrvexEngine.TextAnchor)");
    binding.Get<GUITextCalls::set_int>()(this, anchor);
}

void GUITextLayout::SetFontSize(int32_t size) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::set_fontSize(System.Int32)");
    binding.Get<GUITextCalls::set_int>()(this, size);
}

void GUITextLayout::SetRichText(bool richText) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::set_richText(System.Boolean)");
    binding.Get<GUITextCalls::set_bool>()(this, richText);
}

void GUITextLayout::SetColor(ColorLayout color) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUIText::INTERNAL_set_color(OrvexEngine.Color&)");
    binding.Get<GUITextCalls::INTERNAL_set_color>()(this, &color);
}

// TextAnchor is defined before GUIText's methods because set_anchor's signature uses its type.
// Vector2, Font and Color are looked up by name and dereferenced at once, so they must be in the
// image by now.
void DefineGUITextClass(ManagedImage& image) {
    using G = GUITextLayout;
    ManagedClass* anchor = image.DefineEnum(kNamespace, "TextAnchor", GetCoreClass(kCoreInt32), kPublicClass);
    // Each constant's storage is an element of g_TextAnchors itself, so that array has to live as
    // long as the class; a local table would leave dangling addresses.
    for (size_t index = 0; index < std::size(g_TextAnchors); ++index)
        anchor->AddStaticField(kTextAnchorNames[index], &g_TextAnchors[index], anchor->GetType(), kLiteralField);
    ManagedClass* guiText = DefineClass<GUITextLayout>(image, "GUIText", image.FindClass(kNamespace, "GUIElement"));
    ManagedTypeArgument<GUITextLayout>::s_Class = guiText;
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&G::SetText>(*guiText, "set_text", kProperty, none, {GetCoreType(kCoreString)});
    DefineManagedMethod<&G::SetPixelOffset>(*guiText, "set_pixelOffset", kProperty, none,
                                            {image.FindClass(kNamespace, "Vector2")->GetType()});
    DefineManagedMethod<&G::SetFont>(*guiText, "set_font", kProperty, none,
                                     {image.FindClass(kNamespace, "Font")->GetType()});
    DefineManagedMethod<&G::SetAnchor>(*guiText, "set_anchor", kProperty, none, {anchor->GetType()});
    DefineManagedMethod<&G::SetFontSize>(*guiText, "set_fontSize", kProperty, none, {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&G::SetRichText>(*guiText, "set_richText", kProperty, none, {GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&G::SetColor>(*guiText, "set_color", kProperty, none,
                                      {image.FindClass(kNamespace, "Color")->GetType()});
}

} // namespace Orvex
