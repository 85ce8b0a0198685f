// Scripts build and search the scene through OrvexEngine.GameObject: creation, components added by
// type, the shortcut properties, layer, active state, tags, messages and the search by path, each
// through the real internal-call frame of the engine assembly.
#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace GameObjectBindingsTests {
namespace {

// Calls script members of GameObject and its components by name and compares the answers with the
// native scene that Make builds. WrapperOf leads from a native object to its script object and
// NativeOf back, and most checks compare such pointers, so identity counts and not just equal
// contents. The base scene collects log entries, received messages and awake calls, which the
// tests read and clear between steps. Objects created by a script call that the scene did not make
// itself are handed to Adopt. The helper here copies the references of a managed array, which must
// not be null; an empty one gives an empty vector.
std::vector<ManagedObject*> Elements(ManagedObject* array) {
    auto* typed = static_cast<ManagedArray*>(array);
    auto* first = static_cast<ManagedObject**>(ManagedArrayElementAddress(typed, 0, sizeof(void*)));
    return std::vector<ManagedObject*>(first, first + ManagedArrayGetLength(typed));
}

// Thin wrappers over the calls that the tests repeat. Some return only the value and drop the
// exception, so a test about a thrown exception uses one that returns the whole ScriptResult.
class GameObjectBindingsTest : public GameObjectTestScene {
protected:
    // A wrapper made as "new GameObject(...)" makes it: allocated, then constructed.
    ScriptResult Construct(ManagedObject*& wrapper, std::initializer_list<void*> arguments) {
        wrapper = ManagedHeap::NewObject(&EngineClass("GameObject"));
        ScriptResult result = Call(wrapper, ".ctor", arguments);
        // Decided by the native object and not by the exception, because a constructor can throw
        // after it has made the game object. The case named "Left" below does so, and its object
        // is adopted as well.
        if (NativeOf(wrapper) != nullptr)
            Adopt(wrapper);
        return result;
    }
    ManagedObject* Find(const char* path) const {
        // A null path reaches the script call as a null string, which keeps it apart from the
        // empty path.
        return CallStatic("GameObject", "Find", {path != nullptr ? Text(path) : nullptr}).value;
    }
    ManagedObject* AddComponent(ManagedObject* gameObject, ManagedObject* type) {
        // A refused type shows up as null; an exception would not be visible through this helper.
        return Call(gameObject, "AddComponent", {type}).value;
    }
    ScriptResult Tagged(const char* member, const char* tag) const {
        return CallStatic("GameObject", member, {Text(tag)});
    }
    uint32_t ModeLoggedWith(const std::string& message) const {
        // Takes the first entry whose whole text matches. Without one the mode is 0, so a check
        // for the error bits fails as it should.
        for (const LoggedEntry& entry : Logged()) {
            if (entry.message == message)
                return entry.mode;
        }
        return 0;
    }
};

TEST_F(GameObjectBindingsTest, NewGameObjectIsNamedHasATransformAndAddsTheListedComponents) {
    ManagedObject* plain = nullptr;
    ASSERT_EQ(Construct(plain, {}).exception, nullptr);
    auto* gameObject = static_cast<GameObject*>(NativeOf(plain));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "New Game Object");
    // The transform is the only component, although the constructor was given no types.
    ASSERT_EQ(gameObject->GetComponentCount(), 1u);
    EXPECT_EQ(Call(plain, "get_transform", {}).value, WrapperOf(gameObject->GetTransformComponent()));
    // The object knows the script object that constructed it: asking for one must return it and
    // not make a second.
    EXPECT_EQ(GetOrCreateScriptingObject(gameObject), reinterpret_cast<ScriptingObject*>(plain));

    ManagedObject* body = nullptr;
    // An array of Type objects with a single slot, as the constructor's list of component types.
    ManagedArray* types = ManagedHeap::NewArray(GetCoreClass(kCoreType), 1);
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(types, 0, sizeof(void*))) = TypeOf("Rigidbody");
    ASSERT_EQ(Construct(body, {Text("A"), types}).exception, nullptr);
    auto* withBody = static_cast<GameObject*>(NativeOf(body));
    EXPECT_STREQ(withBody->GetName(), "A");
    EXPECT_NE(withBody->GetTransformComponent(), nullptr);
    EXPECT_NE(withBody->QueryComponentExactType(Rigidbody::kClassID), nullptr);

    // The game object is made before the array is read.
    ManagedObject* left = nullptr;
    // A null list throws, but only after the object exists under its name, which the search on the
    // next line confirms.
    EXPECT_EQ(Construct(left, {Text("Left"), nullptr}).ExceptionClass(), "NullReferenceException");
    EXPECT_NE(Find("Left"), nullptr);
}

