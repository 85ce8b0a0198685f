// OrvexEngine/Api/Font.h
#pragma once
// OrvexEngine.Font for compiled game code: characters put into a dynamic font's texture at a size
// and style and read back as CharacterInfo records, the font's material and names, and the
// callback the engine fires when the font's texture was rebuilt.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/FontClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"

namespace OrvexEngine {

// OrvexEngine.FontStyle.
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
template <>
inline constexpr const char* kManagedName<FontStyle> = "OrvexEngine.FontStyle";

// OrvexEngine.CharacterInfo, filled by GetCharacterInfo.
using CharacterInfo = Orvex::CharacterInfoLayout;
template <>
inline constexpr const char* kManagedName<CharacterInfo> = "OrvexEngine.CharacterInfo";

// OrvexEngine.Font/FontTextureRebuildCallback: no arguments, no result. Game code makes one with
// the kit's delegates of this class name and combines it into the font's callback.
struct FontTextureRebuildCallback : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "Font/FontTextureRebuildCallback";

    void Invoke() const { InvokeEngineDelegate(this); }
};
template <>
inline constexpr const char* kManagedName<FontTextureRebuildCallback*> =
    "OrvexEngine.Font/FontTextureRebuildCallback";

class Font : public Object {
public:
    using Layout = Orvex::FontLayout;
    static constexpr const char* kClassName = "Font";
    static Font FromManagedReference(Orvex::ManagedObject* object) {
        return Font(static_cast<Orvex::EngineObjectLayout*>(object));
    }

    using Object::Object;

    void RequestCharactersInTexture(String characters, int32_t size, FontStyle style) const {
        EngineFrame<"Font", "RequestCharactersInTexture", 3> frame;
        Members().RequestCharactersInTexture(static_cast<Orvex::ManagedString*>(characters), size,
                                             static_cast<int32_t>(style));
    }
    // False when the character is not in the texture at that size and style: request it first.
    bool GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size, FontStyle style) const {
        EngineFrame<"Font", "GetCharacterInfo", 4> frame;
        return Members().GetCharacterInfo(character, info, size, static_cast<int32_t>(style));
    }
    bool HasCharacter(char16_t character) const {
        EngineFrame<"Font", "HasCharacter", 1> frame;
        return Members().HasCharacter(character);
    }
    // Null when the font's material does not resolve.
    Material material() const {
        EngineFrame<"Font", "get_material", 0> frame;
        return Material(Members().GetMaterial());
    }
    // An array of strings, empty for a font without names.
    Orvex::ManagedArray* fontNames() const {
        EngineFrame<"Font", "get_fontNames", 0> frame;
        return Members().GetFontNames();
    }
    bool dynamic() const {
        EngineFrame<"Font", "get_dynamic", 0> frame;
        return Members().GetDynamic();
    }
    int32_t fontSize() const {
        EngineFrame<"Font", "get_fontSize", 0> frame;
        return Members().GetFontSize();
    }
    FontTextureRebuildCallback* textureRebuildCallback() const {
        EngineFrame<"Font", "get_textureRebuildCallback", 0> frame;
        return static_cast<FontTextureRebuildCallback*>(Members().GetTextureRebuildCallback());
    }
    // Replaces the callback; null removes every subscriber.
    void textureRebuildCallback(FontTextureRebuildCallback* value) const {
        EngineFrame<"Font", "set_textureRebuildCallback", 1> frame;
        Members().SetTextureRebuildCallback(value);
    }

private:
    Orvex::FontLayout& Members() const { return MembersAs<Orvex::FontLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Font, Method<"RequestCharactersInTexture">(&Font::RequestCharactersInTexture),
                  Method<"GetCharacterInfo">(&Font::GetCharacterInfo),
                  Method<"HasCharacter">(&Font::HasCharacter), Getter<"get_material">(&Font::material),
                  Getter<"get_fontNames">(&Font::fontNames), Getter<"get_dynamic">(&Font::dynamic),
                  Getter<"get_fontSize">(&Font::fontSize),
                  Getter<"get_textureRebuildCallback">(
                      Pick<FontTextureRebuildCallback*() const>(&Font::textureRebuildCallback)),
                  Setter<"set_textureRebuildCallback">(
                      Pick<void(FontTextureRebuildCallback*) const>(&Font::textureRebuildCallback)))
ORVEX_API_MEMBERS(FontTextureRebuildCallback, Method<"Invoke">(&FontTextureRebuildCallback::Invoke))
