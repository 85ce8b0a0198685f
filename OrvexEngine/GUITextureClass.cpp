// OrvexEngine/GUITextureClass.cpp
#include "OrvexEngine/GUITextureClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GUITextureCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Gives scripts the texture and colour of a GUITexture element by forwarding each accessor to one
// engine call. Every method keeps its own function-local binding, built on first use, and passes
// the wrapper itself as the instance. Textures cross as object references, while colours cross by
// address, so the colour accessors work on a local value. DefineGUITextureClass registers the
// class under GUIElement and ties the accessors to their managed property names.
EngineObjectLayout* GUITextureLayout::GetTexture() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUITexture::get_texture()");
    return binding.Get<GUITextureCalls::get_texture>()(this);
}

void GUITextureLayout::SetTexture(EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUITexture::set_texture(OrvexEngine.Texture)");
    binding.Get<GUITextureCalls::set_texture>()(this, texture);
}

ColorLayout GUITextureLayout::GetColor() {
    static ManagedInternalCallBinding binding("OrvexEngine.GUITexture::INTERNAL_get_color(OrvexEngine.Color&)");
    // Zeroed first, so the result is defined even if the engine call writes nothing to it.
    ColorLayout color{};
    binding.Get<GUITextureCalls::INTERNAL_get_color>()(this, &color);
    return color;
}

void GUITextureLayout::SetColor(ColorLayout color) {
    static ManagedInternalCallBinding binding("OrvexEngine.GUITexture::INTERNAL_set_color(OrvexEngine.Color&)");
    binding.Get<GUITextureCalls::INTERNAL_set_color>()(this, &color);
}

// GUIElement, Texture and Color must already be in the image; the last two lookups are
// dereferenced at once. Each of their types serves as both the getter's result and the setter's
// parameter.
void DefineGUITextureClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using G = GUITextureLayout;
    ManagedClass* element = image.FindClass(kNamespace, "GUIElement");
    ManagedClass* guiTexture = DefineClass<GUITextureLayout>(image, "GUITexture", element);
    ManagedTypeArgument<GUITextureLayout>::s_Class = guiTexture;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    DefineManagedMethod<&G::GetTexture>(*guiTexture, "get_texture", kProperty, texture, {});
    DefineManagedMethod<&G::SetTexture>(*guiTexture, "set_texture", kProperty, none, {texture});
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    DefineManagedMethod<&G::GetColor>(*guiTexture, "get_color", kProperty, color, {});
    DefineManagedMethod<&G::SetColor>(*guiTexture, "set_color", kProperty, none, {color});
}

} // namespace Orvex
