// Scripts see engine objects through OrvexEngine.Object: the engine's null, equality, names, text,
// cloning, destruction and the search by type, reached through the internal-call frame of the real
// engine assembly.
#include "Runtime/ScriptBindings/ObjectBindings.h"

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptableObjectCreation.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingDestruction.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingObjectSearch.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace ObjectBindingsTests {
namespace {

// Registered while the program's static variables are initialized, which is before main and thus
// before the tests start.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"ObjectBindingsTests.cpp"});

// The tests' own script assembly: a component script and the class of a script-made object.
struct TestScripts {
    ManagedClass* mover = nullptr;
    ManagedClass* settings = nullptr;
} g_Scripts;

// Mover is a component and Settings is not, as one derives from ScriptBehaviour and the other from
// ScriptableObject. The searches below use that difference. Neither adds fields, so both have the
// plain engine object layout.
void DefineTestScripts(ManagedImage& image) {
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    g_Scripts.mover = image.DefineClass<EngineObjectLayout>(
        "Game", "Mover", engine->FindClass("OrvexEngine", "ScriptBehaviour"), kManagedTypePublic);
    g_Scripts.settings = image.DefineClass<EngineObjectLayout>(
        "Game", "Settings", engine->FindClass("OrvexEngine", "ScriptableObject"), kManagedTypePublic);
}

// After the engine's environment, which starts the runtime.
class TestScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ManagedRuntime::GetDomain()->RegisterImage("ObjectTestScripts", "ObjectTestScripts.dll",
                                                   &DefineTestScripts);
        // Once the assembly has been registered and opened here, g_Scripts holds both classes, and
        // the tests can use them without opening it again.
        ManagedRuntime::GetDomain()->OpenAssembly("ObjectTestScripts.dll");
    }
};
// Variables of one source file are initialized from top to bottom, so this registration follows
// that of g_Environment. Swapping the two definitions would also swap that order.
testing::Environment* const g_ScriptsEnvironment =
    FileEnvironments::Add(new TestScriptsEnvironment, {"ObjectBindingsTests.cpp"});

// The log hook is a plain function without a context pointer, so what it records has to go into a
// global. RecordErrors empties it before installing the hook.
std::vector<std::string> g_LoggedErrors;

void RecordLoggedError(const char* message, const char* /*shortTrace*/, LogType type) {
    // Warnings and ordinary messages are dropped, so the counts in the tests refer to errors
    // alone.
    if (type == LogType::Error)
        g_LoggedErrors.emplace_back(message);
}

// Searches and queries take the System.Type object a script would write as typeof. The casts just
// switch between the two pointer types used for the same class.
ManagedObject* SystemTypeOf(ManagedClass* klass) {
    return reinterpret_cast<ManagedObject*>(
        ScriptingClassGetSystemType(reinterpret_cast<ScriptingClass*>(klass)));
}

// The engine objects' names in array order.
std::string Names(ManagedObject* array) {
    auto* objects = static_cast<ManagedArray*>(array);
    std::string names;
    for (int32_t index = 0; index < ManagedArrayGetLength(objects); ++index) {
        auto* wrapper = *static_cast<EngineObjectLayout**>(
            ManagedArrayElementAddress(objects, static_cast<size_t>(index), sizeof(ManagedObject*)));
        names += (names.empty() ? "" : ",") +
                 std::string(static_cast<Object*>(wrapper->m_OrvexRuntimeReferenceData.cachedPtr)->GetName());
    }
    return names;
}

