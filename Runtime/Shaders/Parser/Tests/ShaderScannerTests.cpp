/*
 * Runs the shader scanner without the parser and checks the kind, value, text and line of its
 * tokens. ScanAll takes a text from begin to end, and Kinds reduces the result to token kinds; the
 * end token is included, which is why expected lists finish with 0. Many words are keywords only
 * in a state that earlier tokens have opened, so such cases start with the token that opens it.
 * Errors pile up over the scans of one test unless the test resets them.
 */
#include "Runtime/Shaders/Parser/ShaderScanner.h"

#include "Runtime/Shaders/Parser/TempStringPool.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "ShaderGrammar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ShaderLang {
namespace {

// One scanned token with its own copy of the text. The line is the scanner's position after the
// token, so a string that spans several lines carries the line on which it ends.
struct Token {
    int32_t kind;
    int32_t integer;
    float number;
    std::string text;
    int32_t line;
};

class ShaderScannerTest : public ::testing::Test {
protected:
    // Every token up to and including the end (0 or below).
    std::vector<Token> ScanAll(const std::string& text) {
        // A new scanner for each text, so neither its state nor its line count carries over from
        // one scan to the next.
        ShaderScanner scanner(m_Errors, m_Strings);
        scanner.BeginScanningText(text.data(), text.size());
        std::vector<Token> tokens;
        for (;;) {
            ShaderScanner::TokenValue value;
            const int32_t kind = scanner.ScanShaderToken(value);
            // A token without text has a null pointer, from which a std::string must not be built.
            tokens.push_back({kind, value.integer, value.number, value.text ? value.text : "", scanner.GetCurrentLine()});
            // A byte the scanner does not accept ends the input with a negative kind, so testing
            // for 0 alone would not stop there.
            if (kind <= 0)
                break;
        }
        m_EndLine = scanner.GetCurrentLine();
        scanner.EndScanningText();
        return tokens;
    }

    std::vector<int32_t> Kinds(const std::string& text) {
        std::vector<int32_t> kinds;
        for (const Token& token : ScanAll(text))
            kinds.push_back(token.kind);
        return kinds;
    }

    // Follows the order of the error list, which need not be the order of reporting: an error can
    // stand before a warning that was raised earlier.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Orvex::ShaderError& error : m_Errors.GetShaderErrors())
            messages.push_back(error.message + (error.warning ? " (warning)" : "") + " @" + std::to_string(error.line));
        return messages;
    }

    Orvex::ShaderErrors m_Errors;
    TempStringPool m_Strings;
    int32_t m_EndLine = 0;
};

using TokenKinds = std::vector<int32_t>;

// A keyword must be the whole word: "SubShaders" and "passes" are identifiers, not a keyword with
// a letter left over. Likewise "#line5", without a blank, is no directive.
TEST_F(ShaderScannerTest, KeywordsMatchInAnyCaseAndLongerWordsAreIdentifiers) {
    EXPECT_EQ(Kinds("SUBSHADER SubShader subshader SubShaders pass passes #line5"),
              (TokenKinds{TokSubShader, TokSubShader, TokSubShader, TokIdentifier, TokPass, TokIdentifier, TokIdentifier, 0}));
    const std::vector<Token> tokens = ScanAll("SubShaders");
    EXPECT_EQ(tokens[0].text, "SubShaders");
}

TEST_F(ShaderScannerTest, CountsEachKindOfLineEndOnce) {
    struct Case {
        const char* text;
        int32_t line;
    };
    const Case cases[] = {
        {"a\r\nb", 2}, {"a\n\rb", 2}, {"a\n\nb", 3}, {"a\rb", 2}, {"a\r\rb", 3}, {"\"x\ny\nz\" b", 3}, {"\"x\ry\" b", 1},
    };
    for (const Case& c : cases) {
        const std::vector<Token> tokens = ScanAll(c.text);
        ASSERT_EQ(tokens.size(), 3u) << c.text;
        // The second token is the b after the line ends in each case.
        EXPECT_EQ(tokens[1].line, c.line) << c.text;
    }
}

