// OrvexEngine/FontClass.h
// OrvexEngine.Font in the engine assembly: a font asset's glyph queries, each one internal call,
// and the callback the engine fires through InvokeTextureRebuilt_Internal when the font's texture
// was rebuilt. CharacterInfo and FontStyle come with it.
#pragma once
#include "OrvexEngine/Interop/FontCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedDelegate;

struct FontLayout : EngineObjectLayout {
    // OrvexEngine.Font/FontTextureRebuildCallback, or null.
    ManagedDelegate* m_FontTextureRebuildCallback;

    void RequestCharactersInTexture(ManagedString* characters, int32_t size, int32_t style);
    bool GetCharacterInfo(char16_t character, CharacterInfoLayout& info, int32_t size, int32_t style);
    bool HasCharacter(char16_t character);
    EngineObjectLayout* GetMaterial();
    ManagedArray* GetFontNames();
    bool GetDynamic();
    int32_t GetFontSize();
    ManagedDelegate* GetTextureRebuildCallback() { return m_FontTextureRebuildCallback; }
    // Replaces the callback; it does not combine.
    void SetTextureRebuildCallback(ManagedDelegate* callback) { m_FontTextureRebuildCallback = callback; }
    // The callback's exception goes on to the engine's invocation, which logs it.
    void InvokeTextureRebuilt_Internal();
};

// After the object hierarchy, which defines Font, and the value types.
void DefineFontClass(ManagedImage& image);

} // namespace Orvex
