/*
 * Loads and stores a font, indexes its glyphs and answers queries about a glyph's quad, texture
 * rectangle and advance. m_CharacterRects is the main table; BuildCharacterLookup copies it into
 * two lookups, an array for indices 0 to 255 at the font's own size and plain style, and a sorted
 * list for other keys. A query turns the character into an index, normalizes size and style, then
 * searches those copies, so a change to the table must reach them. OnLoaded must follow a read: it
 * builds the lookups and, for a dynamic font, opens the embedded faces and resets the atlas.
 */
#include "Runtime/Text/Font.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontEngineServices.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/FontFrameCounter.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Font, Font::kClassID, NamedObject::kClassID, &Font::InitializeClass, nullptr,
                      &Font::CleanupClass)

namespace {

// Fields the stored form marks as hidden.
constexpr uint32_t kHiddenField = 1;
const char* const kOverrideMessage = "Font size and style overrides are only supported for dynamic fonts.";

// Rebuild notifications in progress; the script callback runs for the outermost one only.
int32_t g_RebuildNesting = 0;
int32_t g_DefaultFontID = 0;

// The list's order: index unsigned, then size signed, then style unsigned.
auto ListKey(const CharacterInfo& info) {
    // The casts put negative values last: index -23 counts as 4294967273.
    return std::make_tuple(static_cast<uint32_t>(info.index), info.size, static_cast<uint32_t>(info.style));
}

bool ListLess(const CharacterInfo& a, const CharacterInfo& b) {
    return ListKey(a) < ListKey(b);
}

// The cast makes one comparison check both ends: -1 becomes 4294967295 and is refused, 255 passes,
// 256 does not.
bool IsFastKey(int32_t index, int32_t size, int32_t style) {
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(Font::kFastTableSize) && size == 0 && style == 0;
}

// Truncates a stored float into an int field, saturating; not a number reads as 0.
int32_t SaturatingTruncate(float value) {
    if (!(value == value))
        return 0;
    // 2147483520 is the largest float below 2 to the 31st. Converting a float outside the int
    // range is undefined, so both ends are caught before the cast.
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

// Size, style, stamp and rectIndex are not stored, so a glyph read into a new entry has the font's
// own size and plain style.
template <class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(kTypeVersion);
    transfer.Transfer(reinterpret_cast<uint32_t&>(index), "index");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    transfer.Align();
}

Font::Font(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    // Gives m_Cursor a valid position in the free set; PlaceRegion reads it without a check.
    ResetPacking();
}

// m_FaceCache is declared after m_FontData and so is destroyed first, while the bytes its faces
// point into still exist.
Font::~Font() = default;

Font* Font::GetDefaultFont() {
    if (Font* font = PPtr<Font>::Resolve(g_DefaultFontID))
        return font;
    Font* font = GetModuleInterface<FontEngineServices>().LoadBuiltinFont("Arial.ttf");
    // A failed load leaves the ID at its starting value, so the next call tries again.
    g_DefaultFontID = font != nullptr ? font->GetInstanceID() : 0;
    return font;
}

void Font::InitializeClass() {
    FontFaces::Initialize();
}

void Font::CleanupClass() {
    // The cached text meshes are engine objects: they go while the object model still stands.
    TextMeshCache::Destroy();
    // Needs the FreeType library to free its buffer, so it comes before FontFaces::Cleanup.
    ReleaseConversionBitmap();
    FontFaces::Cleanup();
}

void Font::Reset() {
    NamedObject::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

// Reading, writing and the type tree share this routine, so adding or moving a field here changes
// the stored layout for them alike.
template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    // Has to be read before the character table, because IsDynamic tests this value to decide
    // whether the table is kept.
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's table is its atlas's, which does not outlive the object.
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        std::vector<CharacterInfo> stored;
        // The entries are read even when they are then dropped, so that the fields after them are
        // found at the right place.
        transfer.Transfer(stored, "m_CharacterRects");
        if (!IsDynamic())
            m_CharacterRects = std::move(stored);
        else
            m_CharacterRects.clear();
    } else if (IsDynamic()) {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    } else {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    transfer.Transfer(m_Texture, "m_Texture", kHiddenField);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kHiddenField);
    transfer.Transfer(m_PixelScale, "m_PixelScale", kHiddenField);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kHiddenField);
    transfer.Align();
    // The size is an int in memory but a float in the stored form; a stored 16.7 is read as 16.
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kHiddenField);
    if (transfer.IsReading())
        m_FontSize = SaturatingTruncate(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kHiddenField);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHiddenField);
    transfer.Transfer(m_FontNames, "m_FontNames", kHiddenField);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kHiddenField);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

