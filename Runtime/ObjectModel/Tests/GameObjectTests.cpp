/*
 * Checks how game objects activate, deactivate, attach components, change tags and layers and
 * answer component queries, mostly by comparing a shared event log with an exact list of entries.
 * Make builds an inactive object with a transform and a recorder that writes what it receives to
 * that log. Attaching and activating write entries too, so the tests clear the log between their
 * preparation and the step they check. Objects stay listed in m_Objects, from which TearDown
 * unlinks and then destroys them.
 */
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Game objects with a transform and one recording component each, labelled by their name.
class GameObjects : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        SceneEventLog().clear();
    }
    // Works in two passes: Make takes a parent that already exists, so m_Objects lists parents
    // before their children and the reversed walk unlinks children first. Destruction starts once
    // that walk has ended. Tests may add or detach components but must leave the objects from Make
    // alive.
    void TearDown() override {
        // Children first, so no transform outlives its parent's list.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it) {
            if (Transform* transform = (*it)->GetTransformComponent())
                transform->SetParent(nullptr, 0);
        }
        for (GameObject* gameObject : m_Objects)
            DestroyGameObjectAndComponents(gameObject);
    }

    // The transform lands at index 0 and the recorder at index 1, so the first component a test
    // adds gets index 2. The returned reference stays valid when m_Objects grows, since the vector
    // holds pointers.
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        GameObject* gameObject = NewGameObject(name);
        m_Objects.push_back(gameObject);
        gameObject->AttachComponent(*NewTestObject<Transform>());
        RecordingComponent* recording = NewTestObject<RecordingComponent>();
        // Set before attaching, because attaching already logs events under this label.
        recording->m_Label = name;
        gameObject->AttachComponent(*recording);
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent(), 0);
        return *gameObject;
    }

    // Walks a circular list in which the head is a sentinel: in an empty list head.next points
    // back at head, so the loop ends at once.
    static bool ListContains(ActiveGameObjectLists::Node& head, const GameObject& gameObject) {
        for (ActiveGameObjectLists::Node* node = head.next; node != &head; node = node->next) {
            if (node->owner == &gameObject)
                return true;
        }
        return false;
    }

    // The log's entries of one kind of event.
    static std::vector<std::string> Events(const std::string& kind) {
        std::vector<std::string> events;
        for (const std::string& entry : SceneEventLog()) {
            // Entries read label:kind:value, so with a colon on both sides the kind "activate"
            // does not match "a:deactivate:3".
            if (entry.find(":" + kind + ":") != std::string::npos)
                events.push_back(entry);
        }
        return events;
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(GameObjects, ActivatingUnderAnInactiveParentAwakensNothingUntilTheParentIsActivated) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    SceneEventLog().clear();

    child.SetActive(true);
    EXPECT_TRUE(child.IsSelfActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(SceneEventLog().empty());

    parent.SetActive(true);
    EXPECT_TRUE(child.IsActive());
    const std::vector<std::string> expected = {"child:awake:8", "parent:awake:8"};
    EXPECT_EQ(Events("awake"), expected) << "both awakened once the whole walk was done";
}

TEST_F(GameObjects, DeactivationTellsTheDeepestComponentsFirst) {
    GameObject& parent = Make("parent");
    GameObject& a = Make("a", &parent);
    Make("a1", &a);
    GameObject& b = Make("b", &parent);
    Make("b1", &b);
    for (GameObject* gameObject : m_Objects)
        gameObject->SetActive(true);
    SceneEventLog().clear();

    parent.Deactivate(3);
    // The walk is post-order: a1 before a, then b1 before b, and parent last, with siblings in the
    // order they were linked. The argument 3 reaches each component as the last field of its
    // entry.
    const std::vector<std::string> expected = {"a1:deactivate:3", "a:deactivate:3", "b1:deactivate:3",
                                               "b:deactivate:3", "parent:deactivate:3"};
    EXPECT_EQ(SceneEventLog(), expected);
    EXPECT_FALSE(b.IsActive());
}

// Activates its own game object while that object's deactivation pass runs.
class ReactivatingComponent : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    void Deactivate(int32_t mode) override {
        RecordingComponent::Deactivate(mode);
        // Both calls arrive while the outer pass is still running. Had Deactivate started another
        // pass, this override would be entered again and log a second entry.
        GetGameObject()->Activate();
        GetGameObject()->Deactivate(0);
    }
};

