#include "Runtime/ObjectModel/SceneQueries.h"

#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/ObjectModel/Tests/PhysicsClassIDs.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Tests/StandInComponent.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kSphereCollider = 135;
// The broadcast tests' receivers take this class, which has no handlers of its own.
constexpr int32_t kReceiverClassID = 12;

// The cast is unchecked, so every component that takes kReceiverClassID and gets this message has
// to be a StandInComponent, as those attached by Listen are. One without a callback ignores the
// message.
void CallOnMessage(Object* receiver, int32_t, const MessagePayload&) {
    StandInComponent* standIn = static_cast<StandInComponent*>(receiver);
    if (standIn->m_OnMessage)
        standIn->m_OnMessage();
}

// The handler table is built once per program; these registrations join the ones before them.
void SetUpSceneQueryClasses() {
    EnsureTestClassesRegistered();
    // Other tests in the same program may have created the lists already, and those are kept.
    if (GetActiveGameObjectLists() == nullptr)
        CreateActiveGameObjectLists();
    EnsureMessageHandlerTable();
    // Has to come after the table exists and before it is finalized.
    RegisterMessageHandler(kReceiverClassID, kOnApplicationQuit, &CallOnMessage);
    FinalizeMessageHandlers();
}

// Game objects with transforms; destroyed newest first, so children go before their parents.
class SceneQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each case, but the classes and the handler may be registered only once
        // per program, so the flag is static.
        static std::once_flag once;
        std::call_once(once, SetUpSceneQueryClasses);
    }
    void TearDown() override {
        // The main camera case installs a query; it is taken out here so that later cases do not
        // inherit it.
        SetBehaviourEnabledQuery(nullptr);
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
            DestroyGameObjectAndComponents(*it);
    }

    // An instance ID of 0 takes the next free one.
    GameObject& Make(const char* name, GameObject* parent = nullptr, bool activate = true, uint16_t tag = 0,
                     int32_t instanceID = 0) {
        GameObject* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        // Noted before the transform is attached, so the object is destroyed at the end even if
        // attaching fails.
        m_GameObjects.push_back(gameObject);
        std::string error;
        Transform* transform =
            static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records the failure.
        EXPECT_NE(transform, nullptr) << error;
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent(), 0);
        // Parent and tag are set before activation, so the object becomes active with its final
        // place in the hierarchy and its final tag.
        gameObject->SetTag(tag);
        if (activate)
            gameObject->Activate();
        return *gameObject;
    }

    // The object must be in the list: erasing at the end position, which a failed search gives, is
    // undefined.
    void Forget(GameObject* gameObject) {
        m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
    }

    // A receiver of "OnApplicationQuit" that notes its game object's name and then runs the action.
    void Listen(GameObject& gameObject, std::function<void()> action = {}) {
        StandInComponent* standIn = AttachStandIn(gameObject, kReceiverClassID);
        standIn->m_OnMessage = [this, &gameObject, action] {
            m_Received.push_back(gameObject.GetName());
            if (action)
                action();
        };
    }

    void Broadcast() {
        SceneBroadcaster broadcaster;
        broadcaster.SendMessageToEveryActiveGameObject(kOnApplicationQuit, MessagePayload());
    }

    std::vector<GameObject*> m_GameObjects;
    std::vector<std::string> m_Received;
};

// Names of the game objects by ascending instance ID, the broadcast's order.
std::vector<std::string> ByInstanceID(std::vector<GameObject*> gameObjects) {
    // Sorts its own copy, so the caller's order stays. The comparison is signed, which puts
    // negative IDs first. As the result holds only names, objects within one case need different
    // ones.
    std::sort(gameObjects.begin(), gameObjects.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    std::vector<std::string> names;
    for (GameObject* gameObject : gameObjects)
        names.push_back(gameObject->GetName());
    return names;
}

TEST_F(SceneQueryTest, BroadcastReachesActiveGameObjectsByInstanceID) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    GameObject& inactive = Make("Inactive", nullptr, false);
    // The inactive object gets a receiver too, so its missing name can only come from its being
    // inactive.
    for (GameObject* gameObject : {&a, &b, &c, &inactive})
        Listen(*gameObject);
    Broadcast();
    EXPECT_EQ(m_Received, ByInstanceID({&a, &b, &c}));
}

