// Assets/kit/Tests/GameRandomTests.cpp
// The random picks: the clock's draws stay inside the range asked, and a fixed source answers its
// values in order while it lives, refusing one outside the range.
#include "Assets/kit/GameRandom.h"
#include "Runtime/Core/Utilities/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Game::KitTests {
namespace {

TEST(GameRandom, ClockDrawsStayBelowTheRangesEnd) {
    std::set<int32_t> seen;
    for (int draw = 0; draw < 400; ++draw) {
        // The end is exclusive: 23 is the greatest value allowed. The assertions stop the test at
        // the first draw outside the range.
        const int32_t value = RandomRange(0, 24);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 24);
        seen.insert(value);
    }
    // Asks only that the draws vary, not that they are spread evenly, so the check doesn't hang on
    // chance.
    EXPECT_GT(seen.size(), 1u) << "every draw gave " << *seen.begin();
    EXPECT_EQ(RandomRange(5, 5), 5) << "an empty range answers its least value";
}

TEST(GameRandom, FixedSourceAnswersInOrderWhileItLives) {
    {
        FixedRandom fixed({3, 0, 23});
        EXPECT_EQ(RandomRange(0, 24), 3);
        EXPECT_EQ(RandomRange(0, 24), 0);
        EXPECT_EQ(RandomRange(0, 24), 23);
        EXPECT_EQ(RandomRange(0, 24), 3) << "round again after the last";
        EXPECT_EQ(RandomRange(7, 7), 7);
        // Five calls were made, but the one over [7, 7) took no value: three values in order and
        // one wrapped round make four.
        EXPECT_EQ(fixed.GetDrawCount(), 4u) << "an empty range draws nothing";
    }
    std::set<int32_t> seen;
    for (int draw = 0; draw < 400; ++draw)
        seen.insert(RandomRange(0, 1000));
    EXPECT_GT(seen.size(), 1u) << "the clock's draws come back once the fixed source is gone";
}

TEST(GameRandom, FixedValueOutsideTheRangeIsReportedAndAnsweredAsItsLeast) {
    // The hook's lambda captures nothing, so it can reach the list only because the list is
    // static. Being static, it also outlives a run, hence the clear before a repeated one.
    static std::vector<std::string> errors;
    errors.clear();
    Orvex::SetLogEntryHook([](const char* message, const char*, Orvex::LogType type) {
        if (type == Orvex::LogType::Error)
            errors.emplace_back(message);
    });
    // 24 is the end of [0, 24), the nearest value above that must be refused; the draw then
    // answers 0, the range's least.
    FixedRandom fixed({24});
    const int32_t value = RandomRange(0, 24);
    // Taken off before the checks, so that nothing logged later joins the list.
    Orvex::SetLogEntryHook(nullptr);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"The fixed random source holds 24, outside [0, 24)"});
}

} // namespace
} // namespace Game::KitTests
