/*
 * Checks the two-way table between file keys, made of a file index and a path ID, and instance
 * IDs. Each test starts with the fixture's fresh Remapper, has it hand out, reserve or remove IDs,
 * and looks the results up again in the opposite direction. IDs come from two sources: map entries
 * created on first request, and a reserved block in which the ID is computed from the path ID.
 * Both advance the same highest ID, so the expected numbers depend on the order of the calls
 * within a test.
 */
#include "Runtime/ObjectModel/Serialize/Remapper.h"

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// GoogleTest finds this by argument-dependent lookup in the namespace of FileObjectKey. That
// lookup does not enter the unnamed namespace below, so moving the function there would lose this
// form in failure messages.
void PrintTo(const FileObjectKey& key, std::ostream* out) {
    *out << "(" << key.serializedFileIndex << ", " << key.pathID << ")";
}

namespace {

constexpr int32_t kHighestInt32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kLowestInt32 = std::numeric_limits<int32_t>::min();

class RemapperTest : public testing::Test {
protected:
    // A failed lookup is recorded but does not end the test; the returned key then normally fails
    // the caller's comparison as well.
    FileObjectKey KeyOf(int32_t instanceID) const {
        FileObjectKey key{12345, 12345};
        EXPECT_TRUE(m_Remapper.InstanceIDToFileObjectKey(instanceID, key)) << instanceID;
        return key;
    }
    bool IsUnknown(int32_t instanceID) const {
        // The odd starting values prove that a failed lookup overwrites the key with {-1, 0}; a
        // key left untouched would still hold 12345 and count as a failure.
        FileObjectKey key{12345, 12345};
        const bool found = m_Remapper.InstanceIDToFileObjectKey(instanceID, key);
        return !found && key == FileObjectKey{-1, 0};
    }
    // Moves the highest ID to the given even value without mapping anything.
    void SkipTo(int32_t highestID) {
        // A block covers path IDs 0 to the given one and starts 2 above the highest ID, so its
        // last ID is highest + 2 + 2 * pathID. From 0 to 100 this asks for path ID 49, giving IDs
        // 2 to 100. The target must therefore lie at least 2 above the current highest ID.
        // Releasing the block keeps the highest ID where it is.
        ASSERT_TRUE(m_Remapper.ReserveRange(99, (highestID - m_Remapper.GetHighestID() - 2) / 2));
        m_Remapper.ReleaseRange();
        ASSERT_EQ(m_Remapper.GetHighestID(), highestID);
    }

    Remapper m_Remapper;
};

TEST_F(RemapperTest, HandsOutEvenIDsFromTwoAndKeepsThem) {
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({1, 5}), 2);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({1, 6}), 4);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({1, 5}), 2);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({-1, 3}), 0) << "no file";
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({0, -7}), 6) << "the key without file took no ID";
    EXPECT_EQ(KeyOf(2), (FileObjectKey{1, 5}));
    EXPECT_EQ(KeyOf(4), (FileObjectKey{1, 6}));
    EXPECT_EQ(KeyOf(6), (FileObjectKey{0, -7}));
    // Covers the null ID, an odd ID between two mapped ones, the next ID not yet handed out, and a
    // negative one.
    for (int32_t id : {0, 3, 8, -2})
        EXPECT_TRUE(IsUnknown(id)) << id;
}

TEST_F(RemapperTest, FileIDsContinueAboveTenThousandOnceSeparated) {
    m_Remapper.GetOrCreateInstanceID({0, 1});
    m_Remapper.GetOrCreateInstanceID({0, 2});
    m_Remapper.ReserveFileInstanceIDs();
    // The two earlier keys took 2 and 4; the separation lifts the highest ID to 10000, so the next
    // one is 10002.
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({0, 3}), 10002);

    Remapper above;
    // Path IDs 0 to 6000 take IDs 2 to 12002, which puts the highest ID above 10000 before the
    // separation.
    ASSERT_TRUE(above.ReserveRange(0, 6000));
    above.ReleaseRange();
    above.ReserveFileInstanceIDs();
    EXPECT_EQ(above.GetOrCreateInstanceID({0, 1}), 12004) << "IDs already above 10000 stay where they are";
}

