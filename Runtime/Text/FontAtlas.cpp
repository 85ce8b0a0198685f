// The dynamic font's atlas: glyphs rendered with FreeType, packed cell by cell into one Alpha8
// texture through sub-image uploads; a full atlas is rebuilt with the glyphs of this frame, then grown.
#include "Runtime/Text/Font.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/FontFrameCounter.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/Text/TextFormatStack.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr int32_t kLargestAtlasEdge = 4096;
const char* const kAtlasFullMessage =
    "Failed to generate dynamic font texture, because all the needed characters do not fit onto a single "
    "texture. Try using less text or a smaller font size.";

// The target of pixel-mode conversion, shared by every font.
FT_Bitmap g_ConvertedBitmap{};
// Set once a conversion has been tried, so that ReleaseConversionBitmap knows there may be a
// buffer to free.
bool g_ConvertedBitmapUsed = false;
// The turned or repacked copy of the last glyph.
std::vector<uint8_t> g_StoredGlyph;

// Rounds up and keeps exact powers: 160 gives 256, 128 stays 128, and 0 stays 0.
uint32_t NextPowerOfTwo(uint32_t n) {
    if (n == 0)
        return 0;
    uint32_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The flags also carry the render mode in bits 16 to 19, which RenderGlyphBitmap takes out again:
// mono for mode 2, normal for the others.
FT_Int32 LoadFlagsForMode(int32_t mode) {
    switch (mode) {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ReportError(__LINE__, "Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

} // namespace

void Font::ReleaseConversionBitmap() {
    if (g_ConvertedBitmapUsed && FontFaces::GetLibrary() != nullptr)
        FT_Bitmap_Done(FontFaces::GetLibrary(), &g_ConvertedBitmap);
    g_ConvertedBitmap = FT_Bitmap{};
    g_ConvertedBitmapUsed = false;
}

Texture2D* Font::GetAtlasTexture() const {
    return PPtr<Texture2D>::Resolve(m_Texture.GetInstanceID());
}

// Starts an empty cell whose only candidate corner is (0, 0). The cursor has to be set again,
// because clearing the set invalidates it.
void Font::ResetPacking() {
    m_UsedRects.clear();
    m_FreePositions.clear();
    m_FreePositions.insert({0, 0});
    m_Cursor = m_FreePositions.begin();
}

// Coordinates are relative to the current cell. Rectangles that only touch do not overlap: with 0
// to 10 used, a region starting at 10 is free.
bool Font::IsRectFree(int32_t x, int32_t y, int32_t w, int32_t h) const {
    const auto cell = static_cast<int32_t>(m_CellSize);
    if (x < 0 || y < 0 || x + w > cell || y + h > cell)
        return false;
    for (const UsedRect& used : m_UsedRects)
        if (used.x < x + w && x < used.x + used.w && used.y < y + h && y < used.y + used.h)
            return false;
    return true;
}

void Font::GrowTexture(int32_t maxSize) {
    // From equal edges the height doubles first, then the width: 256 by 256, 256 by 512, 512 by
    // 512. The width thus stays at or below the height, and a cell limited to the width also fits
    // the height.
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    // A largest glyph size of 50 asks for a cell of 256, the power of two above 200.
    // ResetCachedTexture never lowers the cell size except to the width, so the larger cell
    // survives the reset that follows.
    m_CellSize = std::min(m_TexWidth, std::max(m_CellSize, NextPowerOfTwo(4u * static_cast<uint32_t>(maxSize))));
}

bool Font::ClearAtlasTexture(Texture2D& texture) {
    // Alpha8 takes one byte per pixel.
    const size_t bytes = static_cast<size_t>(m_TexWidth) * m_TexHeight;
    auto* zeros = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
    if (zeros == nullptr)
        return false;
    std::fill(zeros, zeros + bytes, uint8_t{0});
    GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), zeros, static_cast<int32_t>(bytes), 0, 0, 0,
                                          static_cast<int32_t>(m_TexWidth), static_cast<int32_t>(m_TexHeight),
                                          kTexFormatAlpha8, texture.GetActiveTextureColorSpace());
    ORVEX_FREE(kMemTempAlloc, zeros);
    return true;
}

bool Font::ResetCachedTexture() {
    if (!IsDynamic())
        return true;
    // The glyphs go before anything can fail, so even a failed reset leaves no entry pointing at
    // old atlas contents.
    m_CharacterRects.clear();
    BuildCharacterLookup();
    const auto largest = static_cast<uint32_t>(std::min(GetGfxDeviceCaps().maxTextureSize, kLargestAtlasEdge));
    if (m_TexWidth > largest || m_TexHeight > largest) {
        ReportError(__LINE__, kAtlasFullMessage, GetInstanceID());
        // Brings the recorded size back to the limit, so a later reset is not refused for the same
        // reason.
        m_TexWidth = m_TexHeight = largest;
        return false;
    }
    Texture2D* texture = GetAtlasTexture();
    if (texture == nullptr)
        return false;
    texture->SetLocked(true);
    const auto width = static_cast<int32_t>(m_TexWidth);
    const auto height = static_cast<int32_t>(m_TexHeight);
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || !texture->IsUploaded()) {
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1))
            return false;
        texture->Apply(true, false);
    }
    // Blanks the whole texture, since a reused one still holds old glyphs that would show in the
    // gaps between new ones. It must already have the recorded size.
    if (!ClearAtlasTexture(*texture))
        return false;
    ResetPacking();
    m_CellIndex = 0;
    // A font size of 20 asks for 160 and gets a cell of 256.
    m_CellSize = std::min(m_TexWidth,
                          std::max(m_CellSize, NextPowerOfTwo(8u * static_cast<uint32_t>(std::max(m_FontSize, 0)))));
    return true;
}

