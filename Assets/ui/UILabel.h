// Assets/ui/UILabel.h
#pragma once
// A widget drawing text from the top left of its size, or centred along its width, in its dynamic
// font (or, without one, the installed glyph source's) at its size and style. Colour tags are read
// only while markup is on: screens turn it off for text players wrote, so a name cannot colour itself.
#include "Assets/ui/UILabelLayout.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Font.h"

namespace Game {

struct UILabel : UIWidget {
    Orvex::ManagedString* text;
    OrvexEngine::Font font;
    int32_t fontSize;
    int32_t fontStyle;
    bool markup;
    // A UILabelAlignment: buttons' captions stand in their middle.
    int32_t alignment;
    NativeHandle<UILabelLayout> m_Layout;

    // The size of the text as last laid.
    float get_drawnWidth() { return m_Layout.Get().GetDrawnWidth(); }
    float get_drawnHeight() { return m_Layout.Get().GetDrawnHeight(); }
    // Where the text as last laid stands in the widget's space.
    UIRect GetDrawnRect();
    // Lays its glyphs again when they are stale (its text, size, style or colour changed, or the
    // font's atlas was rebuilt), then its quads; answers the font texture's instance ID, or 0
    // without a font and with no glyph source installed.
    int32_t Fill();
    // Its font's material, or without one the installed source's.
    OrvexEngine::Material GetDrawMaterial() const;
    // Field initialisers: white, opaque, with its colour tags read.
    void Construct();

    void OnDestroy();
    void Finalize();
};

} // namespace Game
