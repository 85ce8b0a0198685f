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
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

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

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new EngineSceneEnvironment);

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
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_ObjectClass, target, name, arguments);
    }
    ScriptResult Compare(ManagedObject* left, ManagedObject* right) const {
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
    EXPECT_TRUE(Call(nullptr, "op_Implicit", {car}).As<bool>());
    EXPECT_TRUE(Compare(car, car).As<bool>());
    EXPECT_FALSE(Compare(car, NewCar()).As<bool>());

    Call(car, "set_name", {ManagedStringFromUTF8("Truck")});
    EXPECT_EQ(Call(car, "get_name", {}).Text(), "Truck");
    EXPECT_STREQ(m_GameObjects.front()->GetName(), "Truck");
}

TEST_F(ObjectBindingsTest, CloneIsNamedWithTheSuffixAndHasAWrapperOfItsOwn) {
    ManagedObject* car = NewCar();
    const ScriptResult clone = Call(nullptr, "Instantiate", {car});
    ASSERT_EQ(clone.exception, nullptr) << clone.ExceptionClass();
    ASSERT_NE(clone.value, nullptr);
    auto* copy = static_cast<GameObject*>(
        static_cast<EngineObjectLayout*>(clone.value)->m_OrvexRuntimeReferenceData.cachedPtr);
    m_GameObjects.push_back(copy);
    EXPECT_EQ(Call(clone.value, "get_name", {}).Text(), "Car(Clone)");
    EXPECT_FALSE(Compare(clone.value, car).As<bool>());
    EXPECT_EQ(clone.value->m_Class, car->m_Class);
}

TEST_F(ObjectBindingsTest, DestroyedWrapperCountsAsNullButKeepsItsID) {
    ManagedObject* car = NewCar();
    ManagedObject* other = NewCar("Other");
    const int32_t id = Call(car, "GetInstanceID", {}).As<int32_t>();
    ASSERT_NE(id, 0);
    ManagedObject* text = ManagedStringFromUTF8("x");
    EXPECT_FALSE(Call(car, "Equals", {text}).As<bool>());
    Destroy(car);
    Destroy(other);

    EXPECT_TRUE(Compare(car, nullptr).As<bool>());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {car}).As<bool>());
    EXPECT_TRUE(Call(nullptr, "op_Inequality", {car, NewCar()}).As<bool>());
    EXPECT_TRUE(Compare(car, other).As<bool>());
    EXPECT_EQ(Call(car, "GetInstanceID", {}).As<int32_t>(), id);
    EXPECT_EQ(Call(car, "GetHashCode", {}).As<int32_t>(), id);
    EXPECT_EQ(Call(car, "ToString", {}).Text(), "null");
    EXPECT_TRUE(Call(car, "Equals", {text}).As<bool>());

    const ScriptResult name = Call(car, "get_name", {});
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
    EXPECT_TRUE(Compare(made, nullptr).As<bool>());
    EXPECT_FALSE(Call(nullptr, "op_Implicit", {made}).As<bool>());
    EXPECT_EQ(Call(made, "GetInstanceID", {}).As<int32_t>(), 0);
}

TEST_F(ObjectBindingsTest, InstantiatingANullReferenceIsAnArgumentError) {
    const ScriptResult single = Call(nullptr, "Instantiate", {nullptr});
    EXPECT_EQ(single.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(single.ExceptionMessage(), "The thing you want to instantiate is null.");
    Vector3Layout position{1.0f, 2.0f, 3.0f};
    QuaternionLayout rotation{0.0f, 0.0f, 0.0f, 1.0f};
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
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], id);
    EXPECT_EQ(kept[1], id);

    int32_t flags = kHideInHierarchy | kNotEditable;
    Call(car, "set_hideFlags", {&flags});
    EXPECT_EQ(m_GameObjects.front()->GetHideFlags(), 9u);
}

} // namespace
} // namespace Orvex