TEST_F(GameObjects, ActivatingDuringItsOwnDeactivationIsReportedAndRunsNoSecondPass) {
    GameObject& gameObject = Make("object");
    gameObject.SetActive(true);
    // Lives on the stack, so it has to be detached before the test ends; otherwise TearDown would
    // destroy the game object with this component still linked.
    ReactivatingComponent reactivating(kMemBaseObject, kCreateObjectDefault);
    reactivating.m_Label = "reactivating";
    gameObject.LinkComponent(reactivating);
    SceneEventLog().clear();

    ConsoleCapture console;
    gameObject.SetActive(false);
    EXPECT_NE(console.GetText().find("GameObject is already being activated or deactivated."),
              std::string::npos);
    const std::vector<std::string> expected = {"object:deactivate:0", "reactivating:deactivate:0"};
    EXPECT_EQ(SceneEventLog(), expected);
    gameObject.DetachComponentAt(gameObject.FindComponentIndex(&reactivating));
}

TEST_F(GameObjects, TagChangesMoveTheObjectBetweenTheActiveLists) {
    GameObject& active = Make("active");
    GameObject& inactive = Make("inactive");
    active.SetActive(true);
    SceneEventLog().clear();
    ActiveGameObjectLists& lists = *GetActiveGameObjectLists();
    EXPECT_TRUE(ListContains(lists.GetUntaggedHead(), active));

    active.SetTag(5);
    EXPECT_TRUE(ListContains(lists.GetTaggedHead(), active));
    EXPECT_EQ(lists.GetTaggedHead().previous->owner, &active) << "appended at the end";
    EXPECT_FALSE(ListContains(lists.GetUntaggedHead(), active));
    active.SetTag(0);
    EXPECT_TRUE(ListContains(lists.GetUntaggedHead(), active));
    EXPECT_FALSE(ListContains(lists.GetTaggedHead(), active));

    inactive.SetTag(5);
    EXPECT_FALSE(ListContains(lists.GetTaggedHead(), inactive));
    EXPECT_FALSE(ListContains(lists.GetUntaggedHead(), inactive));
    // A tag change sends the same message as a layer change, once per SetTag call here, and the
    // inactive object receives it although it is in neither list.
    const std::vector<std::string> expected = {"active:OnLayersChanged:0", "active:OnLayersChanged:0",
                                               "inactive:OnLayersChanged:0"};
    EXPECT_EQ(SceneEventLog(), expected);
}

TEST_F(GameObjects, RefusesLayersOutsideZeroToThirtyOne) {
    GameObject& gameObject = Make("object");
    gameObject.SetLayer(7);
    SceneEventLog().clear();
    ConsoleCapture console;
    // 32 is the first value past the range: the layer stays 7 and no message is sent. 31, set
    // further down, is the highest value accepted.
    gameObject.SetLayer(32);
    EXPECT_EQ(gameObject.GetLayer(), 7u);
    EXPECT_NE(console.GetText().find(
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]"),
              std::string::npos);
    EXPECT_TRUE(SceneEventLog().empty());
    gameObject.SetLayer(31);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"object:OnLayersChanged:0"});
}

TEST_F(GameObjects, AttachingToAnInactiveObjectAwakensWithZeroAndAnnouncesTheComponent) {
    GameObject& gameObject = Make("object");
    // Set before attaching, so that the 2 read back from the component shows it took over the
    // object's flags.
    gameObject.SetHideFlags(2);
    SceneEventLog().clear();
    RecordingComponent* added = NewTestObject<RecordingComponent>();
    added->m_Label = "added";
    added->m_Interest = kInterestCollisionEnterExit;
    gameObject.AttachComponent(*added);

    EXPECT_EQ(added->GetGameObject(), &gameObject);
    EXPECT_EQ(added->GetHideFlags(), 2u);
    EXPECT_EQ(gameObject.GetComponentAt(2), added);
    EXPECT_EQ(gameObject.GetMessageInterestMask(),
              uint32_t{kInterestCollisionEnterExit | kInterestTransformChanged})
        << "the transform asks for its message as well";
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(added));
    // Awake comes first, then the message about the new component, which that component receives
    // too, then the combined mask. The 10 is 8 for the transform's interest plus 2 for the
    // collision interest.
    const std::vector<std::string> expected = {"added:awake:0", "object:OnDidAddComponent:" + address,
                                               "added:OnDidAddComponent:" + address, "object:interest:10",
                                               "added:interest:10"};
    EXPECT_EQ(SceneEventLog(), expected);
}