class ObjectBindingsTest : public testing::Test {
protected:
    // The order matters: the names are set and the manager is put into the context before OnLoaded
    // uses them. m_ObjectClass is looked up last, when the engine assembly has been loaded.
    ObjectBindingsTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        m_ObjectClass =
            ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Object");
    }
    ~ObjectBindingsTest() override {
        // Taken off first, so that whatever the destruction below logs doesn't reach the recorder.
        SetLogEntryHook(nullptr);
        // These are instance IDs and not pointers, since a test or the destruction of a parent may
        // have removed the object already. Such an ID resolves to null.
        for (int32_t instanceID : m_Owned)
            DestroyObjectHighLevel(ResolvePPtr(instanceID), true);
        // Raw pointers, in contrast to the list above, so an object in here must still exist. The
        // helper Destroy takes its object out of the list for that reason.
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        // The keep list is global and survives the fixture. IDs left in it would be counted by the
        // next test that looks at its size.
        GetLoadedLevelState().keepAcrossLoads.clear();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Kept alive by its native object's handle while the game object lives.
    ManagedObject* NewCar(const char* name = "Car") {
        const char* const components[] = {"Transform", nullptr};
        GameObject* car = CreateGameObjectWithComponents(name, components);
        m_GameObjects.push_back(car);
        return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(car));
    }
    // For objects made by NewCar or added to m_GameObjects by hand. For an object from
    // MakeGameObject the search finds nothing, and there would be no entry to erase.
    void Destroy(ManagedObject* wrapper) {
        auto* gameObject = static_cast<GameObject*>(
            static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.cachedPtr);
        m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
        DestroyObjectHighLevel(gameObject, true);
    }

    // Destroyed at the end unless a test destroyed it first.
    template <typename T>
    T* Own(T* object) {
        m_Owned.push_back(object->GetInstanceID());
        return object;
    }
    GameObject* MakeGameObject(const char* name, uint32_t hideFlags = 0, GameObject* parent = nullptr) {
        const char* const components[] = {"Transform", nullptr};
        GameObject* gameObject = Own(CreateGameObjectWithHideFlags(name, true, hideFlags, components));
        // A child is destroyed along with its parent but stays in m_Owned, which is harmless
        // because its ID no longer resolves by then.
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        return gameObject;
    }
    ScriptBehaviour* AddMover(GameObject& gameObject) {
        auto* mover = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The script class is set before the component is attached, so the game object never holds
        // a mover without a script. From then on the game object owns it, and it isn't entered in
        // m_Owned.
        mover->SetClass(reinterpret_cast<ScriptingClass*>(g_Scripts.mover), nullptr);
        gameObject.AttachComponent(*mover);
        return mover;
    }
    // Goes through the script side's creation and then back to the native object through the
    // wrapper's cached pointer. There is no game object to own the result, so Own takes care of
    // it.
    Object* MakeSettings(const char* name) {
        ScriptingObject* settings = CreateScriptableObjectFromType(
            reinterpret_cast<ScriptingObject*>(SystemTypeOf(g_Scripts.settings)));
        Object* object = Own(ScriptingObjectGetCachedPtr(settings));
        object->SetName(name);
        return object;
    }
    static ManagedClass* EngineClass(const char* name) {
        return ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
    }
    static ManagedObject* WrapperOf(Object* object) {
        return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
    }
    void RecordErrors() {
        g_LoggedErrors.clear();
        SetLogEntryHook(&RecordLoggedError);
    }

    // The method of OrvexEngine.Object with that name and parameter count, called as a script calls it.
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_ObjectClass, target, name, arguments);
    }
    ScriptResult Compare(ManagedObject* left, ManagedObject* right) const {
        return Call(nullptr, "op_Equality", {left, right});
    }

    ScriptAssemblyManager m_Manager;
    ManagedClass* m_ObjectClass = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<int32_t> m_Owned;
};

TEST_F(ObjectBindingsTest, LiveWrapperIsOnePerObjectWithItsNameAndEngineType) {
    ManagedObject* car = NewCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->m_Class->GetName(), std::string("GameObject"));
    // Asks for the wrapper of the same native object a second time. It must be the same managed
    // object, or scripts comparing plain references would see two objects for one.
    EXPECT_EQ(reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(static_cast<Object*>(
                  static_cast<EngineObjectLayout*>(car)->m_OrvexRuntimeReferenceData.cachedPtr))),
              car);
    EXPECT_EQ(Call(car, "ToString", {}).Text(), "Car (OrvexEngine.GameObject)");
    EXPECT_EQ(Call(car, "get_name", {}).Text(), "Car");
    EXPECT_TRUE(Call(nullptr, "op_Implicit", {car}).As<bool>());
    EXPECT_TRUE(Compare(car, car).As<bool>());
    // The second object is also named "Car", so equality follows the object and not its name.
    EXPECT_FALSE(Compare(car, NewCar()).As<bool>());

    Call(car, "set_name", {ManagedStringFromUTF8("Truck")});
    EXPECT_EQ(Call(car, "get_name", {}).Text(), "Truck");
    // Reads the native object directly, which shows that the new name was written through and
    // isn't held by the wrapper.
    EXPECT_STREQ(m_GameObjects.front()->GetName(), "Truck");
}

