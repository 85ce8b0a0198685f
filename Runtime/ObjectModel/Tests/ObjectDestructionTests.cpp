/*
 * Checks the order, the refusals and the re-entrancy of object destruction. Watched objects report
 * their label to g_Freed when they are about to be destroyed, and recording components log
 * deactivation to SceneEventLog, so a test can compare lists after calling DestroyObjectHighLevel.
 * DestructionProbe creates the hard cases by running an action from inside its own callbacks,
 * while an outer operation is still under way. The fixture owns most of the labels, so watched
 * objects have to be gone before a test ends.
 */
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// File-level because the destruction callback is a plain function and reaches no fixture member.
std::vector<std::string> g_Freed;

// userData points to the label, which has to outlive the watched object; the object itself is not
// touched.
void RecordWillDestroy(void* userData, Object*, int32_t eventCode) {
    if (eventCode == kWillDestroyEvent)
        g_Freed.push_back(*static_cast<const std::string*>(userData));
}

// A recording component whose deactivation or preparation runs a test's action once.
class DestructionProbe : public RecordingComponent {
public:
    using Action = void (*)(DestructionProbe& probe);

    using RecordingComponent::RecordingComponent;
    void Deactivate(int32_t deactivateMode) override {
        // The base class goes first: the action may free this probe, so nothing may follow it.
        RecordingComponent::Deactivate(deactivateMode);
        RunOnce(m_OnDeactivate);
    }
    void PrepareForDestruction() override {
        ++m_PrepareCount;
        RunOnce(m_OnPrepare);
    }

    Action m_OnDeactivate = nullptr;
    Action m_OnPrepare = nullptr;
    // Actions are plain function pointers and cannot capture, so another object they need travels
    // here.
    GameObject* m_Other = nullptr;
    int m_PrepareCount = 0;

private:
    void RunOnce(Action& action) {
        // Copies the action and clears the member before calling. A probe that destroys itself can
        // re-enter these callbacks, where a still-set action would run again, and after the call
        // the member may lie in freed memory.
        if (Action run = action) {
            action = nullptr;
            run(*this);
        }
    }
};

// Stands in for an asset bundle: only its class ID matters here.
class TestAssetBundle : public Object {
public:
    using Object::Object;
    int32_t GetClassID() const override { return 142; }
};

// Builds exactly the type T instead of looking a factory up by class ID, since DestructionProbe,
// for one, declares no ID of its own. The instance ID is what IsLoaded later searches for.
template <class T>
T* MakeUnregistered() {
    return static_cast<T*>(
        Object::AllocateNextInstanceID(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault)));
}

class ObjectDestructionTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        // The derivation matrix may have been built before the scene classes were registered.
        static std::once_flag once;
        std::call_once(once, Object::InitializeAllClasses);
        g_Freed.clear();
    }

    // A game object with a transform, below the parent when there is one, and its own flag on (so it
    // is active once its root is); every object is watched.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* gameObject = NewGameObject(name.c_str());
        Watch(*gameObject, name);
        Transform* transform = NewTestObject<Transform>();
        gameObject->AttachComponent(*transform);
        Watch(*transform, name + ".T");
        if (parent == nullptr)
            return *gameObject;
        transform->SetParent(parent->GetTransformComponent());
        gameObject->Activate();
        return *gameObject;
    }

    template <class T>
    T& Add(GameObject& gameObject, const std::string& label) {
        T* component = MakeUnregistered<T>();
        gameObject.AttachComponent(*component);
        Watch(*component, label);
        return *component;
    }

    void Watch(Object& object, const std::string& label) {
        // A std::list keeps its elements in place as it grows; in a vector, a later label could
        // move the strings that earlier events point to.
        object.AddEvent(&RecordWillDestroy, &m_Labels.emplace_back(label));
    }

    static bool IsLoaded(int32_t instanceID) { return FindObjectInIDMapLocked(instanceID) != nullptr; }

    std::list<std::string> m_Labels;
    ConsoleCapture m_Console;
};

using Names = std::vector<std::string>;

TEST_F(ObjectDestructionTest, HierarchyIsFreedDeepestFirstEachGameObjectRightAfterItsComponents) {
    GameObject& root = Make("root");
    Add<DestructionProbe>(root, "root.R");
    GameObject& a = Make("A", &root);
    Add<DestructionProbe>(a, "A.R");
    Make("A1", &a);
    GameObject& b = Make("B", &root);
    Add<DestructionProbe>(b, "B.R");
    root.Activate();
    SceneEventLog().clear();
    DestroyObjectHighLevel(&root, false);
    // Children go before their parent, so A1 precedes A, and siblings keep their order, A before
    // B. Within one game object the components go in the order they were attached, then the object
    // itself.
    EXPECT_EQ(g_Freed,
              (Names{"A1.T", "A1", "A.T", "A.R", "A", "B.T", "B.R", "B", "root.T", "root.R", "root"}));
    // Three probes give three lines; A1 has none. The "?" appears because Add passes its label to
    // the watch event and leaves m_Label alone. Mode 3 comes with destroying a game object, where
    // destroying a single component gives 2.
    EXPECT_EQ(SceneEventLog(), (Names{"?:deactivate:3", "?:deactivate:3", "?:deactivate:3"}));
}

