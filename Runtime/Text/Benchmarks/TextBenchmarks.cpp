// Dynamic-font atlas filling against FreeType's own load-and-render loop over the same glyphs; the
// layout of a wrapped paragraph with a colour tag against a copy of the bytes it writes; a text
// mesh cache hit among 100 entries against a hash map lookup of as many texts.
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/Text/TextLayoutEngine.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/UTF16String.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex {

// Stands outside the unnamed namespace, where the same declaration would name something local to
// this file.
ORVEX_DECLARE_CLASS(Renderer)

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t kGlyphCount = 2000;
// Both sides use this size: FreeType as its pixel height, the font as the size asked of
// CacheFontForText.
constexpr int32_t kGlyphSize = 24;

// A device that draws and uploads nothing, so the benchmarks measure the callers.
class QuietDevice : public GfxThreadableDeviceNull {
public:
    QuietDevice() {
        m_Renderer = 16;
        InitCommonState();
    }
};

// The engine's classes and a quiet device for the process.
void StartEngine() {
    // The initialiser of a function-local static, so each DejaVuFont can call StartEngine and the
    // registration still runs once per process.
    static const bool started = [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterFontClassCallbacks();
        RegisterTextMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
        SetGfxDevice(new QuietDevice());
        TextureImageServices::Install();
        // Written after the device is installed. For scale, 2,000 cells of 24 by 24 texels take
        // 1,152,000 texels, and a 4096 by 4096 texture has 16,777,216.
        GetGfxDeviceCaps().maxTextureSize = 4096;
        return true;
    }();
    (void)started;
}

// A file that does not open gives an empty vector, with no error raised here.
std::vector<char> ReadFont() {
    std::ifstream file(kDejaVuSans, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// DejaVu Sans as a dynamic font at size 16 with its atlas, for one benchmark.
class DejaVuFont {
public:
    // The engine has to be up before any object is made. The fields are written after Reset and
    // before OnLoaded, so that OnLoaded finds the font bytes, the size and the atlas in place.
    DejaVuFont() {
        StartEngine();
        m_Atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Font->Reset();
        m_Font->m_ConvertCase = Font::kDynamicConvertCase;
        m_Font->m_FontSize = 16;
        m_Font->m_LineSpacing = 19;
        m_Font->m_FontData = ReadFont();
        // The font refers to its atlas by instance ID, so the atlas has to exist first.
        m_Font->m_Texture = PPtr<Texture>(m_Atlas->GetInstanceID());
        m_Font->m_FontNames = {"DejaVu Sans"};
        m_Font->OnLoaded(Font::kLoadedFromFile);
    }
    // Users go before what they use: the text mesh cache, which outlives any one benchmark, then
    // the font, then the atlas the font refers to.
    ~DejaVuFont() {
        TextMeshCache::Destroy();
        DestroySingleObject(m_Font);
        DestroySingleObject(m_Atlas);
    }
    // A copy would destroy the same font and atlas a second time.
    DejaVuFont(const DejaVuFont&) = delete;
    DejaVuFont& operator=(const DejaVuFont&) = delete;

    Font& Get() { return *m_Font; }

private:
    Texture2D* m_Atlas = nullptr;
    Font* m_Font = nullptr;
};

// The face at the glyph size and the first 2,000 characters it has glyphs for.
class BaselineFace {
public:
    BaselineFace() : m_Bytes(ReadFont()) {
        FT_Init_FreeType(&m_Library);
        FT_New_Memory_Face(m_Library, reinterpret_cast<const FT_Byte*>(m_Bytes.data()),
                           static_cast<FT_Long>(m_Bytes.size()), 0, &m_Face);
        // A width of 0 tells FreeType to use the height for both, so this is 24 by 24 pixels.
        FT_Set_Pixel_Sizes(m_Face, 0, kGlyphSize);
        // Starts just past the space and stops before the surrogates at 0xD800, so each character
        // is a single UTF-16 unit and the cast to uint16_t loses nothing. Glyph index 0 means the
        // face lacks the character. The two vectors grow together: glyphs[i] is the glyph of
        // characters[i].
        for (uint32_t c = 0x21; c < 0xD800 && characters.size() < kGlyphCount; ++c)
            if (const FT_UInt glyph = FT_Get_Char_Index(m_Face, c); glyph != 0) {
                characters.push_back(static_cast<uint16_t>(c));
                glyphs.push_back(glyph);
            }
    }
    ~BaselineFace() {
        // The face goes first: FT_Done_FreeType also releases the faces still open in its library,
        // so in the other order m_Face would already be gone.
        FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }
    BaselineFace(const BaselineFace&) = delete;
    BaselineFace& operator=(const BaselineFace&) = delete;

    FT_Face GetFace() const { return m_Face; }

    std::vector<uint16_t> characters;
    std::vector<FT_UInt> glyphs;

private:
    // FT_New_Memory_Face keeps a pointer to these bytes and does not copy them, so they have to
    // stay unchanged until FT_Done_Face.
    std::vector<char> m_Bytes;
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

// Every glyph rendered into a freshly emptied atlas.
void BM_CacheFontForText(benchmark::State& state) {
    DejaVuFont dejaVu;
    const BaselineFace face;
    Font& font = dejaVu.Get();
    const std::vector<TextFormatChange> none;
    for (auto _ : state) {
        // Emptying the atlas is left out of the time. Without the reset, iterations after the
        // first would ask for glyphs that are already cached.
        state.PauseTiming();
        font.ResetCachedTexture();
        state.ResumeTiming();
        const bool cached = font.CacheFontForText(face.characters.data(),
                                                  static_cast<int32_t>(face.characters.size()), kGlyphSize, 0, none);
        benchmark::DoNotOptimize(cached);
    }
    // Counts glyphs, not calls: 10 iterations over 2,000 characters are 20,000 items. The FreeType
    // loop counts the same way, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(face.characters.size()));
}
BENCHMARK(BM_CacheFontForText)->Unit(benchmark::kMillisecond);

void BM_FreeTypeLoadAndRenderGlyphs(benchmark::State& state) {
    const BaselineFace face;
    for (auto _ : state) {
        // Each load reuses the face's one glyph slot, so a bitmap is overwritten by the next and
        // nothing is packed or copied into an atlas.
        for (FT_UInt glyph : face.glyphs) {
            FT_Load_Glyph(face.GetFace(), glyph, FT_LOAD_DEFAULT);
            FT_Render_Glyph(face.GetFace()->glyph, FT_RENDER_MODE_NORMAL);
        }
        benchmark::DoNotOptimize(face.GetFace()->glyph->bitmap.buffer);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(face.glyphs.size()));
}
BENCHMARK(BM_FreeTypeLoadAndRenderGlyphs)->Unit(benchmark::kMillisecond);

// 1,000 characters of words, the first ten in a colour tag.
std::vector<uint16_t> Paragraph() {
    // The tags count towards the length: 15 characters open, 10 are coloured and 8 close, 33 in
    // all.
    std::string text = "<color=#ff8000>Start line";
    text += "</color>";
    const char* const words[] = {"race ", "garage ", "tuning ", "lap ", "crew ", "drift "};
    // One round of the six words adds 34 characters. From 33, 28 rounds reach 985, then "race ",
    // "garage " and "tuning " reach 1,004, and the resize cuts the last word to "tun". The text is
    // ASCII, so 1,000 bytes become 1,000 UTF-16 units.
    for (size_t i = 0; text.size() < 1000; ++i)
        text += words[i % std::size(words)];
    text.resize(1000);
    const UTF16String units(text);
    return units.GetUnits();
}

// The settings point at the caller's text and font, so both have to outlive them, and the vector
// must not reallocate meanwhile.
TextLayoutEngine::Settings ParagraphSettings(Font& font, const std::vector<uint16_t>& text) {
    TextLayoutEngine::Settings settings;
    settings.text = text.data();
    settings.count = static_cast<int32_t>(text.size());
    settings.font = &font;
    settings.maxWidth = 400;
    // High enough that only the width limits the paragraph.
    settings.maxHeight = 1e9f;
    settings.richText = true;
    settings.pixelCorrect = true;
    return settings;
}

void BM_LayoutWrappedParagraph(benchmark::State& state) {
    DejaVuFont dejaVu;
    const std::vector<uint16_t> text = Paragraph();
    // Four vertices a character and four more, 4,004 for this text, allocated once outside the
    // timed loop.
    std::vector<TextVertex> vertices(text.size() * 4 + 4);
    const TextLayoutEngine::Settings settings = ParagraphSettings(dejaVu.Get(), text);
    {
        // The glyphs go into the atlas once, as a frame's earlier layout would have put them.
        TextLayoutEngine warm(settings, vertices);
        warm.Generate();
        warm.BuildGeometry();
    }
    for (auto _ : state) {
        // A new engine for each iteration, so its construction is part of the measured time.
        TextLayoutEngine layout(settings, vertices);
        layout.Generate();
        layout.BuildGeometry();
        benchmark::DoNotOptimize(vertices.data());
    }
    // Worked out from the buffer sizes, not from what was written: 4,004 vertices and 1,000 * 6 *
    // 2 = 12,000 bytes of indices. The memcpy benchmark uses the same sum, which makes the rates
    // comparable.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(vertices.size() * sizeof(TextVertex) + text.size() * 6 * 2));
}
BENCHMARK(BM_LayoutWrappedParagraph)->Unit(benchmark::kMicrosecond);

// The bytes the layout writes: its vertices and 6 16-bit indices a character.
void BM_MemcpyParagraphBytes(benchmark::State& state) {
    // Has to match the length of Paragraph(), or the two benchmarks report different amounts of
    // bytes.
    const size_t count = 1000;
    std::vector<TextVertex> source(count * 4 + 4);
    std::vector<TextVertex> target(source.size());
    std::vector<uint16_t> indices(count * 6);
    std::vector<uint16_t> indexTarget(indices.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(TextVertex));
        std::memcpy(indexTarget.data(), indices.data(), indices.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::DoNotOptimize(indexTarget.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(source.size() * sizeof(TextVertex) + indices.size() * 2));
}
BENCHMARK(BM_MemcpyParagraphBytes)->Unit(benchmark::kMicrosecond);

// "Lap time 0" to "Lap time 99", all different, so each makes its own entry. Every char is widened
// to one UTF-16 unit, which is right for ASCII only.
std::vector<std::u16string> EntryTexts() {
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < 100; ++i) {
        const std::string text = "Lap time " + std::to_string(i);
        texts.emplace_back(text.begin(), text.end());
    }
    return texts;
}

void BM_TextMeshCacheHit(benchmark::State& state) {
    DejaVuFont dejaVu;
    const std::vector<std::u16string> texts = EntryTexts();
    // Everything but the text is the same in each call, so the text alone tells the entries apart.
    const auto lookup = [&](const std::u16string& text) {
        return TextMeshCache::GetTextMesh(reinterpret_cast<const uint16_t*>(text.data()),
                                          static_cast<int32_t>(text.size()), &dejaVu.Get(), 0, 0, 0, 4, 1, true,
                                          true, ColorRGBA32(0xFFFFFFFFu), 0, 0);
    };
    // Fills the cache before the clock starts; otherwise the first 100 timed lookups would build
    // meshes.
    for (const std::u16string& text : texts)
        lookup(text);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(texts[next]));
        // Goes round the texts, 99 being followed by 0, so no lookup repeats the one before it; a
        // compare also spares the timed loop a division.
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_TextMeshCacheHit);

// The same 100 texts in the same order as the cache benchmark, but the key here is the text alone,
// without font, size or colour.
void BM_UnorderedMapHit(benchmark::State& state) {
    const std::vector<std::u16string> texts = EntryTexts();
    std::unordered_map<std::u16string, int32_t> map;
    for (size_t i = 0; i < texts.size(); ++i)
        map.emplace(texts[i], static_cast<int32_t>(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(texts[next]));
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_UnorderedMapHit);

} // namespace
} // namespace Orvex