void Font::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Font::TransferRead(BinaryTransferReader& transfer) {
    // The embedded faces point into the bytes the read replaces; they reopen at load.
    m_FaceCache.Clear();
    Transfer(transfer);
}

// Visits object references only, so a new PPtr member has to be added here as well as in Transfer.
void Font::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::TransferRemap(transfer);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_Texture, "m_Texture", kHiddenField);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kHiddenField);
}

void Font::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Font", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    Transfer(transfer);
    transfer.EndField();
}

// Mode 2 folds to lower case and mode 1 to upper case before the offset is subtracted. With mode 1
// and an offset of 32, 97 becomes 65 and gives index 33. Other modes, the dynamic one included,
// keep the character whole.
int32_t Font::CharacterToIndex(int32_t c) const {
    if (m_ConvertCase == 2 || m_ConvertCase == 1) {
        const uint32_t low = static_cast<uint32_t>(c) & 0xFFu;
        if (m_ConvertCase == 2 && low - 65u <= 25u)
            c |= 0x20;
        else if (m_ConvertCase == 1 && low - 97u <= 25u)
            c &= ~0x20;
        // The folding modes keep only the low 8 bits, read as signed: 0xE9 becomes -23. With an
        // offset of 0 that index misses the fast table and is looked for in the list.
        c = static_cast<int8_t>(c & 0xFF);
    }
    return c - m_AsciiStartOffset;
}

void Font::BuildCharacterLookup() {
    std::fill(std::begin(m_FastTable), std::end(m_FastTable), CharacterInfo{});
    m_CharacterList.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i) {
        CharacterInfo& info = m_CharacterRects[i];
        // An entry without an index takes its position in the table, so for such entries the
        // table's order is their meaning.
        if (info.index == -1)
            info.index = static_cast<int32_t>(i);
        info.rectIndex = static_cast<int32_t>(i);
        InsertCharacterLookup(info);
    }
}

// For a repeated key the fast table keeps the last entry inserted and the list keeps the first.
// The list must stay sorted by ListLess, since FindCharacter searches it by halving.
void Font::InsertCharacterLookup(const CharacterInfo& info) {
    if (IsFastKey(info.index, info.size, info.style)) {
        m_FastTable[info.index] = info;
        return;
    }
    const auto at = std::lower_bound(m_CharacterList.begin(), m_CharacterList.end(), info, &ListLess);
    if (at != m_CharacterList.end() && !ListLess(info, *at))
        return;
    m_CharacterList.insert(at, info);
}

void Font::AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, int32_t character, bool flipped,
                            int32_t size, int32_t style) {
    CharacterInfo info;
    // No case folding is needed for a dynamic font, as CharacterToIndex does none in its mode;
    // both therefore arrive at the same index.
    info.index = character - m_AsciiStartOffset;
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetFontFrameCounter();
    info.flipped = flipped;
    // Taken before the push, so it is the position the new entry is about to get.
    info.rectIndex = static_cast<int32_t>(m_CharacterRects.size());
    m_CharacterRects.push_back(info);
    InsertCharacterLookup(info);
}

void Font::NormalizeSizeAndStyle(int32_t& size, int32_t& style) const {
    // Comes before the static-font check, so asking a static font of size 16 for size 16 is not
    // reported as an override.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0)) {
        ReportError(__LINE__, kOverrideMessage, GetInstanceID());
        size = 0;
        style = 0;
    }
}

