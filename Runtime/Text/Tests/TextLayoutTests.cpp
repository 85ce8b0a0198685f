// The text layout, the text mesh cache and the 3D text component on a font of fixed metrics
// (advance 10, space 5, quad (0, 8, 8, -10), line height 12, kerning A V of -3), by positions
// worked out by hand.
#include "Runtime/Text/TextLayoutEngine.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Text/FontFrameCounter.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Keeps a finished layout together with the vertex array the engine wrote into. Run creates it on
// the heap first, so the engine's reference to the array still holds once the pointer is returned.
struct Layout {
    std::vector<uint16_t> text;
    std::vector<TextVertex> vertices;
    std::unique_ptr<TextLayoutEngine> engine;

    // A character's four vertices start at four times its index; corner 0 is a glyph's upper left
    // and corner 2 its lower right.
    float X(int32_t character, int32_t corner = 0) const { return vertices[4 * character + corner].position[0]; }
    float Y(int32_t character, int32_t corner = 0) const { return vertices[4 * character + corner].position[1]; }
};

class TextLayoutTest : public FontTest {
protected:
    // By default the array has four vertices a character and four for the end; a test can pass its
    // own count to cut it short. A width of 0 turns wrapping off, and a height of FLT_MAX keeps
    // the lines from running out of room.
    std::unique_ptr<Layout> Run(const std::string& text, int32_t alignment = 0, float maxWidth = 0.0f,
                                int32_t tabSize = 4, size_t vertexCount = SIZE_MAX) {
        auto layout = std::make_unique<Layout>();
        layout->text.assign(text.begin(), text.end());
        layout->vertices.resize(vertexCount == SIZE_MAX ? text.size() * 4 + 4 : vertexCount);
        TextLayoutEngine::Settings settings;
        settings.text = layout->text.data();
        settings.count = static_cast<int32_t>(layout->text.size());
        settings.font = &MakeFixedFont();
        settings.maxWidth = maxWidth;
        settings.maxHeight = FLT_MAX;
        settings.alignment = alignment;
        settings.tabSize = tabSize;
        settings.pixelCorrect = true;
        layout->engine = std::make_unique<TextLayoutEngine>(settings, layout->vertices);
        layout->engine->Generate();
        layout->engine->BuildGeometry();
        return layout;
    }
};

// No character is laid out, yet the line feed the engine puts at the end closes one line: four
// vertices, a height of 12 and no width.
TEST_F(TextLayoutTest, EmptyTextIsOneLineWithOneEmptyQuad) {
    const auto layout = Run("");
    EXPECT_EQ(layout->engine->GetVertexCount(), 4u);
    ASSERT_EQ(layout->engine->GetLineStarts().size(), 1u);
    EXPECT_FLOAT_EQ(layout->engine->GetLineHeights()[0], 12.0f);
    EXPECT_EQ(layout->engine->GetBounds(), (Rectf{0.0f, 0.0f, 0.0f, 12.0f}));
}

TEST_F(TextLayoutTest, GlyphsSitOnThePenAndAlignAroundZero) {
    struct Case {
        int32_t alignment;
        float firstX;
        Rectf bounds;
    };
    // Two advances of 10 give a width of 20, so centring moves the line by -20 / 2 = -10 and right
    // alignment by -20; the bounds start at the same x.
    const Case cases[] = {{0, 0.0f, {0, 0, 20, 12}}, {1, -10.0f, {-10, 0, 20, 12}}, {2, -20.0f, {-20, 0, 20, 12}}};
    for (const Case& c : cases) {
        const auto layout = Run("AB", c.alignment);
        EXPECT_FLOAT_EQ(layout->X(0), c.firstX) << c.alignment;
        // The quad's top is 8 above the pen and its height of -10 points down. With y growing
        // downwards it runs from -8 to -8 + 10 = 2.
        EXPECT_FLOAT_EQ(layout->Y(0), -8.0f);
        EXPECT_FLOAT_EQ(layout->X(0, 2), c.firstX + 8.0f);
        EXPECT_FLOAT_EQ(layout->Y(0, 2), 2.0f);
        EXPECT_FLOAT_EQ(layout->X(1), c.firstX + 10.0f);
        EXPECT_EQ(layout->engine->GetBounds(), c.bounds) << c.alignment;
    }
    const auto layout = Run("AB");
    // Each glyph is two triangles over its own four vertices. The end's empty quad, vertices 8 to
    // 11, has no indices.
    const std::vector<uint16_t> expected{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4};
    EXPECT_EQ(layout->engine->GetIndices(0), expected);
}