TEST_F(GameObjectBindingsTest, ShortcutsPickTheFirstDerivedOrTheExactComponent) {
    GameObject* car = Make("Car", {"Transform", "Rigidbody", "BoxCollider"});
    ManagedObject* wrapper = WrapperOf(car);
    // The property asks for the base class Collider and has to find the BoxCollider derived from
    // it.
    const ScriptResult collider = Call(wrapper, "get_collider", {});
    ASSERT_NE(collider.value, nullptr);
    EXPECT_STREQ(collider.value->m_Class->GetName(), "BoxCollider");
    EXPECT_EQ(collider.value, WrapperOf(car->QueryComponentExactType(BoxCollider::kClassID)));
    EXPECT_EQ(Call(wrapper, "get_rigidbody", {}).value,
              WrapperOf(car->QueryComponentExactType(Rigidbody::kClassID)));
    ManagedObject* body = Call(wrapper, "get_rigidbody", {}).value;
    // The same shortcuts asked on a component answer for its game object, so the Rigidbody gives
    // the same BoxCollider and transform.
    EXPECT_EQ(Call(body, "get_collider", {}).value, collider.value);
    EXPECT_EQ(Call(body, "get_transform", {}).value, WrapperOf(car->GetTransformComponent()));

    // Every property of the table is reached through its own registered call, on both classes.
    for (const ComponentShortcut& shortcut : kComponentShortcuts) {
        const std::string getter = std::string("get_") + shortcut.property;
        // A missing signature means that this class does not have the property, so there is no
        // call to try. Only the absence of an exception is checked here, because the car lacks
        // many of these components.
        if (shortcut.gameObjectSignature != nullptr) {
            EXPECT_EQ(Call(wrapper, getter.c_str(), {}).exception, nullptr) << getter;
        }
        if (shortcut.componentSignature != nullptr) {
            EXPECT_EQ(Call(body, getter.c_str(), {}).exception, nullptr) << getter;
        }
    }
    // A component that is not there gives null.
    for (const char* absent :
         {"get_camera", "get_light", "get_renderer", "get_guiTexture", "get_particleEmitter"})
        EXPECT_EQ(Call(wrapper, absent, {}).value, nullptr) << absent;
}

// The sphere collider has no managed class of its own; it answers for its base class.
TEST_F(GameObjectBindingsTest, GetComponentAnswersTheFirstListedOfTheClassOrDerivedFromIt) {
    // The order of this list matters, because the answers below are positions: transform 0,
    // rigidbody 1, sphere collider 2, GUI texture 3, box collider 4.
    GameObject* car = Make("Car", {"Transform", "Rigidbody", "SphereCollider", "GUITexture", "BoxCollider"});
    ManagedObject* wrapper = WrapperOf(car);
    // The scripts follow at 5 to 8. Bystander is added twice so that a search returning the last
    // match instead of the first would show.
    ManagedObject* firstBystander = AddComponent(wrapper, TypeOf("Bystander"));
    ManagedObject* receiver = AddComponent(wrapper, TypeOf("Receiver"));
    AddComponent(wrapper, TypeOf("Bystander"));
    ManagedObject* sentry = AddComponent(wrapper, TypeOf("Sentry"));
    // Five native components and four scripts. A script that failed to attach would move the
    // expectations below.
    ASSERT_EQ(car->GetComponentCount(), 9u);
    struct Case {
        const char* type;
        ManagedObject* expected;
    };
    // "Collider" must stop at the sphere at 2 although a box follows at 4, and "Behaviour" at the
    // GUI texture at 3, ahead of every script. "Lookout" is answered by the Sentry component, and
    // types that the car lacks give null without an exception.
    const Case cases[] = {
        {"Component", WrapperOf(car->GetComponentAt(0))},
        {"Transform", WrapperOf(car->GetComponentAt(0))},
        {"Rigidbody", WrapperOf(car->GetComponentAt(1))},
        {"Collider", WrapperOf(car->GetComponentAt(2))},
        {"Behaviour", WrapperOf(car->GetComponentAt(3))},
        {"GUIElement", WrapperOf(car->GetComponentAt(3))},
        {"BoxCollider", WrapperOf(car->GetComponentAt(4))},
        {"ScriptBehaviour", firstBystander},
        {"Bystander", firstBystander},
        {"Receiver", receiver},
        {"Lookout", sentry},
        {"Sentry", sentry},
        {"Camera", nullptr},
        {"Rigidbody2D", nullptr},
    };
    for (const Case& c : cases) {
        const ScriptResult found = Call(wrapper, "GetComponent", {TypeOf(c.type)});
        EXPECT_EQ(found.exception, nullptr) << c.type;
        EXPECT_EQ(found.value, c.expected) << c.type;
    }
    // Shows the base class standing in: the sphere's script object is a plain Collider.
    EXPECT_STREQ(WrapperOf(car->GetComponentAt(2))->m_Class->GetName(), "Collider");
}