// The pointer leads into the fast table or the list; an insertion into the list can invalidate it,
// so it is for immediate use.
CharacterInfo* Font::FindCharacter(int32_t index, int32_t size, int32_t style, bool fastNeedsPresence) {
    if (IsFastKey(index, size, style)) {
        CharacterInfo& entry = m_FastTable[index];
        // Callers that only read measurements accept an empty slot: its rectangles and advance are
        // zero.
        if (!fastNeedsPresence)
            return &entry;
        // A dynamic font's filled slot is present even when its glyph has no advance; otherwise
        // a glyphless character would be added again on every request.
        const bool present = IsDynamic() ? entry.index == index : entry.width != 0.0f;
        if (present)
            return &entry;
    }
    // An absent fast key also ends here and gives null, because InsertCharacterLookup never puts
    // such keys in the list.
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = style;
    const auto at = std::lower_bound(m_CharacterList.begin(), m_CharacterList.end(), key, &ListLess);
    if (at != m_CharacterList.end() && !ListLess(key, *at))
        return &*at;
    return nullptr;
}

bool Font::HasCharacterInTexture(int32_t character, int32_t size, int32_t style) {
    const int32_t index = CharacterToIndex(character);
    NormalizeSizeAndStyle(size, style);
    CharacterInfo* info = FindCharacter(index, size, style, true);
    if (info == nullptr)
        return false;
    info->lastUsedFrame = GetFontFrameCounter();
    // The table keeps the stamp that CollectNeededCharacters reads.
    if (static_cast<size_t>(info->rectIndex) < m_CharacterRects.size())
        m_CharacterRects[info->rectIndex].lastUsedFrame = info->lastUsedFrame;
    return true;
}

bool Font::HasCharacter(int32_t character) {
    // A dynamic font answers without looking for a glyph. The limit matches CacheFontForText,
    // which skips codes below 32.
    if (IsDynamic())
        return character >= 32;
    return HasCharacterInTexture(character, 0, 0);
}

void Font::GetCharacterRenderInfo(int32_t character, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                                  bool& flipped) {
    const int32_t index = CharacterToIndex(character);
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = FindCharacter(index, size, style, false);
    vert = info != nullptr ? info->vert : Rectf{};
    uv = info != nullptr ? info->uv : Rectf{};
    flipped = info != nullptr && info->flipped;
}

float Font::GetCharacterAdvance(int32_t character, int32_t size, int32_t style) {
    const int32_t index = CharacterToIndex(character);
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = FindCharacter(index, size, style, false);
    return info != nullptr ? m_Kerning * info->width : 0.0f;
}

float Font::GetLineSpacing(int32_t size) const {
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    // Scales in proportion: a spacing of 20 at font size 16 gives 40 for size 32.
    // GetSizeForLineSpacing is the reverse, 40 * 16 / 20 = 32.
    return m_LineSpacing * static_cast<float>(size) / static_cast<float>(m_FontSize);
}

float Font::GetSizeForLineSpacing(float value) const {
    return value * static_cast<float>(m_FontSize) / m_LineSpacing;
}

// The table must be sorted by the same key, first character signed and second unsigned, or the
// binary search misses pairs. The amount is written only when the pair is found.
bool Font::FindKerning(int32_t first, int32_t second, float& amount) const {
    const auto key = [](const KerningPair& pair) {
        return std::make_pair(static_cast<int8_t>(pair.characters.first & 0xFF),
                              static_cast<uint8_t>(pair.characters.second & 0xFF));
    };
    const auto wanted = std::make_pair(static_cast<int8_t>(first & 0xFF), static_cast<uint8_t>(second & 0xFF));
    const auto at = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), wanted,
                                     [&](const KerningPair& pair, const auto& k) { return key(pair) < k; });
    if (at == m_KerningValues.end() || key(*at) != wanted)
        return false;
    amount = at->amount;
    return true;
}