TEST_F(ObjectDestructionTest, RefusalsAreLoggedAndDestroyNothing) {
    GameObject& owner = Make("Owner");
    Transform& transform = *owner.GetTransformComponent();
    TestRectTransform& rect = Add<TestRectTransform>(owner, "rect");
    DestructionProbe& probe = Add<DestructionProbe>(owner, "probe");
    Object* bundle = MakeUnregistered<TestAssetBundle>();
    struct Case {
        Object* object;
        bool forced;
        bool guard;
        const char* message;
    };
    // The fields are object, forced, guard and message. Forcing does not get past the guard, a
    // RectTransform or an asset bundle; the plain transform is refused without force, and the next
    // test shows that force does remove it.
    const Case cases[] = {
        {&probe, false, true,
         "Destroying components immediately is not permitted during physics trigger/contact, animation event "
         "callbacks or OnValidate. You must use Destroy instead."},
        {&owner, true, true,
         "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
         "event "
         "callbacks or OnValidate. You must use Destroy instead."},
        {&transform, false, false,
         "Can't destroy Transform component of 'Owner'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the transform component is not allowed."},
        {&rect, true, false,
         "Can't destroy RectTransform component of 'Owner'. If you want to destroy the game object, please "
         "call "
         "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed."},
        {bundle, true, false,
         "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
         "asset "
         "bundle."},
    };
    for (const Case& c : cases) {
        m_Console.Clear();
        // Read while the object surely exists; if a refusal failed, c.object would dangle.
        const int32_t instanceID = c.object->GetInstanceID();
        // The guard is global state, so it is lifted again right after the call.
        SetDisableImmediateDestruction(c.guard);
        DestroyObjectHighLevel(c.object, c.forced);
        SetDisableImmediateDestruction(false);
        EXPECT_NE(m_Console.GetText().find(c.message), std::string::npos) << c.message;
        EXPECT_TRUE(IsLoaded(instanceID)) << c.message;
    }
    EXPECT_TRUE(g_Freed.empty());
    EXPECT_EQ(owner.GetComponentCount(), 3u);
    // The high-level call has just refused the bundle, so cleanup takes the low-level one.
    DestroySingleObject(bundle);
    DestroyObjectHighLevel(&owner, false);
}

TEST_F(ObjectDestructionTest, ComponentIsDeactivatedPreparedDetachedAndFreed) {
    GameObject& owner = Make("Owner");
    DestructionProbe& probe = Add<DestructionProbe>(owner, "probe");
    owner.Activate();
    SceneEventLog().clear();
    DestroyObjectHighLevel(&probe, false);
    EXPECT_EQ(SceneEventLog(), (Names{"?:deactivate:2"}));
    EXPECT_EQ(g_Freed, (Names{"probe"}));
    EXPECT_EQ(owner.GetComponentCount(), 1u);
    // A forced destruction takes even the transform.
    DestroyObjectHighLevel(owner.GetTransformComponent(), true);
    EXPECT_EQ(owner.GetComponentCount(), 0u);
    DestroyObjectHighLevel(&owner, false);
    EXPECT_EQ(g_Freed, (Names{"probe", "Owner.T", "Owner"}));
}

TEST_F(ObjectDestructionTest, ComponentThatDestroysItselfInItsCallbacksEndsTheOperationQuietly) {
    const DestructionProbe::Action destroySelf = [](DestructionProbe& probe) {
        DestroyObjectHighLevel(&probe, false);
    };
    for (int inPrepare = 0; inPrepare < 2; ++inPrepare) {
        GameObject& owner = Make("Owner");
        DestructionProbe& probe = Add<DestructionProbe>(owner, "probe");
        (inPrepare != 0 ? probe.m_OnPrepare : probe.m_OnDeactivate) = destroySelf;
        owner.Activate();
        m_Console.Clear();
        g_Freed.clear();
        DestroyObjectHighLevel(&probe, false);
        // The nested call finishes the job, and the outer one must notice that its object is gone.
        // A second destruction would add another "probe", and the empty console shows that this
        // case is not treated as an error.
        EXPECT_EQ(g_Freed, (Names{"probe"}));
        EXPECT_EQ(m_Console.GetText(), "");
        EXPECT_EQ(owner.GetComponentCount(), 1u);
        DestroyObjectHighLevel(&owner, false);
    }
}

