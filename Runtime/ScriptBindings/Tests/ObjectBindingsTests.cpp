// Scripts see engine objects through OrvexEngine.Object: the engine's null, equality, names, text
// and cloning, reached through the internal-call frame of the real engine assembly.
#include "Runtime/ScriptBindings/ObjectBindings.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Orvex {
namespace {

class ObjectBindingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Thread::SetMainThreadID();
        InstallObjectInternalCalls();
        StartScriptingRuntime();
        RegisterEngineAssembly();
        RegisterEngineClasses();
        Object::InitializeAllClasses();
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        CreateMessageHandlerTable();
        FinalizeMessageHandlers();
    }
    void TearDown() override {
        ReleaseMessageHandlerTable();
        RemoveScriptingRuntimeHooks();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new ObjectBindingsEnvironment);

// What a call into managed code answered: its result or the exception it threw.
struct Answer {
    ManagedObject* result = nullptr;
    ManagedObject* exception = nullptr;

    std::string Text() const { return ManagedStringToUTF8(static_cast<ManagedString*>(result)); }
    bool Boolean() const { return *static_cast<bool*>(ManagedObjectGetData(result)); }
    int32_t Integer() const { return *static_cast<int32_t*>(ManagedObjectGetData(result)); }
    std::string ExceptionClass() const { return exception != nullptr ? exception->m_Class->GetName() : ""; }
    std::string ExceptionMessage() const {
        return ManagedStringToUTF8(static_cast<ManagedException*>(exception)->m_Message);
    }
};

class ObjectBindingsTest : public testing::Test {
protected:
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
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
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
    void Destroy(ManagedObject* wrapper) {
        auto* gameObject = static_cast<GameObject*>(
            static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.cachedPtr);
        m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
        DestroyObjectHighLevel(gameObject, true);
    }

    // The method of OrvexEngine.Object with that name and parameter count, called as a script calls it.
    Answer Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        const ManagedMethod* method =
            m_ObjectClass->FindMethod(name, static_cast<int32_t>(arguments.size()), 0);
        EXPECT_NE(method, nullptr) << name;
        std::vector<void*> pointers(arguments);
        Answer answer;
        if (method != nullptr)
            answer.result = method->Invoke(target, pointers.data(), &answer.exception);
        return answer;
    }
    Answer Compare(ManagedObject* left, ManagedObject* right) const {
        return Call(nullptr, "op_Equality", {left, right});
    }

    ScriptAssemblyManager m_Manager;
    ManagedClass* m_ObjectClass = nullptr;
    std::vector<GameObject*> m_GameObjects;
};

TEST_F(ObjectBindingsTest, LiveWrapperIsOnePerObjectWithItsNameAndEngineType) {
    ManagedObject* car = NewCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->m_Class->GetName(), std::string("GameObject"));
    EXPECT_EQ(reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(static_cast<Object*>(
                  static_cast<EngineObjectLayout*>(car)->m_OrvexRuntimeReferenceData.cachedPtr))),
              car);
    EXPECT_EQ(Call(car, "ToString", {}).Text(), "Car (OrvexEngine.GameObject)");
    EXPECT_EQ(Call(car, "get_name", {}).Text(), "Car");
    EXPECT_TRUE(Call(nullptr, "op_Implicit", {car}).Boolean());
    EXPECT_TRUE(Compare(car, car).Boolean());
    EXPECT_FALSE(Compare(car, NewCar()).Boolean());

    Call(car, "set_name", {ManagedStringFromUTF8("Truck")});
    EXPECT_EQ(Call(car, "get_name", {}).Text(), "Truck");
    EXPECT_STREQ(m_GameObjects.front()->GetName(), "Truck");
}

