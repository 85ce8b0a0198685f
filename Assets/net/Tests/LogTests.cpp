// Assets/net/Tests/LogTests.cpp
#include "Assets/net/Logging/Log.h"

#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Tovrel::Logging {
namespace {

class LogTest : public testing::Test {
protected:
    // Handlers belong to Log itself and outlast a test, while those added here capture the test's
    // locals by reference. Removing them keeps a later test from calling into variables that are
    // gone.
    void TearDown() override { Log::RemoveAll(); }
};

TEST_F(LogTest, DropsMessagesWithoutHandlers) {
    EXPECT_FALSE(Log::HasDebug());
    EXPECT_FALSE(Log::HasError());
    EXPECT_FALSE(Log::HasInfo());
    Log::Debug("d");
    Log::Error("e");
    Log::Info("i");
}

TEST_F(LogTest, ForwardsEachLevelToItsOwnTargetsInOrder) {
    std::vector<std::string> seen;
    // Each call makes a handler that puts its tag before the message, so the one shared list shows
    // both which target ran and in what order.
    auto record = [&seen](const char* tag) {
        return [&seen, tag](std::string_view message, std::span<Orvex::ManagedObject* const>) {
            seen.push_back(std::string(tag) + ":" + std::string(message));
        };
    };
    Log::AddInfo(record("first"));
    Log::AddInfo(record("second"));
    Log::AddError(record("error"));
    Log::Info("step");
    Log::Error("failed");
    // With no debug target, this must reach neither the info nor the error targets; the list below
    // has no entry for it.
    Log::Debug("unheard");
    EXPECT_TRUE(Log::HasInfo());
    EXPECT_FALSE(Log::HasDebug());
    EXPECT_EQ(seen, (std::vector<std::string>{"first:step", "second:step", "error:failed"}));
}

TEST_F(LogTest, PassesPlaceholdersAndArgumentsApart) {
    std::string message;
    std::vector<Orvex::ManagedObject*> args;
    Log::AddDebug([&](std::string_view text, std::span<Orvex::ManagedObject* const> values) {
        message = text;
        args.assign(values.begin(), values.end());
    });
    Orvex::ManagedObject* count = Orvex::ManagedStringFromUTF8("12");
    Orvex::ManagedObject* const values[] = {count};
    Log::Debug("[AsyncIOEngine] OnIOCompleted {0}  ", values);
    // The text arrives unformatted: {0} is not replaced by "12", and the two trailing spaces stay.
    EXPECT_EQ(message, "[AsyncIOEngine] OnIOCompleted {0}  ");
    ASSERT_EQ(args.size(), 1u);
    // Compares pointers: the handler gets the very object that was passed, not an equal string.
    EXPECT_EQ(args[0], count);
}

TEST_F(LogTest, TakesMessagesFromSeveralThreadsAtOnce) {
    std::atomic<int> received{0};
    // The handler can run on several threads at once, so the counter is atomic; 4 threads of 1000
    // messages must give exactly 4000.
    Log::AddInfo([&](std::string_view, std::span<Orvex::ManagedObject* const>) { ++received; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i)
                Log::Info("step");
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(received.load(), 4000);
}

} // namespace
} // namespace Tovrel::Logging
