// OrvexEngine/TextGeneratorClass.h
// OrvexEngine.TextGenerator in the engine assembly: a script-made generator that owns its native
// generator from construction to disposal or finalization, lays a string out and hands out its
// vertices, character and line records, repeating the native layout only when the text or the
// settings changed; UIVertex, UICharInfo, UILineInfo and TextGenerationSettings come with it.
#pragma once
#include "OrvexEngine/Interop/TextGeneratorCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedList;

struct TextGenerationSettingsMembers : TextGenerationSettingsLayout {
    // Colours equal as bytes, sizes and scales approximately, the fonts as engine objects; whether
    // out-of-bounds characters are generated is not compared.
    bool Equals(TextGenerationSettingsLayout other);
    static bool CompareColors(ColorLayout left, ColorLayout right);
    static bool CompareVector2(Vector2Layout left, Vector2Layout right);
};

struct TextGeneratorLayout : NativePointerLayout {
    ManagedString* m_LastString;
    TextGenerationSettingsLayout m_LastSettings;
    bool m_HasGenerated;
    bool m_LastValid;
    ManagedList* m_Verts;
    ManagedList* m_Characters;
    ManagedList* m_Lines;
    bool m_CachedVerts;
    bool m_CachedCharacters;
    bool m_CachedLines;

    // "new TextGenerator()".
    void Construct() { ConstructWithCapacity(50); }
    // Room for that many characters' records before the lists grow.
    void ConstructWithCapacity(int32_t initialCapacity);
    void Init();
    void Dispose_cpp();
    void Dispose() { Dispose_cpp(); }
    // The root finaliser runs even when the release throws.
    void Finalize();
    // Style, overflows and anchor as their enumerations' numbers.
    bool Populate_Internal(ManagedString* str, EngineObjectLayout* font, ColorLayout color, int32_t fontSize,
                           float scaleFactor, float lineSpacing, int32_t style, bool richText,
                           bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                           int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                           Vector2Layout extents, Vector2Layout pivot, bool generateOutOfBounds);
    // The last layout again while the text and the settings are equal to its own.
    bool Populate(ManagedString* str, TextGenerationSettingsLayout settings);
    bool PopulateAlways(ManagedString* str, TextGenerationSettingsLayout settings);
    void Invalidate() { m_HasGenerated = false; }
    float GetPreferredWidth(ManagedString* str, TextGenerationSettingsLayout settings);
    float GetPreferredHeight(ManagedString* str, TextGenerationSettingsLayout settings);
    // Without a live dynamic font the size, style and best-fit overrides go, with their warnings.
    static TextGenerationSettingsLayout ValidatedSettings(TextGenerationSettingsLayout settings);
    // The same lists every time, filled on the first read after a layout.
    ManagedList* GetVerts();
    ManagedList* GetCharactersList();
    ManagedList* GetLinesList();
    int32_t GetCharacterCountVisible();
    RectLayout GetRectExtents();
    int32_t GetVertexCount();
    int32_t GetCharacterCount();
    int32_t GetLineCount();
    int32_t GetFontSizeUsedForBestFit();
    // Each fills a list of its records; a null list raises.
    void GetVertices(ManagedObject* vertices);
    void GetCharacters(ManagedObject* characters);
    void GetLines(ManagedObject* lines);
    ManagedArray* GetVerticesArray();
    ManagedArray* GetCharactersArray();
    ManagedArray* GetLinesArray();
};

// After the object hierarchy, the value types and Font.
void DefineTextGeneratorClass(ManagedImage& image);

} // namespace Orvex