// Tries the free corners from the cursor on, then once more from the first, then moves to the next
// cell. Only the current cell's rectangles are kept, so earlier cells are not tried again before a
// reset.
bool Font::PlaceRegion(int32_t w, int32_t h, int32_t& ax, int32_t& ay) {
    for (;;) {
        const bool fromFirst = m_Cursor == m_FreePositions.begin();
        for (auto it = m_Cursor; it != m_FreePositions.end(); ++it) {
            int32_t x = it->first;
            int32_t y = it->second;
            if (!IsRectFree(x, y, w, h))
                continue;
            // A region slides to coordinate 1 at the least; 0 only when it started there.
            while (x - 1 >= 1 && IsRectFree(x - 1, y, w, h))
                --x;
            while (y - 1 >= 1 && IsRectFree(x, y - 1, w, h))
                --y;
            m_UsedRects.push_back({x, y, w, h});
            // The used corner is replaced by two new ones, right of the region and below it. They
            // can sort before the cursor, which is why the search wraps round.
            m_Cursor = m_FreePositions.erase(it);
            m_FreePositions.insert({x + w, y});
            m_FreePositions.insert({x, y + h});
            // Cells are numbered row by row. With a width of 512 and cells of 256, cell 3 has
            // origin 768, giving x = 768 % 512 = 256 and y = 256 * (768 / 512) = 256.
            const uint32_t origin = m_CellIndex * m_CellSize;
            ax = x + static_cast<int32_t>(origin % m_TexWidth);
            ay = y + static_cast<int32_t>(m_CellSize * (origin / m_TexWidth));
            return true;
        }
        if (!fromFirst) {
            m_Cursor = m_FreePositions.begin();
            continue;
        }
        const uint32_t cells = (m_TexWidth / m_CellSize) * (m_TexHeight / m_CellSize);
        if (m_CellIndex + 1 >= cells)
            return false;
        ++m_CellIndex;
        ResetPacking();
    }
}

bool Font::AddCharacterToTexture(int32_t character, int32_t size, int32_t style) {
    GlyphBitmap glyph;
    // The result is not needed: a character without pixels still gets an entry, with its advance
    // if one was found, so it is not rendered again on each request. The default style affects
    // only the rendering; the entry is filed under the requested style.
    RenderGlyphBitmap(character, size, style | static_cast<int32_t>(m_DefaultStyle), glyph);
    return AddGlyphToTexture(character, size, style, glyph);
}

