// Assets/ui/UILabelLayout.cpp
#include "Assets/ui/UILabelLayout.h"

#include "Assets/ui/UIGlyphSource.h"
#include "Assets/ui/UIMarkup.h"

#include <algorithm>

namespace Game {

// Lays text into quads and remembers what they were made from, so that a caller can ask IsStale
// before laying again. Lay requests the glyphs, has TryLay place them with a moving pen, then
// records the text, style, source and rebuild count that IsStale compares. For centred text,
// TryLay notes each line's first quad and width, and CentreLines shifts the finished lines.
bool UILabelStyle::operator==(const UILabelStyle& other) const {
    return fontSize == other.fontSize && fontStyle == other.fontStyle && markup == other.markup &&
           alignment == other.alignment && color.r == other.color.r && color.g == other.color.g && color.b == other.color.b &&
           color.a == other.color.a;
}

void UILabelLayout::Lay(UIGlyphSource& source, std::u16string_view text, const UILabelStyle& style) {
    const std::u16string plain = UIMarkup::StripTags(text, style.markup);
    source.RequestCharactersInTexture(plain, style.fontSize, style.fontStyle);
    if (!TryLay(source, text, style)) {
        // There is one retry and its result is not looked at, so a character the source cannot
        // give does not loop here.
        source.RequestCharactersInTexture(plain, style.fontSize, style.fontStyle);
        TryLay(source, text, style);
    }
    // Read after the requests, so a rebuild they caused counts as seen; an earlier reading would
    // make the fresh layout look stale at once.
    m_LaidAtRebuild = source.GetRebuildCount();
    m_Laid = true;
    m_Text.assign(text);
    m_Style = style;
    m_Source = &source;
}

bool UILabelLayout::IsStale(const UIGlyphSource& source) const {
    return !m_Laid || source.GetRebuildCount() != m_LaidAtRebuild;
}

bool UILabelLayout::IsStale(const UIGlyphSource& source, std::u16string_view text,
                            const UILabelStyle& style) const {
    return IsStale(source) || m_Source != &source || !(m_Style == style) || m_Text != text;
}

bool UILabelLayout::TryLay(UIGlyphSource& source, std::u16string_view text, const UILabelStyle& style) {
    m_Quads.Clear();
    const float lineHeight = source.GetLineHeight(style.fontSize);
    float penX = 0;
    // y falls from the top at 0: font size 16 and line height 20 put the baselines at -16, -36 and
    // -56.
    float baseline = -static_cast<float>(style.fontSize);
    float widest = 0;
    int32_t lines = 1;
    bool complete = true;
    // Each line's first quad and, once it ends, its width.
    std::vector<std::pair<size_t, float>> lineStarts{{0, 0}};
    for (const UIColoredCharacter& each : UIMarkup::Parse(text, style.color, style.markup)) {
        if (each.character == u'\n') {
            widest = std::max(widest, penX);
            lineStarts.back().second = penX;
            // A line's start is a quad index, not a character index, because some characters add
            // no quad.
            lineStarts.emplace_back(m_Quads.QuadCount(), 0.0f);
            penX = 0;
            baseline -= lineHeight;
            ++lines;
            continue;
        }
        UIGlyph glyph;
        if (!source.GetCharacterInfo(each.character, style.fontSize, style.fontStyle, glyph)) {
            complete = false;
            continue;
        }
        // A glyph without area, such as a space, adds no quad but still moves the pen.
        if (glyph.maxX > glyph.minX && glyph.maxY > glyph.minY)
            m_Quads.AddQuad(
                {penX + glyph.minX, baseline + glyph.minY, penX + glyph.maxX, baseline + glyph.maxY},
                {glyph.uvMinX, glyph.uvMinY, glyph.uvMaxX, glyph.uvMaxY}, each.color, nullptr, glyph.turned);
        penX += glyph.advance;
    }
    // No line break closes the last line, so its width is recorded here.
    lineStarts.back().second = penX;
    m_DrawnWidth = std::max(widest, penX);
    m_DrawnHeight = lineHeight * static_cast<float>(lines);
    if (style.alignment == UILabelAlignment::Centre)
        CentreLines(lineStarts);
    return complete;
}

void UILabelLayout::CentreLines(const std::vector<std::pair<size_t, float>>& lineStarts) {
    for (size_t line = 0; line < lineStarts.size(); ++line) {
        // A line's quads end where the next line's begin, so an empty line gives an empty range.
        // With widths 100 and 60, the second line moves right by 20.
        const size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1].first : m_Quads.QuadCount();
        m_Quads.MoveQuads(lineStarts[line].first, end, (m_DrawnWidth - lineStarts[line].second) / 2);
    }
}

} // namespace Game
