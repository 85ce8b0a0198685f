// Runtime/Text/Font.h
#pragma once
// The font asset: a static font places prepared characters on a prepared texture; a dynamic font
// (convert case -2) carries its font file and renders glyphs on demand into an atlas it owns.
// Every text renderer reads glyphs through it.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Text/FontFaceCache.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

class Material;
class Texture;
class Texture2D;
struct TextFormatChange;

// Style bits of a glyph request.
enum FontStyleBits : int32_t { kFontStyleNormal = 0, kFontStyleBold = 1, kFontStyleItalic = 2 };

// One glyph of a font's character table.
struct CharacterInfo {
    static const char* GetTypeString() { return "CharacterInfo"; }
    static constexpr int32_t kTypeVersion = 2;

    int32_t index = -1;
    // Normalized texture rectangle; atlas glyphs have their bottom edge in y and a negative height.
    Rectf uv;
    // The quad relative to the pen in pixels: left, top, width, height (negative: downward).
    Rectf vert;
    // Advance in pixels before the font's kerning factor.
    float width = 0.0f;
    // 0 is the font's own size.
    int32_t size = 0;
    int32_t style = 0;
    // The font frame counter when last found or added.
    uint32_t lastUsedFrame = 0;
    // Stored turned in the atlas: stored (u, v) holds glyph pixel (width - 1 - v, rows - 1 - u).
    bool flipped = false;
    // Its place in the font's table, which keeps the stamps; not stored.
    int32_t rectIndex = -1;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The two characters of a kerning pair, as the stored map's key.
struct KerningCharacters {
    static const char* GetTypeString() { return "pair"; }
    uint16_t first = 0;
    uint16_t second = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

// Extra advance between two characters, in pixels at the font's size.
struct KerningPair {
    static const char* GetTypeString() { return "pair"; }
    static const char* GetContainerTypeString() { return "map"; }
    KerningCharacters characters;
    float amount = 0.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(characters, "first");
        transfer.Transfer(amount, "second");
    }
};

// A glyph's coverage bytes as FreeType rendered them; bytes is null when nothing was rendered.
struct GlyphBitmap {
    const uint8_t* bytes = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
};

class Font : public NamedObject {
public:
    static constexpr int32_t kClassID = 128;
    static constexpr int32_t kTypeVersion = 4;
    static constexpr int32_t kDynamicConvertCase = -2;
    static constexpr int32_t kFastTableSize = 256;
    // Load-mode bit of an object read from an asset file.
    static constexpr int32_t kLoadedFromFile = 1;

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;

    // The built-in "Arial.ttf", found once and kept; null while the built-in resources lack it.
    static Font* GetDefaultFont();

    // FreeType's start-up and the font lists; their release.
    static void InitializeClass();
    static void CleanupClass();

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }
    int32_t CharacterToIndex(int32_t character) const;

    // Lookups.
    void BuildCharacterLookup();
    void InsertCharacterLookup(const CharacterInfo& info);
    void AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, int32_t character, bool flipped,
                          int32_t size, int32_t style);

    // Glyph queries; a size equal to the font's own counts as 0, and a static font drops overrides
    // with a logged error.
    bool HasCharacterInTexture(int32_t character, int32_t size, int32_t style);
    bool HasCharacter(int32_t character);
    void GetCharacterRenderInfo(int32_t character, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                                bool& flipped);
    float GetCharacterAdvance(int32_t character, int32_t size, int32_t style);
    float GetLineSpacing(int32_t size) const;
    float GetSizeForLineSpacing(float value) const;
    // The extra advance between two characters, compared by their low 8 bits as the sorted table
    // keeps them; 0 when the pair is not listed.
    bool FindKerning(int32_t first, int32_t second, float& amount) const;

    // Dynamic atlas. False when the atlas needed for the text cannot be built.
    bool CacheFontForText(const uint16_t* text, int32_t length, int32_t size, int32_t style,
                          const std::vector<TextFormatChange>& changes);
    bool ResetCachedTexture();
    bool AddCharacterToTexture(int32_t character, int32_t size, int32_t style);
    // Packs and uploads a rendered glyph; false when it does not fit.
    bool AddGlyphToTexture(int32_t character, int32_t size, int32_t style, GlyphBitmap glyph);
    void GrowTexture(int32_t maxSize);
    bool IsRectFree(int32_t x, int32_t y, int32_t w, int32_t h) const;
    void ResetPacking();
    Texture2D* GetAtlasTexture() const;
    // Renders through the faces this font finds; the bytes live until the next render.
    bool RenderGlyphBitmap(int32_t character, int32_t size, int32_t style, GlyphBitmap& bitmap);

    // The embedded face of a dynamic font; faces opened from earlier bytes are closed first.
    void LoadFontData();
    // Every live text mesh rebuilds its mesh.
    static void RefreshTextMeshes();
    void InvokeTextureRebuiltCallback();
    // After an atlas rebuild: the text-mesh cache is emptied, text meshes rebuild and, for the
    // outermost of nested rebuilds only, the script callback runs.
    void NotifyTextureRebuilt();

    // Members the text layout and the script bridge read and tests fill.
    std::vector<KerningPair> m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_FontSize = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<char> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;

    // Atlas state.
    struct UsedRect {
        int32_t x, y, w, h;
    };
    struct FreePositionLess {
        bool operator()(const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) const {
            const int32_t sa = a.first + a.second;
            const int32_t sb = b.first + b.second;
            return sa != sb ? sa < sb : a.first < b.first;
        }
    };
    using FreePositions = std::set<std::pair<int32_t, int32_t>, FreePositionLess>;
    uint32_t m_TexWidth = 256;
    uint32_t m_TexHeight = 256;
    uint32_t m_CellSize = 1;
    uint32_t m_CellIndex = 0;
    std::vector<UsedRect> m_UsedRects;
    FreePositions m_FreePositions;
    FreePositions::iterator m_Cursor;

    FontFaceCache& GetFaceCache() { return m_FaceCache; }
    const std::vector<CharacterInfo>& GetCharacterList() const { return m_CharacterList; }
    const CharacterInfo& GetFastTableEntry(int32_t index) const { return m_FastTable[index]; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Size 0 for the font's own; for a static font, overrides are dropped with an error.
    void NormalizeSizeAndStyle(int32_t& size, int32_t& style) const;
    // The entry of the key, or null.
    CharacterInfo* FindCharacter(int32_t index, int32_t size, int32_t style, bool fastNeedsAdvance);
    void ApplyLegacyPixelScale();
    // Appends each glyph used this frame to a copy of the text.
    std::vector<uint16_t> CollectNeededCharacters(const uint16_t* text, int32_t& length,
                                                  std::vector<int32_t>& sizes, std::vector<int32_t>& styles);
    bool ClearAtlasTexture(Texture2D& texture);
    // Places a region of w by h in the current cell; false when the atlas is full.
    bool PlaceRegion(int32_t w, int32_t h, int32_t& ax, int32_t& ay);
    // The shared target of pixel-mode conversion, released with the class.
    static void ReleaseConversionBitmap();

    std::vector<CharacterInfo> m_CharacterList;
    CharacterInfo m_FastTable[kFastTableSize];
    FontFaceCache m_FaceCache;
};

ORVEX_DECLARE_CLASS(Font)

} // namespace Orvex