TEST_F(RemapperTest, RemovedFileForgetsOnlyItsOwnMappingsForGood) {
    // Neighbouring files hold the extreme path IDs, so a walk one key too far would take them.
    const int32_t before = m_Remapper.GetOrCreateInstanceID({2, kHighestInt32});
    // The keys of file 3 are created out of path ID order and with another file's key in between,
    // so key order (6, 4, 10) differs from ID order (4, 6, 10).
    const int32_t first = m_Remapper.GetOrCreateInstanceID({3, 9});
    const int32_t second = m_Remapper.GetOrCreateInstanceID({3, kLowestInt32});
    const int32_t after = m_Remapper.GetOrCreateInstanceID({4, kLowestInt32});
    const int32_t third = m_Remapper.GetOrCreateInstanceID({3, kHighestInt32});

    // The entry already present shows that RemoveFile appends to the caller's list instead of
    // clearing it.
    std::vector<int32_t> removed = {-100};
    m_Remapper.RemoveFile(3, removed);
    EXPECT_EQ(removed, (std::vector<int32_t>{-100, second, first, third})) << "appended in key order";
    for (int32_t id : {first, second, third})
        EXPECT_TRUE(IsUnknown(id)) << id;
    EXPECT_EQ(KeyOf(before), (FileObjectKey{2, kHighestInt32}));
    EXPECT_EQ(KeyOf(after), (FileObjectKey{4, kLowestInt32}));
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({3, 9}), 12) << "a new ID, above every removed one";

    // A file without mappings and the index that means no file both have to leave the list as it
    // was.
    std::vector<int32_t> untouched = {-100};
    m_Remapper.RemoveFile(5, untouched);
    m_Remapper.RemoveFile(-1, untouched);
    EXPECT_EQ(untouched, (std::vector<int32_t>{-100}));
}

TEST_F(RemapperTest, RemovedInstanceIDForgetsBothDirections) {
    const int32_t kept = m_Remapper.GetOrCreateInstanceID({1, 1});
    const int32_t removed = m_Remapper.GetOrCreateInstanceID({1, 2});
    m_Remapper.RemoveInstanceID(removed);
    EXPECT_TRUE(IsUnknown(removed));
    // The freed ID 4 is not reused: the key gets 6, so an old reference to 4 cannot come to mean a
    // new object.
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({1, 2}), 6);
    // None of these is mapped; 3 in particular must not be rounded down to the live ID 2.
    for (int32_t never : {0, 8, 3, -2})
        m_Remapper.RemoveInstanceID(never);
    EXPECT_EQ(KeyOf(kept), (FileObjectKey{1, 1}));
    EXPECT_EQ(KeyOf(6), (FileObjectKey{1, 2}));
}

// Thousands of creations and removals over a few files, against a plain model of the pairs: both
// directions, the removed IDs of each file in key order, and IDs never handed out (the null ID and
// -1 among them) stay unknown however many entries were removed before.
TEST_F(RemapperTest, ManyMappingsStayOneTableThroughRemovals) {
    std::map<FileObjectKey, int32_t> idOfKey;
    std::map<int32_t, FileObjectKey> keyOfID;
    // The model's next ID. It advances by 2 only when a key is new to the model, as the Remapper
    // is expected to do.
    int32_t nextID = 2;
    // The fixed seed makes each run repeat the same steps, so the step number in a failure can be
    // reproduced.
    std::mt19937 random(19);
    for (int step = 0; step < 30000; ++step) {
        const uint32_t action = random() % 100;
        if (action < 80) {
            // Four files with path IDs from -100 to 2899 give 12000 possible keys, few enough that
            // requests often hit a key that is mapped or was removed earlier.
            const FileObjectKey key{static_cast<int32_t>(random() % 4), static_cast<int32_t>(random() % 3000) - 100};
            if (idOfKey.emplace(key, nextID).second) {
                keyOfID.emplace(nextID, key);
                nextID += 2;
            }
            ASSERT_EQ(m_Remapper.GetOrCreateInstanceID(key), idOfKey[key]) << step;
        } else if (action < 99) {
            // Picks from -1 to nextID inclusive, so removals also hit odd IDs, the null ID, IDs
            // already removed and the one not yet handed out. Those must change nothing.
            const int32_t id = static_cast<int32_t>(random() % static_cast<uint32_t>(nextID + 2)) - 1;
            m_Remapper.RemoveInstanceID(id);
            const auto found = keyOfID.find(id);
            if (found != keyOfID.end()) {
                idOfKey.erase(found->second);
                keyOfID.erase(found);
            }
        } else {
            const int32_t file = static_cast<int32_t>(random() % 4);
            std::vector<int32_t> expected;
            // The model's map is ordered by file and then path ID, so starting at the lowest path
            // ID visits the file's entries in the order RemoveFile must report.
            for (auto entry = idOfKey.lower_bound({file, kLowestInt32});
                 entry != idOfKey.end() && entry->first.serializedFileIndex == file;) {
                expected.push_back(entry->second);
                // The reverse entry goes first because its ID is read from the entry that the next
                // line erases.
                keyOfID.erase(entry->second);
                entry = idOfKey.erase(entry);
            }
            std::vector<int32_t> removed;
            m_Remapper.RemoveFile(file, removed);
            ASSERT_EQ(removed, expected) << step;
        }
    }
    ASSERT_FALSE(keyOfID.empty());
    for (int32_t id = -1; id <= nextID; ++id) {
        const auto found = keyOfID.find(id);
        if (found == keyOfID.end())
            EXPECT_TRUE(IsUnknown(id)) << id;
        else
            EXPECT_EQ(KeyOf(id), found->second) << id;
    }
    // Asking again for a key that is still mapped must return its old ID and leave the highest ID
    // alone.
    for (const auto& [key, id] : idOfKey)
        EXPECT_EQ(m_Remapper.GetOrCreateInstanceID(key), id);
    EXPECT_EQ(m_Remapper.GetHighestID(), nextID - 2) << "no key was given a second ID";
}