void Font::ApplyLegacyPixelScale() {
    Texture* texture = PPtr<Texture>::Resolve(m_Texture.GetInstanceID());
    if (texture == nullptr)
        if (Material* material = PPtr<Material>::Resolve(m_DefaultMaterial.GetInstanceID())) {
            int32_t mainTex = FastPropertyName::kNotInitialised;
            FastPropertyName::Init(mainTex, "_MainTex");
            texture = material->GetTexture(mainTex);
        }
    // A negative m_PixelScale marks the older form, in which it is multiplied by the texture
    // width: -25.6 with a width of 256 gives 0.1. The result stored below is positive, so OnLoaded
    // does not convert it again.
    const float scale = texture != nullptr && texture->GetDataWidth() != 0
                            ? -m_PixelScale / static_cast<float>(texture->GetDataWidth())
                            : 1.0f;
    m_PixelScale = scale;
    for (CharacterInfo& info : m_CharacterRects) {
        // With a scale of 0.1 the quad becomes 10 by -10, and an advance of 0.5 becomes 5 pixels.
        info.vert = Rectf{0.0f, 0.0f, 1.0f / scale, -1.0f / scale};
        info.width /= scale;
    }
    m_LineSpacing /= scale;
}

void Font::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    if (m_PixelScale < 0.0f)
        ApplyLegacyPixelScale();
    // Follows the scale conversion, because the lookups hold copies and would otherwise keep the
    // old quads and advances.
    BuildCharacterLookup();
    if (IsDynamic()) {
        if (m_FontNames.empty()) {
            ReportError(__LINE__, "Font does not contain font names!", GetInstanceID());
            m_FontNames.push_back("Arial");
        }
        LoadFontData();
        ResetCachedTexture();
    }
    if ((awakeMode & kLoadedFromFile) == 0)
        RefreshTextMeshes();
}

void Font::LoadFontData() {
    // Faces opened from earlier bytes point into them; they go before the bytes can change.
    m_FaceCache.Clear();
    // Returning here leaves the font without an embedded face; m_FontNames still names fonts to
    // search.
    if (m_FontData.empty() || FontFaces::GetLibrary() == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(m_FontData.data());
    const auto count = static_cast<FT_Long>(m_FontData.size());
    FT_Face face = nullptr;
    // FreeType does not copy the bytes, so m_FontData must stay in place and unchanged while these
    // faces are open.
    if (FT_New_Memory_Face(FontFaces::GetLibrary(), bytes, count, 0, &face) != 0) {
        ReportError(__LINE__, "Failed to load font from memory", GetInstanceID());
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    // The embedded family goes first in the list, and a repeated load does not add it twice.
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const int32_t style = FontFaces::GetStyleBits(face);
    m_FaceCache.Store({family, style}, face);
    // A file that is itself bold or italic is opened a second time under style 0, so a plain
    // request for the family has an entry too. If that fails, the styled face remains.
    if (style != 0) {
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(FontFaces::GetLibrary(), bytes, count, 0, &regular) == 0)
            m_FaceCache.Store({family, 0}, regular);
    }
}

void Font::RefreshTextMeshes() {
    DynamicArray<Object*> meshes(kMemTempAlloc);
    Object::FindAllObjectsOfType(TextMesh::kClassID, &meshes, false);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}

void Font::InvokeTextureRebuiltCallback() {
    GetModuleInterface<FontEngineServices>().InvokeTextureRebuilt(*this);
}

void Font::NotifyTextureRebuilt() {
    ++g_RebuildNesting;
    TextMeshCache::Clear();
    TextMeshCache::RequestTextMeshRefresh();
    --g_RebuildNesting;
    // The refresh above can lead to another rebuild, which then sees a count above 0 and leaves
    // the callback to the outer call.
    if (g_RebuildNesting == 0)
        InvokeTextureRebuiltCallback();
}

} // namespace Orvex
