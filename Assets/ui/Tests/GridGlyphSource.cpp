// Assets/ui/Tests/GridGlyphSource.cpp
#include "Assets/ui/Tests/GridGlyphSource.h"

namespace Game::UITests {

// Hands out made-up glyphs whose size and place follow from simple arithmetic. A request appends
// unseen characters to m_Cells, and a read finds the position there and turns it into atlas
// coordinates, failing for a character without a cell.
void GridGlyphSource::RequestCharactersInTexture(std::u16string_view text, int32_t, int32_t) {
    ++m_Requests;
    for (char16_t character : text)
        if (character != u'\n' && CellOf(character) < 0)
            m_Cells.push_back(character);
}

bool GridGlyphSource::GetCharacterInfo(char16_t character, int32_t size, int32_t, UIGlyph& glyph) {
    if (m_RebuildBeforeRead) {
        // Cleared first, so one call of RebuildBeforeNextRead causes one rebuild.
        m_RebuildBeforeRead = false;
        Rebuild();
    }
    const int32_t cell = CellOf(character);
    if (cell < 0)
        return false;
    const float width = static_cast<float>(size) * 0.5f;
    glyph.advance = width;
    glyph.minX = 0;
    glyph.minY = 0;
    glyph.maxX = width;
    glyph.maxY = static_cast<float>(size);
    glyph.uvMinX = static_cast<float>(cell % 16) / 16;
    glyph.uvMinY = static_cast<float>(cell / 16) / 16;
    glyph.uvMaxX = glyph.uvMinX + 1.0f / 16;
    glyph.uvMaxY = glyph.uvMinY + 1.0f / 16;
    return true;
}

void GridGlyphSource::Rebuild() {
    m_Cells.clear();
    TextureRebuilt();
}

int32_t GridGlyphSource::CellOf(char16_t character) const {
    // Each rebuild packs from the next row, so a stale quad's coordinates are visibly wrong.
    const size_t found = m_Cells.find(character);
    // With two rebuilds counted, the character at position 1 gets cell 33: column 1 of row 2.
    return found == std::u16string::npos ? -1 : static_cast<int32_t>(found + 16 * GetRebuildCount());
}

} // namespace Game::UITests
