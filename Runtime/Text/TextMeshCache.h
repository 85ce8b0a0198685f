// Runtime/Text/TextMeshCache.h
#pragma once
// The process's cache of laid-out texts: a text asked for with the same settings again is laid out
// once. Entries unused for more than 5 frames are freed by the collection; an atlas rebuild marks
// every entry dead (callers may still hold one this frame) and the next collection frees them.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Text/TextLayoutEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Font;
class Mesh;
struct VertexChannelBindings;

// A text's vertex as the cache draws it: position, colour, one texture coordinate.
struct TextDrawVertex {
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(TextDrawVertex) == 24, "the device takes 24-byte text vertices");

struct TextOffset {
    float x = 0.0f;
    float y = 0.0f;
};

class CachedTextMesh {
public:
    CachedTextMesh() = default;
    CachedTextMesh(const CachedTextMesh&) = delete;
    CachedTextMesh& operator=(const CachedTextMesh&) = delete;
    ~CachedTextMesh();

    // The origin of the text inside a rectangle for its anchor.
    TextOffset GetTextOffset(const Rectf& rect) const;
    TextOffset GetCursorPosition(const Rectf& rect, int32_t index) const;
    // Draws the text through the device's dynamic buffer with the pass just applied.
    void Render(const VertexChannelBindings& bindings);

    // The laid-out mesh, made on first build; owned by the entry.
    Mesh* GetMesh() const;
    const Rectf& GetBounds() const { return m_Bounds; }
    bool IsDead() const { return m_Dead; }
    uint32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    size_t GetDrawVertexCount() const { return m_DrawVertices.size(); }
    size_t GetDrawIndexCount() const { return m_DrawIndices.size(); }

    float m_WrapWidth = 0.0f;
    int32_t m_Anchor = 0;
    int32_t m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_RichText = false;
    int32_t m_FontID = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{0xFFFFFFFFu};
    bool m_PixelCorrect = false;
    std::vector<uint16_t> m_Text;

private:
    friend class TextMeshCache;
    void Build(Font& font);
    void FillMesh(const TextLayoutEngine& layout, const std::vector<TextVertex>& vertices);

    Rectf m_Bounds;
    int32_t m_MeshID = 0;
    std::vector<TextLayoutEngine::CursorPosition> m_CursorPositions;
    std::vector<TextDrawVertex> m_DrawVertices;
    std::vector<uint16_t> m_DrawIndices;
    uint32_t m_LastUsedFrame = 0;
    bool m_Dead = false;
};

class TextMeshCache {
public:
    // Anchor 9 matches any anchor and alignment; alignment 3 takes the anchor's column. Null font:
    // the built-in default font. Null when there is no font at all.
    static CachedTextMesh* GetTextMesh(const uint16_t* text, int32_t count, Font* font, int32_t anchor,
                                       int32_t alignment, float wrapWidth, float tabSize, float lineSpacing,
                                       bool richText, bool pixelCorrect, ColorRGBA32 color, int32_t fontSize,
                                       int32_t fontStyle);
    // Frees entries unused for more than 5 frames and entries marked dead.
    static void Collect();
    // Marks every entry dead: none is found again, the next collection frees them.
    static void Clear();
    // Frees every entry now; at shut-down.
    static void Destroy();
    static size_t GetEntryCount();

    // Text meshes rebuild after an atlas rebuild; inside a layout they wait for its end, since a
    // rebuild they start would invalidate the glyphs the layout is reading.
    static void RequestTextMeshRefresh();
    // Brackets a layout that reads glyphs of a font.
    class LayoutScope {
    public:
        LayoutScope();
        ~LayoutScope();
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;
    };
};

// Every text reads 0 as "no value"; stored values convert to int saturating, with an anchor outside
// 0 to 9 read as 0, a negative size as 0 and a non-finite spacing as 1.
int32_t SanitizeTextAnchor(int32_t anchor);
// A mesh made by code for text, hidden and never saved.
Mesh* NewHiddenTextMesh();
int32_t SaturateToInt(float value);
float SanitizeLineSpacing(float spacing);

} // namespace Orvex
