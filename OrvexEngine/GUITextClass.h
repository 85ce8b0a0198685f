// OrvexEngine/GUITextClass.h
// OrvexEngine.GUIText in the engine assembly: the legacy screen-space text's string, pixel offset,
// font, anchor, size and colour, each one internal call; TextAnchor comes with it.
#pragma once
#include "OrvexEngine/ComponentClass.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct GUITextLayout : ComponentLayout {
    void SetText(ManagedString* text);
    void SetPixelOffset(Vector2Layout offset);
    // Null clears the element's own font.
    void SetFont(EngineObjectLayout* font);
    void SetAnchor(int32_t anchor);
    void SetFontSize(int32_t size);
    void SetRichText(bool richText);
    // Stored as bytes, each channel clamped to [0, 1].
    void SetColor(ColorLayout color);
};

// After DefineGUILayerClasses, which defines GUIElement, and DefineFontClass.
void DefineGUITextClass(ManagedImage& image);

} // namespace Orvex