bool Font::AddGlyphToTexture(int32_t character, int32_t size, int32_t style, GlyphBitmap glyph) {
    if (glyph.bytes == nullptr && glyph.width * glyph.rows != 0) {
        glyph.width = glyph.rows = 0;
        glyph.advance = 0.0f;
    }
    const int32_t W = glyph.width;
    const int32_t R = glyph.rows;
    const int32_t P = glyph.pitch;
    const uint8_t* stored = glyph.bytes;
    int32_t storedWidth = W;
    int32_t storedRows = R;
    int32_t storedPitch = P;
    bool flipped = false;
    // Wide glyphs are stored turned so that they stand upright. For 3 by 2 pixels, (0, 0) goes to
    // byte 2 * 2 + 1 = 5 and (2, 1) to byte 0, in rows of 2.
    if (W > R) {
        g_StoredGlyph.assign(static_cast<size_t>(W) * R, 0);
        if (glyph.bytes != nullptr)
            for (int32_t y = 0; y < R; ++y)
                for (int32_t x = 0; x < W; ++x)
                    g_StoredGlyph[static_cast<size_t>(R) * (W - 1 - x) + (R - 1 - y)] = glyph.bytes[y * P + x];
        stored = glyph.bytes != nullptr ? g_StoredGlyph.data() : nullptr;
        storedWidth = R;
        storedRows = W;
        storedPitch = R;
        flipped = true;
    } else if (P > W && glyph.bytes != nullptr) {
        // The upload passes the pitch as the region's width, so row padding has to go. A glyph 5
        // wide with a pitch of 8 would otherwise write 3 extra columns.
        g_StoredGlyph.resize(static_cast<size_t>(W) * R);
        for (int32_t y = 0; y < R; ++y)
            std::copy_n(glyph.bytes + y * P, W, g_StoredGlyph.data() + static_cast<size_t>(y) * W);
        stored = g_StoredGlyph.data();
        storedPitch = W;
    }

    const int32_t pad = m_CharacterPadding;
    Rectf vert = glyph.vert;
    // The quad grows by the padding on each side. With a padding of 2, (1, 9, 10, -12) becomes
    // (-1, 11, 14, -16).
    vert.x -= static_cast<float>(pad);
    vert.y += static_cast<float>(pad);
    vert.width += static_cast<float>(2 * pad);
    vert.height -= static_cast<float>(2 * pad);
    // The spacing is reserved but left out of the texture rectangle, so it remains a blank gap to
    // the right and below.
    const int32_t w = storedWidth + m_CharacterSpacing + 2 * pad;
    const int32_t h = storedRows + m_CharacterSpacing + 2 * pad;
    int32_t ax = 0;
    int32_t ay = 0;
    if (!PlaceRegion(w, h, ax, ay))
        return false;

    Texture2D* texture = GetAtlasTexture();
    // After a failed reset the recorded size can exceed the texture's: a glyph outside the real
    // texture does not fit, so it is never uploaded out of bounds.
    if (texture == nullptr || ax + storedWidth + 2 * pad > texture->GetDataWidth() ||
        ay + storedRows + 2 * pad > texture->GetDataHeight())
        return false;
    if (stored != nullptr)
        GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), stored, storedRows * storedPitch, 0, ax + pad,
                                              ay + pad, storedPitch, storedRows, kTexFormatAlpha8,
                                              texture->GetActiveTextureColorSpace());
    const auto texWidth = static_cast<float>(m_TexWidth);
    const auto texHeight = static_cast<float>(m_TexHeight);
    // Measured on the stored shape, so a turned glyph has its sides swapped here and needs the
    // flipped flag to be read correctly. A 10 by 12 glyph at (10, 20) without padding in a 256
    // atlas gives y = 32/256 and height -12/256.
    const Rectf uv{static_cast<float>(ax) / texWidth, static_cast<float>(ay + storedRows + 2 * pad) / texHeight,
                   static_cast<float>(storedWidth + 2 * pad) / texWidth,
                   -static_cast<float>(storedRows + 2 * pad) / texHeight};
    AddCharacterInfo(uv, vert, glyph.advance, character, flipped, size, style);
    return true;
}

std::vector<uint16_t> Font::CollectNeededCharacters(const uint16_t* text, int32_t& length,
                                                    std::vector<int32_t>& sizes, std::vector<int32_t>& styles) {
    const uint32_t frame = GetFontFrameCounter();
    std::vector<uint16_t> extended(text, text + length);
    // -1 marks the caller's own characters, whose format comes from the tag stack. 0 could not
    // serve, as it means the font's own size.
    sizes.assign(static_cast<size_t>(length), -1);
    styles.assign(static_cast<size_t>(length), -1);
    // Glyphs last used in an earlier frame are left behind, which is what makes room in the
    // rebuilt atlas.
    for (const CharacterInfo& info : m_CharacterRects) {
        if (info.lastUsedFrame != frame)
            continue;
        extended.push_back(static_cast<uint16_t>(info.index));
        sizes.push_back(info.size);
        styles.push_back(info.style);
    }
    length = static_cast<int32_t>(extended.size());
    return extended;
}