// Active in the hierarchy only: its own flag is not enough under an inactive parent, and tagged and
// untagged objects are reached alike.
TEST_F(SceneQueryTest, BroadcastLeavesOutAnActiveObjectUnderAnInactiveParent) {
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", &parent);
    GameObject& tagged = Make("Tagged", nullptr, true, 5);
    for (GameObject* gameObject : {&parent, &child, &tagged})
        Listen(*gameObject);
    parent.SetActive(false);
    // The child's own flag is still set; only the parent keeps it from the broadcast.
    ASSERT_TRUE(child.IsSelfActive());
    Broadcast();
    EXPECT_EQ(m_Received, std::vector<std::string>{"Tagged"});

    m_Received.clear();
    // Switching the parent on is enough to bring the child back, with no call on the child.
    parent.SetActive(true);
    Broadcast();
    EXPECT_EQ(m_Received, ByInstanceID({&parent, &child, &tagged}));
}

TEST_F(SceneQueryTest, BroadcastSkipsReceiversDestroyedOrDeactivatedOnTheWay) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    // Roles are given out by instance ID, since the order of creation does not say who hears the
    // message first.
    const std::vector<std::string> order = ByInstanceID({&a, &b, &c});
    GameObject* first = order[0] == "A" ? &a : (order[0] == "B" ? &b : &c);
    GameObject* second = order[1] == "A" ? &a : (order[1] == "B" ? &b : &c);
    GameObject* last = order[2] == "A" ? &a : (order[2] == "B" ? &b : &c);
    // Runs during the first receiver's turn, while the broadcast is under way. It destroys the
    // last object, switches the second off and adds a new active one with a receiver. Only the
    // first name may be noted, so an object added on the way must wait for a later broadcast.
    Listen(*first, [&] {
        Forget(last);
        DestroyGameObjectAndComponents(last);
        second->SetActive(false);
        Listen(Make("New"));
    });
    Listen(*second);
    Listen(*last);
    Broadcast();
    EXPECT_EQ(m_Received, std::vector<std::string>{order[0]});
}

