/*
 * Checks how TagManager turns a stored record into its tag, layer and sorting layer tables and
 * back. AppendTagRecord builds the bytes both for input and for expected output, so the two share
 * one layout. The fixture places its own manager in the context slot, because many checks go
 * through static lookups that take no manager. Each read replaces what the previous one left,
 * which lets one test run several records through the same manager.
 */
#include "Runtime/ObjectModel/Managers/TagManager.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The members stand in the order in which the record stores them.
struct StoredSortingLayer {
    std::string name;
    uint32_t userID;
    uint32_t uniqueID;
};

// A record: the tag list, the 32 layer names (unlisted ones empty), the sorting layers.
void AppendTagRecord(StoredRecordBytes& bytes, const std::vector<std::string>& tags,
                     const std::map<int, std::string>& layers,
                     const std::vector<StoredSortingLayer>& sorting) {
    bytes.Int32(static_cast<int32_t>(tags.size()));
    for (const std::string& tag : tags)
        bytes.String(tag);
    // Layers have no count in the record, so every slot must be written. An unlisted one takes
    // four bytes, a zero length without padding.
    for (int layer = 0; layer < TagManager::kLayerCount; ++layer) {
        const auto found = layers.find(layer);
        bytes.String(found != layers.end() ? found->second : "");
    }
    bytes.Int32(static_cast<int32_t>(sorting.size()));
    for (const StoredSortingLayer& entry : sorting)
        bytes.String(entry.name).UInt32(entry.userID).UInt32(entry.uniqueID);
}

// Layers 3, 6 and 7 are built in but nameless. The manager writes these names even when the record
// it read had none.
const std::map<int, std::string> kBuiltinLayerNames = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

// The manager in slot 2 while the test runs, as the loaded global managers have it.
class TagManagerTest : public testing::Test {
protected:
    // The previous manager is saved before the slot is overwritten, and the destructor puts it
    // back before m_Manager is destroyed, so the slot never points at a dead object.
    TagManagerTest() : m_Previous(GetManagerPtrFromContext(kTagManagerSlot)) {
        SetManagerInContext(kTagManagerSlot, &m_Manager);
    }
    ~TagManagerTest() override { SetManagerInContext(kTagManagerSlot, m_Previous); }

    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void Read(const std::vector<std::string>& tags, const std::map<int, std::string>& layers = {},
              const std::vector<StoredSortingLayer>& sorting = {}) {
        StoredRecordBytes stored;
        AppendTagRecord(stored, tags, layers, sorting);
        ASSERT_TRUE(ReadObjectRecord(m_Manager, stored.Get()));
    }

    void ExpectWritten(const std::vector<std::string>& tags, const std::map<int, std::string>& layers,
                       const std::vector<StoredSortingLayer>& sorting) {
        StoredRecordBytes expected;
        AppendTagRecord(expected, tags, layers, sorting);
        DynamicArray<uint8_t> written;
        ASSERT_TRUE(WriteObjectRecord(m_Manager, written));
        // Compared as hex text so that a mismatch prints both records.
        EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
    }

    Object* m_Previous;
    TagManager m_Manager{kMemManager, kCreateObjectDefault};
};

