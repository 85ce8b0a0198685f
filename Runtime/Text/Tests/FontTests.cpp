// The font asset's lookups, stored form and rebuild notice, and the dynamic atlas's packing over the
// recording device, with glyphs of chosen sizes and with DejaVu Sans rendered by FreeType.
#include "Runtime/Text/Font.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Text/FontEngineServices.h"
#include "Runtime/Text/FontFrameCounter.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Each char becomes one unit, with no UTF-8 decoding, so the text must be plain ASCII.
std::vector<uint16_t> Units(const std::string& text) {
    return std::vector<uint16_t>(text.begin(), text.end());
}

std::vector<std::string> SubDataUploads(const RecordingGfxDevice& device) {
    std::vector<std::string> uploads;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    for (const std::string& call : device.GetCalls())
        if (call.rfind("UploadTextureSubData2D(", 0) == 0)
            uploads.push_back(call);
    return uploads;
}

// A glyph of the size whose every coverage byte is 255.
struct TestGlyph {
    // For TestGlyph(10, 12) the pitch is 10 (rows without gaps), the quad is (1, 12, 10, -12) and
    // the advance is 11. The bitmap points into this object's own vector, so the TestGlyph has to
    // outlive every use of it.
    TestGlyph(int32_t width, int32_t rows) : bytes(static_cast<size_t>(width) * rows, 255) {
        glyph.bytes = bytes.data();
        glyph.width = glyph.pitch = width;
        glyph.rows = rows;
        glyph.vert = Rectf{1.0f, static_cast<float>(rows), static_cast<float>(width), -static_cast<float>(rows)};
        glyph.advance = static_cast<float>(width + 1);
    }
    std::vector<uint8_t> bytes;
    GlyphBitmap glyph;
};

// Stands in for the script side and counts the rebuild notices. It is installed by address, so a
// test has to uninstall it before the local object ends.
class CountingScriptCallbacks : public FontEngineServices {
public:
    void InvokeTextureRebuilt(Font&) override { ++m_Calls; }
    int32_t m_Calls = 0;
};

class FontAssetTest : public FontTest {};

// A stored pixel scale of -16 becomes 1/16 = 0.0625 on loading, and metrics are multiplied by 16:
// the width 0.5 gives 8 and the line spacing 2 gives 32. The stored quad of threes is replaced
// rather than scaled, as 3 * 16 would give 48.
TEST_F(FontAssetTest, LegacyPixelScaleRescalesQuadsWidthsAndLineSpacing) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    Own(*texture);
    ASSERT_TRUE(texture->InitTexture(256, 64, 1, 0, 1));
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*font);
    font->Reset();
    font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
    font->m_PixelScale = -16.0f;
    font->m_LineSpacing = 2.0f;
    CharacterInfo a;
    a.index = 'A';
    a.width = 0.5f;
    a.vert = Rectf{3.0f, 3.0f, 3.0f, 3.0f};
    font->m_CharacterRects.push_back(a);
    font->OnLoaded(Font::kLoadedFromFile);

    EXPECT_FLOAT_EQ(font->m_PixelScale, 0.0625f);
    EXPECT_EQ(font->m_CharacterRects[0].vert, (Rectf{0.0f, 0.0f, 16.0f, -16.0f}));
    EXPECT_FLOAT_EQ(font->m_CharacterRects[0].width, 8.0f);
    EXPECT_FLOAT_EQ(font->m_LineSpacing, 32.0f);
}

TEST_F(FontAssetTest, CaseConversionFindsTheOtherCaseAndLosesHighLowBytes) {
    Font& font = MakeFixedFont();
    CharacterInfo high;
    high.index = 200;
    high.width = 3.0f;
    font.m_CharacterRects.push_back(high);
    // The rectangle was added after MakeFixedFont had already loaded the font, so the lookup has
    // to be built again to include it.
    font.BuildCharacterLookup();
    struct Case {
        int32_t convertCase;
        int32_t character;
        bool found;
    };
    // The font holds only capitals. Mode 1 finds 'a' through 'A', mode 0 looks for 'a' as it is,
    // and mode 2 turns 'A' into the absent 'a'. Character 200 has a rectangle, yet only the mode
    // without conversion reaches it.
    const Case cases[] = {
        {1, 'a', true}, {0, 'a', false}, {2, 'A', false}, {1, 200, false}, {0, 200, true},
    };
    for (const Case& c : cases) {
        font.m_ConvertCase = c.convertCase;
        EXPECT_EQ(font.HasCharacterInTexture(c.character, 0, 0), c.found) << c.convertCase << " " << c.character;
    }
}

