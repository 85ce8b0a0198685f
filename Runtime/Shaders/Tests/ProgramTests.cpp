/*
 * Exercises how a shader program holds its keyword variants and picks one, and how keyword names
 * turn into bits and compile messages into sorted errors. Variants are compiled from text with an
 * error list to report to, then handed to a Program with their 64-bit keyword set split into two
 * 32-bit words. A lookup takes the whole set and returns one of those variants or null. The
 * keyword indices expected here need a table that holds no names from other tests.
 */
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using namespace ShaderLang;

class Programs : public ShaderTest {
protected:
    // Renderer 16 makes programs from "metal_" texts and refuses the others.
    PassProgram* Variant(const char* text = "metal_vs main") { return new PassProgram(text, m_Errors); }

    // Drops the program's reference at scope end, also when a failed ASSERT leaves the test early.
    // It must not be copied, as every copy would release the same program again.
    struct ProgramRef {
        Program* program;
        ~ProgramRef() { program->Release(); }
        Program* operator->() const { return program; }
    };

    ShaderErrors m_Errors;
};

// Create returns the index of a name, registering it on first use, and Bit turns that index into a
// mask. Repeated names change nothing because the masks are OR-ed, and an empty list gives 0.
ShaderKeywordSet Keywords(std::initializer_list<const char*> names) {
    ShaderKeywordSet set = 0;
    for (const char* name : names)
        set |= ShaderKeywords::Bit(ShaderKeywords::Create(name));
    return set;
}

TEST_F(Programs, TheBestScoringVariantIsChosen) {
    struct Case {
        std::vector<std::vector<const char*>> variants;
        std::vector<const char*> requested;
        size_t chosen;
    };
    // Case 3 requests A and B, which no variant has in full, so {A} wins over the empty one. In
    // case 4 the exact {A} beats {A, B}, which brings an unrequested B. In case 5 both variants
    // miss equally and the first one added is taken.
    const std::vector<Case> cases = {
        {{{}, {"A"}}, {"A"}, 1},         {{{}, {"A"}}, {}, 0},    {{{}, {"A"}}, {"A", "B"}, 1},
        {{{"A", "B"}, {"A"}}, {"A"}, 1}, {{{"A"}, {"B"}}, {}, 0},
    };
    for (const Case& c : cases) {
        ProgramRef program{new Program(2, 1)};
        std::vector<PassProgram*> made;
        for (const auto& keywords : c.variants) {
            made.push_back(Variant());
            ShaderKeywordSet set = Keywords({});
            for (const char* name : keywords)
                set |= Keywords({name});
            program->AddPassProgram(made.back(), static_cast<uint32_t>(set),
                                    static_cast<uint32_t>(set >> 32));
        }
        ShaderKeywordSet requested = 0;
        for (const char* name : c.requested)
            requested |= Keywords({name});
        EXPECT_EQ(program->GetPassProgram(requested), made[c.chosen]) << c.chosen;
        // The same request a second time must give the same variant, whichever way the answer is
        // found.
        EXPECT_EQ(program->GetPassProgram(requested), made[c.chosen]) << "cached";
    }
}

// A request with all 64 bits set must find the lone variant without keywords, and asking again
// must not lose it.
TEST_F(Programs, AllKeywordsAtOnceAreScoredEveryTime) {
    ProgramRef program{new Program(1, 1)};
    PassProgram* only = Variant();
    program->AddPassProgram(only, 0, 0);
    EXPECT_EQ(program->GetPassProgram(~ShaderKeywordSet(0)), only);
    EXPECT_EQ(program->GetPassProgram(~ShaderKeywordSet(0)), only);
}

TEST_F(Programs, AnUnsupportedVariantMakesTheProgramUnsupported) {
    ProgramRef program{new Program(1, 1)};
    // The text lacks the "metal_" prefix, so the variant is refused: the program keeps none,
    // counts 0 and finds null.
    program->AddPassProgram(Variant("ps_2_0 main"), 0, 0);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(program->GetPassProgram(0), nullptr);
    EXPECT_EQ(program->GetVariantCount(), 0u);

    ProgramRef empty{new Program(0, 2)};
    EXPECT_FALSE(empty->IsSupported());
    empty->SetGpuProgramID(3);
    EXPECT_TRUE(empty->IsSupported()) << "a program id counts as present";
    EXPECT_EQ(empty->GetPassProgram(0), nullptr);
}

TEST_F(Programs, ShadowKeywordsAreNoticed) {
    ProgramRef program{new Program(2, 1)};
    program->AddPassProgram(Variant(), 0, 0);
    program->Finalize();
    EXPECT_FALSE(program->UsesShadowKeywords());
    const ShaderKeywordSet shadows = Keywords({"SHADOWS_SCREEN"});
    program->AddPassProgram(Variant(), static_cast<uint32_t>(shadows), static_cast<uint32_t>(shadows >> 32));
    // Finalize runs again after the second variant is added, because the shadow answer is read
    // only after it.
    program->Finalize();
    EXPECT_TRUE(program->UsesShadowKeywords());
}

TEST_F(Programs, KeywordIndicesStartWithTheBuiltinsAndStopAt64) {
    EXPECT_EQ(ShaderKeywords::Create("POINT"), 3);
    EXPECT_EQ(ShaderKeywords::Create("VERTEXLIGHT_ON"), 16);
    EXPECT_EQ(ShaderKeywords::Create("ENABLE_LOD_FADE"), 19) << "registered at start-up";
    EXPECT_EQ(ShaderKeywords::Create("MINE"), 20);
    // MINE took 20, so K0 to K42 fill 21 to 63 and the remaining names find the table full. Index
    // 64 then stands for "no room", and its mask is 0, so OR-ing such a keyword into a set changes
    // nothing.
    for (int32_t index = 0; index < 70; ++index)
        ShaderKeywords::Create(("K" + std::to_string(index)).c_str());
    EXPECT_EQ(ShaderKeywords::Create("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeywords::Bit(64), 0u);
}

TEST_F(Programs, CompilerMessagesAreAddedToTheBuildsErrors) {
    m_Errors.AddShaderError("earlier", 3, false, false);
    // The pass programs are deleted at once, so their messages have to live on in the error list
    // by themselves.
    delete Variant("");
    delete Variant("bogus text");
    std::vector<std::string> messages;
    for (const ShaderError& error : m_Errors.GetShaderErrors())
        messages.push_back(error.message);
    // The compiler's two entries come before "earlier" although they were added after it.
    EXPECT_EQ(messages, (std::vector<std::string>{"Empty program string",
                                                  "Unrecognized program string: bogus text ...", "earlier"}));
    m_Errors.ClearNonProgramErrors();
    EXPECT_EQ(m_Errors.GetShaderErrors().size(), 2u) << "the compiler's entries are program errors";
}

TEST(ShaderErrorList, OrdersErrorsBeforeWarningsAndMergesEqualEntries) {
    ShaderErrors errors;
    errors.AddShaderError("late", 20, false, false);
    errors.AddShaderError("warned", 1, true, false);
    errors.AddShaderError("early", 5, false, false);
    errors.AddShaderError("early", 5, false, true);
    std::vector<std::string> order;
    for (const ShaderError& error : errors.GetShaderErrors())
        order.push_back(error.message);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "warned"}));
    EXPECT_TRUE(errors.HasErrors());
    ShaderErrors warnings;
    warnings.AddShaderError("only a warning", -1, true, false);
    EXPECT_FALSE(warnings.HasErrors());
}

} // namespace
} // namespace Orvex
