// Runtime/Managed/Tests/ScriptingObjectBindingTests.cpp
#include "Runtime/Managed/ScriptingObjectBinding.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingInvocationTestImage.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/ObjectModel/Tests/StandInComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kBehaviourClassID = 8;
constexpr int32_t kCameraClassID = 20;
constexpr int32_t kScriptBehaviourClassID = 114;

// The class tables over the test images, as the player's scripting manager builds them once its
// assemblies are open.
class BindingScriptingManager : public ScriptingManager {
public:
    // The tables are filled in this constructor's body because virtual calls made here reach the
    // FindClass and GetEngineImage below. Made from the base constructor, they would not.
    BindingScriptingManager() : ScriptingManager(kMemManager, kCreateObjectDefault) {
        FillCommonClassTable();
        RebuildClassTables();
    }
    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace,
                              const char* name) const override {
        return ScriptingFindClass(assemblyName, nameSpace, name);
    }
    // Takes whichever image the engine's Object class was found in, so no image has to be named
    // here.
    ScriptingImage* GetEngineImage() const override {
        return ScriptingClassGetImage(ScriptingGetEngineClass("Object", false));
    }
};

// The cast is unchecked, so the class registered under T::kClassID must be T, and registration
// must have run before. The caller has to destroy the result.
template <typename T>
T* NewRuntimeObject() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class ScriptingObjectBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestClassesRegistered();
        m_Manager.emplace();
        // The slot holds a plain pointer into the optional, which is why TearDown empties the slot
        // before it resets the manager.
        SetManagerInContext(kScriptingManagerSlot, &*m_Manager);
    }
    void TearDown() override {
        SetManagerInContext(kScriptingManagerSlot, nullptr);
        m_Manager.reset();
        // Native objects go after the manager, so their destruction runs with an empty slot.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        // Takes the attached components along. A component must therefore not be listed in
        // m_Objects as well, or it would be destroyed twice.
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectAndComponents(gameObject);
    }

    // TearDown destroys what this returns. A test that destroys its object itself calls
    // NewRuntimeObject instead.
    template <typename T>
    T* Make() {
        T* object = NewRuntimeObject<T>();
        m_Objects.push_back(object);
        return object;
    }

    GameObject& MakeGameObject() {
        m_GameObjects.push_back(NewGameObject("Queried"));
        // Refers to the game object and not to the vector's element, so it stays valid when later
        // calls make the vector grow.
        return *m_GameObjects.back();
    }

    // A script component bound to a new instance of the script class, as its script host does.
    StandInComponent* AttachScript(GameObject& gameObject, ManagedClass* scriptClass) {
        StandInComponent* script = AttachStandIn(gameObject, kScriptBehaviourClassID);
        // With a null class the component stays without an instance, the state of a script
        // component whose managed side was never made.
        if (scriptClass != nullptr)
            BindScriptingObject(ScriptingObjectNew(ClassOf(scriptClass)), script);
        return script;
    }

    // Optional so that construction, which fills the tables, can wait until SetUp has registered
    // the test classes.
    std::optional<BindingScriptingManager> m_Manager;
    std::vector<Object*> m_Objects;
    std::vector<GameObject*> m_GameObjects;
};

TEST_F(ScriptingObjectBindingTest, WrapperIsMadeOnceAndBoundBothWays) {
    TestObject* object = Make<TestObject>();
    ScriptingObject* wrapper = GetOrCreateScriptingObject(object);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), ClassOf(Classes().testObject));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), object);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), object->GetInstanceID());
    // The native object reaches its wrapper through a cached pointer and through a GC handle, and
    // both must lead to the same managed object. The wrapper points back through its cached
    // pointer and instance ID.
    EXPECT_EQ(object->GetCachedScriptingObject(), wrapper);
    EXPECT_NE(object->GetScriptingGCHandle(), 0u);
    EXPECT_EQ(ScriptingGCHandleGetTarget(object->GetScriptingGCHandle()), wrapper);
    EXPECT_EQ(GetOrCreateScriptingObject(object), wrapper);
}

TEST_F(ScriptingObjectBindingTest, ClassWithoutItsOwnManagedClassGetsTheNearestBasesOne) {
    EXPECT_EQ(ScriptingObjectGetClass(GetOrCreateScriptingObject(Make<TestDerivedObject>())),
              ClassOf(Classes().testObject));
    // TestHighBaseObject derives from Object only, and class ID 0 is never tried for another class.
    EXPECT_EQ(GetOrCreateScriptingObject(Make<TestHighBaseObject>()), nullptr);
    EXPECT_EQ(GetOrCreateScriptingObject(nullptr), nullptr);
}

