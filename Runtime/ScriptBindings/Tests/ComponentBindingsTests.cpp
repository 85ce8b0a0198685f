// Scripts reach a component's game object, tag, messages and component queries through
// OrvexEngine.Component, switch behaviours through OrvexEngine.Behaviour, ask for components by
// generic type argument, and compare views of native records through TrackedReference.
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace ComponentBindingsTests {
namespace {

// Checks component, behaviour and game-object members as scripts see them, against a small native
// scene built by the base fixture. Native objects are made with Make, WrapperOf gives their
// managed side, and Call invokes a member on it by name. Generic queries have no such name to
// call, so they run as C++ templates on the layout types inside RunScript, which hands back the
// value or the exception raised. Messages that reach a script are gathered in Received, whose
// order and contents the tests compare.
GameObjectLayout* AsGameObject(ManagedObject* wrapper) {
    return static_cast<GameObjectLayout*>(wrapper);
}

ComponentLayout* AsComponent(ManagedObject* wrapper) {
    return static_cast<ComponentLayout*>(wrapper);
}

// The cast is unchecked, so the argument must really be an array.
int32_t LengthOf(ManagedObject* array) {
    return ManagedArrayGetLength(static_cast<ManagedArray*>(array));
}

class ComponentBindingsTest : public GameObjectTestScene {
protected:
    // Adds the component by the script call itself and returns its managed wrapper, which later
    // queries are compared with by identity.
    ManagedObject* AddScript(GameObject* gameObject, const char* className = "Receiver") {
        return Call(WrapperOf(gameObject), "AddComponent", {TypeOf(className)}).value;
    }
    // Closes the generic list over an engine class, so the queries receive a list of the exact
    // element type they fill.
    ManagedList* NewList(const char* elementClass) {
        ManagedClass* listClass = GetCoreClass(kCoreList)->MakeGenericInstance(&EngineClass(elementClass));
        auto* list = static_cast<ManagedList*>(ManagedHeap::NewObject(listClass));
        // Allocation alone does not run the constructor; the list has to be constructed before
        // use.
        list->Construct();
        return list;
    }
};

TEST_F(ComponentBindingsTest, ComponentWithoutGameObjectRaisesEngineErrorButAnswersNullForItsGameObject) {
    // Produced directly, not added to anything, so this transform has no game object.
    Object* loose = Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ManagedObject* wrapper = WrapperOf(loose);
    EXPECT_EQ(Call(wrapper, "get_gameObject", {}).value, nullptr);
    // Even get_transform fails, although the component is itself a transform: the lookup goes by
    // way of the game object.
    for (const char* member : {"get_tag", "get_rigidbody", "get_transform"}) {
        const ScriptResult result = Call(wrapper, member, {});
        EXPECT_EQ(result.ExceptionClass(), "OrvexException") << member;
        EXPECT_EQ(result.ExceptionMessage(), "The component is not attached to any game object!") << member;
    }
    EXPECT_EQ(Call(wrapper, "SendMessage", {Text("OnPing")}).ExceptionClass(), "OrvexException");
    // The searches in children fail differently, as a call on a null game object would, and not
    // with the engine's own error.
    EXPECT_EQ(Call(wrapper, "GetComponentInChildren", {TypeOf("Receiver")}).ExceptionClass(),
              "NullReferenceException");
    EXPECT_EQ(
        RunScript([&] { return AsComponent(wrapper)->GetComponentsInChildren<Receiver>(); }).ExceptionClass(),
        "NullReferenceException");
    // No game object owns this component, so destroying game objects would not take it along.
    DestroyObjectHighLevel(loose, true);
}

TEST_F(ComponentBindingsTest, TagAndMessagesGoToTheGameObjectAndBroadcastReachesDescendants) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", {"Transform"}, root);
    GameObject* grandchild = Make("Grandchild", {"Transform"}, child);
    // The scripts are added in an order unlike the hierarchy's, so the broadcast order checked
    // below cannot come from the order of creation.
    for (GameObject* gameObject : {grandchild, root, child})
        AddScript(gameObject);
    ManagedObject* transform = WrapperOf(root->GetTransformComponent());
    Call(transform, "set_tag", {Text("Finish")});
    // The tag was set through the transform but is read from the native game object, where it is
    // stored as a number.
    EXPECT_EQ(root->GetTag(), 2);
    EXPECT_TRUE(Call(transform, "CompareTag", {Text("Finish")}).As<bool>());
    EXPECT_EQ(Call(transform, "get_tag", {}).Text(), "Finish");

    ManagedObject* value = Text("v");
    int32_t options = 1;
    // References are passed as they are, value types by address, hence the ampersand on options
    // alone.
    Call(transform, "SendMessage", {Text("OnPing"), value, &options});
    // One entry only: the descendants have receivers too, but a plain send does not go down to
    // them.
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].gameObject, "Root");
    // Without this the count after the broadcast would include the message already received.
    Received().clear();
    Call(transform, "BroadcastMessage", {Text("OnPing"), value, &options});
    ASSERT_EQ(Received().size(), 3u);
    EXPECT_EQ(Received()[0].gameObject, "Root");
    EXPECT_EQ(Received()[1].gameObject, "Child");
    EXPECT_EQ(Received()[2].gameObject, "Grandchild");
    // The very same managed object arrives, not a copy, even at the deepest receiver.
    EXPECT_EQ(Received()[2].value, value);
}

