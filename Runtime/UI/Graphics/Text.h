// Runtime/UI/Graphics/Text.h
#pragma once
// A canvas graphic drawing a string in a font: the engine's text generator lays out one quad per
// visible character in the rectangle, and the text turns them from generator pixels into canvas
// units, snapped to whole pixels on a pixel-perfect canvas. It reports its text's size to the layout
// and rebuilds when its font's glyph texture was rebuilt.
#include "OrvexEngine/Api/GUIText.h"
#include "OrvexEngine/Api/TextGenerator.h"
#include "Runtime/UI/Core/MaskableGraphic.h"
#include "Runtime/UI/Graphics/FontData.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct Text : MaskableGraphic {
    FontData m_FontData;
    Orvex::ManagedString* m_Text;
    Orvex::ManagedObject* m_TextCache;
    Orvex::ManagedObject* m_TextCacheForLayout;
    bool m_DisableFontTextureChangedCallback;

    // Forgets the shared text material, so tests start without it.
    static void Reset();

    void Construct();
    TextGenerator cachedTextGenerator();
    // Answers the layout's size queries without disturbing what is drawn.
    TextGenerator cachedTextGeneratorForLayout();
    Material defaultMaterial();
    Texture mainTexture();
    // Generator pixels per canvas unit; 1 wherever the sizes give no usable factor.
    float pixelsPerUnit();

    Font font() { return m_FontData.m_Font; }
    // Moves the text from the old font's tracking to the new one's.
    void font(Font value);
    Orvex::ManagedString* text();
    // An empty text marks only the vertices: its size cannot grow.
    void text(Orvex::ManagedString* value);
    bool supportRichText() { return m_FontData.m_RichText; }
    void supportRichText(bool value);
    bool resizeTextForBestFit() { return m_FontData.m_BestFit; }
    void resizeTextForBestFit(bool value);
    int32_t resizeTextMinSize() { return m_FontData.m_MinSize; }
    void resizeTextMinSize(int32_t value);
    int32_t resizeTextMaxSize() { return m_FontData.m_MaxSize; }
    void resizeTextMaxSize(int32_t value);
    TextAnchor alignment() { return static_cast<TextAnchor>(m_FontData.m_Alignment); }
    void alignment(TextAnchor value);
    int32_t fontSize() { return m_FontData.m_FontSize; }
    void fontSize(int32_t value);
    HorizontalWrapMode horizontalOverflow() { return static_cast<HorizontalWrapMode>(m_FontData.m_HorizontalOverflow); }
    void horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() { return static_cast<VerticalWrapMode>(m_FontData.m_VerticalOverflow); }
    void verticalOverflow(VerticalWrapMode value);
    float lineSpacing() { return m_FontData.m_LineSpacing; }
    void lineSpacing(float value);
    FontStyle fontStyle() { return static_cast<FontStyle>(m_FontData.m_FontStyle); }
    void fontStyle(FontStyle value);

    // The font tracker's call: vertices are made again now inside a canvas update, else in the next.
    void FontTextureChanged();
    TextGenerationSettings GetGenerationSettings(Orvex::Vector2Layout extents);
    static Orvex::Vector2Layout GetTextAnchorPivot(TextAnchor anchor);

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float minWidth() { return 0.0F; }
    float preferredWidth();
    float flexibleWidth() { return -1.0F; }
    float minHeight() { return 0.0F; }
    float preferredHeight();
    float flexibleHeight() { return -1.0F; }
    int32_t layoutPriority() { return 0; }

    void OnEnable();
    void OnDisable();
    // Releases the generators' native layouts with the text rather than whenever the collector
    // finalizes them, which it need not do before the process ends.
    void OnDestroy();
    // Leaves the last geometry on the renderer while there is no font.
    void UpdateGeometry();
    void OnFillVBO(VertexList* vbo);

private:
    // Stores a changed setting and marks vertices, then layout.
    template <typename T>
    void SetAndDirty(T& field, T value);
};

void DefineText(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