TEST_F(ObjectBindingsTest, CloneIsNamedWithTheSuffixAndHasAWrapperOfItsOwn) {
    ManagedObject* car = NewCar();
    const ScriptResult clone = Call(nullptr, "Instantiate", {car});
    ASSERT_EQ(clone.exception, nullptr) << clone.ExceptionClass();
    ASSERT_NE(clone.value, nullptr);
    auto* copy = static_cast<GameObject*>(
        static_cast<EngineObjectLayout*>(clone.value)->m_OrvexRuntimeReferenceData.cachedPtr);
    // The clone was created by the engine and not by a helper, so it is entered here to be
    // destroyed with the others.
    m_GameObjects.push_back(copy);
    EXPECT_EQ(Call(clone.value, "get_name", {}).Text(), "Car(Clone)");
    EXPECT_FALSE(Compare(clone.value, car).As<bool>());
    EXPECT_EQ(clone.value->m_Class, car->m_Class);
}

TEST_F(ObjectBindingsTest, DestroyedWrapperCountsAsNullButKeepsItsID) {
    ManagedObject* car = NewCar();
    ManagedObject* other = NewCar("Other");
    // Read while the object lives, to be compared with the answer the wrapper gives once the
    // native object is gone.
    const int32_t id = Call(car, "GetInstanceID", {}).As<int32_t>();
    ASSERT_NE(id, 0);
    // A string is no engine object, so it counts as null in the comparison. That makes it unequal
    // to the live car here and equal to the destroyed one further down.
    ManagedObject* text = ManagedStringFromUTF8("x");
    EXPECT_FALSE(Call(car, "Equals", {text}).As<bool>());
    Destroy(car);
    Destroy(other);

    EXPECT_TRUE(Compare(car, nullptr).As<bool>());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {car}).As<bool>());
    // One destroyed and one live object differ, but two destroyed ones are equal, although their
    // IDs and wrappers are different: both count as null.
    EXPECT_TRUE(Call(nullptr, "op_Inequality", {car, NewCar()}).As<bool>());
    EXPECT_TRUE(Compare(car, other).As<bool>());
    // The ID and the hash code come from the wrapper itself and outlast the object, so a wrapper
    // used as a key can still be found after the destruction.
    EXPECT_EQ(Call(car, "GetInstanceID", {}).As<int32_t>(), id);
    EXPECT_EQ(Call(car, "GetHashCode", {}).As<int32_t>(), id);
    EXPECT_EQ(Call(car, "ToString", {}).Text(), "null");
    EXPECT_TRUE(Call(car, "Equals", {text}).As<bool>());

    // Members that need the native object fail, unlike the ones above. The message is empty, as
    // the exception comes without a text of its own.
    const ScriptResult name = Call(car, "get_name", {});
    EXPECT_EQ(name.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(name.ExceptionMessage(), "");
    EXPECT_EQ(Call(nullptr, "Instantiate", {car}).ExceptionClass(), "NullReferenceException");
    // Nothing harmful either: nothing is recorded for the next level load.
    Call(nullptr, "DontDestroyOnLoad", {car});
    EXPECT_EQ(GetLoadedLevelState().keepAcrossLoads.size(), 0u);
}

TEST_F(ObjectBindingsTest, ObjectMadeByAScriptIsNeverBound) {
    // Allocation and constructor are separate steps, as they are for new in a script. No native
    // object is created by them, so the reference isn't null and yet compares equal to null, with
    // ID 0.
    ManagedObject* made = ManagedHeap::NewObject(m_ObjectClass);
    ASSERT_EQ(Call(made, ".ctor", {}).exception, nullptr);
    EXPECT_TRUE(Compare(made, nullptr).As<bool>());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {made}).As<bool>());
    EXPECT_EQ(Call(made, "GetInstanceID", {}).As<int32_t>(), 0);
}

