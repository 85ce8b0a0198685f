// Files a hostile download could hold, read through each of the persistent manager's load paths:
// what was read is repaired before it wakes, and an object the map refuses is destroyed unwoken.
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kTimeManagerClassID = 5;

std::string FloatWords(std::initializer_list<float> values) {
    std::string bytes;
    for (float value : values) {
        const uint32_t word = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((word >> shift) & 0xFF);
    }
    return bytes;
}

// A transform of no game object at the origin, listing one child and naming its father, both in
// the same file.
StoredObject TransformRow(int32_t pathID, int32_t childPathID, int32_t fatherPathID) {
    return {pathID, Transform::kClassID,
            LittleEndianWords({0, 0}) + FloatWords({0, 0, 0, 1, 0, 0, 0, 1, 1, 1}) +
                LittleEndianWords({1, 0, childPathID, 0, fatherPathID})};
}

bool Contains(const std::vector<std::string>& reports, const char* text) {
    for (const std::string& report : reports) {
        if (report.find(text) != std::string::npos)
            return true;
    }
    return false;
}

struct LoadPath {
    const char* name;
    // Loads the file's objects of the given path IDs on the main thread, as that path does.
    std::function<void(PersistentManager&, const std::string&, const std::vector<int32_t>&)> load;
};

std::vector<int32_t> InstanceIDs(PersistentManager& manager, const std::string& path,
                                 const std::vector<int32_t>& pathIDs) {
    std::vector<int32_t> instanceIDs;
    for (int32_t pathID : pathIDs)
        instanceIDs.push_back(manager.GetInstanceIDFromPathAndPathID(path, pathID));
    return instanceIDs;
}

const LoadPath kLoadPaths[] = {
    {"immediately",
     [](PersistentManager& manager, const std::string& path, const std::vector<int32_t>& pathIDs) {
         for (int32_t instanceID : InstanceIDs(manager, path, pathIDs))
             PPtr<Object>::Resolve(instanceID);
     }},
    {"as a batch",
     [](PersistentManager& manager, const std::string& path, const std::vector<int32_t>& pathIDs) {
         std::vector<int32_t> instanceIDs(pathIDs.size());
         manager.LoadObjectsOfFile(path, pathIDs.data(), instanceIDs.data(),
                                   static_cast<int32_t>(pathIDs.size()), false, nullptr);
         manager.IntegrateAllLoadedObjects();
     }},
    {"one by one",
     [](PersistentManager& manager, const std::string& path, const std::vector<int32_t>& pathIDs) {
         // The loading thread reads, then waits while the main thread integrates.
         const std::vector<int32_t> instanceIDs = InstanceIDs(manager, path, pathIDs);
         std::atomic<bool> done{false};
         std::thread loader([&] {
             manager.LoadInstanceIDsThreaded(instanceIDs.data(), instanceIDs.size(), nullptr);
             manager.WaitUntilIntegrated();
             done = true;
         });
         while (!done)
             manager.IntegrateLoadedObjects(1.0f);
         loader.join();
     }},
};

// Each path reads a file of its own: destroying what one read marks it destroyed in its file.
class LoadRepairTest : public PersistentFileTest {
protected:
    std::string WriteFileFor(const LoadPath& path, const std::vector<StoredObject>& objects) {
        const std::string name = std::string(path.name) + ".asset";
        WriteFile(name, objects);
        ClearReports();
        return name;
    }
};

TEST_F(LoadRepairTest, ATimeManagerWithNaNTimestepsIsRepairedBeforeItRuns) {
    for (const LoadPath& path : kLoadPaths) {
        const std::string file =
            WriteFileFor(path, {{1, kTimeManagerClassID, FloatWords({kNaN, kNaN, 1.0f})}});
        path.load(*m_Manager, file, {1});
        auto* time = PPtr<TimeManager>::Resolve(InstanceID(file, 1));
        ASSERT_NE(time, nullptr) << path.name;
        EXPECT_EQ(time->GetFixedDeltaTime(), 0.02f) << path.name;
        EXPECT_EQ(time->GetMaximumTimestep(), 0.02f) << path.name;
        // Frames of the fixed-step loop end.
        time->ResetTime();
        for (int frame = 0; frame < 3; ++frame) {
            time->Update();
            int steps = 0;
            while (time->StepFixedTime() && steps < 1000)
                ++steps;
            EXPECT_LT(steps, 1000) << path.name;
        }
        DestroySingleObject(time);
    }
}