// The activation order decides how the broadcast reads its receivers: by ascending or by
// descending instance ID, or neither, with tagged and untagged objects interleaved.
TEST_F(SceneQueryTest, BroadcastFollowsInstanceIDWhateverTheActivationOrder) {
    struct Case {
        const char* name;
        // Ranks by instance ID of the objects activated, in activation order.
        std::vector<size_t> ranks;
    };
    const Case cases[] = {
        {"ascending", {0, 1, 2, 3, 4}},
        {"descending", {4, 3, 2, 1, 0}},
        {"mixed", {2, 0, 4, 1, 3}},
        {"one", {3}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        // Alternates untagged and tagged objects, three against two in each case.
        for (uint16_t tag : {0, 6, 0, 6, 0}) {
            const std::string name = c.name + std::to_string(made.size());
            // Created inactive, so that activation can follow the ranks and not the order of
            // creation.
            made.push_back(&Make(name.c_str(), nullptr, false, tag));
            Listen(*made.back());
        }
        // After sorting, made[rank] is the object with that rank by ID. The ranks 4, 3, 2, 1, 0
        // thus activate the highest ID first.
        std::sort(made.begin(), made.end(),
                  [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        std::vector<GameObject*> activated;
        for (size_t rank : c.ranks) {
            made[rank]->Activate();
            activated.push_back(made[rank]);
        }
        m_Received.clear();
        Broadcast();
        EXPECT_EQ(m_Received, ByInstanceID(activated)) << c.name;
        // The objects live until TearDown, so without this the next case's broadcast would reach
        // them as well.
        for (GameObject* gameObject : made)
            gameObject->SetActive(false);
    }
}

// Instance IDs of both signs and far apart, activated out of their order: the broadcast still
// follows them, whichever of their bits differ.
TEST_F(SceneQueryTest, BroadcastFollowsInstanceIDsOfEitherSignAndAnySize) {
    // In order: -0x7ffffff0, -0x12345678, -0x00500004, 0x00001002, 0x00500004, 0x12345678,
    // 0x7ffffff0. The outermost two are further apart than an int32_t can hold, so ordering by the
    // sign of a 32-bit difference would not work, nor would comparing the bits as unsigned.
    const int32_t ids[] = {0x12345678, -0x7ffffff0, 0x00500004, -0x12345678, 0x7ffffff0, -0x00500004, 0x00001002};
    std::vector<GameObject*> made;
    for (int32_t id : ids) {
        const std::string name = "Far" + std::to_string(id);
        made.push_back(&Make(name.c_str(), nullptr, true, 0, id));
        // The case rests on these exact IDs, so it stops if an object was given another one.
        ASSERT_EQ(made.back()->GetInstanceID(), id);
        Listen(*made.back());
    }
    Broadcast();
    EXPECT_EQ(m_Received, ByInstanceID(made));
}

// IDs in steps that all of them share, or all but one, close together or far apart, activated
// out of their order: the broadcast still follows them. Negative ones stay far below the runtime
// IDs, which count down from -2 for every transform the program's cases made before.
TEST_F(SceneQueryTest, BroadcastFollowsInstanceIDsWhateverStepsTheyShare) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
    };
    // The odd ones out matter most: 0x30000003 differs from 0x30000000 only in bits that the steps
    // of eight leave at zero, so a sort that skips those bits for all IDs could not tell the two
    // apart. The last case runs from -0x7ff00000 through -0x40000080, 0x00400080 and 0x00800000 to
    // 0x7ff00000. No ID occurs in two cases, because the objects of all cases exist together until
    // TearDown.
    const Case cases[] = {
        {"steps of four with gaps", {0x10000028, 0x10000008, 0x10000018, 0x10000004, 0x10000010, 0x10000024}},
        {"all but the first even", {0x20000001, 0x20000004, 0x20000002, 0x20000006}},
        {"all but the last in steps of eight", {0x30000010, 0x30000000, 0x30000008, 0x30000003}},
        {"far apart in steps of 128", {0x7ff00000, -0x7ff00000, 0x00400080, -0x40000080, 0x00800000}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        for (int32_t id : c.ids) {
            const std::string name = c.name + std::to_string(made.size());
            made.push_back(&Make(name.c_str(), nullptr, true, 0, id));
            ASSERT_EQ(made.back()->GetInstanceID(), id);
            Listen(*made.back());
        }
        m_Received.clear();
        Broadcast();
        EXPECT_EQ(m_Received, ByInstanceID(made)) << c.name;
        for (GameObject* gameObject : made)
            gameObject->SetActive(false);
    }
}

// A receiver that switches a later one off and on again: that one is still active at its turn, so
// it hears the message, once.
TEST_F(SceneQueryTest, BroadcastReachesOnceAReceiverDeactivatedAndReactivatedOnTheWay) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    const std::vector<std::string> order = ByInstanceID({&a, &b});
    GameObject& first = order[0] == "A" ? a : b;
    GameObject& second = order[0] == "A" ? b : a;
    // Acts before the second receiver's turn. Comparing with the two names in order also shows
    // that nobody is called twice, as a repeat would add a third.
    Listen(first, [&] {
        second.SetActive(false);
        second.SetActive(true);
    });
    Listen(second);
    Broadcast();
    EXPECT_EQ(m_Received, order);
}

// Enough objects come and go, move between the tagged and untagged lists and are destroyed for the
// roster to close its gaps; the broadcast still reaches exactly the active ones, each once, and
// the roster holds exactly the lists' nodes.
TEST_F(SceneQueryTest, BroadcastReachesExactlyTheActiveObjectsThroughChurn) {
    constexpr int kCount = 200;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "Object" + std::to_string(i);
        // Every third object is tagged, 67 of the 200; the rest start out untagged.
        objects.push_back(&Make(name.c_str(), nullptr, true, i % 3 == 0 ? 4 : 0));
    }
    for (int i = 0; i < kCount; ++i) {
        // Leaves the 20 multiples of ten active and opens 180 gaps.
        if (i % 10 != 0)
            objects[i]->SetActive(false);
    }
    for (int i = kCount - 1; i >= 0; --i) {
        // Brings back 1, 5, 9 and so on up to 197, highest first. These 50 are odd and so none was
        // still active, which makes 70 active objects.
        if (i % 4 == 1)
            objects[i]->SetActive(true);
    }
    // All four are active at this point. Objects 1, 5 and 20 become tagged and 9 becomes untagged,
    // so they change lists without being switched off.
    for (int i : {1, 5, 9, 20})
        objects[i]->SetTag(objects[i]->GetTag() == 0 ? 4 : 0);
    // These four are active as well, so 66 remain. The pointers are cleared so that the loop below
    // passes over them.
    for (int i : {0, 13, 21, 30}) {
        Forget(objects[i]);
        DestroyGameObjectAndComponents(objects[i]);
        objects[i] = nullptr;
    }
    std::vector<GameObject*> active;
    for (GameObject* gameObject : objects) {
        if (gameObject == nullptr)
            continue;
        // Inactive objects get receivers too, so one reached by mistake would show up in the list.
        Listen(*gameObject);
        if (gameObject->IsActive())
            active.push_back(gameObject);
    }
    Broadcast();
    EXPECT_EQ(m_Received, ByInstanceID(active));

    ActiveGameObjectLists& lists = *GetActiveGameObjectLists();
    // A multiset keeps duplicates, so a node listed or rostered twice would make the two sides
    // differ.
    std::multiset<std::pair<int32_t, const GameObject*>> listed;
    for (ActiveGameObjectLists::Node* head : {&lists.GetTaggedHead(), &lists.GetUntaggedHead()}) {
        // The lists are circular and the head is no object itself: the walk starts behind it and
        // ends on coming back to it.
        for (ActiveGameObjectLists::Node* node = head->next; node != head; node = node->next) {
            listed.insert({node->instanceID, node->owner});
            ASSERT_GE(node->rosterIndex, 0);
            // Node and roster entry have to point at each other. An index left behind when gaps
            // are closed would lead to another entry here.
            EXPECT_EQ(lists.RosterBegin()[node->rosterIndex].node, node);
        }
    }
    std::multiset<std::pair<int32_t, const GameObject*>> rostered;
    for (const ActiveGameObjectLists::RosterEntry* entry = lists.RosterBegin(); entry != lists.RosterEnd(); ++entry) {
        // An entry without a node is a gap, which belongs to no object and is not part of the
        // count checked below.
        if (entry->node != nullptr)
            rostered.insert({entry->instanceID, entry->owner});
    }
    EXPECT_EQ(rostered, listed);
    EXPECT_EQ(lists.GetRosterNodeCount(), listed.size());
}