TEST_F(TagManagerTest, RecordIsReadIntoTheTablesAndWrittenBack) {
    // Layer 3 is a built-in slot, whose stored name is dropped; 8 and 31 are the first and last
    // user layers.
    std::map<int, std::string> layers = kBuiltinLayerNames;
    layers[3] = "Three";
    layers[8] = "Ground";
    layers[31] = "Last";
    const std::vector<StoredSortingLayer> sorting = {{"Back", 5, 77}, {"Default", 0, 0}, {"Front", 6, 88}};
    Read({"E", ""}, layers, sorting);

    EXPECT_EQ(TagManager::StringToTag("Untagged"), 0);
    EXPECT_EQ(TagManager::TagToString(0), "Untagged");
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::StringToTag("GameController"), 7);
    EXPECT_EQ(TagManager::TagToString(4), "");
    // User tags are numbered 20000 plus their place in the list, so "E" is 20000 and the empty
    // entry 20001.
    EXPECT_EQ(TagManager::StringToTag("E"), 20000);
    EXPECT_EQ(TagManager::TagToString(20001), "");
    EXPECT_EQ(TagManager::StringToTag("Unknown"), -1);
    EXPECT_EQ(TagManager::LayerToString(3), "") << "stored names of built-in layers are ignored";
    EXPECT_EQ(TagManager::LayerToString(4), "Water");
    EXPECT_EQ(TagManager::StringToLayer("Ground"), 8);
    EXPECT_EQ(TagManager::LayerToString(31), "Last");
    EXPECT_EQ(TagManager::StringToLayer("Three"), -1);

    // Sorting layer indices count from the default layer, not from the start of the list. With
    // "Default" at position 1, "Back" is 0 - 1 = -1 and "Front" is 2 - 1 = 1. An unknown unique ID
    // such as 99 answers 0, the same as the default layer.
    EXPECT_EQ(m_Manager.GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(TagManager::GetSortingLayerIndexFromUniqueID(77), -1);
    EXPECT_EQ(TagManager::GetSortingLayerIndexFromUniqueID(88), 1);
    EXPECT_EQ(TagManager::GetSortingLayerIndexFromUniqueID(99), 0);
    EXPECT_EQ(TagManager::GetSortingLayerIndexFromUniqueID(0), 0);
    EXPECT_EQ(TagManager::GetSortingLayerUserIDFromIndex(1), 6u);
    // The way back adds the default's position: -1 + 1 = 0 finds "Back" with user ID 5. Indices 2
    // and -2 lead to positions 3 and -1, outside the list, and answer 0.
    EXPECT_EQ(TagManager::GetSortingLayerUserIDFromIndex(-1), 5u);
    EXPECT_EQ(TagManager::GetSortingLayerUserIDFromIndex(2), 0u);
    EXPECT_EQ(TagManager::GetSortingLayerUserIDFromIndex(-2), 0u);

    // The ignored name is not written back, so slot 3 is expected empty.
    layers.erase(3);
    ExpectWritten({"E", ""}, layers, sorting);
}

TEST_F(TagManagerTest, StoredTagListsAreNumberedFromTwentyThousandAndEndEmpty) {
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> written;
        const char* message;
    };
    // The written list ends with one empty entry, added only if the stored list lacks it. A
    // duplicate name is reported but keeps its place: both "A" entries stay, as 20000 and 20001.
    const Case cases[] = {
        {{"E", ""}, {"E", ""}, nullptr},
        {{"E"}, {"E", ""}, nullptr},
        {{}, {""}, nullptr},
        {{"A", "A"}, {"A", "A", ""}, "Default GameObject Tag: A already registered"},
        {{"Player"}, {"Player", ""}, "Default GameObject Tag: Player already registered"},
    };
    const std::vector<StoredSortingLayer> defaultOnly = {{"Default", 0, 0}};
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's message out of the next one's check.
        ConsoleCapture console;
        Read(c.stored);
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(TagManager::TagToString(20000 + static_cast<int32_t>(i)), c.stored[i].c_str());
        if (c.message != nullptr)
            EXPECT_NE(console.GetText().find(c.message), std::string::npos) << c.message;
        else
            EXPECT_EQ(console.GetText(), "");
        ExpectWritten(c.written, kBuiltinLayerNames, defaultOnly);
    }
    EXPECT_EQ(TagManager::StringToTag("Player"), 6) << "a user tag never takes a built-in name's number";
    // "A" came from the fourth case, and the fifth read dropped it.
    EXPECT_EQ(TagManager::StringToTag("A"), -1) << "reading resets the tables";
}

TEST_F(TagManagerTest, TagsNumberedAboveThirtyThousandAreNotWritten) {
    Read({"E"});
    // 30000 is the last number written and 30001 the first left out. The record holds no numbers,
    // so the gap closes and "Edge" directly follows "E".
    TagManager::RegisterDefaultTag(30000, "Edge");
    TagManager::RegisterDefaultTag(30001, "Beyond");
    const std::vector<StoredSortingLayer> defaultOnly = {{"Default", 0, 0}};
    ExpectWritten({"E", "Edge", ""}, kBuiltinLayerNames, defaultOnly);
}

TEST_F(TagManagerTest, AUserLayerWithABuiltInNameShowsItButTheNameKeepsItsLayer) {
    ConsoleCapture console;
    Read({}, {{9, "Water"}});
    // The two directions differ: the name keeps its first layer, 4, while layer 9 still shows the
    // name.
    EXPECT_EQ(TagManager::StringToLayer("Water"), 4);
    EXPECT_EQ(TagManager::LayerToString(9), "Water");
    EXPECT_NE(console.GetText().find("Default GameObject BitMask: Water already registered"),
              std::string::npos);
}

