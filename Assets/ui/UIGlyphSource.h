// Assets/ui/UIGlyphSource.h
#pragma once
// Where a label's glyphs come from: a dynamic font asked for the characters of a text at a size and
// style before their metrics and atlas rectangles are read. The script Font fills it; the kit lays
// its own quads, lines and colour tags over what it answers.
#include "OrvexEngine/Api/Material.h"

#include <cstdint>
#include <string_view>

namespace Game {

// One character's metrics at a size and style, in pixels from the pen on the baseline (y up), and
// its rectangle in the font's atlas texture.
struct UIGlyph {
    float advance = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float uvMinX = 0, uvMinY = 0, uvMaxX = 0, uvMaxY = 0;
    // Stored turned in the atlas (a glyph wider than tall): u runs up the glyph and v across it.
    bool turned = false;
};

class UIGlyphSource {
public:
    virtual ~UIGlyphSource() = default;

    // Makes the characters of the text present in the atlas; may rebuild it, which moves every
    // glyph already read.
    virtual void RequestCharactersInTexture(std::u16string_view text, int32_t size, int32_t style) = 0;
    // False when the character is not in the atlas at that size and style.
    virtual bool GetCharacterInfo(char16_t character, int32_t size, int32_t style, UIGlyph& glyph) = 0;
    // The distance from one baseline to the next.
    virtual float GetLineHeight(int32_t size) const = 0;
    // The instance ID of the atlas texture the glyphs' quads sample, which batches them.
    virtual int32_t GetTextureID() const = 0;
    // The material the glyphs draw with on screen, the font's over its atlas texture; without one
    // labels are laid but not drawn.
    virtual OrvexEngine::Material GetMaterial() const { return {}; }

    // The source labels draw with until they name their own font; null leaves labels empty.
    static UIGlyphSource* GetInstalled();
    static void Install(UIGlyphSource* source);

    // Counts the atlas rebuilds, so a label laid before one knows its quads are stale. The font's
    // texture-rebuild callback calls TextureRebuilt.
    uint32_t GetRebuildCount() const { return m_RebuildCount; }
    void TextureRebuilt();
    // Every source's rebuilds together: one read tells whether any atlas was rebuilt.
    static uint32_t GetAllRebuildCount();

private:
    uint32_t m_RebuildCount = 0;
};

} // namespace Game
