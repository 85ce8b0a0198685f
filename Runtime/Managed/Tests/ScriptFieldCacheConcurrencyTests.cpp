// Runtime/Managed/Tests/ScriptFieldCacheConcurrencyTests.cpp
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/SerializationCommand.h"
#include "Runtime/Managed/SerializationCommandCache.h"
#include "Runtime/Managed/SerializationCommandList.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex {
namespace {

// The read pass runs on the loading thread too: two first transfers of one class race to build
// and publish its cache.
TEST(ScriptFieldCacheConcurrency, RacingFirstBuildsInstallExactlyOneCache) {
    ScriptFieldManagerFixture scripting;
    ScriptingClass* klass = GetScriptFieldTestClasses().collections;
    for (int round = 0; round < 20; ++round) {
        ScriptAssetCache cache;
        cache.klass = klass;
        std::atomic<int> waiting{2};
        const SerializationCommandList* lists[2] = {};
        const auto build = [&](int index) {
            ScriptingThread* thread = ScriptingThreadAttach();
            waiting.fetch_sub(1);
            while (waiting.load() != 0) {
            }
            uint8_t reported = 0;
            lists[index] = GetSerializationCommands(&cache, kReadPassKey, reported);
            ScriptingThreadDetach(thread);
        };
        std::thread first(build, 0);
        std::thread second(build, 1);
        first.join();
        second.join();
        SerializationCommandCache* installed = cache.serializationCommands.load();
        ASSERT_NE(installed, nullptr);
        EXPECT_EQ(installed->GetCount(), 4);
        ASSERT_NE(lists[0], nullptr);
        EXPECT_EQ(lists[0], lists[1]);
        EXPECT_EQ(lists[0], installed->Find(kReadPassKey));
        // Twenty array and List fields; those of Item are followed by its three fields, Point[] by two.
        EXPECT_EQ(lists[0]->size(), 28u);
        FreeSerializationCommandCache(cache.serializationCommands.exchange(nullptr));
    }
}

} // namespace
} // namespace Orvex
