#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

const std::string kChainTooLong = "Transform parent chain is longer than " +
                                  std::to_string(Transform::kMaxHierarchyDepth) + " transforms or loops back";
constexpr const char* kChildLeftOut = "Transform child names another parent or leads back to where the walk";

size_t CountInText(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::string> s_FreedByWalks;

void RecordFreedByWalks(void* label, Object*, int32_t eventCode) {
    if (eventCode == kWillDestroyEvent)
        s_FreedByWalks.push_back(*static_cast<const std::string*>(label));
}

// Hierarchies whose links are stored as a loaded file stores them, whatever shape they have: each
// transform one unit along z from its father. Every game object was activated while it was a root,
// so all of them are active once linked.
class HierarchyWalks : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        static std::once_flag once;
        std::call_once(once, Object::InitializeAllClasses);
        s_FreedByWalks.clear();
        SceneEventLog().clear();
    }

    // With a recorder the game object receives "OnTransformChanged" and logs its (de)activation.
    Transform& Make(const char* label, bool recorder = false) {
        GameObject* gameObject = NewGameObject(label);
        Transform* transform = NewTestObject<Transform>();
        gameObject->AttachComponent(*transform);
        if (recorder) {
            RecordingComponent* recording = NewTestObject<RecordingComponent>();
            recording->m_Label = label;
            gameObject->AttachComponent(*recording);
        }
        gameObject->Activate();
        return *transform;
    }

    void Watch(Object& object, const std::string& label) {
        object.AddEvent(&RecordFreedByWalks, &m_Labels.emplace_back(label));
    }

    static void Link(Transform& transform, Transform* father, std::initializer_list<Transform*> children) {
        const int32_t one = std::bit_cast<int32_t>(1.0f);
        std::vector<int32_t> words = {
            transform.GetGameObject()->GetInstanceID(), 0, 0, 0, 0, one, 0, 0, one, one, one, one,
            static_cast<int32_t>(children.size())};
        for (Transform* child : children)
            words.insert(words.end(), {child->GetInstanceID(), 0});
        words.insert(words.end(), {father != nullptr ? father->GetInstanceID() : 0, 0});
        std::vector<uint8_t> bytes(words.size() * sizeof(int32_t));
        std::memcpy(bytes.data(), words.data(), bytes.size());
        ASSERT_TRUE(ReadRecord(transform, bytes, 0));
    }

    // Links[0] is the root; the last link has a recorder labelled "leaf".
    std::vector<Transform*> MakeChain(int count) {
        std::vector<Transform*> links;
        for (int i = 0; i < count; ++i)
            links.push_back(&Make(i + 1 == count ? "leaf" : "link", i + 1 == count));
        for (int i = 0; i < count; ++i) {
            Transform* father = i > 0 ? links[i - 1] : nullptr;
            if (i + 1 < count)
                Link(*links[i], father, {links[i + 1]});
            else
                Link(*links[i], father, {});
        }
        SceneEventLog().clear();
        return links;
    }

    // The walk just made reported the chain's length once; the console is cleared for the next.
    static void ExpectStoppedOnce(ConsoleCapture& console, const char* walk) {
        EXPECT_EQ(CountInText(console.GetText(), kChainTooLong), 1u) << walk << ": " << console.GetText();
        console.Clear();
    }

    static bool IsLoaded(const Object& object, int32_t instanceID) {
        return FindObjectInIDMapLocked(instanceID) == &object;
    }

    std::list<std::string> m_Labels;
};

constexpr int kDeepChain = 100000;

TEST_F(HierarchyWalks, WalksDownAHundredThousandDeepChainEndToEnd) {
    const std::vector<Transform*> chain = MakeChain(kDeepChain);
    Transform& root = *chain.front();
    Transform& leaf = *chain.back();
    GameObject& leafObject = *leaf.GetGameObject();
    ConsoleCapture console;

    leaf.CalculateWorldMatrix();
    ASSERT_TRUE(leaf.HasCachedWorldMatrix());
    root.MarkHierarchyChanged();
    EXPECT_FALSE(leaf.HasCachedWorldMatrix());
    root.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"leaf:OnTransformChanged:257"});

    // Not activated again: every transform woken announces itself to its whole subtree, which is
    // quadratic in the depth.
    SceneEventLog().clear();
    root.GetGameObject()->Deactivate(0);
    EXPECT_FALSE(leafObject.IsActive());
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"leaf:deactivate:0"});

    const int32_t leafID = leafObject.GetInstanceID();
    DestroyObjectHighLevel(root.GetGameObject(), false);
    EXPECT_FALSE(IsLoaded(leafObject, leafID));
    EXPECT_EQ(CountInText(console.GetText(), kChildLeftOut), 0u);
}

