#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ScriptComponentClassServices.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

std::vector<int32_t> g_Awakened;
std::map<int32_t, int32_t> g_ExecutionOrders;

// An object that stands for any class and records its after-load step.
class Probe : public Object {
public:
    explicit Probe(int32_t classID) : Object(kMemBaseObject, kCreateObjectDefault), m_ClassID(classID) {
        AllocateNextInstanceID(this);
    }
    ~Probe() override {
        if (GetInstanceID() != 0)
            ReleaseObjectIdentity(this);
    }
    int32_t GetClassID() const override { return m_ClassID; }
    void OnLoaded(int32_t awakeMode) override {
        EXPECT_EQ(awakeMode, 3);
        g_Awakened.push_back(m_ClassID);
    }

private:
    int32_t m_ClassID;
};

struct TableExecutionOrders : ScriptComponentClassServices {
    int32_t GetExecutionOrder(Object& script) override { return g_ExecutionOrders[script.GetInstanceID()]; }
};

class AwakeFromLoadQueueTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureEngineClassesRegistered();
        g_Awakened.clear();
        g_ExecutionOrders.clear();
        InstallModuleInterface<ScriptComponentClassServices>(&m_Orders);
    }
    void TearDown() override { InstallModuleInterface<ScriptComponentClassServices>(nullptr); }

    Probe& Make(int32_t classID) {
        m_Objects.push_back(std::make_unique<Probe>(classID));
        return *m_Objects.back();
    }

    TableExecutionOrders m_Orders;
    std::vector<std::unique_ptr<Probe>> m_Objects;
    AwakeFromLoadQueue m_Queue{kMemTempAlloc};
};

TEST_F(AwakeFromLoadQueueTest, ClassesAreAwakenedInTheirFixedOrder) {
    // A script, terrain data, an animator, a transform, a canvas, a rigidbody, a texture, a manager.
    const int32_t added[] = {114, 156, 95, 4, 223, 54, 28, 5};
    for (int32_t classID : added)
        m_Queue.Add(Make(classID));
    m_Queue.AwakeInExecutionOrder(3);
    const std::vector<int32_t> expected = {5, 28, 54, 223, 4, 95, 156, 114};
    EXPECT_EQ(g_Awakened, expected);
}

TEST_F(AwakeFromLoadQueueTest, SortedAwakeOrdersEachQueueByInstanceID) {
    // Run-time ids count downwards, so the game object made second has the lower id.
    Probe& component = Make(4);
    Probe& gameObject = Make(1);
    ASSERT_LT(gameObject.GetInstanceID(), component.GetInstanceID());
    m_Queue.Add(component);
    m_Queue.Add(gameObject);
    m_Queue.AwakeInExecutionOrder(3);
    EXPECT_EQ(g_Awakened, (std::vector<int32_t>{4, 1})) << "insertion order";
    g_Awakened.clear();
    m_Queue.AwakeAllSortedByInstanceID(3);
    EXPECT_EQ(g_Awakened, (std::vector<int32_t>{1, 4}));
}

TEST_F(AwakeFromLoadQueueTest, ScriptsRunByExecutionOrderThenLargerInstanceIDFirst) {
    Probe& late = Make(114);
    Probe& early = Make(114);
    Probe& tieA = Make(114);
    Probe& tieB = Make(114);
    g_ExecutionOrders[late.GetInstanceID()] = 0;
    g_ExecutionOrders[early.GetInstanceID()] = -100;
    for (Probe* script : {&late, &early, &tieA, &tieB})
        m_Queue.Add(*script);
    m_Queue.AwakeInExecutionOrder(3);
    const DynamicArray<AwakeFromLoadQueue::Item>& scripts =
        m_Queue.GetQueue(AwakeFromLoadQueue::kScriptQueue);
    ASSERT_EQ(scripts.size(), 4u);
    EXPECT_EQ(scripts[0].instanceID, early.GetInstanceID());
    const int32_t larger = std::max({late.GetInstanceID(), tieA.GetInstanceID(), tieB.GetInstanceID()});
    EXPECT_EQ(scripts[1].instanceID, larger);
}

TEST_F(AwakeFromLoadQueueTest, DestroyedObjectsAreSkipped) {
    Probe& kept = Make(28);
    Probe& gone = Make(54);
    m_Queue.Add(kept);
    m_Queue.Add(gone);
    ReleaseObjectIdentity(&gone);
    m_Queue.AwakeAllSortedByInstanceID(3);
    EXPECT_EQ(g_Awakened, (std::vector<int32_t>{28}));
}

TEST_F(AwakeFromLoadQueueTest, ReserveLeavesTheManagerQueueAndManagersAwakeAlone) {
    m_Queue.Reserve(5);
    EXPECT_EQ(m_Queue.GetQueue(0).capacity(), 0u);
    EXPECT_EQ(m_Queue.GetQueue(1).capacity(), 5u);
    m_Queue.Add(Make(5));
    m_Queue.Add(Make(28));
    EXPECT_EQ(m_Queue.GetQueue(0).capacity(), 1u);
    m_Queue.AwakeManagers(3);
    EXPECT_EQ(g_Awakened, (std::vector<int32_t>{5}));
    EXPECT_TRUE(m_Queue.GetQueue(0).empty());
    m_Queue.ClearAll();
    EXPECT_EQ(m_Queue.GetQueue(1).capacity(), 0u);
}

TEST_F(AwakeFromLoadQueueTest, ForwarderRunsTheAfterLoadStepWithItsMode) {
    Probe& probe = Make(21);
    int ignored = 0;
    ForwardAfterLoad(probe, &ignored, 3);
    EXPECT_EQ(g_Awakened, (std::vector<int32_t>{21}));
}

TEST(AwakeFromLoadQueue, FixedClassesMapToTheirQueues) {
    const int32_t cases[][2] = {{95, 5}, {114, 7}, {156, 6}, {50, 2}, {54, 2}, {1, 4}, {223, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(AwakeFromLoadQueue::GetQueueIndex(c[0]), c[1]) << c[0];
}

} // namespace
} // namespace Orvex