TEST_F(TagManagerTest, LayersOutsideTheTableAnswerEmptyWithAnError) {
    Read({});
    // The nearest invalid values on either side of 0 to 31.
    for (int32_t layer : {32, -1}) {
        ConsoleCapture console;
        EXPECT_EQ(TagManager::LayerToString(layer), "") << layer;
        EXPECT_NE(console.GetText().find("Layer index out of bounds"), std::string::npos) << layer;
    }
}

TEST_F(TagManagerTest, ARecordWithoutTheDefaultSortingLayerGetsItAtTheFront) {
    struct Case {
        std::vector<StoredSortingLayer> stored;
        std::vector<StoredSortingLayer> expected;
    };
    const Case cases[] = {
        {{}, {{"Default", 0, 0}}},
        {{{"Back", 5, 77}, {"Front", 6, 88}}, {{"Default", 0, 0}, {"Back", 5, 77}, {"Front", 6, 88}}},
    };
    for (const Case& c : cases) {
        Read({}, {}, c.stored);
        const TagManager::SortingLayerList& layers = m_Manager.GetSortingLayers();
        // Stops here on a size mismatch, since the loop below indexes both lists.
        ASSERT_EQ(layers.size(), c.expected.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].name, c.expected[i].name.c_str());
            EXPECT_EQ(layers[i].userID, c.expected[i].userID);
            EXPECT_EQ(layers[i].uniqueID, c.expected[i].uniqueID);
        }
        EXPECT_EQ(m_Manager.GetDefaultSortingLayerIndex(), 0);
    }
    // After the last case the default is at position 0, so "Front" at position 2 has index 2.
    EXPECT_EQ(TagManager::GetSortingLayerIndexFromUniqueID(88), 2);
}

TEST_F(TagManagerTest, CountsBeyondTheRecordFailTheReadWithAnError) {
    struct Case {
        const char* what;
        StoredRecordBytes bytes;
    };
    Case cases[] = {{"tag count", {}}, {"sorting layer count", {}}, {"layer name length", {}}};
    // Claims 0x40000000 tags, but only one eight-byte string follows.
    cases[0].bytes.Int32(0x40000000).String("E");
    cases[1].bytes.Int32(1).String("E");
    // The part before the sorting layer count must be valid, with all 32 names, or the read would
    // fail before reaching it.
    for (int layer = 0; layer < TagManager::kLayerCount; ++layer)
        cases[1].bytes.String("");
    cases[1].bytes.Int32(100000);
    // No tags, then a first layer name whose huge length has no bytes behind it.
    cases[2].bytes.Int32(0).Int32(0x7FFFFFF0);
    for (Case& c : cases) {
        ConsoleCapture console;
        EXPECT_FALSE(ReadObjectRecord(m_Manager, c.bytes.Get())) << c.what;
        EXPECT_NE(console.GetText().find("The stored tag manager is corrupt."), std::string::npos) << c.what;
        // A failed read must still leave the built-in names usable.
        EXPECT_EQ(TagManager::StringToTag("Untagged"), 0) << "the built-in names stay";
    }
}

TEST_F(TagManagerTest, TypeTreeNamesTheTagListLayersAndSortingLayers) {
    TypeTree tree;
    GenerateTypeTree(m_Manager, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TagManager");
    ExpectTypeTreeFields(tree, {
                                   {"tags", "vector", 2048},
                                   {"tags.Array.data", "string", 0},
                                   {"Builtin Layer 0", "string", 16},
                                   {"Builtin Layer 7", "string", 16},
                                   {"User Layer 8", "string", 0},
                                   {"User Layer 31", "string", 0},
                                   {"m_SortingLayers", "vector", 0},
                                   {"m_SortingLayers.Array.data", "SortingLayerEntry", 0},
                                   {"m_SortingLayers.Array.data.name", "string", 0},
                                   {"m_SortingLayers.Array.data.userID", "unsigned int", 0},
                                   {"m_SortingLayers.Array.data.uniqueID", "unsigned int", 0},
                               });
    // The field names change at layer 8: 0 to 7 are "Builtin Layer", 8 to 31 "User Layer". Neither
    // name may appear on the other side of that border.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "Builtin Layer 8"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "User Layer 7"), nullptr);
    // Flag 16 belongs to the built-in layer fields and must be clear on user layers.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "User Layer 31")->m_MetaFlag & 16u, 0u);
}

} // namespace
} // namespace Orvex