TEST_F(ObjectDestructionTest, SecondDestructionOfAGameObjectDuringItsOwnIsRefused) {
    struct Case {
        bool inPrepare;
        const char* message;
    };
    const Case cases[] = {
        {true,
         "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or "
         "OnDestroy."},
        {false, "Cannot destroy GameObject while it is being activated or deactivated."},
    };
    for (const Case& c : cases) {
        GameObject& owner = Make("Owner");
        DestructionProbe& probe = Add<DestructionProbe>(owner, "probe");
        const DestructionProbe::Action destroyOwner = [](DestructionProbe& self) {
            DestroyObjectHighLevel(self.GetGameObject(), false);
        };
        (c.inPrepare ? probe.m_OnPrepare : probe.m_OnDeactivate) = destroyOwner;
        owner.Activate();
        m_Console.Clear();
        g_Freed.clear();
        // The nested call from the callback is refused with a message that depends on the stage:
        // the first text while preparing, the second while deactivating. The outer call carries
        // on, so each label appears once.
        DestroyObjectHighLevel(&owner, false);
        EXPECT_NE(m_Console.GetText().find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(g_Freed, (Names{"Owner.T", "probe", "Owner"}));
    }
}

TEST_F(ObjectDestructionTest, ComponentAttachedWhileTheHierarchyIsPreparedIsFreedWithIt) {
    GameObject& root = Make("root");
    GameObject& child = Make("child", &root);
    DestructionProbe& probe = Add<DestructionProbe>(child, "probe");
    probe.m_Other = &root;
    probe.m_OnPrepare = [](DestructionProbe& self) {
        // Preparation has already begun here, so a list of root's components taken before it would
        // miss this one.
        SilentComponent* late = NewTestObject<SilentComponent>();
        self.m_Other->AttachComponent(*late);
        // Static, since the lambda cannot reach the fixture's labels and the string must outlive
        // the component.
        static std::string s_Label = "late";
        late->AddEvent(&RecordWillDestroy, &s_Label);
    };
    DestroyObjectHighLevel(&root, false);
    EXPECT_EQ(g_Freed, (Names{"child.T", "probe", "child", "root.T", "late", "root"}));
}

TEST_F(ObjectDestructionTest, DescendantInAnActivationPassSurvivesAsARoot) {
    GameObject& root = Make("root");
    GameObject& busy = Make("busy", &root);
    Make("sibling", &root);
    DestructionProbe& probe = Add<DestructionProbe>(busy, "probe");
    probe.m_Other = &root;
    probe.m_OnDeactivate = [](DestructionProbe& self) { DestroyObjectHighLevel(self.m_Other, false); };
    root.Activate();
    const int32_t busyID = busy.GetInstanceID();
    // Deactivating busy runs the probe's action, which destroys root from inside busy's own pass.
    // Busy is refused and cut loose as a root, while root and sibling are freed, so neither
    // "busy.T" nor "probe" may appear in the list.
    busy.SetActive(false);
    EXPECT_NE(
        m_Console.GetText().find("Cannot destroy GameObject while it is being activated or deactivated."),
        std::string::npos);
    EXPECT_EQ(g_Freed, (Names{"sibling.T", "sibling", "root.T", "root"}));
    ASSERT_TRUE(IsLoaded(busyID));
    EXPECT_EQ(busy.GetTransformComponent()->GetParent(), nullptr);
    // With its pass over, busy can be destroyed. The probe's action was used up the first time, so
    // the freed root behind m_Other is not touched again.
    DestroyObjectHighLevel(&busy, false);
    EXPECT_FALSE(IsLoaded(busyID));
}

// A file can leave a game object two transforms; a child under the second survives as a root.
TEST_F(ObjectDestructionTest, ChildUnderASecondTransformSurvivesAsARoot) {
    GameObject& doubled = Make("doubled");
    Transform& second = *NewTestObject<Transform>();
    doubled.AttachComponent(second);
    GameObject& child = Make("child");
    child.GetTransformComponent()->SetParent(&second);
    // Without this link the parent check after the destruction would pass for a child that never
    // had a parent.
    ASSERT_EQ(child.GetTransformComponent()->GetParent(), &second);
    DestroyObjectHighLevel(&doubled, false);
    EXPECT_EQ(child.GetTransformComponent()->GetParent(), nullptr);
    DestroyObjectHighLevel(&child, false);
}

TEST_F(ObjectDestructionTest, DestroyingByInstanceIDSkipsIDsNoLongerLoaded) {
    Object* kept = Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* gone = Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // The IDs are taken before the first object is freed, and the dead one comes first, so the
    // call has to go on past it to reach kept.
    const int32_t ids[] = {gone->GetInstanceID(), kept->GetInstanceID()};
    DestroySingleObject(gone);
    DestroyObjectsByInstanceID(ids, 2);
    EXPECT_FALSE(IsLoaded(ids[1]));
}

} // namespace
} // namespace Orvex
