#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex {
namespace {

// Counts which of the two loads a resolve asks for; neither finds a file.
class LoadCounter : public PathNamePersistentManager {
public:
    Object* LoadObject(int32_t) override {
        ++m_Loads;
        return nullptr;
    }
    Object* LoadObjectImmediately(int32_t) override {
        ++m_ImmediateLoads;
        return nullptr;
    }

    std::atomic<int> m_Loads{0};
    std::atomic<int> m_ImmediateLoads{0};
};

// Only the main thread may finish an object on the spot; elsewhere it is read into the integration
// queue for the main thread to finish.
TEST(ReferenceResolve, OtherThreadsAskForTheQueuedLoad) {
    LoadCounter manager;
    PersistentManager* previous = GetPersistentManagerPtr();
    SetPersistentManager(&manager);
    bool resolvedToNull = false;
    std::thread([&resolvedToNull] { resolvedToNull = PPtr<Object>::Resolve(10) == nullptr; }).join();
    EXPECT_TRUE(resolvedToNull);
    EXPECT_EQ(manager.m_Loads.load(), 1);
    EXPECT_EQ(manager.m_ImmediateLoads.load(), 0);

    EXPECT_EQ(PPtr<Object>::Resolve(10), nullptr);
    EXPECT_EQ(manager.m_Loads.load(), 1);
    EXPECT_EQ(manager.m_ImmediateLoads.load(), 1);
    SetPersistentManager(previous);
}

} // namespace
} // namespace Orvex
