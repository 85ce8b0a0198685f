// Runtime/Text/TextGenerator.h
#pragma once
// The native generator behind a script TextGenerator: lays a string out inside a rectangle, with
// best-fit sizing, overflow, an anchor and a pivot, and keeps the vertices, per-character cursor
// records and per-line records scripts read back.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Text/TextVertex.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvex {

class Font;

// One character's cursor, as scripts read UICharInfo.
struct UICharInfo {
    float cursorPos[2] = {0.0f, 0.0f};
    float charWidth = 0.0f;
};
static_assert(sizeof(UICharInfo) == 12, "scripts read character records as 12 bytes");

// One line's first character and height, as scripts read UILineInfo.
struct UILineInfo {
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
static_assert(sizeof(UILineInfo) == 8, "scripts read line records as 8 bytes");

class TextGenerator {
public:
    // Sizes are capped here, so a script cannot grow the atlas without bound.
    static constexpr int32_t kMaxFontSize = 1000;

    struct Settings {
        // Null stops the populate, the arrays keeping what they held.
        Font* font = nullptr;
        ColorRGBA32 color{0xFFFFFFFFu};
        int32_t fontSize = 0;
        float scaleFactor = 1.0f;
        float lineSpacing = 1.0f;
        int32_t style = 0;
        bool richText = false;
        bool resizeTextForBestFit = false;
        int32_t resizeTextMinSize = 0;
        int32_t resizeTextMaxSize = 0;
        // 1 is overflow.
        int32_t verticalOverflow = 0;
        int32_t horizontalOverflow = 0;
        bool updateBounds = false;
        int32_t anchor = 0;
        float extentsX = 0.0f;
        float extentsY = 0.0f;
        float pivotX = 0.0f;
        float pivotY = 0.0f;
        bool generateOutOfBounds = false;
    };

    void Populate(std::string_view utf8, const Settings& settings);

    bool IsValid() const { return m_Valid; }
    float GetRectWidth() const { return m_RectWidth; }
    float GetRectHeight() const { return m_RectHeight; }
    int32_t GetVertexCount() const { return m_VertexCount; }
    int32_t GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const std::vector<TextVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<UICharInfo>& GetCharacters() const { return m_Characters; }
    const std::vector<UILineInfo>& GetLines() const { return m_Lines; }

private:
    std::vector<TextVertex> m_Vertices;
    std::vector<UICharInfo> m_Characters;
    std::vector<UILineInfo> m_Lines;
    bool m_Valid = false;
    float m_RectWidth = 0.0f;
    float m_RectHeight = 0.0f;
    int32_t m_VertexCount = 0;
    int32_t m_FontSizeUsedForBestFit = 0;
};

} // namespace Orvex
