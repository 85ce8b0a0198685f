/*
 * Lays UTF-16 text out as lines of quads, y growing downwards, in the caller's vertex array. The
 * calls have a fixed order: the constructor copies the text and sets the pixel size, Generate
 * reads the tags, has the font cache the glyphs and sizes the per-character arrays, and
 * BuildGeometry walks the characters once. A character laid out takes four vertices at four times
 * its index, even if it draws nothing, and the functions that place and move characters rely on
 * that numbering. Glyphs are written at the pen first; ending or wrapping a line then aligns it
 * around x = 0 and shifts it to its baseline.
 */
#include "Runtime/Text/TextLayoutEngine.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichTextParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace Orvex {

namespace {

constexpr uint16_t kTab = 9;
constexpr uint16_t kLineFeed = 10;
constexpr uint16_t kSpace = 32;

// A size of 0 stands for the font's own size.
int32_t FontSizeOf(const Font& font, int32_t size) {
    return size != 0 ? size : font.m_FontSize;
}

// A tag size in pixels, saturating at the largest size a tag may ask for.
int32_t ScaledTagSize(float value) {
    // Written as a negated test so that NaN becomes 0 too; the cap below comes before the cast,
    // which must not see a float too large for int32_t.
    if (!(value > 0.0f))
        return 0;
    return value >= static_cast<float>(RichTextParser::kLargestTagValue) ? RichTextParser::kLargestTagValue
                                                                        : static_cast<int32_t>(value);
}

} // namespace

// The font must not be null, and the vertex array must outlive the engine, which writes into it.
// m_Formats starts from m_PixelSize, so the class must declare m_PixelSize first: members are
// initialised in the order of declaration. A font size of 20 at a size scale of 1.25 gives 25
// pixels.
TextLayoutEngine::TextLayoutEngine(const Settings& settings, std::vector<TextVertex>& vertices)
    : m_Settings(settings), m_Text(settings.text, settings.text + std::max(settings.count, 0)),
      m_Vertices(vertices), m_Font(*settings.font),
      m_PixelSize(static_cast<int32_t>(
          std::floor(settings.sizeScale * static_cast<float>(FontSizeOf(*settings.font, settings.fontSize)) + 0.5f))),
      m_Formats(settings.color, m_PixelSize, settings.style) {
    // From here on the settings point at the engine's own copy, not at the caller's buffer.
    m_Settings.text = m_Text.data();
    m_Settings.count = static_cast<int32_t>(m_Text.size());
}

float TextLayoutEngine::Snap(float value) const {
    return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value;
}

float TextLayoutEngine::LineHeightForSize(int32_t size) const {
    return Snap(m_Font.GetLineSpacing(size) * m_Settings.lineSpacing);
}

