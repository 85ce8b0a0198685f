// The scripts' text generator: sizes scaled and capped, best fit searching between its bounds, and
// the anchor and pivot placing the laid-out block, on DejaVu Sans and on the font of fixed metrics
// (advance 10, quad (0, 8, 8, -10), line height 12).
#include "Runtime/Text/TextGenerator.h"

#include "Runtime/Text/Font.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

class TextGeneratorTest : public FontTest {
protected:
    Font& DejaVu() { return MakeDynamicFont(std::string(kDejaVuFolder) + "/DejaVuSans.ttf", 16); }

    static TextGenerator::Settings Wide(Font& font) {
        TextGenerator::Settings settings;
        settings.font = &font;
        settings.extentsX = 1000;
        settings.extentsY = 1000;
        return settings;
    }
};

TEST_F(TextGeneratorTest, SizesScaleAndAreCappedAtAThousand) {
    Font& font = DejaVu();
    TextGenerator generator;
    TextGenerator::Settings settings = Wide(font);
    settings.fontSize = 300;
    settings.scaleFactor = 4;
    generator.Populate("a", settings);
    EXPECT_TRUE(generator.IsValid());
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 1000);
}

// Everything fits, so the search climbs from the start to the largest size and lays the text as at
// that size; a start of 0 is the font's own size, so the search never scales by a division by 0.
TEST_F(TextGeneratorTest, BestFitClimbsToTheLargestSizeThatFits) {
    Font& font = DejaVu();
    TextGenerator plain;
    TextGenerator::Settings at30 = Wide(font);
    at30.fontSize = 30;
    plain.Populate("ab", at30);
    ASSERT_EQ(plain.GetVertexCount(), 12);
    struct Case {
        int32_t fontSize, minSize, maxSize;
    };
    const Case cases[] = {{20, 10, 30}, {0, 0, 30}};
    for (const Case& c : cases) {
        TextGenerator generator;
        TextGenerator::Settings settings = Wide(font);
        settings.fontSize = c.fontSize;
        settings.resizeTextForBestFit = true;
        settings.resizeTextMinSize = c.minSize;
        settings.resizeTextMaxSize = c.maxSize;
        generator.Populate("ab", settings);
        EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 30) << c.fontSize;
        ASSERT_EQ(generator.GetVertexCount(), 12) << "two glyphs and the end's empty quad";
        for (size_t v = 0; v < 8; ++v) {
            EXPECT_EQ(generator.GetVertices()[v].position[0], plain.GetVertices()[v].position[0]) << c.fontSize;
            EXPECT_EQ(generator.GetVertices()[v].position[1], plain.GetVertices()[v].position[1]) << c.fontSize;
        }
    }
}

TEST_F(TextGeneratorTest, NoFontLeavesTheGeneratorInvalid) {
    TextGenerator generator;
    generator.Populate("a", TextGenerator::Settings{});
    EXPECT_FALSE(generator.IsValid());
}

// One empty quad, the end's cursor and one line when a line fits; in lower extents no line.
TEST_F(TextGeneratorTest, AnEmptyTextHasOneLineOnlyWhereALineFits) {
    Font& font = MakeFixedFont();
    TextGenerator generator;
    TextGenerator::Settings settings = Wide(font);
    generator.Populate("", settings);
    EXPECT_EQ(generator.GetVertexCount(), 4);
    EXPECT_EQ(generator.GetCharacters().size(), 1u);
    EXPECT_EQ(generator.GetLines().size(), 1u);

    settings.extentsY = 5;
    generator.Populate("", settings);
    EXPECT_EQ(generator.GetVertexCount(), 0);
    EXPECT_EQ(generator.GetLines().size(), 0u);
}

// "AB" is 20 wide and one 12-high line: centred on the origin it runs from x = -10, and its line's
// top lies 6 above the origin.
TEST_F(TextGeneratorTest, MiddleCentreWithACentredPivotCentresTheBlockOnTheOrigin) {
    Font& font = MakeFixedFont();
    TextGenerator generator;
    TextGenerator::Settings settings = Wide(font);
    settings.extentsX = 100;
    settings.extentsY = 100;
    settings.anchor = 4;
    settings.pivotX = 0.5f;
    settings.pivotY = 0.5f;
    generator.Populate("AB", settings);
    ASSERT_TRUE(generator.IsValid());
    ASSERT_EQ(generator.GetCharacters().size(), 3u);
    EXPECT_EQ(generator.GetCharacters()[0].cursorPos[0], -10.0f);
    EXPECT_EQ(generator.GetCharacters()[0].cursorPos[1], 6.0f);
    EXPECT_EQ(generator.GetCharacters()[2].cursorPos[0], 10.0f);
    EXPECT_EQ(generator.GetCharacters()[0].charWidth, 10.0f);
    ASSERT_EQ(generator.GetLines().size(), 1u);
    EXPECT_EQ(generator.GetLines()[0].height, 12);
    EXPECT_EQ(generator.GetRectWidth(), 100.0001f);
}

TEST_F(TextGeneratorTest, AZeroWidthPutsEveryCharacterOnALineOfItsOwnAfterAnEmptyOne) {
    Font& font = MakeFixedFont();
    TextGenerator generator;
    TextGenerator::Settings settings = Wide(font);
    settings.extentsX = 0;
    generator.Populate("AB", settings);
    ASSERT_TRUE(generator.IsValid());
    EXPECT_EQ(generator.GetLines().size(), 3u);
}

} // namespace
} // namespace Orvex
