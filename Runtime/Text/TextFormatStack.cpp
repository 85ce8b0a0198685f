/*
 * Turns the tags of a text, applied in the order they appear, into the style, colour, size,
 * material and image rectangle in force.
 */
#include "Runtime/Text/TextFormatStack.h"

#include "Runtime/Text/TextFormatChange.h"

namespace Orvex {

TextFormatStack::TextFormatStack(ColorRGBA32 color, int32_t size, int32_t style) {
    Format base;
    base.style = style;
    base.color = color;
    base.size = size;
    m_Formats.push_back(base);
}

void TextFormatStack::Apply(const TextFormatChange& change) {
    if (change.IsClosing()) {
        // A closing tag pops the top whatever kind it names. With nothing open it is ignored, so
        // Top has an entry to return.
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    Format format = m_Formats.back();
    // Styles add up, italic inside bold giving 1 | 2 = 3, while the values below replace the
    // enclosing ones.
    format.style |= change.flags & (kFormatBold | kFormatItalic);
    if ((change.flags & kFormatColor) != 0)
        format.color = change.color;
    if ((change.flags & kFormatSize) != 0)
        format.size = change.size;
    if ((change.flags & kFormatMaterial) != 0)
        format.material = change.material;
    if ((change.flags & kFormatQuad) != 0)
        format.imageRect = Rectf{change.quadX, change.quadY, change.quadWidth, change.quadHeight};
    m_Formats.push_back(format);
}

} // namespace Orvex
