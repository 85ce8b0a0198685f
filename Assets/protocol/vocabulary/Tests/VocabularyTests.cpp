// Assets/protocol/vocabulary/Tests/VocabularyTests.cpp
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/protocol/vocabulary/pval.h"
#include "Assets/protocol/vocabulary/server_state.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <vector>

namespace brask {
namespace {

// Looks up names by value in both tables. A value without a declared name, such as 7, 0 or -1 in
// prop and 6 in server_state, must raise KeyNotFoundException and not return an empty string.
TEST(Vocabulary, KeyToStringGivesTheLaterOfTwoNames) {
    struct Case {
        int16_t key;
        const char* name;
    };
    const Case cases[] = {
        {1, "access_token"}, {5, "compressing"}, {15301, "lang_en"}, {15310, "lang_end"},
        {22601, "game_item_gold_ticket"}, {4998, "expcard10000"}, {24300, "event_trigger_no"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prop::KeyToString(c.key), c.name) << c.key;
    EXPECT_EQ(server_state::KeyToString(3), "maintenance");
    EXPECT_EQ(server_state::KeyToString(server_state::terminated), "terminated");

    for (int16_t absent : {int16_t(7), int16_t(0), int16_t(-1)}) {
        const auto raised = Tovrel::Testing::CatchRaised([&] { prop::KeyToString(absent); });
        EXPECT_EQ(raised.className, "System.Collections.Generic.KeyNotFoundException") << absent;
    }
    EXPECT_EQ(Tovrel::Testing::CatchRaised([] { server_state::KeyToString(6); }).className,
              "System.Collections.Generic.KeyNotFoundException");
}

TEST(Vocabulary, HoldsTheWholeTables) {
    // 557 declared names share 554 distinct values, so some values have more than one name.
    EXPECT_EQ(std::size(prop::kDeclared), 557u);
    // Assigning in declaration order overwrites earlier names, which leaves the last one per
    // value, the same choice KeyToString has to make.
    std::map<int16_t, std::string> last;
    for (const auto& [name, value] : prop::kDeclared)
        last[value] = name;
    EXPECT_EQ(last.size(), 554u);
    for (const auto& [value, name] : last)
        EXPECT_EQ(prop::KeyToString(value), name);
    EXPECT_EQ(std::size(server_state::kDeclared), 6u);

    // These are checked while compiling, so a shifted constant stops the build before a test runs.
    static_assert(pval::country_zz == 1 && pval::country_ad == 2 && pval::country_zw == 220);
    static_assert(pval::class_rating_down == -1);
    static_assert(pval::step_complete == 0 && pval::step_first_stage == 3);
    static_assert(prop::compressing == 5 && prop::session_key == 734);
    static_assert(static_cast<int16_t>(error_code::common::success) == 1);
    static_assert(static_cast<int16_t>(error_code::client::conn_timeout) == 10003);
    static_assert(error_code::lobby::brask_auto_play_index == error_code::lobby::brask_error_system);
    static_assert(static_cast<int16_t>(error_code::agent::invalid_down_time) == 25003);
}

// Eight threads ask for names at once. Each writes to its own element of a vector sized
// beforehand, so the test itself shares no slot between threads.
TEST(Vocabulary, FirstFillingRacesSafely) {
    std::vector<std::thread> threads;
    std::vector<std::string> names(8);
    for (size_t t = 0; t < names.size(); ++t)
        threads.emplace_back([&names, t] { names[t] = server_state::KeyToString(int16_t(t % 6)); });
    // Joining must come before the reads below, since the names are complete only then.
    for (std::thread& thread : threads)
        thread.join();
    // With t % 6, threads 1 and 7 both ask for key 1 and must get the same name.
    EXPECT_EQ(names[1], "normal");
    EXPECT_EQ(names[7], "normal");
}

} // namespace
} // namespace brask
