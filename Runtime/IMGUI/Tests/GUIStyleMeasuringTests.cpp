// A style's measuring in a font of fixed metrics: advance 10 a letter (5 a space), lines 12 apart.
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Each byte becomes one element of the content's text, which is enough for the plain letters used
// here.
GUIContent Text(const std::string& text) {
    GUIContent content;
    content.text.assign(text.begin(), text.end());
    return content;
}

class GUIStyleMeasuring : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        m_Style.m_Font = MakeFixedFont().GetInstanceID();
        // The sides add up to 2 + 3 = 5 across and 4 + 5 = 9 down, the amounts added in the
        // expected sizes below.
        m_Style.m_Padding = RectOffset{2, 3, 4, 5};
    }
    void TearDown() override {
        // The drawing resources go first, while the font environment they were used with still
        // exists.
        ReleaseGUIDrawingResources();
        FontTest::TearDown();
    }

    GUIStyle m_Style;
};

TEST_F(GUIStyleMeasuring, SizeIsTheTextsPlusPaddingAndAnEmptyContentIsOneLineHigh) {
    EXPECT_EQ(m_Style.GetLineHeight(), 12.0f);
    const GUISize text = m_Style.CalcSize(Text("AB"));
    // Two letters of 10 plus 5 of padding give 25.
    EXPECT_EQ(text.width, 20.0f + 5.0f);
    EXPECT_GT(text.height, 9.0f);
    EXPECT_EQ(m_Style.CalcSize(GUIContent{}), (GUISize{5.0f, 12.0f + 9.0f}));

    m_Style.m_FixedWidth = 70.0f;
    // A fixed size replaces the whole measured side, padding included: the width is 70, not 75,
    // and the height is still measured.
    EXPECT_EQ(m_Style.CalcSize(Text("AB")), (GUISize{70.0f, text.height})) << "a fixed width alone";
    m_Style.m_FixedHeight = 30.0f;
    EXPECT_EQ(m_Style.CalcSize(Text("AB")), (GUISize{70.0f, 30.0f}));
    EXPECT_EQ(m_Style.CalcHeight(Text("AB"), 10.0f), 30.0f);
}

TEST_F(GUIStyleMeasuring, AWrappingStyleIsAtMost32WideAtItsNarrowestAndGrowsDownwards) {
    const GUIContent text = Text("AAAAA AAAAA AAAAA AAAAA");
    float minWidth = 0.0f, maxWidth = 0.0f;
    m_Style.CalcMinMaxWidth(text, minWidth, maxWidth);
    EXPECT_EQ(minWidth, maxWidth) << "without wrapping";
    // Twenty letters of 10 and three spaces of 5 make 215.
    EXPECT_EQ(maxWidth, 215.0f + 5.0f);
    const float oneLine = m_Style.CalcHeight(text, 300.0f);

    m_Style.m_WordWrap = true;
    m_Style.CalcMinMaxWidth(text, minWidth, maxWidth);
    // The cap of 32 holds although one word is already 50 wide.
    EXPECT_EQ(minWidth, 32.0f + 5.0f);
    EXPECT_EQ(maxWidth, 215.0f + 5.0f);
    EXPECT_EQ(m_Style.CalcHeight(text, 300.0f), oneLine);
    // Two words a line in 110 (less the padding): two lines.
    EXPECT_EQ(m_Style.CalcHeight(text, 115.0f), oneLine + 12.0f);
}

TEST_F(GUIStyleMeasuring, TheCursorStandsAfterTheCharactersBeforeItInsideThePadding) {
    const GUIContent text = Text("ABC");
    m_Style.m_ContentOffset = {1.0f, 0.0f};
    const Rectf where{100.0f, 50.0f, 200.0f, 40.0f};
    const GUIClipPoint first = m_Style.GetCursorPixelPosition(where, text, 0);
    const GUIClipPoint third = m_Style.GetCursorPixelPosition(where, text, 2);
    // Left edge, left padding and content offset add up to 103; two letters further on the cursor
    // is at 123.
    EXPECT_EQ(first.x, 100.0f + 2.0f + 1.0f);
    EXPECT_EQ(third.x - first.x, 20.0f);
    EXPECT_EQ(third.y, first.y);
    // Empty content gives the zero point, not the corner inside the padding.
    EXPECT_EQ(m_Style.GetCursorPixelPosition(where, GUIContent{}, 0), GUIClipPoint{});
}

} // namespace
} // namespace Orvex
