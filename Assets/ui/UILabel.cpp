// Assets/ui/UILabel.cpp
#include "Assets/ui/UILabel.h"

#include "Assets/ui/UIFontGlyphSource.h"
#include "Assets/ui/UIGlyphSource.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace Game {

// Turns a label's text into quads in its widget's geometry and answers the texture they are drawn
// with. Fill takes the font's own glyph source or else the installed one, lays the text again only
// when the kept layout is stale, and appends the quads at the rectangle from GetDrawnRect.
// GetDrawMaterial chooses the source in the same order, so texture and material come from the same
// one. Both OnDestroy and Finalize release the layout before the base class's step.
int32_t UILabel::Fill() {
    UIQuadBuffer& quads = Geometry();
    // Cleared before the early return, so a label without a source keeps none of its old quads.
    quads.Clear();
    UIGlyphSource* source = UIFontGlyphSource::Of(font);
    if (source == nullptr)
        source = UIGlyphSource::GetInstalled();
    if (source == nullptr)
        return 0;
    std::u16string_view characters;
    if (text != nullptr)
        characters = {reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(text)),
                      static_cast<size_t>(text->m_Length)};
    UILabelStyle style;
    style.fontSize = fontSize;
    style.fontStyle = fontStyle;
    style.markup = markup;
    style.alignment = static_cast<UILabelAlignment>(alignment);
    style.color = GetColor32();
    UILabelLayout& layout = m_Layout.Get();
    if (layout.IsStale(*source, characters, style))
        layout.Lay(*source, characters, style);
    // Asked for after the lay, since the rectangle is worked out from the layout's drawn size.
    const UIRect drawn = GetDrawnRect();
    quads.Append(layout.GetQuads(), drawn.minX, drawn.maxY, 1, nullptr);
    return source->GetTextureID();
}

UIRect UILabel::GetDrawnRect() {
    const UIRect box = GetRect();
    UILabelLayout& layout = m_Layout.Get();
    // A centred label's text stands in the middle of its box both ways; a left one hangs from its
    // top left corner.
    if (static_cast<UILabelAlignment>(alignment) == UILabelAlignment::Centre) {
        // In a box from 0 to 100 both ways, text 40 wide and 20 high gets left 30 and top 60, as y
        // grows upwards; its bottom is then 40.
        const float left = (box.minX + box.maxX - layout.GetDrawnWidth()) / 2;
        const float top = (box.minY + box.maxY + layout.GetDrawnHeight()) / 2;
        return {left, top - layout.GetDrawnHeight(), left + layout.GetDrawnWidth(), top};
    }
    return {box.minX, box.maxY - layout.GetDrawnHeight(), box.minX + layout.GetDrawnWidth(), box.maxY};
}

void UILabel::Construct() {
    UIWidget::Construct();
    const UILabelStyle defaults;
    fontSize = defaults.fontSize;
    markup = defaults.markup;
}

OrvexEngine::Material UILabel::GetDrawMaterial() const {
    UIGlyphSource* source = UIFontGlyphSource::Of(font);
    if (source == nullptr)
        source = UIGlyphSource::GetInstalled();
    return source != nullptr ? source->GetMaterial() : OrvexEngine::Material();
}

void UILabel::OnDestroy() {
    m_Layout.Release();
    UIWidget::OnDestroy();
}

void UILabel::Finalize() {
    m_Layout.Release();
    UIWidget::Finalize();
}

} // namespace Game
