/*
 * Keeps laid-out texts so that equal requests share one layout and one mesh. GetTextMesh hashes
 * the settings, scans the keys for a full match and otherwise builds a new entry through
 * TextLayoutEngine. Entries and keys sit in two parallel vectors that must grow and shrink
 * together. Using an entry stamps it with the font frame counter, and Collect drops those that are
 * dead or unused for too long. Refresh requests that arrive during a layout are held until the
 * outermost LayoutScope ends.
 */
#include "Runtime/Text/TextMeshCache.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/NewMeshObject.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFrameCounter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

// Position, colour and the first texture coordinate.
constexpr uint32_t kTextChannels = 13;
// One past the nine real anchors 0 to 8; a lookup with it accepts an entry of whatever anchor and
// alignment.
constexpr int32_t kAnyAnchor = 9;
constexpr int32_t kAlignmentFromAnchor = 3;
constexpr uint32_t kUnusedFramesKept = 5;
// The cache's meshes are the process's own: hidden and never saved.
constexpr uint32_t kCacheMeshHideFlags = 13;
constexpr int32_t kMeshAwakeFromCode = 4;

// Entries are held by pointer, so their addresses stay the same when the vector grows or an erase
// shifts it.
std::vector<std::unique_ptr<CachedTextMesh>> g_Entries;
// Each entry's lookup key, in the entries' order: a lookup scans these words rather than the
// entries, which it compares in full only where the key matches.
std::vector<uint64_t> g_Keys;
// Number of LayoutScopes open now; above 0, a refresh request only sets g_RefreshPending.
int32_t g_LayoutDepth = 0;
bool g_RefreshPending = false;