TEST_F(GameObjectBindingsTest, FindByPathMatchesWholeNamesAndOnlyActiveObjects) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", {"Transform"}, root);
    // Has the same name as Root's child but no parent, so a path has to tell the two apart.
    GameObject* looseChild = Make("Child");
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // With a leading slash the path starts at the top level, so "/Child" is the loose one. "Roo"
    // and "Root/Chi" are mere prefixes, and "Root Child" lacks the separator. The empty path, a
    // lone slash and null find nothing.
    const Case cases[] = {
        {"/Root/Child", child}, {"Root/Child", child}, {"/Root", root},          {"/Child", looseChild},
        {"Roo", nullptr},       {"Root/Chi", nullptr}, {"RootX/Child", nullptr}, {"Root Child", nullptr},
        {"Hidden", nullptr},    {"", nullptr},         {"/", nullptr},           {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Null stays null here, since WrapperOf is meant for an existing object.
        ManagedObject* expected = c.expected != nullptr ? WrapperOf(c.expected) : nullptr;
        EXPECT_EQ(Find(c.path), expected) << (c.path != nullptr ? c.path : "null");
    }
    // Either Child may answer the plain name; only Root's answers the rooted path.
    looseChild->SetActive(false);
    // With the loose object inactive, one active "Child" is left for the plain name.
    EXPECT_EQ(Find("Child"), WrapperOf(child));
    // Root's child is still active but does not lie at the top level, so the rooted path finds
    // nothing.
    EXPECT_EQ(Find("/Child"), nullptr);
}

TEST_F(GameObjectBindingsTest, AScriptsPrimitiveIsTheNamedShapeAndAnUnknownTypeNone) {
    // 5 makes the shape named "Quad", while the next value, 6, is no shape and gives null.
    int32_t quad = 5;
    ManagedObject* made = CallStatic("GameObject", "CreatePrimitive", {&quad}).value;
    ASSERT_NE(made, nullptr);
    // Adopted straight after the null check, so the scene has the object even if a later assertion
    // ends the test.
    Adopt(made);
    const auto* gameObject = static_cast<const GameObject*>(NativeOf(made));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "Quad");
    int32_t unknown = 6;
    EXPECT_EQ(CallStatic("GameObject", "CreatePrimitive", {&unknown}).value, nullptr);
}

