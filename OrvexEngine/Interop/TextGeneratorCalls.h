/*
 * Fixes the byte layout of the text generation records and the exact parameter lists of the native
 * calls, with no executable code of its own. The vertex, character and line records are held to a
 * set size by compile-time checks, as both sides must step through arrays of them with the same
 * stride. The settings record is spread into separate arguments when text is generated, and the
 * results are read back through list-filling or array-returning calls.
 */
#pragma once
// The function types of OrvexEngine.TextGenerator's internal calls and the vertex, character and
// line records they copy out, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

// OrvexEngine.UIVertex.
struct UIVertexLayout {
    Vector3Layout position;
    Vector3Layout normal;
    Color32Layout color;
    Vector2Layout uv0;
    Vector2Layout uv1;
    Vector4Layout tangent;
};
// 12 + 12 + 4 + 8 + 8 + 16 bytes, with no padding; a new or widened field stops the build here.
static_assert(sizeof(UIVertexLayout) == 60, "60-byte vertex records");

// OrvexEngine.UICharInfo.
struct UICharInfoLayout {
    Vector2Layout cursorPos;
    float charWidth;
};
static_assert(sizeof(UICharInfoLayout) == 12, "12-byte character records");

// OrvexEngine.UILineInfo.
struct UILineInfoLayout {
    int32_t startCharIdx;
    int32_t height;
};
static_assert(sizeof(UILineInfoLayout) == 8, "8-byte line records");

// OrvexEngine.TextGenerationSettings; style, anchor and the overflows by their enumerations' numbers.
struct TextGenerationSettingsLayout {
    EngineObjectLayout* font;
    ColorLayout color;
    int32_t fontSize;
    float lineSpacing;
    // A one-byte bool before a four-byte float, so three bytes of padding follow it; moving fields
    // shifts the offsets of those after them.
    bool richText;
    float scaleFactor;
    int32_t fontStyle;
    int32_t textAnchor;
    bool resizeTextForBestFit;
    int32_t resizeTextMinSize;
    int32_t resizeTextMaxSize;
    bool updateBounds;
    int32_t verticalOverflow;
    int32_t horizontalOverflow;
    Vector2Layout generationExtents;
    Vector2Layout pivot;
    bool generateOutOfBounds;
};

// Populate takes scaleFactor before lineSpacing and the vertical overflow before the horizontal
// one, the reverse of the first pair's order in the settings record. These neighbours share a
// type, so swapped arguments would still compile.
struct TextGeneratorCalls {
    using Init = void(NativePointerLayout* self);
    using Dispose_cpp = void(NativePointerLayout* self);
    using INTERNAL_CALL_Populate_Internal_cpp =
        bool(NativePointerLayout* self, ManagedString* str, EngineObjectLayout* font, const ColorLayout* color,
             int32_t fontSize, float scaleFactor, float lineSpacing, int32_t style, bool richText,
             bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
             int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
             float extentsX, float extentsY, float pivotX, float pivotY, bool generateOutOfBounds);
    using get_rectExtents = RectLayout(NativePointerLayout* self);
    using get_int = int32_t(NativePointerLayout* self);
    using GetInternal = void(NativePointerLayout* self, ManagedObject* list);
    using GetArray = ManagedArray*(NativePointerLayout* self);
};

} // namespace Orvex
