#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace {

struct Entry {
    int32_t classID;
    int32_t instanceID;
};

// The stored record of a game object, put together by hand.
std::vector<uint8_t> GameObjectRecord(std::initializer_list<Entry> entries, int32_t layer,
                                      const std::string& name, uint16_t tag, uint8_t active) {
    std::vector<uint8_t> bytes = StoredWords({static_cast<int32_t>(entries.size())});
    for (const Entry& entry : entries) {
        const std::vector<uint8_t> words = StoredWords({entry.classID, entry.instanceID, 0});
        bytes.insert(bytes.end(), words.begin(), words.end());
    }
    const std::vector<uint8_t> header = StoredWords({layer, static_cast<int32_t>(name.size())});
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    bytes.push_back(static_cast<uint8_t>(tag));
    bytes.push_back(static_cast<uint8_t>(tag >> 8));
    bytes.push_back(active);
    return bytes;
}

class GameObjectStorage : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        m_Object = NewGameObject("");
    }
    void TearDown() override {
        for (Transform* child : m_Children)
            child->SetParent(nullptr, 0);
        for (Transform* child : m_Children)
            DestroySingleObject(child);
        DestroyGameObjectAndComponents(m_Object);
        if (m_Other != nullptr)
            DestroyGameObjectAndComponents(m_Other);
    }

    // Reads the object's component list and fields from a record built by hand.
    void Load(std::initializer_list<Entry> entries, int32_t layer = 0) {
        ASSERT_TRUE(ReadRecord(*m_Object, GameObjectRecord(entries, layer, "Loaded", 0, 0), 0));
    }

    Transform* NewChildOf(Transform& parent) {
        Transform* child = NewTestObject<Transform>();
        child->SetParent(&parent, 0);
        m_Children.push_back(child);
        return child;
    }

    GameObject* m_Object = nullptr;
    GameObject* m_Other = nullptr;
    std::vector<Transform*> m_Children;
};

TEST_F(GameObjectStorage, WritesItsComponentListLayerNameTagAndActiveFlag) {
    SilentComponent* component = NewTestObject<SilentComponent>();
    m_Object->AttachComponent(*component);
    m_Object->SetName("Hero");
    m_Object->SetLayer(5);
    m_Object->SetTag(3);
    m_Object->SetActive(true);
    const std::vector<uint8_t> expected =
        GameObjectRecord({{SilentComponent::kClassID, component->GetInstanceID()}}, 5, "Hero", 3, 1);
    EXPECT_EQ(WriteRecord(*m_Object, 0), expected);
    m_Object->SetActive(false);
}

TEST_F(GameObjectStorage, ReadsTheRecordBackUnresolved) {
    SilentComponent* component = NewTestObject<SilentComponent>();
    ASSERT_TRUE(ReadRecord(
        *m_Object,
        GameObjectRecord({{SilentComponent::kClassID, component->GetInstanceID()}}, 7, "Named", 20001, 1),
        0));
    EXPECT_STREQ(m_Object->GetName(), "Named");
    EXPECT_EQ(m_Object->GetLayer(), 7u);
    EXPECT_EQ(m_Object->GetTag(), 20001);
    EXPECT_TRUE(m_Object->IsSelfActive());
    ASSERT_EQ(m_Object->GetComponentCount(), 1u);
    EXPECT_EQ(m_Object->GetComponentClassIDAt(0), SilentComponent::kClassID);
    EXPECT_EQ(m_Object->GetComponentAt(0), component);
    m_Object->DetachComponentAt(0);
    DestroySingleObject(component);
}

TEST_F(GameObjectStorage, AnInMemoryCopyLeavesTheComponentListOut) {
    SilentComponent* component = NewTestObject<SilentComponent>();
    m_Object->AttachComponent(*component);
    m_Object->SetName("Copy");
    std::vector<uint8_t> expected = GameObjectRecord({}, 0, "Copy", 0, 0);
    expected.erase(expected.begin(), expected.begin() + 4);
    EXPECT_EQ(WriteRecord(*m_Object, kTransferInMemoryCopy), expected);

    ASSERT_TRUE(ReadRecord(*m_Object, expected, kTransferInMemoryCopy));
    ASSERT_EQ(m_Object->GetComponentCount(), 1u) << "the list is untouched";
    EXPECT_EQ(m_Object->GetComponentAt(0), component);
}

TEST_F(GameObjectStorage, RefusesAComponentCountThatCannotFitInTheRecord) {
    std::vector<uint8_t> bytes = GameObjectRecord({{SilentComponent::kClassID, 2}}, 0, "", 0, 0);
    bytes[0] = 0x00;
    bytes[1] = 0x00;
    bytes[2] = 0x10;
    EXPECT_FALSE(ReadRecord(*m_Object, bytes, 0));
    EXPECT_EQ(m_Object->GetComponentCount(), 0u);
}

