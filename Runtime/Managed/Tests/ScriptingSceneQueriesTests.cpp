// Runtime/Managed/Tests/ScriptingSceneQueriesTests.cpp
// Component collections over a small hierarchy in their visiting orders, the array and list forms
// they fill, and unloading from scripts, which deletes only assets.
#include "Runtime/Managed/ScriptingComponentQueries.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingDestruction.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingInvocationTestImage.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/ObjectModel/Tests/StandInComponent.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// These two class IDs appear after the colon in the expected strings below, so "Root:8" is Root's
// behaviour and "Root:20" its camera.
constexpr int32_t kStandInBehaviourID = 8;
constexpr int32_t kStandInCameraID = 20;

// Filled by the log hook while a fixture is alive. It is emptied once the hierarchy is built, so a
// count taken in a test covers that test's own calls.
std::vector<std::string> g_QueryErrors;

// Keeps entries of type Error alone, so a warning or plain message logged on the way can't change
// the counts that the unloading test checks.
void RecordQueryError(const char* message, const char* /*shortTrace*/, LogType type) {
    if (type == LogType::Error)
        g_QueryErrors.emplace_back(message);
}

// The queries take the managed System.Type object that a script would pass, not the class, so each
// test class goes through this conversion first.
ScriptingObject* SystemTypeOf(ManagedClass* klass) {
    return ScriptingClassGetSystemType(ClassOf(klass));
}

// "name:classID" of each component wrapper, in array order; "-" for a null element.
std::string DescribeComponents(ScriptingArray* array) {
    std::string text;
    for (int32_t index = 0; index < ScriptingArrayGetLength(array); ++index) {
        // An element here is a reference, so the address found for the index is that of a pointer
        // slot and needs one more read to reach the wrapper.
        auto* slot =
            static_cast<ScriptingObject**>(ScriptingArrayWordAddress(array, static_cast<size_t>(index)));
        // The slot is tested before its wrapper is read. A wrapper whose native object is gone has
        // a null cached pointer, so it too prints as "-".
        const auto* component =
            *slot != nullptr ? static_cast<Component*>(ScriptingObjectGetCachedPtr(*slot)) : nullptr;
        if (!text.empty())
            text += ",";
        text += component != nullptr ? std::string(component->GetGameObject()->GetName()) + ":" +
                                           std::to_string(component->GetClassID())
                                     : "-";
    }
    return text;
}

// The class tables over the test images, as the player's manager builds them over its assemblies.
class QueryScriptingManager : public ScriptingManager {
public:
    // Both calls run in this constructor's body, when the base part is complete, so any virtual
    // lookup they make reaches the overrides below.
    QueryScriptingManager() : ScriptingManager(kMemManager, kCreateObjectDefault) {
        FillCommonClassTable();
        RebuildClassTables();
    }
    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace,
                              const char* name) const override {
        return ScriptingFindClass(assemblyName, nameSpace, name);
    }
    // Takes the image from the engine's Object class, so the manager follows whatever image that
    // class was registered in and needs no image name here.
    ScriptingImage* GetEngineImage() const override {
        return ScriptingClassGetImage(ScriptingGetEngineClass("Object", false));
    }
};

