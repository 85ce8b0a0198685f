// OrvexEngine/TextGeneratorClass.h
// OrvexEngine.TextGenerator in the engine assembly: a script-made generator that owns its native
// generator from construction to disposal or finalization, lays a string out and hands out its
// vertices, character and line records; UIVertex, UICharInfo and UILineInfo come with it.
#pragma once
#include "OrvexEngine/Interop/TextGeneratorCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct TextGeneratorLayout : NativePointerLayout {
    // "new TextGenerator()".
    void Construct() { Init(); }
    void Init();
    void Dispose_cpp();
    void Dispose() { Dispose_cpp(); }
    // The root finaliser runs even when the release throws.
    void Finalize();
    // Style, overflows and anchor as their enumerations' numbers.
    void Populate_Internal(ManagedString* str, EngineObjectLayout* font, ColorLayout color, int32_t fontSize,
                           float scaleFactor, float lineSpacing, int32_t style, bool richText,
                           bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                           int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                           Vector2Layout extents, Vector2Layout pivot, bool generateOutOfBounds);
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