// The fixed font's size is 10, so a request for 10 counts as no override. A request for size 20
// and style 1 logs the message and still returns the stored advance of 10, not a scaled 20.
TEST_F(FontAssetTest, StaticFontTreatsItsOwnSizeAsDefaultAndDropsOverrides) {
    Font& font = MakeFixedFont();
    EXPECT_TRUE(font.HasCharacterInTexture('A', 10, 0));
    ConsoleCapture console;
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('A', 20, 1), 10.0f);
    EXPECT_NE(console.GetText().find("Font size and style overrides are only supported for dynamic fonts."),
              std::string::npos);
}

// The entry for 'z' sets no width and is reported as not in the texture, but a render request
// still returns its stored quad instead of an empty one.
TEST_F(FontAssetTest, AbsentFastEntryOfAStaticFontKeepsItsRectangles) {
    Font& font = MakeFixedFont();
    CharacterInfo empty;
    empty.index = 'z';
    empty.vert = Rectf{1.0f, 2.0f, 3.0f, 4.0f};
    font.m_CharacterRects.push_back(empty);
    font.BuildCharacterLookup();
    EXPECT_FALSE(font.HasCharacterInTexture('z', 0, 0));
    Rectf vert;
    Rectf uv;
    // Starts as true so that the check below proves the call wrote false.
    bool flipped = true;
    font.GetCharacterRenderInfo('z', 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, (Rectf{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_FALSE(flipped);
}

// Pins the stored byte layout against a record built by hand, then reads those bytes into a second
// font to show that the lookups work after loading. A changed field order or type fails the first
// half even if writing and reading still agree with each other.
TEST_F(FontAssetTest, StaticFontStoredFormHoldsTwoCharactersAndAKerningPair) {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*font);
    font->Reset();
    font->SetName("F");
    font->m_FontSize = 12;
    for (int32_t i = 0; i < 2; ++i) {
        CharacterInfo info;
        info.index = 'a' + i;
        info.uv = Rectf{0.25f, 0.5f, 0.125f, -0.5f};
        info.vert = Rectf{0.0f, 1.0f, 2.0f, -3.0f};
        info.width = 4.0f + static_cast<float>(i);
        info.flipped = i == 1;
        font->m_CharacterRects.push_back(info);
    }
    KerningPair pair;
    pair.characters = KerningCharacters{'a', 'b'};
    pair.amount = -1.5f;
    font->m_KerningValues.push_back(pair);
    font->m_FontNames = {"Sans"};

    StoredRecordBytes expected;
    expected.String("F").Int32(0).Float(1.0f).Float(0.1f).Int32(1).Int32(0).Int32(0).Int32(0).Int32(0);
    expected.Int32(2);
    for (int32_t i = 0; i < 2; ++i) {
        expected.UInt32(static_cast<uint32_t>('a' + i)).Float(0.25f).Float(0.5f).Float(0.125f).Float(-0.5f);
        expected.Float(0.0f).Float(1.0f).Float(2.0f).Float(-3.0f).Float(4.0f + static_cast<float>(i));
        // The flag takes one byte and is padded, so the next character's index starts on an
        // aligned offset.
        expected.Byte(i == 1 ? 1 : 0).Align();
    }
    expected.Int32(0).Int32(0);
    // A pair is stored as one 32-bit number with the first character in the low half: 'a' is 0x61
    // and 'b' is 0x62, which gives 0x00620061.
    expected.Int32(1).UInt32('a' | ('b' << 16)).Float(-1.5f);
    // The font size is an integer in memory but is stored as a float, hence 12.0f here and the
    // comparison with the integer 12 after reading.
    expected.Float(0.1f).Int32(0).Float(12.0f).Float(0.0f).UInt32(0);
    expected.Int32(1).String("Sans").Int32(0).Int32(0);

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*font, written));
    // Comparing hex text makes a failure show which bytes differ.
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));

    auto* read = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*read);
    ASSERT_TRUE(ReadObjectRecord(*read, written));
    read->OnLoaded(Font::kLoadedFromFile);
    EXPECT_TRUE(read->HasCharacterInTexture('b', 0, 0));
    float amount = 0.0f;
    EXPECT_TRUE(read->FindKerning('a', 'b', amount));
    EXPECT_FLOAT_EQ(amount, -1.5f);
    EXPECT_EQ(read->m_FontSize, 12);
}