TEST_F(LoadRepairTest, TwoTransformsNamingEachOtherAsFatherAndChildLoadWithTheCycleCut) {
    for (const LoadPath& path : kLoadPaths) {
        const std::string file = WriteFileFor(path, {TransformRow(1, 2, 2), TransformRow(2, 1, 1)});
        path.load(*m_Manager, file, {1, 2});
        auto* first = PPtr<Transform>::Resolve(InstanceID(file, 1));
        auto* second = PPtr<Transform>::Resolve(InstanceID(file, 2));
        ASSERT_NE(first, nullptr) << path.name;
        ASSERT_NE(second, nullptr) << path.name;
        // One of the two is a root now and the other its only child.
        Transform* root = first->GetParent() == nullptr ? first : second;
        Transform* child = root == first ? second : first;
        EXPECT_EQ(root->GetParent(), nullptr) << path.name;
        EXPECT_EQ(child->GetParent(), root) << path.name;
        EXPECT_EQ(child->GetChildrenCount(), 0u) << path.name;
        EXPECT_TRUE(Contains(Reports(), "CheckConsistency: Transform parent chain is cyclic")) << path.name;
        DestroySingleObject(first);
        DestroySingleObject(second);
    }
}

// A level's preload list can name one object twice: the second read is refused by the map.
TEST_F(LoadRepairTest, AnObjectReadTwiceIsRegisteredOnceAndTheRefusedCopyDestroyedUnwoken) {
    for (size_t index = 1; index < std::size(kLoadPaths); ++index) {
        const LoadPath& path = kLoadPaths[index];
        const std::string file = WriteFileFor(path, {TestObjectRow(1, 11)});
        path.load(*m_Manager, file, {1, 1});
        PersistentTestObject* object = Resolve(InstanceID(file, 1));
        ASSERT_NE(object, nullptr) << path.name;
        EXPECT_EQ(PersistentTestObject::s_Existing.size(), 1u) << path.name;
        EXPECT_EQ(object->m_AwakeModes, std::vector<int32_t>{3}) << path.name;
        EXPECT_TRUE(Contains(Reports(), "is already in use or reserved")) << path.name;
        DestroySingleObject(object);
    }
}

// Every transform's after-load step walks all below it: the check cuts the chain into pieces no
// deeper than the bound, so the load is linear in the file's size.
TEST_F(LoadRepairTest, AHundredThousandDeepChainLoadsCutAtTheDepthBound) {
    constexpr int32_t kLength = 100000;
    std::vector<StoredObject> rows;
    std::vector<int32_t> pathIDs;
    for (int32_t pathID = 1; pathID <= kLength; ++pathID) {
        rows.push_back(TransformRow(pathID, pathID < kLength ? pathID + 1 : 0, pathID - 1));
        pathIDs.push_back(pathID);
    }
    WriteFile("deep.asset", rows);
    kLoadPaths[1].load(*m_Manager, "deep.asset", pathIDs);

    std::vector<Transform*> chain;
    for (int32_t pathID : pathIDs)
        chain.push_back(PPtr<Transform>::Resolve(InstanceID("deep.asset", pathID)));
    const size_t pieceLength = Transform::kMaxHierarchyDepth + 1;
    for (size_t index = 0; index < chain.size(); index += 997) {
        ASSERT_NE(chain[index], nullptr) << index;
        EXPECT_EQ(chain[index]->GetHierarchyDepth(), static_cast<int32_t>(index % pieceLength)) << index;
    }
    size_t cuts = 0;
    for (const std::string& report : Reports())
        cuts += report.find("CheckConsistency: Transform parent chain is too deep") != std::string::npos;
    EXPECT_EQ(cuts, (kLength - 1) / pieceLength);
    for (Transform* transform : chain)
        DestroySingleObject(transform);
}

} // namespace
} // namespace Orvex