TEST_F(RemapperTest, ReservedBlockComputesIDsFromPathIDs) {
    SkipTo(100);
    // The block starts at 102 for path ID 0, so path ID 1 gives 102 + 2 * 1 = 104 and path ID 5
    // gives 112.
    ASSERT_TRUE(m_Remapper.ReserveRange(3, 5));
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({3, 1}), 104);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({3, 2}), 106);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({3, 5}), 112);
    m_Remapper.ReleaseRange();
    EXPECT_EQ(m_Remapper.GetHighestID(), 112);
    EXPECT_TRUE(IsUnknown(104)) << "released block IDs are no file's";
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({3, 1}), 114) << "the block took no map entries";
}

TEST_F(RemapperTest, BlockIDsMapBackToTheBlocksFile) {
    SkipTo(1000);
    ASSERT_TRUE(m_Remapper.ReserveRange(7, 20));
    EXPECT_EQ(m_Remapper.GetHighestID(), 1042);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({7, 5}), 1012);
    EXPECT_EQ(KeyOf(1012), (FileObjectKey{7, 5}));
    EXPECT_EQ(KeyOf(1013), (FileObjectKey{7, 5})) << "an odd ID names the object of the even ID below";
    EXPECT_EQ(KeyOf(1002), (FileObjectKey{7, 0}));
    EXPECT_EQ(KeyOf(1042), (FileObjectKey{7, 20}));
    EXPECT_TRUE(IsUnknown(1044)) << "past the block the maps answer";
    EXPECT_TRUE(IsUnknown(1000));
    // Neither removal by ID nor removal by file reaches the block, since its IDs are computed and
    // have no map entry to erase.
    m_Remapper.RemoveInstanceID(1012);
    std::vector<int32_t> removed;
    m_Remapper.RemoveFile(7, removed);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(KeyOf(1012), (FileObjectKey{7, 5})) << "removals leave the block alone";
    EXPECT_TRUE(m_Remapper.IsInRange(1002) && m_Remapper.IsInRange(1042));
    EXPECT_FALSE(m_Remapper.IsInRange(1000) || m_Remapper.IsInRange(1044));
    m_Remapper.ReleaseRange();
    EXPECT_FALSE(m_Remapper.IsInRange(1012));
}

// Keys of the block's file outside the block once computed IDs that were already another
// object's, no object's, or free for the maps to hand out again.
TEST_F(RemapperTest, KeysOfTheBlocksFileOutsideTheBlockGetTheirOwnIDs) {
    // Takes ID 2, so the block for path IDs 0 to 3 spans 4 to 10 and a path ID of -1 would compute
    // exactly this ID.
    const int32_t earlier = m_Remapper.GetOrCreateInstanceID({1, 1});
    ASSERT_TRUE(m_Remapper.ReserveRange(7, 3));
    ASSERT_EQ(m_Remapper.GetHighestID(), 10) << "block 4 to 10";
    struct Case {
        int32_t pathID;
        int32_t expected;
    };
    const Case cases[] = {
        {4, 12},             // would have been 12, the next ID of the maps
        {-1, 14},            // would have been 2, the earlier object's
        {-2, 16},            // would have been 0, the null object
        {-3, 18},            // would have been -2, a run-time ID
        {kHighestInt32, 20}, // would have overflowed
        {kLowestInt32, 22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({7, c.pathID}), c.expected) << c.pathID;
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({8, 1}), 24);
    for (const Case& c : cases)
        EXPECT_EQ(KeyOf(c.expected), (FileObjectKey{7, c.pathID})) << c.pathID;
    EXPECT_EQ(KeyOf(earlier), (FileObjectKey{1, 1}));
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({7, 3}), 10) << "the block's last path ID";
    m_Remapper.ReleaseRange();
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({7, -1}), 14) << "map IDs outlive the block";
}