TEST_F(ScriptingObjectBindingTest, ScriptComponentWithoutInstanceGetsNoWrapper) {
    // The class list registers no factory for script components.
    Object* script = Object::AllocateNextInstanceID(
        ProduceObject<TestScriptComponent>(kMemBaseObject, kCreateObjectDefault));
    // Listed by hand because the object did not come from Make, and TearDown has to destroy it.
    m_Objects.push_back(script);
    // A script component's wrapper is an instance of its script class, bound from outside. The
    // look-up must not make up one of a general class, nor leave anything cached after failing.
    EXPECT_EQ(GetOrCreateScriptingObject(script), nullptr);
    EXPECT_EQ(script->GetCachedScriptingObject(), nullptr);
}

TEST_F(ScriptingObjectBindingTest, FirstBinderWinsAndTheLaterWrapperStaysUnbound) {
    TestObject* object = Make<TestObject>();
    ScriptingObject* first = ScriptingObjectNew(ClassOf(Classes().testObject));
    ScriptingObject* second = ScriptingObjectNew(ClassOf(Classes().testObject));
    EXPECT_EQ(BindScriptingObject(first, object), first);
    // Binding returns the wrapper that holds the object, which need not be the one passed in, so
    // callers must go on with the result. The loser keeps a null pointer and ID 0, and cannot pass
    // for a second wrapper of the object.
    EXPECT_EQ(BindScriptingObject(second, object), first);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(second), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(second), 0);
}