TEST_F(GameObjectBindingsTest, TagSearchesSeeTaggedActiveObjectsAndRefuseUnknownNames) {
    Make("Plain");
    GameObject* first = Make("First");
    GameObject* second = Make("Second");
    GameObject* asleep = Make("Asleep");
    // All three get the tag while active. Asleep is switched off afterwards, so it still carries
    // "Player" and would make a third result if the search ignored the active state.
    for (GameObject* gameObject : {first, second, asleep})
        Call(WrapperOf(gameObject), "set_tag", {Text("Player")});
    asleep->SetActive(false);
    // The tag is stored as a number, 6 for "Player"; the check after the refused change below
    // relies on it.
    EXPECT_EQ(first->GetTag(), 6);
    EXPECT_EQ(Call(WrapperOf(first), "get_tag", {}).Text(), "Player");
    EXPECT_TRUE(Call(WrapperOf(second), "CompareTag", {Text("Player")}).As<bool>());
    EXPECT_FALSE(Call(WrapperOf(second), "CompareTag", {Text("Respawn")}).As<bool>());

    // "Plain" is active and has no tag, yet a search for "Untagged" gives null.
    EXPECT_EQ(Tagged("FindWithTag", "Untagged").value, nullptr);
    const ManagedObject* found = Tagged("FindGameObjectWithTag", "Player").value;
    // Which of the two comes first is left open, and so is the order of the array below, where
    // only the count and the difference are checked.
    EXPECT_TRUE(found == WrapperOf(first) || found == WrapperOf(second));
    const ScriptResult all = Tagged("FindGameObjectsWithTag", "Player");
    ASSERT_NE(all.value, nullptr);
    EXPECT_STREQ(all.value->m_Class->GetElementClass()->GetName(), "GameObject");
    std::vector<ManagedObject*> players = Elements(all.value);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(players[0], players[1]);
    // A defined tag that nobody carries gives an empty array, in contrast to the unknown tag
    // below, which throws.
    EXPECT_EQ(Elements(Tagged("FindGameObjectsWithTag", "Finish").value).size(), 0u);

    for (const char* member : {"FindGameObjectWithTag", "FindWithTag", "FindGameObjectsWithTag"}) {
        const ScriptResult unknown = Tagged(member, "NoSuchTag");
        EXPECT_EQ(unknown.ExceptionClass(), "OrvexException") << member;
        EXPECT_EQ(unknown.ExceptionMessage(), "Tag: NoSuchTag is not defined!") << member;
    }
    EXPECT_EQ(Call(WrapperOf(first), "set_tag", {Text("NoSuchTag")}).ExceptionClass(), "OrvexException");
    // The refused name has not changed the tag that was there before.
    EXPECT_EQ(first->GetTag(), 6);
    // The native setter accepts a number that has no name, which a script could not set by name.
    // The getter then has nothing to return and throws.
    first->SetTag(12345);
    const ScriptResult undefined = Call(WrapperOf(first), "get_tag", {});
    EXPECT_EQ(undefined.ExceptionMessage(), "GameObject has undefined tag!");
}

TEST_F(GameObjectBindingsTest, LayerOutOfRangeIsLoggedAndKeepsTheLayer) {
    ManagedObject* wrapper = WrapperOf(Make("Layered"));
    int32_t five = 5;
    Call(wrapper, "set_layer", {&five});
    // The first values outside the range on either side, 32 and -1. The layer set before, 5, must
    // survive both.
    for (int32_t refused : {32, -1}) {
        Call(wrapper, "set_layer", {&refused});
        EXPECT_EQ(Call(wrapper, "get_layer", {}).As<int32_t>(), 5) << refused;
    }
    // Masks the entry's mode and compares with the full mask, so other bits may be set as well.
    // With no such entry the mode is 0 and the check fails.
    EXPECT_EQ(ModeLoggedWith(
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]") &
                  kLogError,
              kLogError);
}

TEST_F(GameObjectBindingsTest, ActiveInHierarchyFollowsTheParentsOwnFlag) {
    GameObject* parent = Make("Parent");
    ManagedObject* child = WrapperOf(Make("Child", {"Transform"}, parent));
    bool off = false;
    // Only the parent's flag changes. The child's own flag stays true, and its state in the
    // hierarchy is worked out from both.
    Call(WrapperOf(parent), "SetActive", {&off});
    EXPECT_FALSE(Call(WrapperOf(parent), "get_activeSelf", {}).As<bool>());
    EXPECT_TRUE(Call(child, "get_activeSelf", {}).As<bool>());
    EXPECT_FALSE(Call(child, "get_activeInHierarchy", {}).As<bool>());
    bool on = true;
    // Switching the parent on again is enough; the child is not touched.
    Call(WrapperOf(parent), "SetActive", {&on});
    EXPECT_TRUE(Call(child, "get_activeInHierarchy", {}).As<bool>());
}

