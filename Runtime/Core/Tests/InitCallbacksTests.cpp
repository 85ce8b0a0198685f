/*
 * Exercises a table of startup and cleanup callbacks ordered by number. The callbacks are plain
 * function pointers without arguments, so they report by appending to the global g_Calls, and the
 * tests compare that string with the expected order of calls. The fixture clears the string and
 * points g_TableUnderTest at its own table before each test.
 */
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace Orvex {
namespace {

std::string g_Calls;
InitCallbackTable* g_TableUnderTest = nullptr;

template <char Name>
void Record() {
    g_Calls += Name;
}

template <int N>
void RecordIndex() {
    g_Calls += std::to_string(N) + ",";
}

// Turns the sequence 0, 1, 2 and so on into an array of distinct functions, as a plain function
// pointer carries no index of its own.
template <int... N>
constexpr std::array<InitCallback, sizeof...(N)> IndexRecorders(std::integer_sequence<int, N...>) {
    return {&RecordIndex<N>...};
}

// Adds to the table while that table is running its callbacks; the global is its one way to reach
// it.
void RegisterLateEntry() {
    g_Calls += 'r';
    g_TableUnderTest->Register(&Record<'L'>, nullptr, 0);
}

class InitCallbackTableTest : public testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        g_TableUnderTest = &m_Table;
    }
    InitCallbackTable m_Table;
};

TEST_F(InitCallbackTableTest, EmptyTableRunsNothing) {
    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, "");
}

TEST_F(InitCallbackTableTest, StartsUpByOrderAndCleansUpInReverse) {
    m_Table.Register(&Record<'5'>, &Record<'f'>, 5);
    m_Table.Register(&Record<'-'>, &Record<'m'>, -1);
    m_Table.Register(&Record<'2'>, &Record<'t'>, 2);
    m_Table.ExecuteInitializations();
    EXPECT_EQ(g_Calls, "-25");
    g_Calls.clear();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, "ftm");
}

TEST_F(InitCallbackTableTest, EntriesOfOneOrderKeepTheirRegistrationOrder) {
    // Enough entries that an unstable sort would mix them.
    constexpr auto recorders = IndexRecorders(std::make_integer_sequence<int, 30>());
    std::string expected[2];
    for (int i = 0; i < 30; ++i) {
        m_Table.Register(recorders[i], nullptr, i % 2);
        // Even indices have order 0 and odd ones order 1, so the run must read 0,2,4 and so on,
        // and then 1,3,5.
        expected[i % 2] += std::to_string(i) + ",";
    }
    m_Table.ExecuteInitializations();
    EXPECT_EQ(g_Calls, expected[0] + expected[1]);
}

TEST_F(InitCallbackTableTest, EntryWithoutStartupStillCleansUp) {
    m_Table.Register(nullptr, &Record<'c'>, 0);
    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, "c");
}

TEST_F(InitCallbackTableTest, EntryRegisteredDuringStartupRunsInTheSamePass) {
    m_Table.Register(&RegisterLateEntry, nullptr, 0);
    m_Table.ExecuteInitializations();
    EXPECT_EQ(g_Calls, "rL");
}

TEST_F(InitCallbackTableTest, RefusesRegistrationBeyondCapacity) {
    for (int32_t i = 0; i < InitCallbackTable::kCapacity; ++i)
        ASSERT_TRUE(m_Table.Register(&Record<'x'>, nullptr, 0));
    // Capturing starts after the table is full, so the text comes from the refused call.
    ConsoleCapture console;
    EXPECT_FALSE(m_Table.Register(&Record<'y'>, nullptr, 0));
    EXPECT_EQ(m_Table.GetCount(), InitCallbackTable::kCapacity);
    EXPECT_NE(console.GetText().find("registration refused"), std::string::npos);
    m_Table.ExecuteInitializations();
    EXPECT_EQ(g_Calls.find('y'), std::string::npos);
}

} // namespace
} // namespace Orvex