TEST_F(ScriptingObjectBindingTest, RacingThreadsAllReceiveOneWrapper) {
    TestObject* object = Make<TestObject>();
    constexpr int kThreadCount = 4;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<ScriptingObject*> results(kThreadCount, nullptr);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreadCount; ++index) {
        // The index is captured by value because the loop goes on changing it. The other captures
        // are references, kept valid by joining before the test ends.
        threads.emplace_back([&, index] {
            // A thread has to be attached to the managed runtime before it touches managed
            // objects, and is detached again before it exits.
            ScriptingThread* thread = ScriptingThreadAttach();
            results[index] = GetOrCreateScriptingObject(object);
            ScriptingThreadDetach(thread);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // A thread that loses the race must return the winner's wrapper, the one cached on the object,
    // and not the one it may have made itself.
    for (ScriptingObject* result : results)
        EXPECT_EQ(result, object->GetCachedScriptingObject());
}

TEST_F(ScriptingObjectBindingTest, InstanceIDsResolveToWrappers) {
    TestObject* object = Make<TestObject>();
    // C++ leaves open which argument is evaluated first, so the look-up by ID must give the same
    // wrapper whether or not one exists yet.
    EXPECT_EQ(InstanceIDToScriptingObject(object->GetInstanceID()), GetOrCreateScriptingObject(object));
    EXPECT_EQ(InstanceIDToScriptingObject(0), nullptr);
    EXPECT_EQ(InstanceIDToScriptingObject(-999998), nullptr);
}

TEST_F(ScriptingObjectBindingTest, DestroyedObjectLeavesItsWrapperUnlinkedWithItsOldID) {
    // Not taken from Make, since the test destroys the object itself and TearDown would do so
    // again.
    TestObject* object = NewRuntimeObject<TestObject>();
    const int32_t instanceID = object->GetInstanceID();
    ScriptingObject* wrapper = GetOrCreateScriptingObject(object);
    DestroySingleObject(object);
    // Managed code can hold the wrapper longer than the native object lives. The pointer is
    // cleared so that it cannot dangle, while the ID stays, though it no longer resolves to
    // anything.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), instanceID);
    EXPECT_EQ(InstanceIDToScriptingObject(instanceID), nullptr);
}

TEST_F(ScriptingObjectBindingTest, ComponentQueriesMatchEngineClassesByDerivationAndScriptsByClass) {
    GameObject& gameObject = MakeGameObject();
    // The order of attachment decides the answers, as a query takes the first match. Behaviour
    // finds this component before the scripts. ScriptBehaviour stops at noInstance and so gives
    // null, although userCamera and player come later with wrappers. Camera passes over the script
    // userCamera and reaches the engine camera at the end.
    StandInComponent* behaviour = AttachStandIn(gameObject, kBehaviourClassID);
    StandInComponent* noInstance = AttachScript(gameObject, nullptr);
    StandInComponent* userCamera = AttachScript(gameObject, Classes().userCamera);
    StandInComponent* player = AttachScript(gameObject, Classes().player);
    StandInComponent* camera = AttachStandIn(gameObject, kCameraClassID);
    struct Case {
        ManagedClass* type;
        Object* expected;
    };
    const Case cases[] = {
        {Classes().behaviour, behaviour},
        // A script component counts as a behaviour even without an instance; it has no wrapper.
        {Classes().scriptBehaviour, noInstance},
        {Classes().camera, camera},
        {Classes().userCamera, userCamera},
        {Classes().player, player},
        {Classes().usable, player},
        {Classes().probe, nullptr},
    };
    for (const Case& c : cases) {
        ScriptingObject* type = ScriptingClassGetSystemType(ClassOf(c.type));
        // Null stands both for no match and for a match without a wrapper, so the comparison below
        // treats the two alike.
        ScriptingObject* expected = c.expected != nullptr ? GetOrCreateScriptingObject(c.expected) : nullptr;
        EXPECT_EQ(GetComponentOfScriptingType(gameObject, type, false), expected)
            << ScriptingClassGetName(ClassOf(c.type));
    }
}

// Once the class knows its ID the first match is read in place; one still without its wrapper gets
// it made, and a game object without the class answers null.
TEST_F(ScriptingObjectBindingTest, EngineClassQueryMakesTheFirstMatchsWrapperWhenItHasNone) {
    ScriptingObject* type = ScriptingClassGetSystemType(ClassOf(Classes().camera));
    GameObject& marked = MakeGameObject();
    AttachStandIn(marked, kCameraClassID);
    // This query on another game object lets the class learn its ID, so the query under test
    // starts with the ID known while its own camera is still without a wrapper.
    ASSERT_NE(GetComponentOfScriptingType(marked, type, false), nullptr);
    GameObject& gameObject = MakeGameObject();
    // A component that does not match comes first and a second camera last, so neither taking the
    // first component nor taking the last match would pass.
    AttachStandIn(gameObject, kBehaviourClassID);
    StandInComponent* first = AttachStandIn(gameObject, kCameraClassID);
    AttachStandIn(gameObject, kCameraClassID);
    ASSERT_EQ(first->GetCachedScriptingObject(), nullptr);
    ScriptingObject* found = GetComponentOfScriptingType(gameObject, type, false);
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found, first->GetCachedScriptingObject());
    EXPECT_EQ(GetComponentOfScriptingType(gameObject, type, false), found);
    EXPECT_EQ(GetComponentOfScriptingType(MakeGameObject(), type, false), nullptr);
}

TEST_F(ScriptingObjectBindingTest, NullTypeRaisesIntoTheScriptOrAnswersNull) {
    GameObject& gameObject = MakeGameObject();
    // Called directly from native code, with no script to raise into, a null type just gives null.
    EXPECT_EQ(GetComponentOfScriptingType(gameObject, nullptr, false), nullptr);
    // The script's query works on this game object, so it must be set before the invocation. It is
    // cleared at the end because TearDown destroys the object.
    SetQueriedGameObject(&gameObject);
    ScriptingInvocation query(
        FindMethod(ClassOf(Classes().componentQuery), "GetComponent", 0));
    // The exception is the expected outcome, so it is kept out of the log and read from the
    // invocation instead.
    query.SetLogException(false);
    query.Arguments().AddObject(nullptr);
    EXPECT_EQ(query.InvokeDefault(), nullptr);
    ScriptingObject* exception = query.GetException();
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");
    SetQueriedGameObject(nullptr);
}

// The script components here are stand-ins, not ScriptBehaviour objects, so the check is read
// before ScriptingObjectToNative's cast.
TEST_F(ScriptingObjectBindingTest, BehaviourSelfCheckClassTestsTheCachedPointerAndTheInstanceID) {
    TestObject* object = Make<TestObject>();
    GameObject& gameObject = MakeGameObject();
    StandInComponent* script = AttachStandIn(gameObject, kScriptBehaviourClassID);
    // Wrappers that only know an instance ID, as after an unload.
    const auto idOnly = [](Object* target) {
        // All wrappers here share one managed class, so the outcome depends on the native object
        // behind the ID and not on the wrapper's type. The cached pointer stays null, which forces
        // the check to resolve the ID.
        ScriptingObject* wrapper = ScriptingObjectNew(ClassOf(Classes().engineObject));
        ScriptingObjectSetInstanceID(wrapper, target->GetInstanceID());
        return wrapper;
    };
    struct Case {
        const char* name;
        ScriptingObject* wrapper;
        Object* expected;
    };
    const Case cases[] = {
        {"null", nullptr, nullptr},
        {"never bound", ScriptingObjectNew(ClassOf(Classes().engineObject)), nullptr},
        {"ID of another class", idOnly(object), nullptr},
        {"ID of a script component", idOnly(script), script},
    };
    constexpr int32_t kBehaviour = ScriptBehaviour::kClassID;
    for (const Case& c : cases) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((SelfCheck<kBehaviour, SelfCheckFailure::kGiveNull>(c.wrapper)), c.expected) << c.name;
        if (c.expected == nullptr) {
            EXPECT_EQ(ScriptingObjectToNative(c.wrapper), nullptr) << c.name;
            EXPECT_ANY_THROW(ScriptingObjectToNativeOrThrow(c.wrapper)) << c.name;
        } else {
            EXPECT_EQ((SelfCheck<kBehaviour, SelfCheckFailure::kRaise>(c.wrapper)), c.expected) << c.name;
        }
    }
    // A cached pointer of another class is refused as its instance ID is.
    ScriptingObject* bound = GetOrCreateScriptingObject(object);
    // This wrapper has a live cached pointer, so the refusal comes from the native object's class
    // and not from a failed look-up.
    EXPECT_EQ((SelfCheck<kBehaviour, SelfCheckFailure::kGiveNull>(bound)), nullptr);
    EXPECT_ANY_THROW((SelfCheck<kBehaviour, SelfCheckFailure::kRaise>(bound)));
}

