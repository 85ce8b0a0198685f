// Assets/ui/UILabelLayout.h
#pragma once
// A label's quads: its text split into lines at "\n", coloured by its tags when markup is on, each
// glyph placed from the pen on its line's baseline, in the label's space with its top left corner
// at the origin; centred lines stand in the middle of the widest. Knows when the font's atlas was
// rebuilt under it.
#include "Assets/ui/UIQuadBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class UIGlyphSource;

enum class UILabelAlignment : int32_t { Left = 0, Centre = 1 };

struct UILabelStyle {
    int32_t fontSize = 16;
    int32_t fontStyle = 0;
    bool markup = true;
    UILabelAlignment alignment = UILabelAlignment::Left;
    Orvex::Color32Layout color{255, 255, 255, 255};

    bool operator==(const UILabelStyle& other) const;
};

class UILabelLayout {
public:
    // Requests the text's glyphs at the label's size and style before reading them. A glyph the atlas
    // lost to a rebuild is requested again, so the text never draws with a gap.
    void Lay(UIGlyphSource& source, std::u16string_view text, const UILabelStyle& style);
    // True once the source's atlas has been rebuilt since the last lay.
    bool IsStale(const UIGlyphSource& source) const;
    // Also true when the text, its style or the source differ from the last lay's.
    bool IsStale(const UIGlyphSource& source, std::u16string_view text, const UILabelStyle& style) const;

    const UIQuadBuffer& GetQuads() const { return m_Quads; }
    // The widest line and the height of all lines.
    float GetDrawnWidth() const { return m_DrawnWidth; }
    float GetDrawnHeight() const { return m_DrawnHeight; }

private:
    // False when a glyph was missing.
    bool TryLay(UIGlyphSource& source, std::u16string_view text, const UILabelStyle& style);
    // Moves each line narrower than the widest to its middle.
    void CentreLines(const std::vector<std::pair<size_t, float>>& lineStarts);

    UIQuadBuffer m_Quads;
    std::u16string m_Text;
    UILabelStyle m_Style;
    const UIGlyphSource* m_Source = nullptr;
    float m_DrawnWidth = 0;
    float m_DrawnHeight = 0;
    uint32_t m_LaidAtRebuild = 0;
    bool m_Laid = false;
};

} // namespace Game