TEST_F(TextLayoutTest, KerningSpansASpace) {
    const auto layout = Run("A V");
    // A takes the pen to 10 and the space to 15. V still pairs with A, because a space leaves the
    // previous glyph as it was, so 15 - 3 = 12.
    EXPECT_FLOAT_EQ(layout->X(2), 12.0f);
}

TEST_F(TextLayoutTest, WrapMovesTheLastWordToTheNextLine) {
    const auto layout = Run("AA AA", 0, 25.0f);
    // The second word starts at 25 and its first glyph would end at 35, past the width of 25. It
    // moves back by 25 and down by one line: x = 0 and y = -8 + 12 = 4.
    EXPECT_FLOAT_EQ(layout->X(3), 0.0f);
    EXPECT_FLOAT_EQ(layout->Y(3), 4.0f);
    EXPECT_FLOAT_EQ(layout->X(4), 10.0f);
    const std::vector<int32_t> starts{0, 3};
    EXPECT_EQ(layout->engine->GetLineStarts(), starts);
    // Without its trailing space the first line is 20 wide and moves by -10; counting the space
    // would give 25 / 2, rounded to 13.
    const auto centred = Run("AA AA", 1, 25.0f);
    EXPECT_FLOAT_EQ(centred->X(0), -10.0f) << "the space before the wrap is not centred";
}

TEST_F(TextLayoutTest, TabWidthOfZeroReturnsThePenToZero) {
    // Stops 4 × 5 = 20 apart take the pen from 10 to 20. A tab size of 0 takes it back to 0, so B
    // lands on top of A.
    const auto layout = Run("A\tB", 0, 0.0f, 0);
    EXPECT_FLOAT_EQ(layout->X(2), 0.0f);
    const auto four = Run("A\tB", 0, 0.0f, 4);
    EXPECT_FLOAT_EQ(four->X(2), 20.0f);
}

TEST_F(TextLayoutTest, VertexArrayTooShortForAnyCharacterLaysOutNone) {
    // Two vertices cannot hold even the end's quad. The engine sets that quad aside first, which
    // leaves no room for characters, and its writes must stop at the end of the array.
    const auto layout = Run("AB", 0, 0.0f, 4, 2);
    EXPECT_EQ(layout->engine->GetCharacterLimit(), 0);
    EXPECT_LE(layout->engine->GetVertexCount(), 2u);
}

class TextMeshCacheTest : public FontTest {
protected:
    // Fixes the arguments other than font, text, colour and anchor, so two requests differ just
    // where a test means them to. The cache owns the entry it returns.
    CachedTextMesh* Get(Font& font, const std::u16string& text, ColorRGBA32 color = ColorRGBA32(0xFFFFFFFFu),
                        int32_t anchor = 0) {
        return TextMeshCache::GetTextMesh(reinterpret_cast<const uint16_t*>(text.data()),
                                          static_cast<int32_t>(text.size()), &font, anchor, 0, 0.0f, 4.0f, 1.0f, true,
                                          false, color, 0, 0);
    }
};

TEST_F(TextMeshCacheTest, SameTextIsOneEntryUntilUnusedForMoreThanFiveFrames) {
    Font& font = MakeFixedFont();
    for (int32_t i = 0; i < 7; ++i)
        AdvanceFontFrameCounter();
    CachedTextMesh* entry = Get(font, u"AB");
    AdvanceFontFrameCounter();
    EXPECT_EQ(Get(font, u"AB"), entry);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1u);
    // After these frames the entry is six past its making but five past the second Get, so it
    // outlives the first Collect because the hit renewed it. One more frame makes six, and the
    // next Collect drops it.
    for (int32_t i = 0; i < 5; ++i)
        AdvanceFontFrameCounter();
    TextMeshCache::Collect();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1u);
    AdvanceFontFrameCounter();
    TextMeshCache::Collect();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 0u);
}

TEST_F(TextMeshCacheTest, NewEntryIsStampedWithTheCurrentFrame) {
    Font& font = MakeFixedFont();
    for (int32_t i = 0; i < 9; ++i)
        AdvanceFontFrameCounter();
    // The counter is past five by now, so an entry left with a stamp of 0 would look too old and
    // go at the first Collect.
    Get(font, u"measured only");
    AdvanceFontFrameCounter();
    TextMeshCache::Collect();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1u);
}

TEST_F(TextMeshCacheTest, ColourMakesItsOwnEntryAndAnchorNineMatchesAny) {
    Font& font = MakeFixedFont();
    CachedTextMesh* white = Get(font, u"AB", ColorRGBA32(0xFFFFFFFFu), 4);
    CachedTextMesh* red = Get(font, u"AB", ColorRGBA32(0xFF0000FFu), 4);
    EXPECT_NE(white, red);
    // Anchor 9 finds the entry made with anchor 4 instead of making another, and the colour still
    // picks white over red.
    EXPECT_EQ(Get(font, u"AB", ColorRGBA32(0xFFFFFFFFu), 9), white);
}