TEST_F(ScriptingObjectBindingTest, TrackedReferenceKeepsOneWrapperThatPointsBackAtItsHolder) {
    EXPECT_EQ(TrackedReferenceToScriptingObject(nullptr, ClassOf(Classes().probe)), nullptr);
    ScriptingTrackedReference holder;
    ScriptingObject* wrapper = TrackedReferenceToScriptingObject(&holder, ClassOf(Classes().probe));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), ClassOf(Classes().probe));
    // The managed object's data begins with the native pointer, so reading one pointer there gives
    // the holder's address. The holder refers to the wrapper through its GC handle.
    EXPECT_EQ(*static_cast<ScriptingTrackedReference**>(
                  ManagedObjectGetData(reinterpret_cast<ManagedObject*>(wrapper))),
              &holder);
    EXPECT_EQ(ScriptingGCHandleGetTarget(holder.m_ScriptingHandle), wrapper);
    // The handle stored in the holder is what makes the second call return the same wrapper.
    EXPECT_EQ(TrackedReferenceToScriptingObject(&holder, ClassOf(Classes().probe)), wrapper);
    // The holder is a local that ends here, so its handle is given back to the runtime first.
    ScriptingGCHandleFree(holder.m_ScriptingHandle);
}

// Engine classes are reported by ID and script classes by their class pointer, with the other
// field left at null or -1. Camera gives 20 and a null class; userCamera gives -1 and its own
// class, since identity counts and not the name.
TEST_F(ScriptingObjectBindingTest, OnlyAnEngineClassesOwnManagedClassClassifiesAsThatEngineClass) {
    struct Case {
        ManagedClass* type;
        ScriptingClassification::Kind kind;
        int32_t classID;
    };
    const Case cases[] = {
        {Classes().camera, ScriptingClassification::kEngineClass, kCameraClassID},
        {Classes().behaviour, ScriptingClassification::kEngineClass, kBehaviourClassID},
        // A script named like an engine class, an interface, a class with no native counterpart.
        {Classes().userCamera, ScriptingClassification::kScriptClass, -1},
        {Classes().usable, ScriptingClassification::kScriptClass, -1},
        {Classes().probe, ScriptingClassification::kScriptClass, -1},
    };
    for (const Case& c : cases) {
        const ScriptingClassification result = ClassifyScriptingClass(ClassOf(c.type));
        EXPECT_EQ(result.kind, c.kind) << c.type->GetName();
        EXPECT_EQ(result.classID, c.classID) << c.type->GetName();
        EXPECT_EQ(result.klass, c.kind == ScriptingClassification::kScriptClass ? ClassOf(c.type) : nullptr);
    }
}

} // namespace
} // namespace Orvex