TEST_F(GameObjects, DetachingTheOnlyInterestedComponentClearsItsBit) {
    GameObject& gameObject = Make("object");
    RecordingComponent* interested = NewTestObject<RecordingComponent>();
    interested->m_Label = "interested";
    interested->m_Interest = kInterestCollisionEnterExit;
    gameObject.AttachComponent(*interested);
    SceneEventLog().clear();

    gameObject.DetachComponentAt(2);
    EXPECT_EQ(interested->GetGameObject(), nullptr);
    EXPECT_EQ(gameObject.GetMessageInterestMask(), uint32_t{kInterestTransformChanged});
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"object:interest:8"});
    // Detaching leaves the component to the test, as TearDown can no longer reach it through the
    // game object.
    DestroySingleObject(interested);
}

TEST_F(GameObjects, QueriesTestTheStoredClassIDs) {
    GameObject& gameObject = Make("object");
    InheritingComponent* inheriting = NewTestObject<InheritingComponent>();
    gameObject.AttachComponent(*inheriting);
    Component* recording = gameObject.GetComponentAt(1);

    EXPECT_EQ(gameObject.GetTransformComponent(), gameObject.GetComponentAt(0));
    EXPECT_EQ(gameObject.QueryComponentExactType(InheritingComponent::kClassID), inheriting);
    // The inheriting component matches as well, but the recorder at index 1 comes first. The
    // counts below are 2 for these two, and 3 for Component because the transform is added.
    EXPECT_EQ(gameObject.QueryComponentDerivedFrom(RecordingComponent::kClassID), recording);
    EXPECT_EQ(gameObject.CountComponentsDerivedFrom(RecordingComponent::kClassID), 2);
    EXPECT_EQ(gameObject.CountComponentsDerivedFrom(Component::kClassID), 3);
    EXPECT_EQ(gameObject.QueryComponentExactType(SilentComponent::kClassID), nullptr);
    EXPECT_EQ(gameObject.FindComponentIndex(inheriting), 2);
}

TEST_F(GameObjects, DerivedQueryAnswersTheFirstListedOfTheClassOrItsSubclasses) {
    GameObject& gameObject = Make("object");
    Component* recording = gameObject.GetComponentAt(1);
    SilentComponent* silent = NewTestObject<SilentComponent>();
    InheritingComponent* inheriting = NewTestObject<InheritingComponent>();
    OverridingComponent* overriding = NewTestObject<OverridingComponent>();
    gameObject.AttachComponent(*silent);
    gameObject.AttachComponent(*inheriting);
    gameObject.AttachComponent(*overriding);
    struct Case {
        int32_t classID;
        Component* expected;
    };
    // The attached order is transform, recorder, silent, inheriting, overriding, and the first
    // match wins. The last three rows match nothing attached and expect null.
    const Case cases[] = {
        {Component::kClassID, gameObject.GetTransformComponent()},
        {RecordingComponent::kClassID, recording},
        {InheritingComponent::kClassID, inheriting},
        {OverridingComponent::kClassID, overriding},
        {SilentComponent::kClassID, silent},
        {CatchAllComponent::kClassID, nullptr},
        {-1, nullptr},
        {Object::kClassCount, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameObject.QueryComponentDerivedFrom(c.classID), c.expected) << c.classID;
}

TEST_F(GameObjects, APersistentObjectIsNeverActive) {
    GameObject& gameObject = Make("asset");
    gameObject.SetIsPersistent(true);
    gameObject.SetActive(true);
    EXPECT_TRUE(gameObject.IsSelfActive());
    EXPECT_FALSE(gameObject.IsActive());
    gameObject.SetIsPersistent(false);
}

} // namespace
} // namespace Orvex
