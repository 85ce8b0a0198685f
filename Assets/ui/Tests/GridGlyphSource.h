// Assets/ui/Tests/GridGlyphSource.h
#pragma once
// A glyph source of fixed cells: each requested character gets the next cell of a 16-cell-wide
// atlas, half as wide as the size and as tall; a character not requested has no glyph. Rebuild
// forgets every cell, as a font's atlas does when it is rebuilt.
#include "Assets/ui/UIGlyphSource.h"

#include <string>

namespace Game::UITests {

class GridGlyphSource : public UIGlyphSource {
public:
    void RequestCharactersInTexture(std::u16string_view text, int32_t size, int32_t style) override;
    bool GetCharacterInfo(char16_t character, int32_t size, int32_t style, UIGlyph& glyph) override;
    float GetLineHeight(int32_t size) const override { return static_cast<float>(size) * 1.25f; }
    int32_t GetTextureID() const override { return kTextureID; }

    static constexpr int32_t kTextureID = 7001;

    void Rebuild();
    // The next read forgets every cell first, as when another label's request rebuilt the atlas
    // between this label's request and its reads.
    void RebuildBeforeNextRead() { m_RebuildBeforeRead = true; }
    int32_t GetRequests() const { return m_Requests; }
    // The cell a character was given, or -1.
    int32_t CellOf(char16_t character) const;

private:
    std::u16string m_Cells;
    int32_t m_Requests = 0;
    bool m_RebuildBeforeRead = false;
};

} // namespace Game::UITests