bool TextLayoutEngine::Generate() {
    if (m_Settings.richText)
        m_Tags = RichTextParser::Parse(m_Text.data(), static_cast<int32_t>(m_Text.size()));
    // With no size tag this stays above any pixel size, so the minimum taken for the base line
    // height below picks m_PixelSize.
    m_SmallestTagSize = INT32_MAX;
    for (TextFormatChange& tag : m_Tags) {
        if (tag.IsClosing())
            continue;
        // Sizes are rewritten in the tags themselves, so the font cache and the format stack later
        // see the same final pixels. A tag of 20 at a scale factor of 2 and a size scale of 1.5
        // becomes 60.
        if ((tag.flags & kFormatSize) != 0) {
            const float scaled = tag.size != 0
                                     ? static_cast<float>(tag.size) * m_Settings.scaleFactor * m_Settings.sizeScale
                                     : static_cast<float>(m_PixelSize) * m_Settings.scaleFactor;
            tag.size = ScaledTagSize(scaled);
            m_SmallestTagSize = std::min(m_SmallestTagSize, tag.size);
        }
        if ((tag.flags & (kFormatMaterial | kFormatQuad)) != 0) {
            // The cast to unsigned turns a negative index into a huge one, so one comparison
            // rejects both ends. The material later picks a list in m_Indices, so a bad one must
            // fall back to 0 here.
            if (static_cast<uint32_t>(tag.material) >= static_cast<uint32_t>(kMaxMaterials)) {
                char message[64];
                std::snprintf(message, sizeof(message), "Only %d materials are allowed per TextMesh.",
                              kMaxMaterials);
                ReportLogMessage(message, 0, "", 0, kLogWarning, 0, 0);
                tag.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
        }
    }
    // The space is cached even if the text has none, because its advance sets the tab width below.
    const uint16_t space = kSpace;
    m_Font.CacheFontForText(&space, 1, m_PixelSize, m_Settings.style, {});
    m_Font.CacheFontForText(m_Text.data(), static_cast<int32_t>(m_Text.size()), m_PixelSize, m_Settings.style,
                            m_Tags);

    const float spaceAdvance = m_Font.GetCharacterAdvance(kSpace, m_PixelSize, m_Settings.style);
    const float tabWidth = spaceAdvance != 0.0f ? static_cast<float>(m_Settings.tabSize) * spaceAdvance
                                                : static_cast<float>(m_Settings.tabSize) * 4.0f;
    // Truncates to whole pixels: 4 spaces of 5 give 20. A width below 1, NaN or one too large for
    // int32_t becomes 0, and the upper bound is the largest float below 2^31.
    m_TabWidth = tabWidth >= 1.0f && tabWidth < 2147483520.0f ? static_cast<int32_t>(tabWidth) : 0;

    // The smallest size in use sets the least height of a line; larger characters raise the line
    // as they are placed.
    m_BaseLineHeight = LineHeightForSize(std::min(m_PixelSize, m_SmallestTagSize));
    m_CurrentLineHeight = m_BaseLineHeight;

    // One quad is set aside for the end: 12 vertices leave room for (12 - 4) / 4 = 2 characters.
    // Raising the size to 4 first keeps the unsigned subtraction from wrapping round on a shorter
    // array.
    const auto room = static_cast<int32_t>(std::max<size_t>(m_Vertices.size(), 4) - 4) / 4;
    m_CharacterLimit = std::max(0, std::min(static_cast<int32_t>(m_Text.size()), room));
    // Indices are 16 bits wide, so every vertex, the end's quad included, must stay below 65536.
    if (4 * m_CharacterLimit + 4 > 65535)
        m_CharacterLimit = kMaxCharacters;
    // The extra entry belongs to the end, which gets a cursor and a height like a character.
    const auto entries = static_cast<size_t>(m_CharacterLimit) + 1;
    m_CharacterLineHeights.assign(entries, 0.0f);
    m_CursorPositions.assign(entries, CursorPosition{});
    m_Advances.assign(entries, 0.0f);
    m_LineStarts.clear();
    m_LineRecordHeights.clear();
    m_WritePosition = 0;
    m_Fits = m_Settings.maxHeight >= m_BaseLineHeight;
    return m_Fits;
}

// A character that draws nothing still takes four vertices, all at one point, so those of the next
// one start where its index says. No indices are added, and writing stops at the end of the array.
void TextLayoutEngine::WriteEmptyQuad(float x, float y) {
    for (int32_t k = 0; k < 4 && m_WritePosition < m_Vertices.size(); ++k) {
        TextVertex& vertex = m_Vertices[m_WritePosition++];
        vertex.position[0] = x;
        vertex.position[1] = y;
        vertex.position[2] = 0.0f;
        vertex.color = m_Formats.Top().color;
        vertex.uv0[0] = vertex.uv0[1] = 0.0f;
    }
}

bool TextLayoutEngine::BuildGeometry() {
    const int32_t n = m_CharacterLimit;
    for (int32_t i = 0; i <= n; ++i) {
        // Takes i by reference and moves it past the characters of any tags found there, so the
        // code below sees the first character after them.
        ApplyFormatChanges(i);
        m_CursorPositions[i] = CursorPosition{m_PenX, m_PenY};
        // The end counts as a line feed, so the last line closes the same way as the others and
        // empty text still gets a line.
        const uint16_t c = i < n ? m_Text[i] : kLineFeed;
        if (c == kTab) {
            if (!PlaceTab(i))
                return false;
        } else if (c == kSpace) {
            PlaceSpace(i);
        } else if (c == kLineFeed) {
            if (!EndLine(i)) {
                // EndLine tells whether another line would fit below. After the end none is
                // needed, so a miss there does not count as overflow.
                m_Fits = m_Fits && i == n;
                if (!m_Settings.generateOutOfBounds)
                    return m_Fits;
            }
        } else if (!PlaceGlyph(i, c)) {
            return false;
        }
    }
    return m_Fits;
}

void TextLayoutEngine::ApplyFormatChanges(int32_t& i) {
    const int32_t n = m_CharacterLimit;
    // Tags may follow each other without text between them, so this goes on until the next one
    // starts beyond i.
    while (m_NextTag < m_Tags.size() && i >= m_Tags[m_NextTag].start) {
        const TextFormatChange& tag = m_Tags[m_NextTag];
        const int32_t first = i;
        i += tag.length;
        // The tag runs past the character limit. Its format is not applied, and i goes to the end
        // so that the caller closes the line.
        if (i > n) {
            for (int32_t k = first; k <= n; ++k)
                m_CharacterLineHeights[k] = m_CurrentLineHeight;
            i = n;
            return;
        }
        for (int32_t k = first; k < i; ++k) {
            WriteEmptyQuad(m_PenX, m_PenY);
            m_CharacterLineHeights[k] = m_CurrentLineHeight;
        }
        m_Formats.Apply(tag);
        // The image takes over the quad of the tag's last character, just written empty above. The
        // test on i keeps a tag of length 0 from reaching back to the character before it.
        if ((tag.flags & kFormatQuad) != 0 && !tag.IsClosing() && i > first)
            PlaceImageQuad(tag, i - 1);
        ++m_NextTag;
    }
    // Measured after the tags are applied, so the character counts with the size it is drawn in.
    m_CharacterLineHeights[i] = LineHeightForSize(m_Formats.Top().size);
}

// The image is as high as the ascent scaled to the current size, and its width follows from the
// tag's proportions. With an ascent of 12 at font size 16, size 32 gives a height of 24, and a
// quad of 2 by 1 is then 48 wide.
void TextLayoutEngine::PlaceImageQuad(const TextFormatChange& tag, int32_t k) {
    const float ascent = m_Font.m_Ascent;
    const int32_t formatSize = m_Formats.Top().size;
    float b = ascent;
    if ((m_Font.IsDynamic() || m_Font.m_FontSize != 0) && formatSize != 0 && m_Font.m_FontSize != 0)
        b = ascent * (static_cast<float>(formatSize) / static_cast<float>(m_Font.m_FontSize));
    // A quad of height 0 gets no width, which avoids the division by 0.
    const float t = tag.quadHeight != 0.0f ? b * (tag.quadWidth / tag.quadHeight) : 0.0f;
    const float X = m_PenX;
    const float Y = m_PenY;
    const float corners[4][4] = {
        {X, Y + ascent - b, tag.quadX, tag.quadY + tag.quadHeight},
        {X + t, Y + ascent - b, tag.quadX + tag.quadWidth, tag.quadY + tag.quadHeight},
        {X + t, Y + ascent, tag.quadX + tag.quadWidth, tag.quadY},
        {X, Y + ascent, tag.quadX, tag.quadY},
    };
    const size_t base = static_cast<size_t>(k) * 4;
    for (size_t v = 0; v < 4 && base + v < m_Vertices.size(); ++v) {
        TextVertex& vertex = m_Vertices[base + v];
        vertex.position[0] = corners[v][0];
        vertex.position[1] = corners[v][1];
        vertex.position[2] = 0.0f;
        vertex.uv0[0] = corners[v][2];
        vertex.uv0[1] = corners[v][3];
        vertex.color = m_Formats.Top().color;
    }
    m_PenX += Snap(t);
    m_LineWidth = m_PenX;
    m_CurrentLineHeight = std::max(m_CurrentLineHeight, t);
    const auto q = static_cast<uint16_t>(4 * k);
    const uint16_t indices[6] = {static_cast<uint16_t>(q + 1), static_cast<uint16_t>(q + 2), q,
                                 static_cast<uint16_t>(q + 2), static_cast<uint16_t>(q + 3), q};
    m_Indices[m_Formats.Top().material].insert(m_Indices[m_Formats.Top().material].end(), indices, indices + 6);
}

// The end is exclusive, and an empty range gives 0; callers that need a real height take the
// maximum with another one.
float TextLayoutEngine::MaxLineHeight(int32_t first, int32_t end) const {
    float height = 0.0f;
    for (int32_t k = std::max(first, 0); k < end && k < static_cast<int32_t>(m_CharacterLineHeights.size()); ++k)
        height = std::max(height, m_CharacterLineHeights[k]);
    return height;
}

// Here last is inclusive. The cursor records move with the vertices, so they keep matching the
// glyphs, and vertices not yet written are left alone.
void TextLayoutEngine::MoveCharacters(int32_t first, int32_t last, float dx, float dy) {
    for (int32_t k = std::max(first, 0); k <= last && k <= m_CharacterLimit; ++k) {
        for (size_t v = static_cast<size_t>(k) * 4; v < static_cast<size_t>(k) * 4 + 4 && v < m_WritePosition; ++v) {
            m_Vertices[v].position[0] += dx;
            m_Vertices[v].position[1] += dy;
        }
        m_CursorPositions[k].x += dx;
        m_CursorPositions[k].y += dy;
    }
}

// Lines are laid out from x = 0, so alignment 0 needs no move. A centred line moves back by half
// its width, snapped, and a right-aligned one by all of it.
void TextLayoutEngine::AlignLine(int32_t first, int32_t last, float width) {
    if (m_Settings.alignment == 1)
        MoveCharacters(first, last, -Snap(width / 2.0f), 0.0f);
    else if (m_Settings.alignment == 2)
        MoveCharacters(first, last, -width, 0.0f);
}

// Moves a line down when larger text has made it higher. A dynamic font turns the height back into
// a size, taking the line spacing out first: size 32 in text of 16 with an ascent of 15 gives 15 ×
// (2 - 1) = 15. Other fonts move by the extra height.
void TextLayoutEngine::ShiftToBaseline(int32_t first, int32_t last, float lineHeight) {
    float offset = 0.0f;
    if (m_Font.IsDynamic()) {
        const float height = m_Settings.lineSpacing > 0.0f ? lineHeight / m_Settings.lineSpacing : lineHeight;
        const float size = m_Font.GetSizeForLineSpacing(height);
        if (m_PixelSize != 0)
            offset = Snap(m_Font.m_Ascent * (size / static_cast<float>(m_PixelSize) - 1.0f));
    } else {
        offset = lineHeight - m_BaseLineHeight;
    }
    // An offset that is infinite or NaN is dropped, since adding it would ruin every position in
    // the line.
    if (offset != 0.0f && std::isfinite(offset))
        MoveCharacters(first, last, 0.0f, offset);
}

bool TextLayoutEngine::PlaceGlyph(int32_t i, uint16_t c) {
    const TextFormatStack::Format& format = m_Formats.Top();
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    m_Font.GetCharacterRenderInfo(c, format.size, format.style, vert, uv, flipped);
    const float advance = Snap(m_Font.GetCharacterAdvance(c, format.size, format.style));
    // Position and size are snapped one by one, so with pixelCorrect set the quad's edges keep to
    // whole steps from the pen.
    vert = Rectf{Snap(vert.x), Snap(vert.y), Snap(vert.width), Snap(vert.height)};
    m_Advances[i] = advance;

    float kerning = 0.0f;
    // m_Previous is -1 until a glyph is placed, and spaces, tabs and line ends do not change it,
    // so a pair is kerned across them. The value is for the font's own size: -3 at 16 becomes -6
    // at 32.
    if (!m_Font.m_KerningValues.empty() && m_Previous != -1 && m_Font.FindKerning(m_Previous, c, kerning)) {
        if (m_PixelSize != 0 && m_Font.m_FontSize != 0)
            kerning *= static_cast<float>(m_PixelSize) / static_cast<float>(m_Font.m_FontSize);
        m_PenX += Snap(kerning);
    }

    const float X = m_PenX;
    const float Y = m_PenY;
    // The font's y points up and the layout's down, so the rectangle is subtracted from the pen.
    // The corners go upper left, upper right, lower right, lower left.
    const float positions[4][2] = {{X + vert.x, Y - vert.y},
                                   {X + vert.x + vert.width, Y - vert.y},
                                   {X + vert.x + vert.width, Y - (vert.y + vert.height)},
                                   {X + vert.x, Y - (vert.y + vert.height)}};
    float uvs[4][2] = {{uv.x, uv.y + uv.height},
                       {uv.x + uv.width, uv.y + uv.height},
                       {uv.x + uv.width, uv.y},
                       {uv.x, uv.y}};
    // Swapping two opposite corners exchanges the axes of the picture, for a glyph that lies on
    // its side in the atlas.
    if (flipped)
        std::swap(uvs[0], uvs[2]);
    for (int32_t v = 0; v < 4 && m_WritePosition < m_Vertices.size(); ++v) {
        TextVertex& vertex = m_Vertices[m_WritePosition++];
        vertex.position[0] = positions[v][0];
        vertex.position[1] = positions[v][1];
        vertex.position[2] = 0.0f;
        vertex.uv0[0] = uvs[v][0];
        vertex.uv0[1] = uvs[v][1];
        vertex.color = format.color;
    }
    const auto q = static_cast<uint16_t>(4 * i);
    const uint16_t indices[6] = {static_cast<uint16_t>(q + 1), static_cast<uint16_t>(q + 2), q,
                                 static_cast<uint16_t>(q + 2), static_cast<uint16_t>(q + 3), q};
    std::vector<uint16_t>& list = m_Indices[format.material];
    list.insert(list.end(), indices, indices + 6);
    m_CurrentLineHeight = std::max(m_CurrentLineHeight, m_CharacterLineHeights[i]);

    // The glyph is already written at this point, so a wrap moves it along with its word, and
    // running out of height has to take it back.
    if (m_Settings.maxWidth > 0.0f && m_PenX + advance > m_Settings.maxWidth) {
        // The line has no break before this word, so the word is cut in front of this glyph. If
        // the glyph is also the line's first, an empty line is recorded: "AB" in almost no width
        // makes three lines.
        if (m_WordStart == m_LineStart) {
            m_WordStart = i;
            m_WordWidth = 0.0f;
            m_WidthBeforeSpaces = m_WordStartX = m_PenX;
        }
        // The range is empty when the line has no characters, so the height at its start stands in
        // for the 0.
        float H = std::max(MaxLineHeight(m_LineStart, m_WordStart), m_CharacterLineHeights[m_LineStart]);
        const float next = std::max(m_BaseLineHeight, MaxLineHeight(m_WordStart, i + 1));
        // The finished line and the one after it must both fit.
        if (m_Settings.maxHeight < m_PenY + H + next) {
            m_Fits = false;
            if (!m_Settings.generateOutOfBounds) {
                // The line ends here with the part of the word already placed. The height
                // therefore takes in those characters, and the alignment leaves out spaces still
                // pending.
                H = std::max(H, MaxLineHeight(m_WordStart, i));
                ShiftToBaseline(m_LineStart, i - 1, H);
                m_LineStarts.push_back(m_LineStart);
                m_LineRecordHeights.push_back(H);
                // Takes back this glyph's four vertices and, from the list it was just added to,
                // its six indices.
                m_WritePosition -= 4;
                list.resize(list.size() - 6);
                AlignLine(m_LineStart, i - m_PendingSpaceCount - 1, m_PenX - m_PendingSpaceWidth);
                m_WidestLine = std::max(m_WidestLine, m_PenX);
                m_PenY += H;
                return false;
            }
        }
        // The finished line is shifted and aligned before the word moves, over a range that stops
        // short of the word. The width used is the one before the spaces at the break.
        ShiftToBaseline(m_LineStart, m_WordStart - 1, H);
        m_LineStarts.push_back(m_LineStart);
        m_LineRecordHeights.push_back(H);
        AlignLine(m_LineStart, m_WordStart - 1, m_WidthBeforeSpaces);
        m_WidestLine = std::max(m_WidestLine, m_WordStartX);
        m_PenY += H;
        // The word, this glyph included, goes back to x = 0 and down one line; the pen follows by
        // the same distance.
        MoveCharacters(m_WordStart, i, -m_WordStartX, H);
        m_PenX -= m_WordStartX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_WordStart;
        m_WordStartX = 0.0f;
        m_CurrentLineHeight = next;
    }
    m_WordWidth += advance;
    m_PenX += advance;
    // Spaces join the line's width once a glyph follows them, so a closing "AA " with advances of
    // 10 and 5 aligns as 20 wide, not 25.
    m_LineWidth += advance + m_PendingSpaceWidth;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_Previous = c;
    return true;
}

// A space does not wrap by itself; it marks where the next glyph may break the line. The first
// space of a run keeps the width before it, and each one moves the start of the next word.
void TextLayoutEngine::PlaceSpace(int32_t i) {
    WriteEmptyQuad(m_PenX, m_PenY);
    const TextFormatStack::Format& format = m_Formats.Top();
    const float advance = m_Font.GetCharacterAdvance(kSpace, format.size, format.style);
    m_Advances[i] = advance;
    if (m_PendingSpaceCount == 0)
        m_WidthBeforeSpaces = m_PenX;
    m_PendingSpaceWidth += advance;
    ++m_PendingSpaceCount;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_PenX += advance;
    m_WordStartX = m_PenX;
}

bool TextLayoutEngine::PlaceTab(int32_t i) {
    if (m_PendingSpaceCount == 0)
        m_WidthBeforeSpaces = m_PenX;
    // The stop becomes the line's width and already covers any spaces before the tab, so they must
    // not be added again.
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    // A tab width of 0 puts every stop at 0.
    const float tab = static_cast<float>(m_TabWidth);
    // Goes to the next multiple of the tab width, past the pen even when it stands on one: with
    // 20, a pen at 10 goes to 20 and a pen at 20 to 40.
    const float stop = m_TabWidth > 0 ? tab * (std::floor(m_PenX / tab) + 1.0f) : 0.0f;
    if (m_Settings.maxWidth <= 0.0f || stop <= m_Settings.maxWidth) {
        m_PenX = m_LineWidth = stop;
        WriteEmptyQuad(m_PenX, m_PenY);
        m_WordStart = i + 1;
        m_WordWidth = 0.0f;
        m_WordStartX = m_PenX;
        return true;
    }
    // A stop beyond the width ends the line in place of the tab, whose quad EndLine then writes.
    if (!EndLine(i)) {
        m_Fits = false;
        return m_Settings.generateOutOfBounds;
    }
    return true;
}

// Closes the line with character i as its last. The quad is written first, because MoveCharacters
// skips vertices not yet written.
bool TextLayoutEngine::EndLine(int32_t i) {
    WriteEmptyQuad(m_PenX, m_PenY);
    m_Advances[i] = 0.0f;
    AlignLine(m_LineStart, i, m_LineWidth);
    ShiftToBaseline(m_LineStart, i, m_CurrentLineHeight);
    m_LineStarts.push_back(m_LineStart);
    m_LineRecordHeights.push_back(m_CurrentLineHeight);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    m_PenY += m_CurrentLineHeight;
    // Tells whether one more line, as high as at this character, fits below.
    const bool fits = !(m_Settings.maxHeight < m_PenY + m_CharacterLineHeights[i]);
    // Stopping here leaves the pen and the line's state as they are; the line itself is already
    // recorded, and its height is in m_PenY for GetBounds.
    if (!fits && !m_Settings.generateOutOfBounds)
        return false;
    m_CurrentLineHeight = m_BaseLineHeight;
    m_PenX = 0.0f;
    m_LineWidth = m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_LineStart = m_WordStart = i + 1;
    return fits;
}

// The height is the sum of the closed lines, and x follows the alignment, since lines are aligned
// around 0. An alignment other than 0, 1 or 2 gives no width.
Rectf TextLayoutEngine::GetBounds() const {
    Rectf bounds{0.0f, 0.0f, 0.0f, m_PenY};
    switch (m_Settings.alignment) {
    case 0:
        bounds.width = Snap(m_WidestLine);
        break;
    case 1:
        bounds.width = m_WidestLine;
        bounds.x = -bounds.width / 2.0f;
        if (m_Settings.pixelCorrect) {
            bounds.width = Snap(m_WidestLine);
            // Half the width is snapped apart from the width, as AlignLine does: 21 wide starts at
            // -11.
            bounds.x = -Snap(m_WidestLine * 0.5f);
        }
        break;
    case 2: {
        const float c = Snap(m_WidestLine);
        bounds.x = -c;
        bounds.width = std::fabs(c);
        break;
    }
    default:
        break;
    }
    return bounds;
}

} // namespace Orvex