TEST_F(SceneQueryTest, TagSearchesSeeOnlyActiveTaggedGameObjectsInListOrder) {
    GameObject& first = Make("First", nullptr, true, 7);
    Make("Inactive", nullptr, false, 7);
    Make("Other", nullptr, true, 8);
    Make("Untagged");
    GameObject& second = Make("Second", nullptr, true, 7);
    EXPECT_EQ(FindGameObjectWithTag(7), &first);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(7, found);
    EXPECT_EQ(found, (std::vector<GameObject*>{&first, &second}));
    // Tag 0 means untagged, and searching for it finds nothing even though an active untagged
    // object exists.
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr);
    found.clear();
    FindGameObjectsWithTag(0, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(FindGameObjectWithTag(9), nullptr);
}

// Kept in a static so that the enabled query, which captures nothing, can reach it.
std::set<const Component*>& DisabledBehaviours() {
    static std::set<const Component*> disabled;
    return disabled;
}

TEST_F(SceneQueryTest, MainCameraIsFirstEnabledCameraOnMainCameraTag) {
    // Each object but "Enabled" fails for one reason: no camera, a disabled camera, a place behind
    // another match, or a camera without the tag.
    Make("NoCamera", nullptr, true, kMainCameraTag);
    GameObject& disabled = Make("Disabled", nullptr, true, kMainCameraTag);
    GameObject& enabled = Make("Enabled", nullptr, true, kMainCameraTag);
    GameObject& later = Make("Later", nullptr, true, kMainCameraTag);
    GameObject& untagged = Make("Untagged");
    AttachStandIn(untagged, kCameraClassID);
    DisabledBehaviours().insert(AttachStandIn(disabled, kCameraClassID));
    StandInComponent* expected = AttachStandIn(enabled, kCameraClassID);
    AttachStandIn(later, kCameraClassID);
    SetBehaviourEnabledQuery(
        [](const Component& behaviour) { return DisabledBehaviours().count(&behaviour) == 0; });
    EXPECT_EQ(FindMainCamera(), expected);
    // The set outlives the case, and the components in it are about to be destroyed; a later
    // component at the same address would otherwise count as disabled.
    DisabledBehaviours().clear();
}

