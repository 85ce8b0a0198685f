#pragma once
// The function types of OrvexEngine.Font's internal calls and the CharacterInfo record they fill,
// shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

// OrvexEngine.CharacterInfo: one glyph of a font's texture at a size and style.
struct CharacterInfoLayout {
    int32_t index;
    // The glyph's rectangle in the font texture.
    RectLayout uv;
    // The glyph's quad relative to the pen.
    RectLayout vert;
    // The advance.
    float width;
    int32_t size;
    int32_t style;
    // Stored turned in the texture.
    bool flipped;
};
static_assert(sizeof(CharacterInfoLayout) == 52, "49 bytes of fields, aligned to 4");

struct FontCalls {
    using RequestCharactersInTexture = void(EngineObjectLayout* self, ManagedString* characters, int32_t size,
                                            int32_t style);
    using GetCharacterInfo = bool(EngineObjectLayout* self, char16_t character, CharacterInfoLayout* info,
                                  int32_t size, int32_t style);
    using HasCharacter = bool(EngineObjectLayout* self, char16_t character);
    using get_material = EngineObjectLayout*(EngineObjectLayout* self);
    using get_fontNames = ManagedArray*(EngineObjectLayout* self);
    using get_dynamic = bool(EngineObjectLayout* self);
    using get_fontSize = int32_t(EngineObjectLayout* self);
};

} // namespace Orvex
