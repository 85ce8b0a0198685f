/*
 * Lays a string out in a scaled rectangle and turns the layout engine's output into the vertices,
 * cursors and lines that scripts read. Populate is one loop: with best fit on, it lays the text
 * out at trial sizes, narrowing the range from lo to hi, and then makes a last pass at the chosen
 * size; with it off, the first pass is the last. Each pass builds a new engine that writes into
 * m_Vertices. The last pass alone fills the records, moving the block by anchor and pivot and
 * turning y to point up.
 */
#include "Runtime/Text/TextGenerator.h"

#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutEngine.h"
#include "Runtime/Text/UTF16String.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orvex {
namespace {

// floor(scale × size), saturating into 0..kMaxFontSize.
int32_t ScaledSize(float scale, int32_t size) {
    const float scaled = std::floor(scale * static_cast<float>(size));
    // The negated test also sends a NaN to 0, and the limits are checked before the cast, which is
    // undefined for a float outside int32_t. A size of 300 at a scale of 4 is 1200 and becomes
    // 1000.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= static_cast<float>(TextGenerator::kMaxFontSize) ? TextGenerator::kMaxFontSize
                                                                     : static_cast<int32_t>(scaled);
}

// Halves go up, also below zero: -2.5 gives -2, where std::round gives -3.
float Round(float value) {
    return std::floor(value + 0.5f);
}

} // namespace

void TextGenerator::Populate(std::string_view utf8, const Settings& s) {
    // Lowered before the font is checked, so a populate without a font does not keep the flag of
    // an earlier success.
    m_Valid = false;
    if (s.font == nullptr)
        return;
    Font& font = *s.font;
    // Anchors run row by row from the upper left, three to a row, so the remainder is the column:
    // 5, middle right, gives alignment 2.
    const int32_t alignment = s.anchor >= 0 && s.anchor <= 8 ? s.anchor % 3 : 0;
    // The margin lets text that exactly fills the extents fit despite rounding. It also keeps a
    // zero width above 0, which the engine would take as no wrapping at all.
    const float X = s.scaleFactor * s.extentsX + 0.0001f;
    const float Y = s.scaleFactor * s.extentsY + 0.0001f;
    const float layoutWidth = s.horizontalOverflow == 1 ? FLT_MAX : X;
    const float layoutHeight = s.verticalOverflow == 1 ? FLT_MAX : Y;
    const UTF16String text(utf8);
    // Well-formed UTF-8 has at least as many bytes as UTF-16 units, so four vertices a byte and
    // four for the end are enough.
    const size_t vertexCount = 4 * utf8.size() + 4;

    const int32_t minSize = ScaledSize(s.scaleFactor, s.resizeTextMinSize);
    // A largest size below the smallest is raised to it, so the range does not start out reversed.
    const int32_t maxSize = ScaledSize(s.scaleFactor, std::max(s.resizeTextMaxSize, s.resizeTextMinSize));
    int32_t start = ScaledSize(s.scaleFactor, s.fontSize);
    if (s.resizeTextForBestFit) {
        // A size of 0 is the font's own; the search scales from it, never by 0.
        if (start == 0)
            start = ScaledSize(s.scaleFactor, font.m_FontSize);
        start = std::max(std::min(start, maxSize), minSize);
    }
    int32_t lo = minSize;
    int32_t hi = maxSize;
    int32_t best = start;
    int32_t current = start;
    float sizeScale = 1.0f;
    bool last = !s.resizeTextForBestFit;

    TextLayoutEngine::Settings settings;
    settings.text = text.GetData();
    settings.count = text.GetLength();
    settings.font = &font;
    settings.color = s.color;
    settings.fontSize = start;
    settings.scaleFactor = s.scaleFactor;
    settings.maxWidth = layoutWidth;
    settings.maxHeight = layoutHeight;
    settings.richText = s.richText;
    settings.style = s.style;
    settings.lineSpacing = s.lineSpacing;
    settings.alignment = alignment;
    settings.tabSize = 4;
    settings.pixelCorrect = true;
    settings.generateOutOfBounds = s.generateOutOfBounds;
    for (;;) {
        m_Vertices.assign(vertexCount, TextVertex{});
        settings.sizeScale = sizeScale;
        TextLayoutEngine layout(settings, m_Vertices);
        // Generate fails when the height cannot hold one line, and no geometry is built then: a
        // 12-high line in an extent of 5 leaves no vertices and no lines.
        const bool fits = layout.Generate() && layout.BuildGeometry();
        if (!last) {
            if (fits) {
                lo = current;
                best = current;
            } else {
                hi = current - 1;
            }
            if (hi < lo)
                hi = lo = minSize;
            if (hi == lo) {
                current = best;
                last = true;
            } else {
                // Rounding up puts the trial above lo; rounding down would try lo again without
                // end once hi is lo + 1. From 20 in 10 to 30, with each trial fitting, the sizes
                // are 25, 28, 29 and 30.
                current = lo + (hi - lo + 1) / 2;
            }
            // The trial reaches the engine as a factor on the start size, so sizes set by tags
            // grow and shrink with it.
            const float scale = start > 0 ? static_cast<float>(current) / static_cast<float>(start) : 1.0f;
            sizeScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
            continue;
        }

        m_FontSizeUsedForBestFit = current;
        int32_t anchor = s.anchor;
        // In a rectangle lower than one line, a middle or lower anchor becomes the upper one of
        // its column: 7 becomes 1.
        if (layoutHeight < layout.GetCurrentLineHeight() && anchor >= 3 && anchor <= 8)
            anchor %= 3;
        const Rectf bounds = layout.GetBounds();
        m_RectWidth = s.horizontalOverflow != 1 || !s.updateBounds ? X : bounds.width;
        m_RectHeight = s.verticalOverflow != 1 || !s.updateBounds ? Y : bounds.height;
        const int32_t column = anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
        const int32_t row = anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;
        // The lines are already aligned around x = 0, so the column's share of the rectangle is
        // added without the block's width.
        const float ox = Round(static_cast<float>(column) * m_RectWidth / 2.0f - m_RectWidth * s.pivotX);
        const float free = m_RectHeight - bounds.height;
        // Still in the layout's downward y. A 12-high block in a height of 100, middle row, pivot
        // 0.5: 88 / 2 - 50 = -6, and turning y puts the first line's top at 6.
        const float oy = Round((row == 0 ? 0.0f : row == 1 ? free / 2.0f : free) - m_RectHeight * (1.0f - s.pivotY));

        m_VertexCount = static_cast<int32_t>(layout.GetVertexCount());
        m_Vertices.resize(layout.GetVertexCount());
        for (TextVertex& vertex : m_Vertices) {
            vertex.position[0] += ox;
            vertex.position[1] = -(oy + vertex.position[1]);
        }
        const auto& cursors = layout.GetCursorPositions();
        const auto& advances = layout.GetAdvances();
        // The end has a record too, so "AB" gives 3.
        m_Characters.resize(cursors.size());
        for (size_t i = 0; i < cursors.size(); ++i)
            m_Characters[i] = UICharInfo{{cursors[i].x + ox, -(oy + cursors[i].y)}, advances[i]};
        const auto& starts = layout.GetLineStarts();
        const auto& heights = layout.GetLineHeights();
        m_Lines.resize(starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
            m_Lines[i] = UILineInfo{starts[i], static_cast<int32_t>(heights[i])};
        m_Valid = true;
        return;
    }
}

} // namespace Orvex