TEST_F(ObjectBindingsTest, CloneIsNamedWithTheSuffixAndHasAWrapperOfItsOwn) {
    ManagedObject* car = NewCar();
    const Answer clone = Call(nullptr, "Instantiate", {car});
    ASSERT_EQ(clone.exception, nullptr) << clone.ExceptionClass();
    ASSERT_NE(clone.result, nullptr);
    auto* copy = static_cast<GameObject*>(
        static_cast<EngineObjectLayout*>(clone.result)->m_OrvexRuntimeReferenceData.cachedPtr);
    m_GameObjects.push_back(copy);
    EXPECT_EQ(Call(clone.result, "get_name", {}).Text(), "Car(Clone)");
    EXPECT_FALSE(Compare(clone.result, car).Boolean());
    EXPECT_EQ(clone.result->m_Class, car->m_Class);
}

TEST_F(ObjectBindingsTest, DestroyedWrapperCountsAsNullButKeepsItsID) {
    ManagedObject* car = NewCar();
    ManagedObject* other = NewCar("Other");
    const int32_t id = Call(car, "GetInstanceID", {}).Integer();
    ASSERT_NE(id, 0);
    ManagedObject* text = ManagedStringFromUTF8("x");
    EXPECT_FALSE(Call(car, "Equals", {text}).Boolean());
    Destroy(car);
    Destroy(other);

    EXPECT_TRUE(Compare(car, nullptr).Boolean());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {car}).Boolean());
    EXPECT_TRUE(Call(nullptr, "op_Inequality", {car, NewCar()}).Boolean());
    EXPECT_TRUE(Compare(car, other).Boolean());
    EXPECT_EQ(Call(car, "GetInstanceID", {}).Integer(), id);
    EXPECT_EQ(Call(car, "GetHashCode", {}).Integer(), id);
    EXPECT_EQ(Call(car, "ToString", {}).Text(), "null");
    EXPECT_TRUE(Call(car, "Equals", {text}).Boolean());

    const Answer name = Call(car, "get_name", {});
    EXPECT_EQ(name.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(name.ExceptionMessage(), "");
    EXPECT_EQ(Call(nullptr, "Instantiate", {car}).ExceptionClass(), "NullReferenceException");
    // Nothing harmful either: nothing is recorded for the next level load.
    Call(nullptr, "DontDestroyOnLoad", {car});
    EXPECT_EQ(GetLoadedLevelState().keepAcrossLoads.size(), 0u);
}

TEST_F(ObjectBindingsTest, ObjectMadeByAScriptIsNeverBound) {
    ManagedObject* made = ManagedHeap::NewObject(m_ObjectClass);
    ASSERT_EQ(Call(made, ".ctor", {}).exception, nullptr);
    EXPECT_TRUE(Compare(made, nullptr).Boolean());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {made}).Boolean());
    EXPECT_EQ(Call(made, "GetInstanceID", {}).Integer(), 0);
}

TEST_F(ObjectBindingsTest, InstantiatingANullReferenceIsAnArgumentError) {
    const Answer single = Call(nullptr, "Instantiate", {nullptr});
    EXPECT_EQ(single.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(single.ExceptionMessage(), "The thing you want to instantiate is null.");
    Vector3Layout position{1.0f, 2.0f, 3.0f};
    QuaternionLayout rotation{0.0f, 0.0f, 0.0f, 1.0f};
    const Answer placed = Call(nullptr, "Instantiate", {nullptr, &position, &rotation});
    EXPECT_EQ(placed.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(placed.ExceptionMessage(), "The prefab you want to instantiate is null.");
}

TEST_F(ObjectBindingsTest, KeepListRecordsEveryCallAndHideFlagsReachTheObject) {
    ManagedObject* car = NewCar();
    Call(nullptr, "DontDestroyOnLoad", {car});
    Call(nullptr, "DontDestroyOnLoad", {car});
    const int32_t id = Call(car, "GetInstanceID", {}).Integer();
    const DynamicArray<int32_t>& kept = GetLoadedLevelState().keepAcrossLoads;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], id);
    EXPECT_EQ(kept[1], id);

    int32_t flags = kHideInHierarchy | kNotEditable;
    Call(car, "set_hideFlags", {&flags});
    EXPECT_EQ(m_GameObjects.front()->GetHideFlags(), 9u);
}

} // namespace
} // namespace Orvex