TEST_F(ComponentBindingsTest, DisablingABehaviourRunsItsDisableMessageAndLeavesItsManager) {
    GameObject* gameObject = Make("Switch");
    ManagedObject* script = AddScript(gameObject);
    EXPECT_TRUE(Call(script, "get_enabled", {}).As<bool>());
    EXPECT_TRUE(Call(script, "get_isActiveAndEnabled", {}).As<bool>());
    bool off = false;
    Call(script, "set_enabled", {&off});
    // Reads the flag on the native behaviour, to show that the setter did more than change managed
    // state.
    EXPECT_FALSE(static_cast<ScriptBehaviour*>(NativeOf(script))->GetEnabled());
    EXPECT_FALSE(Call(script, "get_isActiveAndEnabled", {}).As<bool>());
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].method, "OnDisable");

    bool on = true;
    Call(script, "set_enabled", {&on});
    // Deactivating the game object leaves the behaviour's own flag on; only the combined state
    // turns false.
    gameObject->SetActive(false);
    EXPECT_TRUE(Call(script, "get_enabled", {}).As<bool>());
    EXPECT_FALSE(Call(script, "get_isActiveAndEnabled", {}).As<bool>());
}

TEST_F(ComponentBindingsTest, SearchInChildrenSkipsInactiveObjectsAndEverythingBelowThem) {
    GameObject* root = Make("Root");
    GameObject* asleep = Make("Asleep", {"Transform"}, root);
    GameObject* awake = Make("Awake", {"Transform"}, root);
    GameObject* below = Make("Below", {"Transform"}, awake);
    // The inactive child comes first under the root, so a search that failed to skip it would
    // return this script instead of the expected one.
    AddScript(asleep);
    ManagedObject* expected = AddScript(below);
    asleep->SetActive(false);
    ManagedObject* type = TypeOf("Receiver");
    EXPECT_EQ(Call(WrapperOf(root), "GetComponentInChildren", {type}).value, expected);
    EXPECT_EQ(Call(WrapperOf(root->GetTransformComponent()), "GetComponentInChildren", {type}).value,
              expected);
    EXPECT_EQ(
        RunScript([&] {
            return AsComponent(WrapperOf(awake->GetTransformComponent()))->GetComponentInChildren<Receiver>();
        }).value,
        expected);
    // The starting object counts too: with the root inactive nothing is found, though no one
    // switched off the objects below it.
    root->SetActive(false);
    EXPECT_EQ(Call(WrapperOf(root), "GetComponentInChildren", {type}).value, nullptr);
}