// The three cached glyphs belong to the atlas pixels, which the record does not bring back, so the
// reloaded font has to start with no rectangles and a 256 by 256 atlas.
TEST_F(FontAssetTest, DynamicFontStoresNoCharactersAndReloadsWithAnEmptyAtlas) {
    Font& font = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", 16);
    const std::vector<uint16_t> text = Units("abc");
    ASSERT_TRUE(font.CacheFontForText(text.data(), 3, 0, 0, {}));
    ASSERT_EQ(font.m_CharacterRects.size(), 3u);

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(font, written));
    Font& read = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", 16);
    ASSERT_TRUE(ReadObjectRecord(read, written));
    read.OnLoaded(Font::kLoadedFromFile);
    EXPECT_TRUE(read.m_CharacterRects.empty());
    EXPECT_EQ(read.m_TexWidth, 256u);
    EXPECT_EQ(read.m_TexHeight, 256u);
    // MakeDynamicFont sets the name "Arial"; after loading, the first name is that of the face in
    // the font's bytes.
    EXPECT_EQ(read.m_FontNames.front(), "DejaVu Sans");
}

TEST_F(FontAssetTest, ReadingNewBytesClosesTheFacesThatPointedIntoTheOldOnes) {
    Font& font = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", 16);
    Font& other = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans-Bold.ttf", 16);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(other, written));
    ASSERT_TRUE(ReadObjectRecord(font, written));
    // Before the load reopens the face, a glyph request must not reach the freed bytes.
    GlyphBitmap glyph;
    // The result is left unchecked on purpose: between reading and loading, the call only has to
    // stay away from the old bytes. The request after OnLoaded must succeed.
    font.RenderGlyphBitmap('A', 16, 0, glyph);
    font.OnLoaded(Font::kLoadedFromFile);
    EXPECT_TRUE(font.RenderGlyphBitmap('A', 16, 0, glyph));
}

