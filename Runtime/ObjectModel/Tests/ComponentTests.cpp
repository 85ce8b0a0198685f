#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class Components : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        SceneEventLog().clear();
    }
};

TEST_F(Components, AnUnattachedComponentAnswersWithItsClassName) {
    Component* component = NewTestObject<Component>();
    EXPECT_EQ(component->GetGameObject(), nullptr);
    EXPECT_STREQ(component->GetName(), "Component");
    component->SetName("Ignored");
    EXPECT_STREQ(component->GetName(), "Component");
    component->SendMessage(kOnLayersChanged, MessagePayload());
    DestroySingleObject(component);
}

TEST_F(Components, RenamingAComponentRenamesItsGameObject) {
    GameObject* gameObject = NewGameObject("Before");
    RecordingComponent* first = NewTestObject<RecordingComponent>();
    SilentComponent* second = NewTestObject<SilentComponent>();
    gameObject->AttachComponent(*first);
    gameObject->AttachComponent(*second);
    first->SetName("After");
    EXPECT_STREQ(gameObject->GetName(), "After");
    EXPECT_STREQ(second->GetName(), "After");
    DestroyGameObjectAndComponents(gameObject);
}

TEST_F(Components, SendsToEveryComponentOfItsGameObjectItselfIncluded) {
    GameObject* gameObject = NewGameObject("Object");
    RecordingComponent* sender = NewTestObject<RecordingComponent>();
    sender->m_Label = "sender";
    InheritingComponent* other = NewTestObject<InheritingComponent>();
    other->m_Label = "other";
    gameObject->AttachComponent(*sender);
    gameObject->AttachComponent(*other);
    SceneEventLog().clear();
    sender->SendMessage(kOnLayersChanged, MessagePayload());
    const std::vector<std::string> expected = {"sender:OnLayersChanged:0", "other:OnLayersChanged:0"};
    EXPECT_EQ(SceneEventLog(), expected);
    DestroyGameObjectAndComponents(gameObject);
}

TEST_F(Components, ConsistencyCheckAttachesAComponentItsGameObjectDoesNotList) {
    GameObject* gameObject = NewGameObject("Object");
    gameObject->AttachComponent(*NewTestObject<SilentComponent>());
    gameObject->SetActive(true);
    RecordingComponent* lost = NewTestObject<RecordingComponent>();
    lost->m_Label = "lost";
    // Loaded pointing at the object, which does not list it.
    ASSERT_TRUE(ReadRecord(*lost, StoredWords({gameObject->GetInstanceID(), 0}), 0));
    SceneEventLog().clear();

    ConsoleCapture console;
    lost->CheckConsistency();
    EXPECT_NE(console.GetText().find(
                  "CheckConsistency: GameObject does not reference component RecordingComponent. "
                  "Fixing."),
              std::string::npos);
    EXPECT_EQ(gameObject->GetComponentAt(1), lost);
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(lost));
    const std::vector<std::string> expected = {"lost:awake:8", "lost:OnDidAddComponent:" + address};
    EXPECT_EQ(SceneEventLog(), expected);

    console.Clear();
    lost->CheckConsistency();
    EXPECT_EQ(console.GetText(), "") << "listed now";
    DestroyGameObjectAndComponents(gameObject);
}

TEST_F(Components, StoresItsGameObjectAsAReferenceUnlessCopiedInMemory) {
    GameObject* gameObject = NewGameObject("Object");
    RecordingComponent* component = NewTestObject<RecordingComponent>();
    gameObject->AttachComponent(*component);
    EXPECT_EQ(WriteRecord(*component, 0), StoredWords({gameObject->GetInstanceID(), 0}));
    EXPECT_TRUE(WriteRecord(*component, kTransferInMemoryCopy).empty());

    RecordingComponent* copy = NewTestObject<RecordingComponent>();
    ASSERT_TRUE(ReadRecord(*copy, StoredWords({gameObject->GetInstanceID(), 0}), kTransferInMemoryCopy));
    EXPECT_EQ(copy->GetGameObject(), nullptr);
    ASSERT_TRUE(ReadRecord(*copy, StoredWords({gameObject->GetInstanceID(), 0}), 0));
    EXPECT_EQ(copy->GetGameObject(), gameObject) << "resolved on first use";
    DestroySingleObject(copy);
    DestroyGameObjectAndComponents(gameObject);
}

} // namespace
} // namespace Orvex