TEST_F(TextMeshCacheTest, ClearedEntriesStayValidUntilTheNextCollection) {
    Font& font = MakeFixedFont();
    CachedTextMesh* held = Get(font, u"AB");
    // Clear marks the entry dead but leaves it readable, and a new request for the same text does
    // not get a dead entry back. Collect then removes it, so the count of 1 is the fresh one.
    TextMeshCache::Clear();
    EXPECT_TRUE(held->IsDead());
    EXPECT_FLOAT_EQ(held->GetBounds().width, 20.0f) << "a caller may still read what it holds";
    CachedTextMesh* fresh = Get(font, u"AB");
    EXPECT_NE(fresh, held);
    TextMeshCache::Collect();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1u);
}

TEST_F(TextMeshCacheTest, TextOffsetPlacesTheTextByItsAnchor) {
    Font& font = MakeFixedFont();
    const Rectf rect{10.0f, 20.0f, 100.0f, 50.0f};
    struct Case {
        int32_t anchor;
        float x, y;
    };
    // The x is the rect's left, middle or right with the text's width left out: 10, 10 + 50, 10 +
    // 100. The y does take off the 12-high line: 20 + (50 - 12) / 2 = 39 and 20 + 50 - 12 = 58.
    const Case cases[] = {{0, 10, 20}, {4, 60, 39}, {8, 110, 58}};
    for (const Case& c : cases) {
        const TextOffset offset = Get(font, u"A", ColorRGBA32(0xFFFFFFFFu), c.anchor)->GetTextOffset(rect);
        EXPECT_FLOAT_EQ(offset.x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(offset.y, c.y) << c.anchor;
    }
}

class TextMeshTest : public FontTest {
protected:
    TextMesh& MakeText(Font& font) {
        auto* text = static_cast<TextMesh*>(Object::Produce(TextMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Own(*text);
        // Reset runs before the font is set, so nothing it writes can replace the font.
        text->Reset();
        text->m_Font = PPtr<Font>(font.GetInstanceID());
        return *text;
    }
};

TEST_F(TextMeshTest, LowerRightTextEndsAtTheOriginAndSitsOnIt) {
    Font& font = MakeFixedFont();
    TextMesh& text = MakeText(font);
    text.m_Anchor = 8;
    text.m_Alignment = 2;
    text.SetText("AB");
    // The mesh is a tenth of the layout's units with y pointing up, so a block of 20 by 12 becomes
    // 2 by 1.2, its lower right corner at the origin.
    const AABB& bounds = text.GetMesh()->GetLocalAABB();
    EXPECT_NEAR(bounds.GetMax().x, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.GetMin().x, -2.0f, 1e-6f);
    EXPECT_NEAR(bounds.GetMin().y, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.GetMax().y, 1.2f, 1e-6f);
}

TEST_F(TextMeshTest, StoredSettingsOutOfRangeAreReadSafely) {
    Font& font = MakeFixedFont();
    TextMesh& text = MakeText(font);
    // The tab in the text brings the huge tab size into use. A top edge of 0 shows that anchor 77
    // hangs the text below the origin.
    text.m_Anchor = 77;
    text.m_TabSize = 1e30f;
    text.m_LineSpacing = std::numeric_limits<float>::quiet_NaN();
    text.m_FontSize = -5;
    text.SetText("A\tB");
    const AABB& bounds = text.GetMesh()->GetLocalAABB();
    EXPECT_TRUE(std::isfinite(bounds.GetMax().y));
    EXPECT_NEAR(bounds.GetMax().y, 0.0f, 1e-6f) << "an anchor outside 0 to 9 is upper left";
}

TEST_F(TextMeshTest, StoredFormOfText) {
    Font& font = MakeFixedFont();
    TextMesh& text = MakeText(font);
    // Fields not set here keep their values from MakeText, so the expected bytes pin those
    // defaults as well as the order of the fields. Changing either changes the stored form.
    text.m_Text = "ab";
    StoredRecordBytes expected;
    expected.Int32(0).Int32(0);
    expected.String("ab").Float(0.0f).Float(1.0f).Float(1.0f);
    expected.Byte(0).Byte(0).Byte(0).Byte(0);
    expected.Float(4.0f).Int32(0).Int32(0).Byte(1).Align();
    expected.Int32(font.GetInstanceID()).Int32(0).UInt32(0xFFFFFFFFu);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(text, written));
    // Comparing hex strings makes a mismatch print both records in readable form.
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

} // namespace
} // namespace Orvex
