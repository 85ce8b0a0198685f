// Runtime/ScriptBindings/FontBindings.cpp
#include "Runtime/ScriptBindings/FontBindings.h"

#include "OrvexEngine/Interop/FontCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/Text/UTF16String.h"

#include <string>
#include <vector>

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

// With kRaise a wrapper that has no font behind it raises into the script, so the bodies below can
// use the reference without a test.
Font& RequireFont(EngineObjectLayout* self) {
    return *static_cast<Font*>(SelfCheck<Font::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

RectLayout ToLayout(const Rectf& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Brings glyphs into the texture ahead of Font_GetCharacterInfo, which only reads what is already
// there. Size and style should be the same in both calls.
void Font_RequestCharactersInTexture(EngineObjectLayout* self, ManagedString* characters, int32_t size,
                                     int32_t style) {
    Font& font = RequireFont(self);
    // The text goes from the managed string to UTF-8 and then to UTF-16. This local owns the
    // converted copy, which must outlive the caching call that reads its buffer and length.
    const UTF16String text(ManagedStringToUTF8(characters));
    font.CacheFontForText(text.GetData(), text.GetLength(), size, style, {});
}

bool Font_GetCharacterInfo(EngineObjectLayout* self, char16_t character, CharacterInfoLayout* info, int32_t size,
                           int32_t style) {
    Font& font = RequireFont(self);
    // A glyph that is not in the texture for this size and style gives false and leaves *info as
    // the caller had it, so a script must test the result before reading the record.
    if (!font.HasCharacterInTexture(character, size, style))
        return false;
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    // Vertex rectangle first, texture rectangle second; the record built below takes them the
    // other way round, uv before vert. Both are Rectf, so a swap would compile unnoticed.
    font.GetCharacterRenderInfo(character, size, style, vert, uv, flipped);
    *info = CharacterInfoLayout{character, ToLayout(uv), ToLayout(vert), font.GetCharacterAdvance(character, size, style),
                                size, style, flipped};
    return true;
}

// Takes no size or style and does not look at the texture test used by Font_GetCharacterInfo, so
// true here is no promise that the other call succeeds.
bool Font_HasCharacter(EngineObjectLayout* self, char16_t character) {
    return RequireFont(self).HasCharacter(character);
}

// The font's material reference is resolved from its instance ID on each call, and the script
// receives the wrapper of whatever that finds.
EngineObjectLayout* Font_get_material(EngineObjectLayout* self) {
    return WrapperOf(PPtr<Material>::Resolve(RequireFont(self).m_DefaultMaterial.GetInstanceID()));
}

ManagedArray* Font_get_fontNames(EngineObjectLayout* self) {
    const std::vector<std::string>& names = RequireFont(self).m_FontNames;
    // Sized from the list up front, so a font without names gives an array of length 0, not null.
    ManagedArray* array = ManagedHeap::NewArray(GetCoreClass(kCoreString), static_cast<int32_t>(names.size()));
    // Each slot holds a reference, hence the step of kManagedReferenceSize. The strings and the
    // array are new on each call, so a script that changes the array does not change the font's
    // list.
    for (size_t index = 0; index < names.size(); ++index)
        *static_cast<ManagedString**>(ManagedArrayElementAddress(array, index, kManagedReferenceSize)) =
            ManagedStringFromUTF8(names[index].data(), names[index].size());
    return array;
}

bool Font_get_dynamic(EngineObjectLayout* self) {
    return RequireFont(self).IsDynamic();
}

int32_t Font_get_fontSize(EngineObjectLayout* self) {
    return RequireFont(self).m_FontSize;
}

} // namespace

// The template argument fixes the signature a body must have, while the string is what ties it to
// the script method; a misspelt name would still compile.
void RegisterFontInternalCalls() {
    using C = FontCalls;
    RegisterInternalCall<C::RequestCharactersInTexture>("OrvexEngine.Font::RequestCharactersInTexture",
                                                        &Font_RequestCharactersInTexture);
    RegisterInternalCall<C::GetCharacterInfo>("OrvexEngine.Font::GetCharacterInfo", &Font_GetCharacterInfo);
    RegisterInternalCall<C::HasCharacter>("OrvexEngine.Font::HasCharacter", &Font_HasCharacter);
    RegisterInternalCall<C::get_material>("OrvexEngine.Font::get_material", &Font_get_material);
    RegisterInternalCall<C::get_fontNames>("OrvexEngine.Font::get_fontNames", &Font_get_fontNames);
    RegisterInternalCall<C::get_dynamic>("OrvexEngine.Font::get_dynamic", &Font_get_dynamic);
    RegisterInternalCall<C::get_fontSize>("OrvexEngine.Font::get_fontSize", &Font_get_fontSize);
}

void InstallFontInternalCalls() {
    SetInternalCallClassRegistration("Font", &RegisterFontInternalCalls);
}

} // namespace Orvex