TEST_F(FontAssetTest, NestedRebuildsCallTheScriptCallbackOnce) {
    // Last frame a text mesh filled most of the atlas. This frame a script's request overflows it;
    // the rebuild refreshes the text mesh, whose layout overflows the rebuilt atlas again.
    CountingScriptCallbacks callbacks;
    InstallModuleInterface<FontEngineServices>(&callbacks);
    // Regions of about 45 pixels square: a 256-pixel cell holds at most 25 of them.
    Font& font = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", 20);
    font.m_CharacterSpacing = 30;
    auto* text = static_cast<TextMesh*>(Object::Produce(TextMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*text);
    text->Reset();
    text->m_Font = PPtr<Font>(font.GetInstanceID());
    // Caches 20 glyphs, which still fit the first cell of at most 25. Moving the frame counter on
    // then makes them last frame's glyphs.
    text->SetText("ABCDEFGHIJKLMNOPQRST");
    AdvanceFontFrameCounter();
    const std::vector<uint16_t> request = Units("abcdefghijklmno");
    const uint32_t areaBefore = font.m_TexWidth * font.m_TexHeight;
    // The 15 new glyphs bring the total to 35, more than 25, so the atlas is rebuilt. Refreshing
    // the text mesh asks for its 20 again, which overflows the rebuilt atlas and makes it grow.
    ASSERT_TRUE(font.CacheFontForText(request.data(), static_cast<int32_t>(request.size()), 0, 0, {}));
    EXPECT_GT(font.m_TexWidth * font.m_TexHeight, areaBefore) << "the inner rebuild had to grow the atlas";
    // The inner rebuild runs inside the outer one, and the two together may give one notice only.
    EXPECT_EQ(callbacks.m_Calls, 1);
    // 'T' ends the mesh's text and 'o' ends the request, so these two checks cover both sources of
    // glyphs.
    EXPECT_TRUE(font.HasCharacterInTexture('T', 0, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('o', 0, 0));
    // The registry holds the address of a local object, so it is cleared before that object ends.
    InstallModuleInterface<FontEngineServices>(nullptr);
}

class FontAtlasTest : public FontTest {
protected:
    Font& MakeAtlasFont(int32_t fontSize) {
        Font& font = MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", fontSize);
        // Loading the font may already have made device calls; clearing them leaves only those of
        // the test's own steps.
        m_Device->ClearCalls();
        return font;
    }
};

// Size 16 gives cells of 128 pixels in an atlas 256 wide. The last check reads the real texture,
// since m_TexWidth is only the font's own record of the size.
TEST_F(FontAtlasTest, FirstResetSizesTheCellByTheFontSize) {
    Font& font = MakeAtlasFont(16);
    EXPECT_EQ(font.m_CellSize, 128u);
    EXPECT_EQ(font.m_TexWidth, 256u);
    EXPECT_EQ(font.GetAtlasTexture()->GetDataWidth(), 256);
}

TEST_F(FontAtlasTest, FirstGlyphTakesTheOriginAndAddsTwoFreePositions) {
    Font& font = MakeAtlasFont(16);
    TestGlyph glyph(10, 12);
    ASSERT_TRUE(font.AddGlyphToTexture('x', 16, 0, glyph.glyph));
    // The glyph takes 10 + 1 by 12 + 1 pixels with the spacing, so the free positions are right of
    // it at x 11 and below it at y 13.
    const Font::FreePositions expected{{11, 0}, {0, 13}};
    EXPECT_EQ(font.m_FreePositions, expected);
    ASSERT_EQ(font.m_CharacterRects.size(), 1u);
    const CharacterInfo& info = font.m_CharacterRects[0];
    // The uv rectangle starts at the glyph's row 12 and has a negative height, so it runs back to
    // row 0.
    EXPECT_EQ(info.uv, (Rectf{0.0f, 12.0f / 256.0f, 10.0f / 256.0f, -12.0f / 256.0f}));
    EXPECT_EQ(info.size, 0) << "the font's own size is stored as 0";
    // Of (11, 0) and (0, 13) with 11 < 13, the next glyph goes right of the first.
    TestGlyph second(4, 4);
    ASSERT_TRUE(font.AddGlyphToTexture('y', 16, 0, second.glyph));
    EXPECT_EQ(font.m_UsedRects.back().x, 11);
    EXPECT_EQ(font.m_UsedRects.back().y, 0);
}

// The 20 by 8 glyph is stored as 8 by 20, and 2 pixels of padding on each side make it 12 by 24 in
// the atlas. The quad is not turned, only widened by the padding: (1, 8, 20, -8) becomes (-1, 10,
// 24, -12).
TEST_F(FontAtlasTest, WideGlyphIsStoredTurnedAndPaddedGlyphUploadsInside) {
    Font& font = MakeAtlasFont(16);
    font.m_CharacterPadding = 2;
    TestGlyph glyph(20, 8);
    ASSERT_TRUE(font.AddGlyphToTexture('w', 16, 0, glyph.glyph));
    const CharacterInfo& info = font.m_CharacterRects[0];
    EXPECT_TRUE(info.flipped);
    EXPECT_FLOAT_EQ(info.uv.width, 12.0f / 256.0f);
    EXPECT_FLOAT_EQ(info.uv.height, -24.0f / 256.0f);
    EXPECT_EQ(info.vert, (Rectf{-1.0f, 10.0f, 24.0f, -12.0f}));
    const std::vector<std::string> uploads = SubDataUploads(*m_Device);
    ASSERT_EQ(uploads.size(), 1u);
    // 20 rows of 8 bytes at (2, 2).
    EXPECT_NE(uploads[0].find(" 160 0 2 2 8 20 1 "), std::string::npos) << uploads[0];
}

// A height of 1024 is over the limit of 512, so the reset fails and leaves the font believing in a
// width of 512 over a texture of 256. Adding a glyph must therefore check against the real
// texture, not against m_TexWidth.
TEST_F(FontAtlasTest, GlyphOutsideTheRealTextureAfterAFailedResetDoesNotFit) {
    Font& font = MakeAtlasFont(16);
    GetGfxDeviceCaps().maxTextureSize = 512;
    font.m_TexWidth = 512;
    font.m_TexHeight = 1024;
    EXPECT_FALSE(font.ResetCachedTexture());
    EXPECT_EQ(font.m_TexWidth, 512u);
    EXPECT_EQ(font.GetAtlasTexture()->GetDataWidth(), 256) << "the texture keeps its size";
    // The stale packing state's next cell lies right of the real 256-wide texture.
    font.m_CellIndex = 2;
    font.ResetPacking();
    m_Device->ClearCalls();
    TestGlyph glyph(10, 10);
    EXPECT_FALSE(font.AddGlyphToTexture('x', 16, 0, glyph.glyph));
    // The refusal has to come before the upload, so that no write outside the texture reaches the
    // device.
    EXPECT_TRUE(SubDataUploads(*m_Device).empty());
}

// The second request has to recognise the entry even though its advance is 0; otherwise each
// request for the same text would add another rectangle.
TEST_F(FontAtlasTest, GlyphlessCharacterIsAddedOnce) {
    Font& font = MakeAtlasFont(16);
    // A C1 control code: no face has a glyph for it, so its advance is 0.
    const std::vector<uint16_t> text{0x85};
    ASSERT_TRUE(font.CacheFontForText(text.data(), 1, 0, 0, {}));
    ASSERT_TRUE(font.CacheFontForText(text.data(), 1, 0, 0, {}));
    EXPECT_EQ(font.m_CharacterRects.size(), 1u);
}

TEST_F(FontAtlasTest, OverflowRebuildsWithThisFramesGlyphsThenGrowsAndCallsBackOnce) {
    CountingScriptCallbacks callbacks;
    InstallModuleInterface<FontEngineServices>(&callbacks);
    Font& font = MakeAtlasFont(20);
    font.m_CharacterSpacing = 30;
    AdvanceFontFrameCounter();
    const std::vector<uint16_t> old = Units("0123456789");
    ASSERT_TRUE(font.CacheFontForText(old.data(), 10, 0, 0, {}));
    // Makes the digits last frame's glyphs, which a rebuild is free to drop.
    AdvanceFontFrameCounter();
    const std::vector<uint16_t> now = Units("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters alone exceed the 25 or so that a 256-pixel cell holds at this size and
    // spacing, so dropping the digits is not enough and the atlas has to grow.
    ASSERT_TRUE(font.CacheFontForText(now.data(), static_cast<int32_t>(now.size()), 0, 0, {}));
    EXPECT_EQ(callbacks.m_Calls, 1);
    EXPECT_FALSE(font.HasCharacterInTexture('0', 0, 0)) << "last frame's glyphs are dropped";
    EXPECT_TRUE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('z', 0, 0));
    EXPECT_GT(font.m_TexWidth * font.m_TexHeight, 256u * 256u);
    InstallModuleInterface<FontEngineServices>(nullptr);
}

TEST_F(FontAtlasTest, OverflowPastTheLargestTextureFailsWithTheMessage) {
    GetGfxDeviceCaps().maxTextureSize = 2048;
    // One region a 256-pixel cell: a 2048-pixel square holds 64 of them.
    Font& font = MakeAtlasFont(20);
    // With 200 pixels of spacing, two glyphs cannot share a 256-pixel cell, and 2048 / 256 = 8
    // cells a side give the 64.
    font.m_CharacterSpacing = 200;
    std::vector<uint16_t> text;
    // Codes 33 to 112 are 80 characters, 16 more than the largest atlas can hold.
    for (uint16_t c = 33; c < 113; ++c)
        text.push_back(c);
    ConsoleCapture console;
    EXPECT_FALSE(font.CacheFontForText(text.data(), static_cast<int32_t>(text.size()), 0, 0, {}));
    EXPECT_NE(console.GetText().find("Failed to generate dynamic font texture, because all the needed characters do "
                                     "not fit onto a single texture. Try using less text or a smaller font size."),
              std::string::npos);
    // A failed request leaves no rectangles behind, so no character points at a place in the atlas
    // that was never filled. The size stays at the limit it grew to.
    EXPECT_TRUE(font.m_CharacterRects.empty());
    EXPECT_EQ(font.m_TexWidth, 2048u);
    EXPECT_EQ(font.m_TexHeight, 2048u);
}

// The changes are written by hand, so this checks the font's use of them without the parser. The
// opening tag covers units 1 to 9, 'b' is unit 10, the closing tag covers 11 to 17 and 'c' is unit
// 18.
TEST_F(FontAtlasTest, TagsAreSkippedAndASizeTagAppliesUntilItCloses) {
    Font& font = MakeAtlasFont(16);
    const std::vector<uint16_t> text = Units("a<size=30>b</size>c");
    TextFormatChange open;
    open.start = 1;
    open.length = 9;
    open.size = 30;
    open.flags = kFormatSize;
    TextFormatChange close;
    close.start = 11;
    close.length = 7;
    close.flags = kFormatSize | kFormatClosing;
    ASSERT_TRUE(font.CacheFontForText(text.data(), static_cast<int32_t>(text.size()), 0, 0, {open, close}));
    ASSERT_EQ(font.m_CharacterRects.size(), 3u);
    EXPECT_TRUE(font.HasCharacterInTexture('a', 16, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('b', 30, 0));
    EXPECT_TRUE(font.HasCharacterInTexture('c', 16, 0));
    // No tag character may take up atlas space; together with the count of three this shows that
    // both ranges were skipped.
    EXPECT_FALSE(font.HasCharacterInTexture('<', 16, 0));
}

} // namespace
} // namespace Orvex
