// Runtime/UI/Graphics/FontData.h
#pragma once
// The font settings a canvas text stores and hands to the engine's text layout: the font, its size
// and style, best fit between two sizes, alignment, markup, wrapping and line spacing.
#include "OrvexEngine/Api/Font.h"

#include <cstdint>

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::UI {

// OrvexEngine.HorizontalWrapMode and OrvexEngine.VerticalWrapMode, stored as their numbers.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

// A value copied with its owner; a block that is not the default one starts all zero.
struct FontData {
    Font m_Font;
    int32_t m_FontSize;
    // A FontStyle, stored as its number.
    int32_t m_FontStyle;
    bool m_BestFit;
    int32_t m_MinSize;
    int32_t m_MaxSize;
    // A TextAnchor, stored as its number.
    int32_t m_Alignment;
    bool m_RichText;
    int32_t m_HorizontalOverflow;
    int32_t m_VerticalOverflow;
    float m_LineSpacing;

    // Size 14, normal, best fit off between 10 and 40, upper left, rich text, wrapping and
    // truncating, line spacing 1.
    static FontData defaultFontData();

    // The setters store as given, unchecked.
    Font font() const { return m_Font; }
    void font(Font value) { m_Font = value; }
    int32_t fontSize() const { return m_FontSize; }
    void fontSize(int32_t value) { m_FontSize = value; }
    int32_t fontStyle() const { return m_FontStyle; }
    void fontStyle(int32_t value) { m_FontStyle = value; }
    bool bestFit() const { return m_BestFit; }
    void bestFit(bool value) { m_BestFit = value; }
    int32_t minSize() const { return m_MinSize; }
    void minSize(int32_t value) { m_MinSize = value; }
    int32_t maxSize() const { return m_MaxSize; }
    void maxSize(int32_t value) { m_MaxSize = value; }
    int32_t alignment() const { return m_Alignment; }
    void alignment(int32_t value) { m_Alignment = value; }
    bool richText() const { return m_RichText; }
    void richText(bool value) { m_RichText = value; }
    int32_t horizontalOverflow() const { return m_HorizontalOverflow; }
    void horizontalOverflow(int32_t value) { m_HorizontalOverflow = value; }
    int32_t verticalOverflow() const { return m_VerticalOverflow; }
    void verticalOverflow(int32_t value) { m_VerticalOverflow = value; }
    float lineSpacing() const { return m_LineSpacing; }
    void lineSpacing(float value) { m_LineSpacing = value; }

    void OnBeforeSerialize() {}
    // Stored sizes are brought into 0 to 300; values set from code are not.
    void OnAfterDeserialize();
};

// The serializable value type OrvexEngine.UI.FontData, whose loaded data is clamped after reading.
void DefineFontData(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