// Root (a behaviour and a camera) with children A (child A1) and B, each with a behaviour, and an
// unrelated component on A.
class ScriptingSceneQueriesTest : public testing::Test {
protected:
    // The order matters: classes are registered, the manager is built over them and put in its
    // slot, and the hierarchy comes after. The error list is cleared and the log hook set last, so
    // messages from the set-up aren't counted.
    ScriptingSceneQueriesTest() {
        // The class tables are built from the registered classes.
        EnsureTestClassesRegistered();
        m_Manager.emplace();
        // The context gets a bare pointer to the member, so the slot has to be emptied before the
        // member is destroyed.
        SetManagerInContext(kScriptingManagerSlot, &*m_Manager);

        // MakeNode gives each node its Transform at index 0 and its behaviour at index 1, so the
        // camera added next is Root's component 2. The tests fetch components by these indices.
        m_Root = MakeNode("Root", nullptr);
        AttachStandIn(*m_Root, kStandInCameraID);
        m_A = MakeNode("A", m_Root);
        // A component of the base class is no behaviour, so a search for behaviours must pass over
        // it: A adds just "A:8" to a result.
        AttachStandIn(*m_A, Component::kClassID);
        m_A1 = MakeNode("A1", m_A);
        m_B = MakeNode("B", m_Root);
        g_QueryErrors.clear();
        SetLogEntryHook(&RecordQueryError);
    }
    // The hook goes first, so destruction logs nothing into the list. Root is then destroyed while
    // the manager is still in its slot, and its children go with it. The slot is cleared last,
    // before m_Manager is destroyed as a member.
    ~ScriptingSceneQueriesTest() override {
        SetLogEntryHook(nullptr);
        DestroyObjectHighLevel(m_Root, true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Builds a node with a Transform and a behaviour and puts it under the parent, or leaves it a
    // root when the parent is null. Children keep the order of these calls: A is attached before
    // B, which is why A's subtree comes first in the expected strings.
    GameObject* MakeNode(const char* name, GameObject* parent) {
        // The null pointer ends the list of component names.
        const char* const components[] = {"Transform", nullptr};
        GameObject* node = CreateGameObjectWithComponents(name, components);
        AttachStandIn(*node, kStandInBehaviourID);
        if (parent != nullptr)
            node->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        return node;
    }

    // Optional so that it can be built in the constructor's body, after the test classes are
    // registered, and not with the other members before it.
    std::optional<QueryScriptingManager> m_Manager;
    GameObject* m_Root = nullptr;
    GameObject* m_A = nullptr;
    GameObject* m_A1 = nullptr;
    GameObject* m_B = nullptr;
};

TEST_F(ScriptingSceneQueriesTest, CollectionsVisitTheSubtreeInPreOrderOrTheParentChain) {
    struct Case {
        const char* name;
        GameObject* start;
        // As the cases show, the first flag extends the search beyond the starting object, the
        // second keeps inactive objects, and the third turns the search from the children to the
        // parents.
        ComponentSearchScope scope;
        GameObject* inactive;
        const char* expected;
    };
    // Activity is that of the whole branch. With A switched off, A1 is skipped too although its
    // own flag is untouched, leaving "Root:8,Root:20,B:8". With Root switched off, a parent search
    // from A1 finds nothing at all, not even A1's own behaviour.
    const Case cases[] = {
        {"one object", m_Root, {false, true, false}, nullptr, "Root:8,Root:20"},
        {"subtree", m_Root, {true, true, false}, nullptr, "Root:8,Root:20,A:8,A1:8,B:8"},
        {"parents", m_A1, {true, true, true}, nullptr, "A1:8,A:8,Root:8,Root:20"},
        {"inactive branch skipped", m_Root, {true, false, false}, m_A, "Root:8,Root:20,B:8"},
        {"inactive branch kept", m_Root, {true, true, false}, m_A, "Root:8,Root:20,A:8,A1:8,B:8"},
        {"inactive parent skipped", m_A1, {true, false, true}, m_Root, ""},
        {"inactive root empties", m_Root, {true, false, false}, m_Root, ""},
    };
    for (const Case& c : cases) {
        if (c.inactive != nullptr)
            c.inactive->SetActive(false);
        ScriptingArray* found =
            GetComponentsOfTypeAsArray(*c.start, SystemTypeOf(Classes().behaviour), true, c.scope);
        // An empty result is still an array: the last two cases expect a length of zero, not null.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(DescribeComponents(found), c.expected) << c.name;
        // The cases share one hierarchy, so the node is switched on again before the next case
        // runs.
        if (c.inactive != nullptr)
            c.inactive->SetActive(true);
    }
}

// Checks the element class of the result in three situations: the search class when the flag asks
// for it, Component when it doesn't, and Component again when there is no search type to go by.
TEST_F(ScriptingSceneQueriesTest, ArrayIsOfTheSearchClassOrOfComponent) {
    ScriptingClass* behaviour = ClassOf(Classes().behaviour);
    ScriptingClass* component = ClassOf(Classes().component);
    // A default scope stays on the starting object, as the result "Root:8,Root:20" without A or B
    // shows.
    const ComponentSearchScope scope;
    ScriptingArray* typed =
        GetComponentsOfTypeAsArray(*m_Root, SystemTypeOf(Classes().behaviour), true, scope);
    EXPECT_EQ(ScriptingObjectGetClass(typed), ScriptingArrayClassGet(behaviour, 1));
    ScriptingArray* plain =
        GetComponentsOfTypeAsArray(*m_Root, SystemTypeOf(Classes().behaviour), false, scope);
    EXPECT_EQ(ScriptingObjectGetClass(plain), ScriptingArrayClassGet(component, 1));
    EXPECT_EQ(DescribeComponents(plain), "Root:8,Root:20");
    // A null type finds nothing and gives an empty Component array, even though the flag asks for
    // one of the search class.
    ScriptingArray* none = GetComponentsOfTypeAsArray(*m_Root, nullptr, true, scope);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(ScriptingArrayGetLength(none), 0);
    EXPECT_EQ(ScriptingObjectGetClass(none), ScriptingArrayClassGet(component, 1));
}

TEST_F(ScriptingSceneQueriesTest, ListKeepsALongEnoughItemArrayAndReplacesAShortOne) {
    // The core library holds the open generic list class, so the closed form over Component has to
    // be made before an object of it can be created.
    ManagedClass* listClass = GetCoreClass(kCoreList)->MakeGenericInstance(Classes().component);
    auto* list = reinterpret_cast<ManagedList*>(ScriptingObjectNew(ClassOf(listClass)));
    // A wrapper that no search from Root alone can return. It fills the whole item array
    // beforehand, so a slot that the query neither wrote nor cleared would print as "B:8".
    ScriptingObject* stale = GetOrCreateScriptingObject(m_B->GetComponentAt(1));
    ScriptingArray* items = ScriptingArrayNew(ClassOf(Classes().component), 4);
    for (size_t index = 0; index < 4; ++index)
        ScriptingArraySetObject(items, index, stale);
    // The fields are set directly to give a known start: four slots, all in use, at version 7.
    list->m_Items = reinterpret_cast<ManagedArray*>(items);
    list->m_Size = 4;
    list->m_Version = 7;
    ScriptingObject* behaviourType = SystemTypeOf(Classes().behaviour);
    ScriptingObject* componentType = SystemTypeOf(Classes().component);

    // Two results fit into four slots, so the item array stays. The size drops from 4 to 2, the
    // version goes up by one to 8, and the two slots beyond the new size are set to null so they
    // no longer hold the old wrappers.
    GetComponentsOfTypeIntoList(*m_Root, behaviourType, componentType, {},
                                reinterpret_cast<ScriptingObject*>(list));
    EXPECT_EQ(reinterpret_cast<ScriptingArray*>(list->m_Items), items);
    EXPECT_EQ(list->m_Size, 2);
    EXPECT_EQ(list->m_Version, 8);
    EXPECT_EQ(DescribeComponents(items), "Root:8,Root:20,-,-");

    // Five results don't fit into four slots, so a new array replaces the old one. Size becomes 5
    // and the version 9, one step for the whole fill and not one for each element.
    GetComponentsOfTypeIntoList(*m_Root, behaviourType, componentType, {true, true, false},
                                reinterpret_cast<ScriptingObject*>(list));
    auto* grown = reinterpret_cast<ScriptingArray*>(list->m_Items);
    EXPECT_NE(grown, items);
    // The new array has the list's element class, Component, and not the behaviour class that was
    // searched for. An array of the narrower class would not match the list's type.
    EXPECT_EQ(ScriptingObjectGetClass(grown), ScriptingArrayClassGet(ClassOf(Classes().component), 1));
    EXPECT_EQ(list->m_Size, 5);
    EXPECT_EQ(list->m_Version, 9);
    // The description covers the array's full length, not the list's size, so the absence of a
    // trailing "-" also shows that the new array has exactly five slots.
    EXPECT_EQ(DescribeComponents(grown), "Root:8,Root:20,A:8,A1:8,B:8");
}

// Deleting a component or game object raw would leave the game object's component list and the
// transform hierarchy pointing at freed memory.
TEST_F(ScriptingSceneQueriesTest, UnloadingRefusesSceneObjectsAndDeletesAssets) {
    Component* camera = m_Root->GetComponentAt(2);
    // The IDs are read before the calls, so that the lookups afterwards don't depend on the
    // objects still being alive.
    const int32_t cameraID = camera->GetInstanceID();
    const int32_t childID = m_B->GetInstanceID();
    UnloadAssetFromScripting(camera);
    UnloadAssetFromScripting(m_B);
    // Each ID must still resolve to the very same object, and the camera must keep its place in
    // Root's component list. The two refusals log one error each.
    EXPECT_EQ(ResolvePPtr(cameraID), camera);
    EXPECT_EQ(ResolvePPtr(childID), m_B);
    EXPECT_EQ(m_Root->GetComponentAt(2), camera);
    EXPECT_EQ(g_QueryErrors.size(), 2u);

    // A test object is neither a component nor a game object, so unloading treats it as an asset
    // and deletes it.
    auto* asset = static_cast<TestObject*>(
        Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const int32_t assetID = asset->GetInstanceID();
    // The wrapper is created before unloading so that the link from the managed side can be
    // examined after the native object is gone.
    ScriptingObject* wrapper = GetOrCreateScriptingObject(asset);
    UnloadAssetFromScripting(asset);
    EXPECT_EQ(ResolvePPtr(assetID), nullptr);
    // Deletion clears the wrapper's native pointer but leaves its instance ID, so a script still
    // holding the wrapper sees a missing object whose ID is known.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), assetID);
    // Null is accepted quietly: the error count stays at the two from the refusals above.
    UnloadAssetFromScripting(nullptr);
    EXPECT_EQ(g_QueryErrors.size(), 2u);
}

} // namespace
} // namespace Orvex