TEST_F(SceneQueryTest, DescribesObjectsByNameAndScriptFacingType) {
    GameObject& car = Make("Car");
    // A component is described by the name of its game object together with its own type.
    StandInComponent* rigidbody = AttachStandIn(car, kRigidbody);
    EXPECT_EQ(GetObjectDescription(rigidbody), "Car (OrvexEngine.Rigidbody)");
    EXPECT_EQ(GetObjectDescription(&car), "Car (OrvexEngine.GameObject)");
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
}

TEST_F(SceneQueryTest, ComponentInParentsIsExactClassSelfFirst) {
    GameObject& root = Make("Root");
    GameObject& middle = Make("Middle", &root);
    GameObject& leaf = Make("Leaf", &middle);
    StandInComponent* rootBox = AttachStandIn(root, kBoxCollider);
    AttachStandIn(root, kRigidbody);
    StandInComponent* middleRigidbody = AttachStandIn(middle, kRigidbody);
    // The root has a rigidbody too, but the middle object is nearer to the leaf. The next line
    // starts at the middle object itself, which counts as part of the search.
    EXPECT_EQ(GetComponentInParents(leaf, kRigidbody), middleRigidbody);
    EXPECT_EQ(GetComponentInParents(middle, kRigidbody), middleRigidbody);
    EXPECT_EQ(GetComponentInParents(leaf, kBoxCollider), rootBox);
    // The root's box collider derives from this class, but only an exact match counts here.
    EXPECT_EQ(GetComponentInParents(leaf, kCollider), nullptr);
}