TEST_F(ObjectBindingsTest, InstantiatingANullReferenceIsAnArgumentError) {
    // A true null is told apart from a destroyed object: here it is an ArgumentException with a
    // text, for a destroyed one a NullReferenceException.
    const ScriptResult single = Call(nullptr, "Instantiate", {nullptr});
    EXPECT_EQ(single.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(single.ExceptionMessage(), "The thing you want to instantiate is null.");
    Vector3Layout position{1.0f, 2.0f, 3.0f};
    QuaternionLayout rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // The overload with position and rotation has its own wording, "prefab" where the short form
    // says "thing". The values are passed by address.
    const ScriptResult placed = Call(nullptr, "Instantiate", {nullptr, &position, &rotation});
    EXPECT_EQ(placed.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(placed.ExceptionMessage(), "The prefab you want to instantiate is null.");
}

TEST_F(ObjectBindingsTest, KeepListRecordsEveryCallAndHideFlagsReachTheObject) {
    ManagedObject* car = NewCar();
    Call(nullptr, "DontDestroyOnLoad", {car});
    Call(nullptr, "DontDestroyOnLoad", {car});
    const int32_t id = Call(car, "GetInstanceID", {}).As<int32_t>();
    const DynamicArray<int32_t>& kept = GetLoadedLevelState().keepAcrossLoads;
    // Repeated calls are not merged, so whoever reads the list has to cope with the same ID twice.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], id);
    EXPECT_EQ(kept[1], id);

    // The two flags occupy different bits, 1 and 8, so together they must arrive on the native
    // object as 9.
    int32_t flags = kHideInHierarchy | kNotEditable;
    Call(car, "set_hideFlags", {&flags});
    EXPECT_EQ(m_GameObjects.front()->GetHideFlags(), 9u);
}

// Builds one object for each reason to be left out: inactive, marked DontSave, and persistent like
// something loaded from a file. First and Second are the two that remain.
TEST_F(ObjectBindingsTest, SearchSeesActiveRunTimeObjectsAndScriptMadeOnesNewestFirst) {
    GameObject* first = MakeGameObject("First");
    MakeGameObject("Second");
    GameObject* inactive = MakeGameObject("Inactive");
    MakeGameObject("Unsaved", kDontSave);
    MakeGameObject("Loaded")->SetIsPersistent(true);
    AddMover(*first);
    // The mover is enabled but its game object is switched off right after, so the search for
    // Behaviour must pass over it.
    AddMover(*inactive);
    inactive->SetActive(false);
    MakeSettings("Made");
    MakeSettings("MadeUnsaved")->SetHideFlags(kDontSave);
    MakeSettings("LoadedSettings")->SetIsPersistent(true);
    ManagedClass* gameObjectClass = EngineClass("GameObject");
    ManagedClass* textureClass = EngineClass("Texture");

    struct Case {
        ManagedClass* type;
        const char* expected;
    };
    // The rows cover an exact class, base classes and a class with no objects. The last one must
    // give an empty array and not null, which the check inside the loop insists on.
    const Case cases[] = {
        {gameObjectClass, "Second,First"},
        {EngineClass("ScriptableObject"), "Made"},
        {g_Scripts.settings, "Made"},
        // The script on First; a component's name is its game object's.
        {EngineClass("Behaviour"), "First"},
        {textureClass, ""},
    };
    for (const Case& c : cases) {
        const ScriptResult found = Call(nullptr, "FindObjectsOfType", {SystemTypeOf(c.type)});
        ASSERT_NE(found.value, nullptr) << c.type->GetName();
        EXPECT_EQ(Names(found.value), c.expected) << c.type->GetName();
    }
    // The single form answers the object that comes first in the list, which is the newest. If
    // there is none it answers null, as the texture shows.
    const ScriptResult newest = Call(nullptr, "FindObjectOfType", {SystemTypeOf(gameObjectClass)});
    ASSERT_NE(newest.value, nullptr);
    EXPECT_STREQ(static_cast<Object*>(
                     static_cast<EngineObjectLayout*>(newest.value)->m_OrvexRuntimeReferenceData.cachedPtr)
                     ->GetName(),
                 "Second");
    EXPECT_EQ(Call(nullptr, "FindObjectOfType", {SystemTypeOf(textureClass)}).value, nullptr);

    // Everything in memory, file and DontSave objects included.
    auto* all = reinterpret_cast<ManagedObject*>(FindAllObjectsOfType(
        reinterpret_cast<ScriptingObject*>(SystemTypeOf(gameObjectClass)), ObjectSearchMode::kAllObjects));
    EXPECT_EQ(Names(all), "Loaded,Unsaved,Inactive,Second,First");
}

// More wrappers than the stack buffer holds are gathered in a managed array instead.
TEST_F(ObjectBindingsTest, SearchBeyondTheStackBufferKeepsEveryObjectInOrder) {
    constexpr int kCount = 300;
    std::vector<std::string> names;
    for (int index = 0; index < kCount; ++index) {
        names.push_back("Object" + std::to_string(index));
        MakeGameObject(names.back().c_str());
    }
    // Walks the names backwards, because the newest object comes first: the text starts with
    // Object299 and ends with Object0. Comparing the whole text catches lost, doubled and
    // reordered objects alike.
    std::string expected;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        expected += (expected.empty() ? "" : ",") + *name;
    const ScriptResult found = Call(nullptr, "FindObjectsOfType", {SystemTypeOf(EngineClass("GameObject"))});
    ASSERT_NE(found.value, nullptr);
    EXPECT_EQ(Names(found.value), expected);
}

TEST_F(ObjectBindingsTest, SearchForATypeOutsideTheEngineObjectsLogsAndAnswersNull) {
    RecordErrors();
    // A valid type that is no engine type. The list form logs an error and answers null without an
    // exception, which is not the empty array a mere lack of objects gives.
    ManagedObject* string = SystemTypeOf(GetCoreClass(kCoreString));
    const ScriptResult many = Call(nullptr, "FindObjectsOfType", {string});
    EXPECT_EQ(many.exception, nullptr);
    EXPECT_EQ(many.value, nullptr);
    ASSERT_EQ(g_LoggedErrors.size(), 1u);
    EXPECT_EQ(g_LoggedErrors[0],
              "FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is String.");
    // The single form raises an exception for the same type, so the two forms differ in how they
    // report it.
    EXPECT_EQ(Call(nullptr, "FindObjectOfType", {string}).ExceptionClass(), "NullReferenceException");
}

// Empty types that stand for the type argument of the generic call. Each has its own s_Class, so
// they can be bound to different managed classes.
struct SettingsArgument : EngineObjectLayout {};
struct StringArgument : ManagedObject {};

TEST_F(ObjectBindingsTest, GenericSearchAnswersAnArrayOfTheTypeArgument) {
    MakeGameObject("First");
    MakeGameObject("Second");
    MakeSettings("Made");
    // The bindings have to be made before the generic calls, which learn the managed class from
    // them. The GameObject layout needs none here.
    ManagedTypeArgument<SettingsArgument>::s_Class = g_Scripts.settings;
    ManagedTypeArgument<StringArgument>::s_Class = GetCoreClass(kCoreString);

    ManagedArray* gameObjects = ObjectQueries::FindObjectsOfType<GameObjectLayout>();
    ASSERT_NE(gameObjects, nullptr);
    // The class of the array is checked as well as its contents: a script casts the result to an
    // array of its own type, and an array of plain objects wouldn't pass.
    EXPECT_EQ(gameObjects->m_Class, EngineClass("GameObject")->GetArrayClass(1));
    EXPECT_EQ(Names(gameObjects), "Second,First");
    ManagedArray* settings = ObjectQueries::FindObjectsOfType<SettingsArgument>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_Class, g_Scripts.settings->GetArrayClass(1));
    EXPECT_EQ(Names(settings), "Made");

    RecordErrors();
    EXPECT_EQ(ObjectQueries::FindObjectsOfType<StringArgument>(), nullptr);
    EXPECT_EQ(g_LoggedErrors.size(), 1u);
}

TEST_F(ObjectBindingsTest, ComponentQueryForBehaviourFindsScripts) {
    GameObject* car = MakeGameObject("Car");
    ScriptBehaviour* mover = AddMover(*car);
    struct Case {
        ManagedClass* type;
        Object* expected;
    };
    // Transform was attached before the mover, so a query for Component finds it first. Settings
    // is no component and must give null, not an error.
    const Case cases[] = {
        {EngineClass("Behaviour"), mover}, {EngineClass("ScriptBehaviour"), mover},
        {g_Scripts.mover, mover},          {EngineClass("Component"), car->GetTransformComponent()},
        {g_Scripts.settings, nullptr},
    };
    for (const Case& c : cases) {
        ScriptingObject* found = GetComponentOfScriptingType(
            *car, reinterpret_cast<ScriptingObject*>(SystemTypeOf(c.type)), false);
        // Wrappers can be compared by pointer because there is one per native object. The null row
        // is handled apart, so that no wrapper is requested for null.
        EXPECT_EQ(found, c.expected != nullptr ? GetOrCreateScriptingObject(c.expected) : nullptr)
            << c.type->GetName();
    }
}

// Only scene objects are refused; the rest is in ScriptingSceneQueriesTests.
TEST_F(ObjectBindingsTest, UnloadingAScriptMadeObjectDeletesIt) {
    Object* settings = MakeSettings("Made");
    // Taken before the unloading, because the native pointer is of no use afterwards. The wrapper
    // remains and shows the loss by comparing equal to null.
    ManagedObject* wrapper = WrapperOf(settings);
    RecordErrors();
    UnloadAssetFromScripting(settings);
    EXPECT_TRUE(g_LoggedErrors.empty());
    EXPECT_TRUE(Compare(wrapper, nullptr).As<bool>());
}

// The player's frame as far as destruction needs it: time, delayed calls and the behaviour managers.
class ObjectDestructionTest : public ObjectBindingsTest {
protected:
    // Runs after the base class and m_Frame have been set up. World playing is switched on last,
    // and without it Destroy refuses to work.
    ObjectDestructionTest() {
        DelayedCallManager::InitializeClass();
        CreateBehaviourManagers();
        SetWorldPlaying(true);
    }
    // Undoes the constructor in reverse order. This happens before the base destructor destroys
    // the remaining objects, so that part runs with playing switched off.
    ~ObjectDestructionTest() override {
        SetWorldPlaying(false);
        DestroyBehaviourManagers();
        DelayedCallManager::CleanupClass();
    }

    // Sets the time and then runs two passes at that same time, so a test using it can tell that a
    // call has run by then, but not in which of the passes.
    void RunDelayedCallsAt(double seconds) {
        m_Frame.GetTime().SetTime(seconds);
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
        m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
    }
    // Compares addresses and doesn't touch the object, so the pointer may already be dead. The ID
    // has to be read beforehand, while the object still exists.
    static bool Exists(const Object* object, int32_t instanceID) { return ResolvePPtr(instanceID) == object; }

    FrameManagers m_Frame;
};

TEST_F(ObjectDestructionTest, DestroyWithoutDelayDisablesAtOnceAndDestroysOnTheNextPass) {
    GameObject* car = MakeGameObject("Car");
    ScriptBehaviour* mover = AddMover(*car);
    const int32_t moverID = mover->GetInstanceID();
    ManagedObject* wrapper = WrapperOf(mover);
    ASSERT_EQ(Call(nullptr, "Destroy", {wrapper}).exception, nullptr);
    // Between the call and the next pass the component is in a state of its own: switched off but
    // still there, so other scripts can hold it until the end of the frame.
    EXPECT_FALSE(mover->GetEnabled());
    EXPECT_TRUE(Exists(mover, moverID));
    RunDelayedCallsAt(0.1);
    EXPECT_FALSE(Exists(mover, moverID));
    EXPECT_TRUE(Compare(wrapper, nullptr).As<bool>());
    // The Transform is what remains: destroying a component takes it off its game object and
    // leaves the object itself alone.
    EXPECT_EQ(car->GetComponentCount(), 1u);
}

TEST_F(ObjectDestructionTest, DestroyOfAGameObjectDisablesItsAndItsChildrensBehavioursOnly) {
    GameObject* parent = MakeGameObject("Parent");
    GameObject* child = MakeGameObject("Child", 0, parent);
    GameObject* grandchild = MakeGameObject("Grandchild", 0, child);
    // One mover per level, so the checks below show how deep the disabling goes. It reaches the
    // object and its direct children, while the grandchild's script stays enabled until the
    // destruction itself.
    ScriptBehaviour* movers[] = {AddMover(*parent), AddMover(*child), AddMover(*grandchild)};
    const int32_t parentID = parent->GetInstanceID();
    // The overload with a delay, given zero, must behave like the one without it.
    float noDelay = 0.0f;
    Call(nullptr, "Destroy", {WrapperOf(parent), &noDelay});
    EXPECT_FALSE(movers[0]->GetEnabled());
    EXPECT_FALSE(movers[1]->GetEnabled());
    EXPECT_TRUE(movers[2]->GetEnabled());
    RunDelayedCallsAt(0.1);
    EXPECT_FALSE(Exists(parent, parentID));
}

TEST_F(ObjectDestructionTest, DelayedDestroyLeavesEverythingEnabledUntilTheDelayRunsOut) {
    GameObject* car = MakeGameObject("Car");
    ScriptBehaviour* mover = AddMover(*car);
    const int32_t carID = car->GetInstanceID();
    // The delay is bracketed from both sides: at 1.9 the object is still there, at 2.1 it is gone.
    // Keeping off exactly 2.0 makes the result independent of rounding.
    float delay = 2.0f;
    Call(nullptr, "Destroy", {WrapperOf(car), &delay});
    EXPECT_TRUE(mover->GetEnabled());
    RunDelayedCallsAt(1.9);
    // Asserted and not just expected, because the next line reads the mover, which goes away
    // together with the car.
    ASSERT_TRUE(Exists(car, carID));
    EXPECT_TRUE(mover->GetEnabled());
    RunDelayedCallsAt(2.1);
    EXPECT_FALSE(Exists(car, carID));
}

TEST_F(ObjectDestructionTest, DestroyOutsidePlayIsRefusedAndDestroysNothing) {
    GameObject* car = MakeGameObject("Car");
    ScriptBehaviour* mover = AddMover(*car);
    // Switches off what the constructor switched on, after the objects have been made. The refusal
    // must leave no trace: the mover stays enabled and no call is queued for later.
    SetWorldPlaying(false);
    RecordErrors();
    Call(nullptr, "Destroy", {WrapperOf(mover)});
    ASSERT_EQ(g_LoggedErrors.size(), 1u);
    EXPECT_EQ(
        g_LoggedErrors[0],
        "Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
        "really want to destroy something in edit mode. Since this will destroy objects permanently.");
    EXPECT_TRUE(mover->GetEnabled());
    EXPECT_EQ(m_Frame.GetDelayedCalls().GetQueuedCallCount(), 0u);
    // A null or destroyed object is no error while playing.
    SetWorldPlaying(true);
    Call(nullptr, "Destroy", {nullptr});
    // The count is still that of the refusal above, so the null added no error.
    EXPECT_EQ(g_LoggedErrors.size(), 1u);
}

// Both overloads are used: the settings object goes with the flag set, the car without one. The
// effect is immediate, so no delayed calls are run before the checks.
TEST_F(ObjectDestructionTest, DestroyImmediateDestroysAssetsAndSceneObjectsAlikeWhateverTheAssetFlag) {
    ManagedObject* settings = WrapperOf(MakeSettings("Made"));
    ManagedObject* car = WrapperOf(MakeGameObject("Car"));
    // A managed Boolean takes one byte, and the argument is read through this address, so the
    // variable has that size.
    uint8_t allowAssets = 1;
    Call(nullptr, "DestroyImmediate", {settings, &allowAssets});
    Call(nullptr, "DestroyImmediate", {car});
    EXPECT_TRUE(Compare(settings, nullptr).As<bool>());
    EXPECT_TRUE(Compare(car, nullptr).As<bool>());
    // Destroying the same wrapper again and passing null are both quiet. The car's wrapper is
    // still a valid managed object here and has just lost its native one.
    EXPECT_EQ(Call(nullptr, "DestroyImmediate", {car}).exception, nullptr);
    EXPECT_EQ(Call(nullptr, "DestroyImmediate", {nullptr}).exception, nullptr);
}

} // namespace
} // namespace ObjectBindingsTests
} // namespace Orvex
