/*
 * Table-driven checks of the text helpers that the GLSL code relies on: reading the version,
 * skipping directives and statements, counting varyings, replacing names and cutting a combined
 * source into its parts. The helpers work on plain text and don't parse GLSL, so several rows fix
 * what happens with comments, odd whitespace and unfinished input. Most need no set-up; the
 * varying checks depend on a process-wide device limit.
 */
#include "Runtime/GfxDevice/GLES/GlslTextUtility.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

TEST(GlslText, VersionComesOnlyFromALeadingDirective) {
    struct Case {
        const char* text;
        size_t start;
        int version;
    };
    // The start offset decides what counts as leading: "// comment\n" is 11 characters long, so
    // starting at 11 lands on the directive that is hidden when starting at 0. A missing number or
    // a start past the end gives 0, and a number too big for an int stops at the largest int.
    const Case cases[] = {
        {"  #  version 300 es\n", 0, 300},
        {"#version 100\nvoid main() {}", 0, 100},
        {"\t\r\n\v\f #version\t150\n", 0, 150},
        {"#version300", 0, 300},
        {"// comment\n#version 300 es\n", 0, 0},
        {"#define X 1\n#version 300 es\n", 0, 0},
        {"#versio 300", 0, 0},
        {"#vers", 0, 0},
        {"#", 0, 0},
        {"", 0, 0},
        {"#version", 0, 0},
        {"#version es", 0, 0},
        {"// comment\n#version 300 es\n", 11, 300},
        {"#version 300", 40, 0},
        {"#version 99999999999999999999", 0, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGLSLVersion(c.text, c.start), c.version) << c.text;
}

// The view ends before the final 4, though that digit is still there in memory. A parser that ran
// on to the terminator would return 3004.
TEST(GlslText, VersionIsNotReadPastTheGivenText) {
    const char source[] = "#version 3004";
    EXPECT_EQ(GetGLSLVersion(std::string_view(source, std::strlen(source) - 1), 0), 300);
}

TEST(GlslText, SkipsPreprocessorLinesAndWhitespace) {
    struct Case {
        const char* text;
        size_t start;
        const char* rest;
    };
    // A line may end in \n, \r\n or a lone \r. A directive without a line end takes up the rest of
    // the text, leaving nothing.
    const Case cases[] = {
        {"#version 300 es\n#extension GL_EXT_shadow_samplers : enable\nprecision mediump float;", 0,
         "precision mediump float;"},
        {"  #define A\r\n\t#define B\rvoid main", 0, "void main"},
        {"uniform vec4 a;", 0, "uniform vec4 a;"},
        {"#version 100", 0, ""},
        {"#version 100\n  \n", 0, ""},
        {"", 0, ""},
        {"x #define A\ny", 1, "y"},
    };
    for (const Case& c : cases) {
        const std::string_view text = c.text;
        EXPECT_EQ(text.substr(SkipPreprocessorLines(text, c.start)), c.rest) << c.text;
    }
}

// The result says whether any text is left after the statement. In the first row the semicolon is
// at 1 and the line breaks at 2 to 4, so the position ends at 5, on the space: breaks are skipped
// but blanks are not. Without a semicolon the position goes to the end.
TEST(GlslText, StatementSkipStopsAfterSemicolonAndLineBreaks) {
    struct Case {
        const char* text;
        size_t from;
        size_t to;
        bool inside;
    };
    const Case cases[] = {
        {"a;\r\n\n b;", 0, 5, true}, {"a; b;", 2, 5, false}, {"a;", 0, 2, false},
        {"no end", 0, 6, false},     {"", 0, 0, false},      {"a;\nb", 1, 3, true},
    };
    for (const Case& c : cases) {
        size_t position = c.from;
        EXPECT_EQ(SkipToNextStatement(c.text, position), c.inside) << c.text;
        EXPECT_EQ(position, c.to) << c.text;
    }
}

// The device limit is process-wide; each test sets it and puts back the default.
class FogVaryings : public ::testing::Test {
protected:
    void TearDown() override { GetGfxDeviceCaps().maxVaryingVectors = 0; }
};

TEST_F(FogVaryings, FitWhenTheDeclaredVaryingsLeaveTwoVectors) {
    // The commented-out declaration counts; "varyingX" and "varying" before a tab do not.
    const char* threeVaryings = "varying vec4 a;\nvarying vec2 b;\nattribute vec4 varyingX;\n"
                                "// varying vec4 c;\nvarying\tfloat d;\n";
    struct Case {
        int32_t limit;
        bool fits;
    };
    // Three counted varyings plus two for fog make 5, so a limit of 5 just fits and 4 does not. A
    // negative limit has to compare as too small and not wrap to a huge unsigned number.
    for (const Case& c : {Case{5, true}, Case{4, false}, Case{8, true}, Case{-1, false}}) {
        GetGfxDeviceCaps().maxVaryingVectors = c.limit;
        EXPECT_EQ(CanAddFogVaryings(threeVaryings), c.fits) << c.limit;
    }
    GetGfxDeviceCaps().maxVaryingVectors = 2;
    EXPECT_TRUE(CanAddFogVaryings("void main() {}"));
    GetGfxDeviceCaps().maxVaryingVectors = 1;
    EXPECT_FALSE(CanAddFogVaryings(""));
}

// The default limit is 0, so even a text without varyings is refused until a device has reported
// its limit.
TEST_F(FogVaryings, AnUnfilledDeviceHasNoRoom) {
    EXPECT_FALSE(CanAddFogVaryings("void main() {}"));
}

TEST(GlslText, ArrayUniformsByCountOrFirstElementName) {
    struct Case {
        const char* name;
        int arraySize;
        bool array;
        bool firstElement;
    };
    // A size above 1 makes an array under any name. With size 1, the name must end in "[0]" and
    // have something before it, so "[0]" alone and "a[0].color" don't count.
    const Case cases[] = {
        {"a[0]", 1, true, true},         {"abc", 1, false, false},     {"abc", 4, true, false},
        {"[0]", 1, false, false},        {"lights[0]", 8, true, true}, {"a[1]", 1, false, false},
        {"a[0].color", 1, false, false}, {"", 0, false, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the helper has to write it in both
        // outcomes.
        bool firstElement = !c.firstElement;
        EXPECT_EQ(IsArrayUniformName(c.name, std::strlen(c.name), c.arraySize, &firstElement), c.array)
            << c.name;
        EXPECT_EQ(firstElement, c.firstElement) << c.name;
        // The output pointer is optional, and leaving it out must not change the answer.
        EXPECT_EQ(IsArrayUniformName(c.name, std::strlen(c.name), c.arraySize, nullptr), c.array) << c.name;
    }
}

TEST(GlslText, ReplacesEveryOccurrenceWithoutSearchingInsertedText) {
    struct Case {
        const char* text;
        const char* what;
        const char* replacement;
        size_t start;
        const char* result;
    };
    // The search goes on behind the inserted text; otherwise replacing "a" with "aa" would never
    // end. Matches don't overlap, so "aaaa" holds two of "aa". An empty search string or a start
    // past the end changes nothing.
    const Case cases[] = {
        {"aXa", "a", "aa", 0, "aaXaa"},
        {"aXa", "a", "", 0, "X"},
        {"gl_FragColor = c; gl_FragColor.a = 1.0;", "gl_FragColor", "_patchFragColor", 0,
         "_patchFragColor = c; _patchFragColor.a = 1.0;"},
        {"aaaa", "aa", "b", 0, "bb"},
        {"aXa", "a", "b", 1, "aXb"},
        {"aXa", "", "b", 0, "aXa"},
        {"abc", "abcd", "x", 0, "abc"},
        {"aXa", "a", "b", 10, "aXa"},
    };
    for (const Case& c : cases) {
        EngineString text = c.text;
        ReplaceAll(text, c.what, c.replacement, c.start);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.what;
    }
}

TEST(GlslText, SectionsEndAtTheirMatchingEndif) {
    struct Case {
        const char* text;
        const char* section;
        const char* remainder;
    };
    // Nested conditionals are counted, so an inner #endif doesn't close the section. The line
    // break after the closing #endif goes with it, which is why "A" and "B" end up on adjacent
    // lines. A section that is never closed gives an empty result and leaves the text whole.
    const Case cases[] = {
        {"A\n#ifdef VERTEX\nv\n#endif\nB\n", "\nv\n", "A\nB\n"},
        {"#ifdef VERTEX\n#if X\na\n#endif\nb\n#endif\nrest", "\n#if X\na\n#endif\nb\n", "rest"},
        {"#ifdef VERTEX\n#ifdef Y\na\n#endif\n", "", "#ifdef VERTEX\n#ifdef Y\na\n#endif\n"},
        {"no section here", "", "no section here"},
        // The closing directive is the last of the text: nothing follows it to drop.
        {"S\n#ifdef VERTEX\nv\n#endif", "\nv\n", "S\n"},
    };
    for (const Case& c : cases) {
        EngineString remainder(c.text);
        // The same string is both source and remainder, so the helper must finish reading it
        // before it overwrites it.
        EXPECT_EQ(ExtractShaderSection("VERTEX", remainder, &remainder), c.section) << c.text;
        EXPECT_EQ(remainder, c.remainder) << c.text;
    }
}

TEST(GlslText, TextOutsideBothSectionsIsSharedByBoth) {
    EngineString shared("uniform vec4 c;\n#ifdef VERTEX\nv\n#endif\n#ifdef FRAGMENT\nf\n#endif\nint tail;\n");
    const EngineString vertex = ExtractShaderSection("VERTEX", shared, &shared);
    // Works on what the first call left over, so after both calls only the shared text remains,
    // ready to go in front of either part.
    const EngineString fragment = ExtractShaderSection("FRAGMENT", shared, &shared);
    EXPECT_EQ(vertex, "\nv\n");
    EXPECT_EQ(fragment, "\nf\n");
    EXPECT_EQ(shared, "uniform vec4 c;\nint tail;\n");
}

// GLSL ES wants #extension lines before any other code, so the precision statement goes behind the
// leading directives and not at the very top.
TEST(GlslText, PrecisionFollowsTheLeadingPreprocessorLines) {
    struct Case {
        const char* text;
        bool high;
        const char* expected;
    };
    const Case cases[] = {
        {"\n\n#extension GL_OES_standard_derivatives : enable\n#define A 1\nvoid main() {}", false,
         "\n\n#extension GL_OES_standard_derivatives : enable\n#define A 1\nprecision mediump float;\nvoid "
         "main() {}"},
        {"void main() {}", true, "precision highp float;\nvoid main() {}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertFragmentPrecision(c.text, c.high), c.expected) << c.text;
}

} // namespace
} // namespace Orvex
