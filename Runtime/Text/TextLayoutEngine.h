// Runtime/Text/TextLayoutEngine.h
#pragma once
// Lays one UTF-16 text out from a font into glyph quads: four vertices and six indices a character,
// in up to 8 index lists (one a material), with line breaks, word wrap, tab stops, kerning,
// alignment on x = 0, rich-text formats and a stop at a maximum height. Lines run from y = 0 down.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/Text/TextFormatStack.h"
#include "Runtime/Text/TextVertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class Font;

class TextLayoutEngine {
public:
    static constexpr int32_t kMaxMaterials = 8;
    // 16-bit indices hold 4 vertices a character plus 4.
    static constexpr int32_t kMaxCharacters = 16382;

    struct Settings {
        const uint16_t* text = nullptr;
        int32_t count = 0;
        Font* font = nullptr;
        ColorRGBA32 color{0xFFFFFFFFu};
        // 0 is the font's own.
        int32_t fontSize = 0;
        float scaleFactor = 1.0f;
        // A maximum width of 0 or less does not wrap.
        float maxWidth = 0.0f;
        float maxHeight = 0.0f;
        bool richText = false;
        int32_t style = 0;
        float lineSpacing = 1.0f;
        int32_t alignment = 0;
        int32_t tabSize = 4;
        bool pixelCorrect = false;
        float sizeScale = 1.0f;
        bool generateOutOfBounds = false;
    };

    struct CursorPosition {
        float x = 0.0f;
        float y = 0.0f;
    };

    // The vertex array is the caller's, already sized.
    TextLayoutEngine(const Settings& settings, std::vector<TextVertex>& vertices);

    // Finds the tags, fills the atlas; whether one base line fits into the maximum height.
    bool Generate();
    // Lays out every character; false when something had to stop for the maximum height.
    bool BuildGeometry();
    Rectf GetBounds() const;

    size_t GetVertexCount() const { return m_WritePosition; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<uint16_t>& GetIndices(int32_t material) const { return m_Indices[material]; }
    const std::vector<CursorPosition>& GetCursorPositions() const { return m_CursorPositions; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int32_t>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineRecordHeights; }
    float GetCurrentLineHeight() const { return m_CurrentLineHeight; }
    float GetBaseLineHeight() const { return m_BaseLineHeight; }
    int32_t GetCharacterLimit() const { return m_CharacterLimit; }
    int32_t GetPixelSize() const { return m_PixelSize; }

private:
    float Snap(float value) const;
    void WriteEmptyQuad(float x, float y);
    void ApplyFormatChanges(int32_t& i);
    void PlaceImageQuad(const TextFormatChange& change, int32_t lastTagCharacter);
    // Each answers false when the layout has to stop.
    bool PlaceGlyph(int32_t i, uint16_t c);
    void PlaceSpace(int32_t i);
    bool PlaceTab(int32_t i);
    bool EndLine(int32_t i);
    // Moves the vertices and cursor positions of characters first..last.
    void MoveCharacters(int32_t first, int32_t last, float dx, float dy);
    void AlignLine(int32_t first, int32_t last, float width);
    void ShiftToBaseline(int32_t first, int32_t last, float lineHeight);
    float MaxLineHeight(int32_t first, int32_t end) const;
    float LineHeightForSize(int32_t size) const;

    Settings m_Settings;
    std::vector<uint16_t> m_Text;
    std::vector<TextVertex>& m_Vertices;
    Font& m_Font;
    int32_t m_PixelSize = 0;
    TextFormatStack m_Formats;

    std::vector<TextFormatChange> m_Tags;
    size_t m_NextTag = 0;
    std::vector<uint16_t> m_Indices[kMaxMaterials];
    int32_t m_MaterialCount = 1;
    int32_t m_SmallestTagSize = 0;
    int32_t m_TabWidth = 0;

    int32_t m_CharacterLimit = 0;
    int32_t m_Previous = -1;
    float m_PenX = 0.0f;
    float m_PenY = 0.0f;
    int32_t m_LineStart = 0;
    int32_t m_WordStart = 0;
    float m_LineWidth = 0.0f;
    float m_PendingSpaceWidth = 0.0f;
    int32_t m_PendingSpaceCount = 0;
    float m_WidthBeforeSpaces = 0.0f;
    float m_WordStartX = 0.0f;
    float m_WordWidth = 0.0f;
    float m_WidestLine = 0.0f;
    float m_CurrentLineHeight = 0.0f;
    float m_BaseLineHeight = 0.0f;
    std::vector<float> m_CharacterLineHeights;
    std::vector<CursorPosition> m_CursorPositions;
    std::vector<float> m_Advances;
    std::vector<int32_t> m_LineStarts;
    std::vector<float> m_LineRecordHeights;
    bool m_Fits = true;
    size_t m_WritePosition = 0;
};

} // namespace Orvex