TEST_F(GameObjectBindingsTest, AddComponentAddsEngineClassesAndScriptsWithTheirScriptAsset) {
    GameObject* gameObject = Make("Holder");
    ManagedObject* wrapper = WrapperOf(gameObject);
    ManagedObject* body = AddComponent(wrapper, TypeOf("Rigidbody"));
    ASSERT_NE(body, nullptr);
    // The script object returned must stand for the component that really sits on the game object.
    EXPECT_EQ(NativeOf(body), gameObject->QueryComponentExactType(Rigidbody::kClassID));

    ManagedObject* script = AddComponent(wrapper, TypeOf("Receiver"));
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->m_Class->GetName(), "Receiver");
    auto* component = static_cast<ScriptBehaviour*>(NativeOf(script));
    EXPECT_EQ(component->GetGameObject(), gameObject);
    // The script has already been woken once when AddComponent returns; no frame is run in
    // between.
    EXPECT_EQ(AwakeCount(), 1);
    ScriptAsset* asset = PPtr<ScriptAsset>::Resolve(component->GetScript().GetInstanceID());
    ASSERT_NE(asset, nullptr);
    // The asset reached through the component and the one found by its class are the same object,
    // so neither path makes its own.
    EXPECT_EQ(FindScriptByClass(m_Scripting.GetScripts(), component->GetClass()), asset);
    // A second component of the class shares the asset.
    ManagedObject* again = AddComponent(wrapper, TypeOf("Receiver"));
    EXPECT_EQ(static_cast<ScriptBehaviour*>(NativeOf(again))->GetScript().GetInstanceID(),
              asset->GetInstanceID());

    // A null type gives null without a log entry, unlike the two refusals that follow.
    EXPECT_EQ(AddComponent(wrapper, nullptr), nullptr);
    EXPECT_TRUE(Logged().empty());
    // Refusals are ordinary messages against the game object.
    EXPECT_EQ(AddComponent(wrapper, TypeOf("Transform")), nullptr);
    // GameObject is not a component class at all.
    EXPECT_EQ(AddComponent(wrapper, TypeOf("GameObject")), nullptr);
    ASSERT_EQ(Logged().size(), 2u);
    for (const LoggedEntry& entry : Logged()) {
        // Masking both bits and expecting only the message bit rules out an error as well. The
        // instance identifier ties each entry to Holder.
        EXPECT_EQ(entry.mode & (kLogMessage | kLogError), kLogMessage) << entry.message;
        EXPECT_EQ(entry.instanceID, gameObject->GetInstanceID()) << entry.message;
    }
}

TEST_F(GameObjectBindingsTest, MessagesReachEveryScriptOfAnActiveObjectEnabledOrNot) {
    GameObject* target = Make("Target");
    ManagedObject* wrapper = WrapperOf(target);
    AddComponent(wrapper, TypeOf("Receiver"));
    ManagedObject* disabled = AddComponent(wrapper, TypeOf("Receiver"));
    bool off = false;
    Call(disabled, "set_enabled", {&off});
    // Clears whatever was recorded while the components were being added and disabled, so the
    // count below comes from SendMessage alone.
    Received().clear();

    ManagedObject* value = Text("payload");
    int32_t requireReceiver = kRequireReceiver;
    // The options value is passed by address, like other value arguments, while the name and the
    // payload are references.
    Call(wrapper, "SendMessage", {Text("OnPing"), value, &requireReceiver});
    ASSERT_EQ(Received().size(), 2u);
    // The receiver gets the very object that was sent, which is why pointers are compared and not
    // the text.
    EXPECT_EQ(Received()[0].value, value);
    EXPECT_EQ(Received()[1].method, "OnPing");

    // Nobody has the method: dropped without a log entry or exception, whatever the options.
    Received().clear();
    EXPECT_EQ(Call(wrapper, "SendMessage", {Text("NoSuchMethod")}).exception, nullptr);
    EXPECT_TRUE(Logged().empty());
    target->SetActive(false);
    // Cleared after the deactivation, so a message caused by switching the object off is not
    // mistaken for a delivered "OnPing".
    Received().clear();
    Call(wrapper, "SendMessage", {Text("OnPing")});
    // Both receivers have the method, as shown above, so the inactive game object alone is what
    // keeps the message away.
    EXPECT_TRUE(Received().empty());
}

} // namespace
} // namespace GameObjectBindingsTests
} // namespace Orvex