TEST_F(SceneQueryTest, ComponentsInChildrenWalkChildOrderDepthFirst) {
    GameObject& root = Make("Root");
    GameObject& first = Make("First", &root);
    GameObject& grandchild = Make("Grandchild", &first);
    GameObject& second = Make("Second", &root);
    StandInComponent* rootBox = AttachStandIn(root, kBoxCollider);
    StandInComponent* grandchildSphere = AttachStandIn(grandchild, kSphereCollider);
    StandInComponent* grandchildBox = AttachStandIn(grandchild, kBoxCollider);
    StandInComponent* secondBox = AttachStandIn(second, kBoxCollider);
    // Switches off the whole branch: the grandchild keeps its own flag but is no longer active in
    // the hierarchy.
    first.SetActive(false);

    std::vector<Component*> found;
    // Without inactive objects the first branch drops out, leaving the root's box and the second
    // child's.
    GetComponentsInChildren(root, false, kCollider, found);
    EXPECT_EQ(found, (std::vector<Component*>{rootBox, secondBox}));
    found.clear();
    GetComponentsInChildren(root, true, kCollider, found);
    // The grandchild comes before the second child because a branch is finished before the next
    // sibling starts. Its own two components come in the order they were attached. Both match
    // through their base class.
    EXPECT_EQ(found, (std::vector<Component*>{rootBox, grandchildSphere, grandchildBox, secondBox}));
    found.clear();
    GetComponentsOfExactClassInChildren(root, kBoxCollider, found);
    // The exact search takes no flag for inactive objects and does include them, as the
    // grandchild's box shows. The sphere is left out, being of another class.
    EXPECT_EQ(found, (std::vector<Component*>{rootBox, grandchildBox, secondBox}));
    found.clear();
    GetComponentsOfExactClassInChildren(root, kCollider, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(SceneQueryTest, FindsComponentByClassDerivation) {
    GameObject& gameObject = Make("G");
    StandInComponent* box = AttachStandIn(gameObject, kBoxCollider);
    // Unlike the search in parents, this one accepts a component of a derived class.
    EXPECT_EQ(FindComponentByClassOrScript(gameObject, kCollider, nullptr), box);
    EXPECT_EQ(FindComponentByClassOrScript(gameObject, kRigidbody, nullptr), nullptr);
    EXPECT_EQ(FindComponentByClassOrScript(gameObject, 114, nullptr), nullptr);
}

TEST_F(SceneQueryTest, TellsScriptComponentsApart) {
    GameObject& gameObject = Make("G");
    StandInComponent* script = AttachStandIn(gameObject, 114);
    StandInComponent* rigidbody = AttachStandIn(gameObject, kRigidbody);
    // The answer is the component itself or null, not a boolean, so callers can go on with the
    // result.
    EXPECT_EQ(IsScriptBehaviour(script), script);
    EXPECT_EQ(IsScriptBehaviour(rigidbody), nullptr);
    EXPECT_EQ(AsScriptBehaviour(nullptr), nullptr);
    EXPECT_EQ(AsScriptBehaviour(script), script);
}

// Notes the order of the calls that put it back to defaults.
class ResetRecorder : public StandInComponent {
public:
    using StandInComponent::StandInComponent;
    // None of the overrides calls its base, so the list holds just the order in which ResetObject
    // makes its calls.
    void Reset() override { m_Calls.push_back("Reset"); }
    void ResetAfterAdd() override { m_Calls.push_back("ResetAfterAdd"); }
    void OnLoaded(int32_t awakeMode) override { m_Calls.push_back("OnLoaded " + std::to_string(awakeMode)); }

    std::vector<std::string> m_Calls;
};

TEST_F(SceneQueryTest, ResetObjectResetsThenWakes) {
    // Made without a game object and not through Make, so TearDown does not know it and the case
    // destroys it itself.
    ResetRecorder* recorder = static_cast<ResetRecorder*>(
        Object::AllocateNextInstanceID(ProduceObject<ResetRecorder>(kMemBaseObject, kCreateObjectDefault)));
    ResetObject(*recorder);
    // The order matters: both reset steps have to be done before the object is told that it was
    // loaded, with mode 0.
    EXPECT_EQ(recorder->m_Calls, (std::vector<std::string>{"Reset", "ResetAfterAdd", "OnLoaded 0"}));
    DestroySingleObject(recorder);
}

} // namespace
} // namespace Orvex