TEST_F(HierarchyWalks, WorldSpaceOfADeepChainIsExactWithinTheDepthLimitAndStopsOnceBeyondIt) {
    const std::vector<Transform*> chain = MakeChain(kDeepChain);
    ConsoleCapture console;
    // The deepest transform whose walks up reach the root.
    Transform& withinLimit = *chain[Transform::kMaxHierarchyDepth];
    EXPECT_EQ(withinLimit.GetHierarchyDepth(), Transform::kMaxHierarchyDepth);
    const float z = static_cast<float>(Transform::kMaxHierarchyDepth + 1);
    EXPECT_EQ(withinLimit.GetPosition(), Vector3f(0, 0, z));
    EXPECT_EQ(withinLimit.InverseTransformPoint({0, 0, z}), Vector3f(0, 0, 0));
    EXPECT_EQ(console.GetText(), "");

    // Beyond the limit, where a recursion runs out of stack, each walk ends with one report.
    Transform& leaf = *chain.back();
    leaf.GetPosition();
    ExpectStoppedOnce(console, "position");
    leaf.InverseTransformPoint({0, 0, 0});
    ExpectStoppedOnce(console, "inverse");
    leaf.GetWorldToLocalMatrix();
    ExpectStoppedOnce(console, "world to local");
    DestroyObjectHighLevel(chain.front()->GetGameObject(), false);
}

TEST_F(HierarchyWalks, WalksDownALoopEnterEachTransformOnce) {
    // Two transforms that are each other's father and child, and a child whose list names its root.
    for (const bool fathersLoop : {true, false}) {
        Transform& first = Make("first", true);
        Transform& second = Make("second", true);
        Link(first, fathersLoop ? &second : nullptr, {&second});
        Link(second, &first, {&first});
        SceneEventLog().clear();
        ConsoleCapture console;

        first.SetLocalPosition({1, 0, 0});
        first.MarkHierarchyChanged();
        first.GetGameObject()->Deactivate(0);
        EXPECT_EQ(SceneEventLog(),
                  (std::vector<std::string>{"first:OnTransformChanged:1", "second:OnTransformChanged:257",
                                            "second:deactivate:0", "first:deactivate:0"}))
            << fathersLoop;
        TempRemapTable copies(kMemTempAlloc);
        CollectAndProduceClones(*first.GetGameObject(), copies);
        EXPECT_EQ(copies.size(), 6u) << "two game objects with a transform and a recorder each";
        for (const CloneRemapPair& pair : copies) {
            if (pair.source == first.GetGameObject()->GetInstanceID())
                DestroyObjectHighLevel(FindObjectInIDMapLocked(pair.clone), false);
        }
        // One report per walk: the change, the cache invalidation, the deactivation and the copy.
        EXPECT_EQ(CountInText(console.GetText(), kChildLeftOut), 4u) << fathersLoop;

        GameObject& secondObject = *second.GetGameObject();
        const int32_t secondID = secondObject.GetInstanceID();
        DestroyObjectHighLevel(first.GetGameObject(), false);
        EXPECT_FALSE(IsLoaded(secondObject, secondID)) << fathersLoop;
    }
}

TEST_F(HierarchyWalks, WalksUpAParentLoopStopOnceAtTheDepthLimit) {
    Transform& first = Make("first");
    Transform& second = Make("second");
    Link(first, &second, {&second});
    Link(second, &first, {&first});
    Transform& outside = Make("outside");
    ConsoleCapture console;

    EXPECT_EQ(first.GetHierarchyDepth(), Transform::kMaxHierarchyDepth);
    ExpectStoppedOnce(console, "depth");
    // Its own unit along z and one of each ancestor the walk followed.
    EXPECT_EQ(first.GetPosition(), Vector3f(0, 0, Transform::kMaxHierarchyDepth + 1.0f));
    ExpectStoppedOnce(console, "position");
    EXPECT_FALSE(first.IsChildOf(&outside));
    ExpectStoppedOnce(console, "ancestry");
    first.InverseTransformPoint({0, 0, 0});
    ExpectStoppedOnce(console, "inverse");
    // The cached matrix walks at most 31 transforms itself and leaves the rest to one walk.
    first.CalculateWorldMatrix();
    ExpectStoppedOnce(console, "matrix");
    EXPECT_FALSE(outside.SetParent(&first)) << "a chain that cannot be followed to its root is refused";
    EXPECT_EQ(outside.GetParent(), nullptr);
    ExpectStoppedOnce(console, "reparenting");

    DestroyObjectHighLevel(first.GetGameObject(), false);
    DestroyObjectHighLevel(outside.GetGameObject(), false);
}

TEST_F(HierarchyWalks, ChildListedTwiceIsDestroyedOnce) {
    Transform& root = Make("root");
    Transform& child = Make("child");
    Link(root, nullptr, {&child, &child});
    Link(child, &root, {});
    for (Transform* transform : {&root, &child}) {
        const std::string label = transform->GetGameObject()->GetName();
        Watch(*transform, label + ".T");
        Watch(*transform->GetGameObject(), label);
    }
    DestroyObjectHighLevel(root.GetGameObject(), false);
    EXPECT_EQ(s_FreedByWalks, (std::vector<std::string>{"child.T", "child", "root.T", "root"}));
}

} // namespace
} // namespace Orvex