TEST_F(GameObjectStorage, AnyNonZeroActiveByteReadsAsActive) {
    ASSERT_TRUE(ReadRecord(*m_Object, GameObjectRecord({}, 0, "", 0, 2), 0));
    EXPECT_TRUE(m_Object->IsSelfActive());
}

TEST_F(GameObjectStorage, RepairRemovesEntriesThatCannotBeLoadedOrResolved) {
    Transform* transform = NewTestObject<Transform>();
    RecordingComponent* kept = NewTestObject<RecordingComponent>();
    m_Other = NewGameObject("Other");
    SilentComponent* foreign = NewTestObject<SilentComponent>();
    m_Other->AttachComponent(*foreign);
    Load({{Transform::kClassID, transform->GetInstanceID()},
          {RecordingComponent::kClassID, 123456},
          {RecordingComponent::kClassID, kept->GetInstanceID()},
          {SilentComponent::kClassID, foreign->GetInstanceID()}});

    ConsoleCapture console;
    m_Object->CheckConsistency();
    const std::string text = console.GetText();
    EXPECT_NE(
        text.find("Component RecordingComponent could not be loaded when loading game object. Cleaning up!"),
        std::string::npos);
    EXPECT_NE(text.find("Component (RecordingComponent) has a broken GameObject reference. Fixing!"),
              std::string::npos);
    EXPECT_NE(text.find("Failed to load component (SilentComponent)! Removing it!"), std::string::npos);

    ASSERT_EQ(m_Object->GetComponentCount(), 2u);
    EXPECT_EQ(m_Object->GetComponentAt(0), transform);
    EXPECT_EQ(m_Object->GetComponentAt(1), kept);
    EXPECT_EQ(kept->GetGameObject(), m_Object);
    EXPECT_EQ(transform->GetGameObject(), m_Object);
    EXPECT_EQ(foreign->GetGameObject(), m_Other);
    EXPECT_EQ(foreign->GetHideFlags(), 13u);
    EXPECT_EQ(m_Other->GetComponentAt(0), foreign);
}