TEST_F(ShaderScannerTest, BlockCommentsNestAndEndAtTheirOwnClose) {
    EXPECT_EQ(Kinds("/* a /* b */ c */ x"), (TokenKinds{TokIdentifier, 0}));
    EXPECT_EQ(Kinds("/* a */ */"), (TokenKinds{'*', '/', 0}));
    EXPECT_EQ(Kinds("// line comment\nx"), (TokenKinds{TokIdentifier, 0}));
    EXPECT_TRUE(m_Errors.IsEmpty());
}

// The carriage return counts as a line but must not take the next character with it. If it
// swallowed the star, the comment would never close and x would be lost.
TEST_F(ShaderScannerTest, CarriageReturnInBlockCommentKeepsTheCloseThatFollows) {
    const std::vector<Token> tokens = ScanAll("/*\r*/ x");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, TokIdentifier);
    EXPECT_EQ(tokens[0].line, 2);
    EXPECT_TRUE(m_Errors.IsEmpty());
}

TEST_F(ShaderScannerTest, UnclosedBlockCommentReportsAndEnds) {
    EXPECT_EQ(Kinds("x\n/* never closed"), (TokenKinds{TokIdentifier, 0}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Parse error: Block comment not closed (EOF in comment) @2"}));
}

TEST_F(ShaderScannerTest, LineDirectiveSetsTheNextLine) {
    struct Case {
        const char* text;
        int32_t line;
    };
    const Case cases[] = {
        {"#line 120\nx", 120},
        {"#LINE 5\nx", 5},
        {"#line\nx", 0},
        // Saturates rather than overflowing.
        {"#line 99999999999999999999\nx", INT_MAX},
    };
    for (const Case& c : cases) {
        const std::vector<Token> tokens = ScanAll(c.text);
        ASSERT_EQ(tokens.size(), 2u) << c.text;
        EXPECT_EQ(tokens[0].line, c.line) << c.text;
    }
}

// A message needs some text and a line end after it. If either is missing, an error is added and
// the scan ends at once, which is why x does not appear after the bare "#warning". Blanks before
// the text are dropped, as in "broken".
TEST_F(ShaderScannerTest, MessageDirectivesAddEntriesOrEndWhenEmpty) {
    EXPECT_EQ(Kinds("#warning careful\n#error  broken\nx"), (TokenKinds{TokIdentifier, 0}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"broken @1", "careful (warning) @1"}));
    Orvex::ShaderErrors fresh;
    // Scanning does not clear the list, so the earlier messages have to be removed by hand.
    m_Errors = fresh;
    EXPECT_EQ(Kinds("#warning\nx"), (TokenKinds{0}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Parse error: #warning not terminated @1"}));
    m_Errors = fresh;
    EXPECT_EQ(Kinds("#error unterminated"), (TokenKinds{0}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Parse error: #error not terminated @1"}));
}

// A minus sign directly before a digit or a point belongs to the number, while "- 1" gives two
// tokens. "[Toggle(ON)]" is one bracket name, but "[Range(-1,1)]" is split into its parts, so both
// limits arrive as numbers.
TEST_F(ShaderScannerTest, ReadsNumbersBracketNamesAndStrings) {
    const std::vector<Token> tokens = ScanAll("-1 -.5 12. 12.5 - 1 [_Color] [Toggle(ON)] [Range(-1,1)] \"a b\"");
    const TokenKinds expected{TokNumber, TokNumber, TokNumber, TokNumber, '-', TokNumber, TokBracketName,
                         TokBracketName, '[', TokRange, '(', TokNumber, ',', TokNumber, ')', ']', TokString, 0};
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(tokens[i].kind, expected[i]) << i;
    EXPECT_FLOAT_EQ(tokens[0].number, -1.0f);
    EXPECT_FLOAT_EQ(tokens[1].number, -0.5f);
    EXPECT_FLOAT_EQ(tokens[2].number, 12.0f);
    EXPECT_FLOAT_EQ(tokens[3].number, 12.5f);
    EXPECT_EQ(tokens[6].text, "_Color");
    EXPECT_EQ(tokens[7].text, "Toggle(ON)");
    EXPECT_EQ(tokens[16].text, "a b");
}

// A comparison or a bracket name closes the state that ZTest opened. Inside a SetTexture block
// Pass and Color are plain words, and inside Stencil the word Pass has a token of its own. The
// closing brace of Fog restores the outer state, where Pass is a keyword again. After Bind, the
// first color names a channel and the next one is the keyword.
TEST_F(ShaderScannerTest, StatesDecideWhichWordsAreKeywords) {
    struct Case {
        const char* text;
        TokenKinds kinds;
    };
    const Case cases[] = {
        {"ZTest LEqual SetTexture", {TokZTest, TokCompareFunc, TokSetTexture, 0}},
        // On and Off leave the compare state, where SetTexture is a plain word.
        {"ZTest Off SetTexture", {TokZTest, TokOff, TokIdentifier, 0}},
        {"ZTest [_Z] Pass", {TokZTest, TokBracketName, TokPass, 0}},
        {"ColorMask RGB", {TokColorMask, TokColorMaskBits, 0}},
        {"ColorMask Red", {TokColorMask, TokIdentifier, 0}},
        {"ColorMask Blend", {TokColorMask, TokBlend, 0}},
        {"SetTexture [_T] { combine previous alpha * texture }",
         {TokSetTexture, TokBracketName, '{', TokCombine, TokCombinerSource, '*', TokCombinerSource, '}', 0}},
        {"SetTexture [_T] { Pass Color }", {TokSetTexture, TokBracketName, '{', TokIdentifier, TokIdentifier, '}', 0}},
        {"SetTexture [_T] { TexGen SphereMap Color", {TokSetTexture, TokBracketName, '{', TokTexGen, TokTexGenMode, TokIdentifier, 0}},
        {"Bind \"color\", color Color", {TokBind, TokString, ',', TokVertexChannel, TokColor, 0}},
        {"Fog { Mode Exp2 Pass } Pass", {TokFog, '{', TokMode, TokFogMode, TokIdentifier, '}', TokPass, 0}},
        {"Stencil { Pass Replace Comp Equal }", {TokStencil, '{', TokStencilPass, TokStencilOp, TokComp, TokCompareFunc, '}', 0}},
        {"ColorMaterial ( x\n ) AmbientAndDiffuse Pass", {TokColorMaterial, TokColorMaterialMode, TokPass, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(c.text), c.kinds) << c.text;
}

// Color mask letters set bits: R is 8 and A is 1, so "RRA" gives 9 and not 17, as a repeated
// letter sets its bit again. The tables have their own numbering, so a value such as 5 means
// different things after different keywords.
TEST_F(ShaderScannerTest, KeywordValuesFollowTheirTables) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"ColorMask RGB", 14}, {"ColorMask 0", 0}, {"ColorMask rgba", 15}, {"ColorMask RRA", 9},
        {"Blend OneMinusSrcAlpha", 10}, {"Blend ConstantColor", 1}, {"Blend OneMinusConstantAlpha", 0},
        {"BlendOp LogicalOrInverted", 20}, {"Cull Front", 1}, {"Bind attr15", 28}, {"Bind texcoord7", 12},
        {"Fog { Mode Global", -1}, {"2D", 2}, {"Rect", 2}, {"Any", 5},
        {"SetTexture { constant alpha", 6}, {"SetTexture { TexGen CubeNormal", 5},
    };
    for (const Case& c : cases) {
        const std::vector<Token> tokens = ScanAll(c.text);
        ASSERT_GE(tokens.size(), 2u) << c.text;
        // The last token is the end, so the value is taken from the word just before it.
        EXPECT_EQ(tokens[tokens.size() - 2].integer, c.value) << c.text;
    }
}

TEST_F(ShaderScannerTest, ColorMaterialSkipsWithoutCountingLines) {
    const std::vector<Token> tokens = ScanAll("ColorMaterial\n\n Emission x");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2].line, 1);
}

// A high byte outside strings and comments ends the scan with a negative kind, and a zero byte
// ends it normally, although the given length covers more text.
TEST_F(ShaderScannerTest, HighBytesAndZeroBytesEndTheInput) {
    const std::string high = "Pass \xC3 Pass";
    const std::vector<Token> tokens = ScanAll(high);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_LT(tokens[1].kind, 0);
    // The length is passed because construction from the bare literal would stop at the zero byte.
    const std::string zero("Pass\0Pass", 9);
    EXPECT_EQ(Kinds(zero), (TokenKinds{TokPass, 0}));
}

} // namespace
} // namespace ShaderLang
