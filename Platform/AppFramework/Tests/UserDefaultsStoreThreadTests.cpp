/*
 * Runs writers and synchronizers on one store at the same time, then loads the file into a second
 * store to see that no value was lost. Writers use separate keys, so a missing or wrong value
 * cannot be explained by one writer replacing another's.
 */
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

TEST(UserDefaultsStoreThreads, WritersAndSynchronizingLoseNoValue) {
    TemporaryFolder folder;
    const std::string path = folder.Path("Preferences/store.plist");
    UserDefaultsStore store(path);
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 100;
    std::vector<std::thread> threads;
    for (int writer = 0; writer < kWriters; ++writer) {
        // The writer number is captured by value because the loop variable changes while the
        // thread runs. Keys look like "2/57": writer 2, value 57.
        threads.emplace_back([&store, writer] {
            for (int i = 0; i < kValuesEach; ++i) {
                const std::string key = std::to_string(writer) + "/" + std::to_string(i);
                store.SetValue(key, UserDefaultsStore::Value::Integer(i, 'q'));
                UserDefaultsStore::Value read;
                EXPECT_TRUE(store.GetValue(key, read));
            }
        });
    }
    for (int synchronizer = 0; synchronizer < 2; ++synchronizer) {
        threads.emplace_back([&store] {
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(store.Synchronize());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The synchronizers may finish before the last values are set, so one more pass after the
    // joins is needed to bring the file up to date.
    ASSERT_TRUE(store.Synchronize());

    // A separate store has only what it loads from the file, so the 4 x 100 values checked here
    // must have been saved.
    UserDefaultsStore fresh(path);
    ASSERT_TRUE(fresh.Load());
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kValuesEach; ++i) {
            UserDefaultsStore::Value value;
            ASSERT_TRUE(fresh.GetValue(std::to_string(writer) + "/" + std::to_string(i), value));
            EXPECT_EQ(value.integer, i);
        }
    }
}

} // namespace
} // namespace Orvex