TEST_F(RemapperTest, BlockPastTheLargestIDIsRefused) {
    // With nothing handed out the block starts at 2, so this path ID, 1073741822, would end at
    // 2147483646, the largest even int32_t. One more would pass the int32_t range.
    const int32_t largestBlockPathID = (kHighestInt32 - 2) / 2;
    {
        ConsoleCapture console;
        EXPECT_FALSE(m_Remapper.ReserveRange(5, largestBlockPathID + 1));
        EXPECT_NE(console.GetText().find("Out of instance IDs"), std::string::npos);
    }
    EXPECT_EQ(m_Remapper.GetHighestID(), 0);
    EXPECT_FALSE(m_Remapper.IsInRange(2));
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({5, 1}), 2) << "nothing was reserved";

    // ID 2 is now taken and the block starts at 4, so one path ID fewer fits: 4 + 2 * 1073741821 =
    // 2147483646.
    ASSERT_TRUE(m_Remapper.ReserveRange(5, largestBlockPathID - 1));
    EXPECT_EQ(m_Remapper.GetHighestID(), kHighestInt32 - 1);
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({5, largestBlockPathID - 1}), kHighestInt32 - 1);
    m_Remapper.ReleaseRange();

    // The highest ID is at its limit, so even a block for the single path ID 0 is refused, and a
    // map request returns the null ID without moving the highest ID.
    ConsoleCapture console;
    EXPECT_FALSE(m_Remapper.ReserveRange(5, 0));
    EXPECT_EQ(m_Remapper.GetOrCreateInstanceID({6, 1}), 0) << "the maps are out of IDs too";
    EXPECT_EQ(m_Remapper.GetHighestID(), kHighestInt32 - 1);
    EXPECT_EQ(KeyOf(2), (FileObjectKey{5, 1}));
    EXPECT_NE(console.GetText().find("Out of instance IDs"), std::string::npos);
}

TEST_F(RemapperTest, LoadedIDsOfAFileAreItsMappedLiveObjects) {
    EnsureEngineClassesRegistered();
    // Far above the IDs that other tests give their objects.
    SkipTo(1000000000);
    const int32_t live = m_Remapper.GetOrCreateInstanceID({4, 1});
    const int32_t unloaded = m_Remapper.GetOrCreateInstanceID({4, 2});
    const int32_t alsoLive = m_Remapper.GetOrCreateInstanceID({4, 3});
    const int32_t otherFile = m_Remapper.GetOrCreateInstanceID({5, 1});
    std::vector<Object*> objects;
    for (int32_t id : {live, alsoLive, otherFile})
        objects.push_back(Object::Produce(PreloadData::kClassID, id, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(objects[0] && objects[1] && objects[2]);
    // Path ID 4 lies inside this block, so the fourth object gets a computed ID, while path IDs 1
    // to 3 already have map entries.
    ASSERT_TRUE(m_Remapper.ReserveRange(4, 10));
    objects.push_back(Object::Produce(PreloadData::kClassID, m_Remapper.GetOrCreateInstanceID({4, 4}),
                                      kMemBaseObject, kCreateObjectDefault));

    // The query adds to the set it is given. It must leave out the mapped ID without an object,
    // the other file's object and the block's object.
    std::set<int32_t> loaded = {-100};
    m_Remapper.GetLoadedInstanceIDsOfFile(4, loaded);
    EXPECT_EQ(loaded, (std::set<int32_t>{-100, live, alsoLive})) << "block objects have no mapping";
    EXPECT_EQ(loaded.count(unloaded), 0u);
    // Objects outlive the Remapper unless destroyed here, and would stay findable under their IDs
    // in later tests.
    for (Object* object : objects)
        DestroySingleObject(object);
}

} // namespace

} // namespace Orvex