// Each pass walks the text and adds missing glyphs. The first one that does not fit causes a
// rebuild at the same size, later ones a larger atlas; either way the pass restarts, because the
// reset dropped the glyphs. Growth ends when ResetCachedTexture refuses the size.
bool Font::CacheFontForText(const uint16_t* text, int32_t length, int32_t size, int32_t style,
                            const std::vector<TextFormatChange>& changes) {
    if (!IsDynamic())
        return true;
    if (GetAtlasTexture() == nullptr && !ResetCachedTexture())
        return false;
    int32_t maxSize = 0;
    bool collected = false;
    std::vector<uint16_t> extended;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;
    const uint16_t* characters = text;
    int32_t count = length;
    for (bool attempt = true; attempt;) {
        attempt = false;
        TextFormatStack stack(ColorRGBA32(0xFFFFFFFFu), size, style);
        size_t next = 0;
        for (int32_t pos = 0; pos < count; ++pos) {
            while (next < changes.size() && changes[next].start <= pos) {
                stack.Apply(changes[next]);
                // Skips the characters the format change covers. Changes that follow directly are
                // applied in the same loop, and the position may end up past the text, hence the
                // check after it.
                pos += changes[next].length;
                ++next;
            }
            if (pos >= count)
                break;
            int32_t glyphSize = stack.Top().size;
            int32_t glyphStyle = stack.Top().style;
            if (collected && sizes[pos] != -1) {
                glyphSize = sizes[pos];
                glyphStyle = styles[pos];
            }
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            maxSize = std::max(maxSize, glyphSize);
            const uint16_t c = characters[pos];
            // The order matters: a glyph already present is stamped with this frame and not added
            // again, and the stamp is what lets it survive a rebuild.
            if (c < 32 || HasCharacterInTexture(c, glyphSize, glyphStyle) ||
                AddCharacterToTexture(c, glyphSize, glyphStyle))
                continue;
            if (!collected) {
                // Has to run before the reset, which empties the table it reads.
                extended = CollectNeededCharacters(text, count, sizes, styles);
                characters = extended.data();
                collected = true;
            } else {
                GrowTexture(maxSize);
            }
            if (!ResetCachedTexture())
                return false;
            attempt = true;
            break;
        }
    }
    // A rebuild moves glyphs, so meshes built earlier hold stale texture coordinates. Plain
    // additions move nothing and need no notice.
    if (collected)
        NotifyTextureRebuilt();
    return true;
}

bool Font::RenderGlyphBitmap(int32_t character, int32_t size, int32_t style, GlyphBitmap& bitmap) {
    bitmap = GlyphBitmap{};
    if (size == 0)
        size = m_FontSize;
    const auto code = static_cast<uint32_t>(character);
    FT_Face face = FontFaces::FindFaceForCharacter(m_FaceCache, m_FontNames, m_FallbackFonts, style, code);
    // Second try: the built-in font's faces and fallbacks, still searched with this font's names.
    if (face == nullptr)
        if (Font* builtin = GetDefaultFont())
            face = FontFaces::FindFaceForCharacter(builtin->m_FaceCache, m_FontNames, builtin->m_FallbackFonts,
                                                   style, code);
    if (face == nullptr)
        return false;
    FT_Matrix matrix;
    // Values are 16.16 fixed point: 0x14000 widens by 1.25 and 0x4000 slants by a quarter. Each is
    // applied only when the face lacks that style itself.
    matrix.xx = (style & kFontStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0 ? 0x14000 : 0x10000;
    matrix.xy = (style & kFontStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0 ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    // The transform stays on the face, so it is set for each request; otherwise a plain glyph
    // could inherit an earlier slant.
    FT_Set_Transform(face, &matrix, nullptr);
    // At 72 dots per inch a point is a pixel, and the size is given in 64ths.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) != 0)
        return false;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
    if (glyphIndex == 0)
        return false;
    const FT_Int32 flags = LoadFlagsForMode(m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyphIndex, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((flags >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap* source = &slot->bitmap;
    if (source->pixel_mode != FT_PIXEL_MODE_GRAY) {
        g_ConvertedBitmapUsed = true;
        if (FT_Bitmap_Convert(FontFaces::GetLibrary(), source, &g_ConvertedBitmap, 4) != 0)
            return false;
        const int levels = g_ConvertedBitmap.num_grays;
        // Stretches the levels to 0 to 255: with 2 levels, 1 becomes 255; with 16, each step is
        // 17.
        if (levels != 256 && levels > 1) {
            const size_t bytes = static_cast<size_t>(g_ConvertedBitmap.rows) * g_ConvertedBitmap.pitch;
            for (size_t i = 0; i < bytes; ++i)
                g_ConvertedBitmap.buffer[i] = static_cast<uint8_t>(
                    static_cast<int>(255.0f / static_cast<float>(levels - 1) * g_ConvertedBitmap.buffer[i]));
        }
        source = &g_ConvertedBitmap;
    }
    bitmap.width = static_cast<int32_t>(source->width);
    bitmap.rows = static_cast<int32_t>(source->rows);
    bitmap.pitch = source->pitch;
    // The top is measured from the ascent: a bitmap top of 12 with an ascent of 14 gives -2.
    bitmap.vert = Rectf{static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                        static_cast<float>(bitmap.width), -static_cast<float>(bitmap.rows)};
    // The advance is in 64ths and rounds to whole pixels: 608 is 9.5 and gives 10. FreeType does
    // not apply the transform to these metrics, so widening leaves the advance alone.
    bitmap.advance = std::floor(static_cast<float>(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    if (bitmap.width * bitmap.rows != 0)
        bitmap.bytes = source->buffer;
    // A space returns false but has its advance filled in, which AddCharacterToTexture relies on.
    return bitmap.bytes != nullptr;
}

} // namespace Orvex