TEST_F(GameObjectStorage, RepairGivesEntriesTheClassIDOfTheirComponent) {
    Transform* transform = NewTestObject<Transform>();
    RecordingComponent* mislabelled = NewTestObject<RecordingComponent>();
    SilentComponent* unknown = NewTestObject<SilentComponent>();
    Load({{Transform::kClassID, transform->GetInstanceID()},
          {CatchAllComponent::kClassID, mislabelled->GetInstanceID()},
          {99999, unknown->GetInstanceID()}});
    ConsoleCapture console;
    m_Object->CheckConsistency();
    ASSERT_EQ(m_Object->GetComponentCount(), 3u);
    EXPECT_EQ(m_Object->GetComponentClassIDAt(1), RecordingComponent::kClassID);
    EXPECT_EQ(m_Object->GetComponentClassIDAt(2), SilentComponent::kClassID);
    EXPECT_NE(console.GetText().find("Component RecordingComponent was listed with the class ID 35. Fixing!"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("Component SilentComponent was listed with the class ID 99999. Fixing!"),
              std::string::npos);
}

// Listed twice, a transform would be merged into itself or, on a persistent object, freed twice
// when the object is destroyed.
TEST_F(GameObjectStorage, RepairDropsASecondEntryOfTheSameComponent) {
    for (const bool persistent : {false, true}) {
        Transform* transform = NewTestObject<Transform>();
        RecordingComponent* recording = NewTestObject<RecordingComponent>();
        Load({{Transform::kClassID, transform->GetInstanceID()},
              {RecordingComponent::kClassID, recording->GetInstanceID()},
              {Transform::kClassID, transform->GetInstanceID()},
              {RecordingComponent::kClassID, recording->GetInstanceID()}});
        m_Object->SetIsPersistent(persistent);
        ConsoleCapture console;
        m_Object->CheckConsistency();
        m_Object->SetIsPersistent(false);
        ASSERT_EQ(m_Object->GetComponentCount(), 2u) << persistent;
        EXPECT_EQ(m_Object->GetComponentAt(0), transform) << persistent;
        EXPECT_EQ(m_Object->GetComponentAt(1), recording) << persistent;
        EXPECT_NE(console.GetText().find(
                      "Component Transform is listed twice on the game object. Removing the extra entry!"),
                  std::string::npos)
            << persistent;
        DestroyGameObjectAndComponents(m_Object);
        m_Object = NewGameObject("");
    }
}

TEST_F(GameObjectStorage, RepairPutsAStoredLayerOutsideTheMasksToZero) {
    Transform* transform = NewTestObject<Transform>();
    Load({{Transform::kClassID, transform->GetInstanceID()}}, 40);
    ConsoleCapture console;
    m_Object->CheckConsistency();
    EXPECT_EQ(m_Object->GetLayer(), 0u);
    EXPECT_NE(console.GetText().find(
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]"),
              std::string::npos);
}

TEST_F(GameObjectStorage, RepairAddsAMissingTransformAtTheFront) {
    RecordingComponent* recording = NewTestObject<RecordingComponent>();
    Load({{RecordingComponent::kClassID, recording->GetInstanceID()}});
    ConsoleCapture console;
    m_Object->CheckConsistency();
    EXPECT_NE(console.GetText().find("Transform component could not be found on game object. Adding one!"),
              std::string::npos);
    ASSERT_EQ(m_Object->GetComponentCount(), 2u);
    EXPECT_EQ(m_Object->GetComponentClassIDAt(0), Transform::kClassID);
    EXPECT_EQ(m_Object->GetComponentAt(1), recording);

    DestroyGameObjectAndComponents(m_Object);
    m_Object = NewGameObject("Empty");
    m_Object->CheckConsistency();
    ASSERT_EQ(m_Object->GetComponentCount(), 1u);
    EXPECT_EQ(m_Object->GetComponentClassIDAt(0), Transform::kClassID);
}

TEST_F(GameObjectStorage, RepairKeepsTheFirstOfTwoTransformsWithBothFamilies) {
    RecordingComponent* recording = NewTestObject<RecordingComponent>();
    Transform* first = NewTestObject<Transform>();
    Transform* second = NewTestObject<Transform>();
    Transform* firstChild = NewChildOf(*first);
    Transform* secondChild = NewChildOf(*second);
    const int32_t secondID = second->GetInstanceID();
    Load({{RecordingComponent::kClassID, recording->GetInstanceID()},
          {Transform::kClassID, first->GetInstanceID()},
          {Transform::kClassID, secondID}});
    m_Object->CheckConsistency();

    ASSERT_EQ(m_Object->GetComponentCount(), 2u);
    EXPECT_EQ(m_Object->GetComponentAt(0), first);
    EXPECT_EQ(m_Object->GetComponentAt(1), recording);
    EXPECT_FALSE(IsObjectAvailable(secondID)) << "destroyed";
    ASSERT_EQ(first->GetChildrenCount(), 2u);
    EXPECT_EQ(first->GetChild(0), firstChild);
    EXPECT_EQ(first->GetChild(1), secondChild);
    EXPECT_EQ(secondChild->GetParent(), first);
}

TEST_F(GameObjectStorage, ARectangleTransformSurvivesWithThePlainTransformsValues) {
    Transform* plain = NewTestObject<Transform>();
    plain->Reset();
    plain->SetLocalPosition(Vector3f(1, 2, 3));
    plain->SetLocalScale(Vector3f(2, 2, 2));
    TestRectTransform* rect = NewTestObject<TestRectTransform>();
    rect->Reset();
    const int32_t plainID = plain->GetInstanceID();
    Load({{Transform::kClassID, plainID}, {TestRectTransform::kClassID, rect->GetInstanceID()}});
    m_Object->CheckConsistency();

    ASSERT_EQ(m_Object->GetComponentCount(), 1u);
    EXPECT_EQ(m_Object->GetComponentAt(0), rect);
    EXPECT_FALSE(IsObjectAvailable(plainID));
    EXPECT_EQ(rect->GetLocalPosition().y, 2.0f);
    EXPECT_EQ(rect->GetLocalScale().x, 2.0f);
    EXPECT_EQ(rect->GetLocalScaleType(), kScaleUniform);
}

TEST_F(GameObjectStorage, APersistentObjectWithTwoTransformsIsLeftAlone) {
    Transform* first = NewTestObject<Transform>();
    Transform* second = NewTestObject<Transform>();
    Load({{Transform::kClassID, first->GetInstanceID()}, {Transform::kClassID, second->GetInstanceID()}});
    m_Object->SetIsPersistent(true);
    m_Object->CheckConsistency();
    m_Object->SetIsPersistent(false);
    ASSERT_EQ(m_Object->GetComponentCount(), 2u);
    EXPECT_EQ(m_Object->GetComponentAt(1), second);
}

TEST_F(GameObjectStorage, TypeTreeListsTheRecordsFieldsInsideBase) {
    TypeTree tree;
    GenerateTypeTree(*m_Object, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "GameObject");
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"m_Component", "vector"},
        {"m_Component.Array.data", "pair"},
        {"m_Component.Array.data.first", "int"},
        {"m_Component.Array.data.second", "PPtr<Component>"},
        {"m_Component.Array.data.second.m_FileID", "int"},
        {"m_Component.Array.data.second.m_PathID", "int"},
        {"m_Layer", "unsigned int"},
        {"m_Name", "string"},
        {"m_Name.Array.data", "char"},
        {"m_Tag", "UInt16"},
        {"m_IsActive", "bool"},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
    }
    const TypeTree* components = FindTypeTreeChildByPath(tree, "m_Component");
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(components->m_MetaFlag & 0x10041u, 0x10041u);
}

} // namespace
} // namespace Orvex