TEST_F(ComponentBindingsTest, GenericQueriesTakeOrCastTheUntypedResults) {
    GameObject* holder = Make("Holder");
    ManagedObject* holderWrapper = WrapperOf(holder);
    GameObjectLayout* gameObject = AsGameObject(holderWrapper);
    EXPECT_EQ(RunScript([&] { return gameObject->GetComponent<Receiver>(); }).value, nullptr);
    // With no match the single query gives null, but the array form gives an empty array that
    // still has the requested element type.
    const ScriptResult none = RunScript([&] { return gameObject->GetComponents<Receiver>(); });
    ASSERT_NE(none.value, nullptr);
    EXPECT_EQ(LengthOf(none.value), 0);
    EXPECT_STREQ(none.value->m_Class->GetElementClass()->GetName(), "Receiver");

    ManagedObject* first = AddScript(holder);
    AddScript(holder);
    // Of two matching components the one added first is returned.
    EXPECT_EQ(RunScript([&] { return gameObject->GetComponent<Receiver>(); }).value, first);
    EXPECT_EQ(RunScript([&] { return gameObject->GetComponent<Bystander>(); }).value, nullptr);
    // A base class matches as well: the receiver is found as a behaviour.
    EXPECT_EQ(Call(holderWrapper, "GetComponent", {TypeOf("Behaviour")}).value, first);
    const ScriptResult untyped = Call(holderWrapper, "GetComponent", {nullptr});
    EXPECT_EQ(untyped.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(untyped.ExceptionMessage(), "Type cannot be null.");
    EXPECT_EQ(RunScript([&] { return AsComponent(first)->GetComponent<Receiver>(); }).value, first);

    // The array forms: the component's own and the game object's include inactive objects, the
    // children's search leaves them out unless asked.
    holder->SetActive(false);
    EXPECT_EQ(LengthOf(RunScript([&] { return gameObject->GetComponents<Receiver>(); }).value), 2);
    EXPECT_EQ(LengthOf(RunScript([&] { return AsComponent(first)->GetComponents<Receiver>(); }).value), 2);
    // The holder itself is inactive, so even its own two scripts are left out, whereas
    // GetComponents above returned both.
    EXPECT_EQ(LengthOf(RunScript([&] { return gameObject->GetComponentsInChildren<Receiver>(); }).value), 0);
    EXPECT_EQ(LengthOf(RunScript([&] { return gameObject->GetComponentsInChildren<Receiver>(true); }).value),
              2);

    // Two ways to convert an untyped result: taking gives null for a wrong type, casting raises an
    // exception. Null passes the cast without one.
    EXPECT_EQ(RunScript([&] { return GenericQueries::TakenAs<Bystander>(first); }).value, nullptr);
    const ScriptResult cast = RunScript([&] { return GenericQueries::CastTo<Bystander>(first); });
    EXPECT_EQ(cast.ExceptionClass(), "InvalidCastException");
    EXPECT_EQ(RunScript([&] { return GenericQueries::CastTo<Bystander>(nullptr); }).exception, nullptr);
}

TEST_F(ComponentBindingsTest, ListFormsFillTheCallersListDownOrUpTheHierarchy) {
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", {"Transform"}, parent);
    ManagedObject* above = AddScript(parent);
    ManagedObject* below = AddScript(child);
    ManagedList* list = NewList("Receiver");
    GameObjectLayout* childObject = AsGameObject(WrapperOf(child));
    // The list form returns nothing, so the lambda supplies a null value and only the exception is
    // checked.
    ASSERT_EQ(RunScript([&] {
                  childObject->GetComponentsInParent<Receiver>(false, list);
                  return nullptr;
              }).exception,
              nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    // Fetches the backing array anew on each use, as a list may replace that array when it is
    // filled.
    auto items = [&] {
        return static_cast<ManagedObject**>(ManagedArrayElementAddress(list->m_Items, 0, sizeof(void*)));
    };
    // The upward search starts with the object itself and then goes to its parent.
    EXPECT_EQ(items()[0], below);
    EXPECT_EQ(items()[1], above);

    RunScript([&] {
        AsGameObject(WrapperOf(parent))->GetComponentsInChildren<Receiver>(false, list);
        return nullptr;
    });
    // Still 2, not 4: a query replaces what the list held from the one before.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(items()[0], above);
    EXPECT_EQ(items()[1], below);

    ManagedList* components = NewList("Component");
    Call(WrapperOf(parent->GetTransformComponent()), "GetComponents", {TypeOf("Component"), components});
    // The transform and the script both count as components.
    EXPECT_EQ(components->GetCount(), 2);
    const ScriptResult refused = RunScript([&] {
        childObject->GetComponents<Receiver>(nullptr);
        return nullptr;
    });
    EXPECT_EQ(refused.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(refused.ExceptionMessage(), "The results list cannot be null");
}

TEST_F(ComponentBindingsTest, TrackedReferencesCompareByTheirNativeRecord) {
    ManagedClass& tracked = EngineClass("TrackedReference");
    // Sets the pointer field by hand, since no native record hands these views out.
    auto make = [&](void* record) {
        auto* view = static_cast<NativePointerLayout*>(ManagedHeap::NewObject(&tracked));
        view->m_Ptr = record;
        return view;
    };
    // Only the address matters here, as the identity of a record.
    int record = 0;
    NativePointerLayout* one = make(&record);
    NativePointerLayout* same = make(&record);
    NativePointerLayout* empty = make(nullptr);
    auto equal = [&](ManagedObject* x, ManagedObject* y) {
        return CallMember(tracked, nullptr, "op_Equality", {x, y}).As<bool>();
    };
    EXPECT_TRUE(equal(one, same));
    EXPECT_FALSE(equal(one, empty));
    // A view without a record equals a null reference, from either side.
    EXPECT_TRUE(equal(nullptr, empty));
    EXPECT_TRUE(equal(empty, nullptr));
    EXPECT_FALSE(equal(one, nullptr));
    EXPECT_TRUE(equal(nullptr, nullptr));
    EXPECT_TRUE(Call(one, "Equals", {same}).As<bool>());
    // An argument that is not a view counts as null, so it equals the empty view but not one that
    // has a record.
    EXPECT_TRUE(Call(empty, "Equals", {Text("not a view")}).As<bool>());
    EXPECT_FALSE(Call(one, "Equals", {Text("not a view")}).As<bool>());
    // The hash is the record's address cut to 32 bits, so on a 64-bit platform different records
    // may share one.
    EXPECT_EQ(Call(one, "GetHashCode", {}).As<int32_t>(),
              static_cast<int32_t>(reinterpret_cast<uintptr_t>(&record)));
}

} // namespace
} // namespace ComponentBindingsTests
} // namespace Orvex