// FNV-1a over every setting a lookup compares exactly (not the anchor and alignment, which a lookup
// may leave open); equal settings give equal keys, zero of either sign alike.
class LookupKey {
public:
    // Bytes are taken from the value by shifts, lowest first, so the result does not depend on the
    // machine's byte order.
    void Add(uint64_t value) {
        for (int32_t byte = 0; byte < 8; ++byte)
            m_Hash = (m_Hash ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
    }
    void Add(float value) {
        uint32_t bits = 0;
        // -0.0f and 0.0f compare equal but differ in their bits; without this, a lookup could miss
        // an entry that the full comparison would accept.
        const float normalized = value == 0.0f ? 0.0f : value;
        std::memcpy(&bits, &normalized, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    uint64_t Get() const { return m_Hash; }

private:
    uint64_t m_Hash = 0xCBF29CE484222325ull;
};

uint64_t KeyOf(const uint16_t* text, int32_t count, int32_t fontID, float wrapWidth, float tabSize,
               float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color, int32_t fontSize,
               int32_t fontStyle) {
    LookupKey key;
    for (int32_t i = 0; i < count; ++i)
        key.Add(static_cast<uint64_t>(text[i]));
    // The ID goes through uint32_t so that a negative one does not spread its sign over the count:
    // ID -2 with 5 characters gives 0x00000005FFFFFFFE.
    key.Add(static_cast<uint64_t>(static_cast<uint32_t>(fontID)) | (static_cast<uint64_t>(count) << 32));
    key.Add(wrapWidth);
    key.Add(tabSize);
    key.Add(lineSpacing);
    // The colour fills the low 32 bits, and the two flags take bits 32 and 33, clear of it.
    key.Add(static_cast<uint64_t>(color.GetUInt32()) | (static_cast<uint64_t>(richText) << 32) |
            (static_cast<uint64_t>(pixelCorrect) << 33));
    key.Add(static_cast<uint64_t>(static_cast<uint32_t>(fontSize)) |
            (static_cast<uint64_t>(static_cast<uint32_t>(fontStyle)) << 32));
    return key.Get();
}

// Halves round up, not away from zero: 2.5 becomes 3 and -2.5 becomes -2.
float SnapIf(bool pixelCorrect, float value) {
    return pixelCorrect ? std::floor(value + 0.5f) : value;
}

} // namespace

// Returns null when no mesh could be made. The caller keeps the instance ID and has to destroy the
// mesh, as the destructors of CachedTextMesh and TextMesh do.
Mesh* NewHiddenTextMesh() {
    Mesh* mesh = NewMeshObject(kMeshAwakeFromCode, kMemBaseObject);
    if (mesh == nullptr)
        return nullptr;
    mesh->SetHideFlags(kCacheMeshHideFlags);
    return mesh;
}

int32_t SanitizeTextAnchor(int32_t anchor) {
    return anchor >= 0 && anchor <= kAnyAnchor ? anchor : 0;
}

// Converting a float outside the integer's range is undefined in C++, so the ends are tested
// first. 2147483520 is the largest float below 2^31. NaN gives 0, 3.9 gives 3 and 1e10 gives the
// maximum.
int32_t SaturateToInt(float value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A NaN never equals itself, so an entry stored with one could not be found again.
float SanitizeLineSpacing(float spacing) {
    return std::isfinite(spacing) ? spacing : 1.0f;
}

CachedTextMesh::~CachedTextMesh() {
    if (Mesh* mesh = GetMesh())
        DestroySingleObject(mesh);
}

Mesh* CachedTextMesh::GetMesh() const {
    return PPtr<Mesh>::Resolve(m_MeshID);
}

// Anchors count in rows of three: anchor % 3 picks left, centre or right, and anchor / 3 top,
// middle or bottom. The text's width is not needed, as its lines are already aligned on x = 0. For
// a rect at y = 20 with height 50 and H = 10, middle is (20 + 70 - 10) / 2 = 40 and lower is 60. A
// negative width is valid and moves the offset left.
TextOffset CachedTextMesh::GetTextOffset(const Rectf& rect) const {
    const float H = m_Bounds.height;
    TextOffset offset;
    const float middle = (rect.y + (rect.y + rect.height) - H) * 0.5f;
    const float lower = rect.y + rect.height - H;
    switch (m_Anchor) {
    case 0: offset = {rect.x, rect.y}; break;
    case 1: offset = {rect.x + rect.width * 0.5f, rect.y}; break;
    case 2: offset = {rect.x + rect.width, rect.y}; break;
    case 3: offset = {rect.x, middle}; break;
    case 4: offset = {rect.x + rect.width * 0.5f, middle}; break;
    case 5: offset = {rect.x + rect.width, middle}; break;
    case 6: offset = {rect.x, lower}; break;
    case 7: offset = {(rect.x + (rect.x + rect.width)) * 0.5f, lower}; break;
    case 8: offset = {rect.x + rect.width, lower}; break;
    default: return TextOffset{};
    }
    return TextOffset{SnapIf(m_PixelCorrect, offset.x), SnapIf(m_PixelCorrect, offset.y)};
}

// A negative index gives the first position, and one past the end gives the last recorded. Without
// recorded positions the answer is the block's offset.
TextOffset CachedTextMesh::GetCursorPosition(const Rectf& rect, int32_t index) const {
    const TextOffset offset = GetTextOffset(rect);
    if (m_CursorPositions.empty())
        return offset;
    size_t at = 0;
    if (index >= 0) {
        index = std::min(index, static_cast<int32_t>(m_Text.size()));
        // Same bound as the 16-bit indices: 16382 gives 65532 and passes, while 16383 gives 65536
        // and falls back to 16382.
        if (4 * static_cast<int64_t>(index) + 4 > 65535)
            index = TextLayoutEngine::kMaxCharacters;
        at = std::min(static_cast<size_t>(index), m_CursorPositions.size() - 1);
    }
    return TextOffset{offset.x + m_CursorPositions[at].x, offset.y + m_CursorPositions[at].y};
}

void CachedTextMesh::Render(const VertexChannelBindings& bindings) {
    // Stamped before the early returns, so an entry with nothing to draw still counts as used.
    m_LastUsedFrame = GetFontFrameCounter();
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    if (vbo == nullptr || m_DrawIndices.empty())
        return;
    void* vertices = nullptr;
    void* indices = nullptr;
    const auto vertexCount = static_cast<uint32_t>(m_DrawVertices.size());
    const auto indexCount = static_cast<uint32_t>(m_DrawIndices.size());
    if (!vbo->GetChunk(kTextChannels, vertexCount, indexCount, DynamicVBO::kTriangles, &vertices, &indices))
        return;
    std::copy(m_DrawVertices.begin(), m_DrawVertices.end(), static_cast<TextDrawVertex*>(vertices));
    std::copy(m_DrawIndices.begin(), m_DrawIndices.end(), static_cast<uint16_t*>(indices));
    // The chunk is filled first, then released with the counts written, and only then drawn.
    vbo->ReleaseChunk(vertexCount, indexCount);
    vbo->DrawChunk(bindings);
}

void CachedTextMesh::Build(Font& font) {
    // Sized before the engine is made, because it writes into this array by reference: 3
    // characters need 3 * 4 + 4 = 16 vertices.
    std::vector<TextVertex> vertices(m_Text.size() * 4 + 4);
    TextLayoutEngine::Settings settings;
    settings.text = m_Text.data();
    settings.count = static_cast<int32_t>(m_Text.size());
    settings.font = &font;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.style = m_FontStyle;
    settings.maxWidth = m_WrapWidth;
    // No practical height limit, so the results of Generate and BuildGeometry, which report
    // whether the text fits, are not needed.
    settings.maxHeight = FLT_MAX;
    settings.richText = m_RichText;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    settings.tabSize = SaturateToInt(m_TabSize);
    settings.pixelCorrect = m_PixelCorrect;
    TextLayoutEngine layout(settings, vertices);
    // Generate has to come first: it finds the tags and fills the atlas that BuildGeometry lays
    // out from.
    layout.Generate();
    layout.BuildGeometry();
    m_Bounds = layout.GetBounds();
    FillMesh(layout, vertices);
}

// Fills two copies of the geometry: the draw arrays that Render streams, and the mesh that
// TextMesh copies. m_Bounds must be set before the call, since the mesh bounds are taken from it.
void CachedTextMesh::FillMesh(const TextLayoutEngine& layout, const std::vector<TextVertex>& vertices) {
    const size_t count = vertices.size();
    m_DrawVertices.resize(count);
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uvs(count);
    for (size_t v = 0; v < count; ++v) {
        const TextVertex& source = vertices[v];
        TextDrawVertex& draw = m_DrawVertices[v];
        std::copy_n(source.position, 3, draw.position);
        draw.color = source.color;
        std::copy_n(source.uv0, 2, draw.uv);
        positions[v] = Vector3f(source.position[0], source.position[1], source.position[2]);
        colors[v] = source.color;
        uvs[v] = Vector2f{source.uv0[0], source.uv0[1]};
    }
    m_DrawIndices.clear();
    for (int32_t material = 0; material < layout.GetMaterialCount(); ++material) {
        const std::vector<uint16_t>& indices = layout.GetIndices(material);
        // The index lists of all materials refer to the same vertex array, so they can be joined
        // without shifting any index.
        m_DrawIndices.insert(m_DrawIndices.end(), indices.begin(), indices.end());
    }
    m_CursorPositions = layout.GetCursorPositions();

    Mesh* mesh = GetMesh();
    if (mesh != nullptr) {
        mesh->Clear(true);
    } else {
        mesh = NewHiddenTextMesh();
        // The draw arrays are complete by now, so Render still works without a mesh, while GetMesh
        // answers null.
        if (mesh == nullptr)
            return;
        m_MeshID = mesh->GetInstanceID();
    }
    mesh->SetVertices(positions.data(), count);
    mesh->SetColors(colors.data(), count);
    mesh->SetUv(0, uvs.data(), count);
    // Every material keeps its submesh, even one without indices, so submesh numbers match
    // material numbers.
    mesh->SetSubMeshCount(static_cast<size_t>(layout.GetMaterialCount()), false);
    for (int32_t material = 0; material < layout.GetMaterialCount(); ++material)
        if (!layout.GetIndices(material).empty())
            mesh->SetIndices(static_cast<size_t>(material), layout.GetIndices(material), kPrimitiveTriangles);
    const Vector3f min(m_Bounds.x, m_Bounds.y, 0.0f);
    const Vector3f max(m_Bounds.x + m_Bounds.width, m_Bounds.y + m_Bounds.height, 0.0f);
    // The box is given as centre and half size: a 40 by 10 block at the origin has centre (20, 5,
    // 0) and half size (20, 5, 0).
    mesh->SetBounds(AABB((min + max) * 0.5f, (max - min) * 0.5f));
}

// Returns null only when there is no font at all. The entry stays the cache's own, and the pointer
// holds until Collect or Destroy removes it.
CachedTextMesh* TextMeshCache::GetTextMesh(const uint16_t* text, int32_t count, Font* font, int32_t anchor,
                                           int32_t alignment, float wrapWidth, float tabSize, float lineSpacing,
                                           bool richText, bool pixelCorrect, ColorRGBA32 color, int32_t fontSize,
                                           int32_t fontStyle) {
    if (font == nullptr)
        font = Font::GetDefaultFont();
    if (font == nullptr)
        return nullptr;
    bool droppedOverride = false;
    // Overrides are cleared before the key is made, so such requests share the entry of the plain
    // font. The warning below is reached only when a new entry is built, not at each lookup.
    if (!font->IsDynamic() && (fontSize != 0 || fontStyle != 0)) {
        fontSize = fontStyle = 0;
        droppedOverride = true;
    }
    // Takes the anchor's column as alignment: anchor 5 gives 2 (right), anchor 7 gives 1 (centre).
    if (alignment == kAlignmentFromAnchor)
        alignment = anchor % 3;
    count = std::max(count, 0);
    const int32_t fontID = font->GetInstanceID();
    const uint32_t frame = GetFontFrameCounter();
    const uint64_t key = KeyOf(text, count, fontID, wrapWidth, tabSize, lineSpacing, richText, pixelCorrect, color,
                               fontSize, fontStyle);
    for (size_t i = 0; i < g_Keys.size(); ++i) {
        if (g_Keys[i] != key)
            continue;
        const std::unique_ptr<CachedTextMesh>& entry = g_Entries[i];
        const CachedTextMesh& e = *entry;
        // A dead entry stays in the list until Collect, but must not be handed out again.
        if (e.m_Dead || e.m_FontID != fontID)
            continue;
        if (anchor != kAnyAnchor && (e.m_Anchor != anchor || e.m_Alignment != alignment))
            continue;
        if (e.m_WrapWidth != wrapWidth || e.m_TabSize != tabSize || e.m_LineSpacing != lineSpacing)
            continue;
        // Different texts can share a key, so the characters are compared too. The size test comes
        // first, as std::equal reads as many characters from text as the entry holds.
        if (e.m_Text.size() != static_cast<size_t>(count) || !std::equal(e.m_Text.begin(), e.m_Text.end(), text))
            continue;
        if (e.m_RichText != richText || e.m_FontSize != fontSize || e.m_FontStyle != fontStyle ||
            e.m_PixelCorrect != pixelCorrect || e.m_Color.GetUInt32() != color.GetUInt32())
            continue;
        entry->m_LastUsedFrame = frame;
        return entry.get();
    }
    if (droppedOverride)
        ReportLogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0,
                         kLogWarning, 0, 0);
    auto entry = std::make_unique<CachedTextMesh>();
    entry->m_WrapWidth = wrapWidth;
    // An open anchor is stored as 0, because GetTextOffset has no case for 9 and would ignore the
    // rect.
    entry->m_Anchor = anchor == kAnyAnchor ? 0 : anchor;
    entry->m_Alignment = alignment;
    entry->m_LineSpacing = lineSpacing;
    entry->m_TabSize = tabSize;
    entry->m_RichText = richText;
    entry->m_FontID = fontID;
    entry->m_FontSize = fontSize;
    entry->m_FontStyle = fontStyle;
    entry->m_Color = color;
    entry->m_PixelCorrect = pixelCorrect;
    entry->m_Text.assign(text, text + count);
    // Taken before the move below empties the unique_ptr; the object itself stays where it is.
    CachedTextMesh* made = entry.get();
    {
        // Text meshes an atlas rebuild during this layout asks to refresh wait until the entry is in.
        LayoutScope scope;
        entry->Build(*font);
        // Stamped with this frame, so a text measured but not drawn is not rebuilt every frame.
        entry->m_LastUsedFrame = GetFontFrameCounter();
        g_Entries.push_back(std::move(entry));
        g_Keys.push_back(key);
    }
    return made;
}

// Going from the back, an erase shifts only entries already visited. The unsigned difference stays
// right when the frame counter wraps. An entry last used in frame 100 is kept through 105 and
// dropped in 106.
void TextMeshCache::Collect() {
    const uint32_t frame = GetFontFrameCounter();
    for (size_t i = g_Entries.size(); i-- > 0;) {
        const CachedTextMesh& entry = *g_Entries[i];
        if (entry.m_Dead || frame - entry.m_LastUsedFrame > kUnusedFramesKept) {
            g_Entries.erase(g_Entries.begin() + static_cast<std::ptrdiff_t>(i));
            g_Keys.erase(g_Keys.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Only marks the entries, so pointers already handed out stay valid until the next Collect, while
// lookups build anew.
void TextMeshCache::Clear() {
    for (const std::unique_ptr<CachedTextMesh>& entry : g_Entries)
        entry->m_Dead = true;
}

void TextMeshCache::Destroy() {
    while (!g_Entries.empty()) {
        g_Entries.pop_back();
        g_Keys.pop_back();
    }
}

// Dead entries that Collect has not yet removed are counted too.
size_t TextMeshCache::GetEntryCount() {
    return g_Entries.size();
}

void TextMeshCache::RequestTextMeshRefresh() {
    if (g_LayoutDepth > 0) {
        g_RefreshPending = true;
        return;
    }
    Font::RefreshTextMeshes();
}

TextMeshCache::LayoutScope::LayoutScope() {
    ++g_LayoutDepth;
}

TextMeshCache::LayoutScope::~LayoutScope() {
    // Only the outermost scope refreshes. The flag is cleared before the call, so a request made
    // during the refresh is not lost.
    if (--g_LayoutDepth == 0 && g_RefreshPending) {
        g_RefreshPending = false;
        Font::RefreshTextMeshes();
    }
}

} // namespace Orvex
