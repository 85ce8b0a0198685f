// The engine assembly gives the scripting manager every class and method it looks up by name, its
// coroutine methods reach the script host, and its classes' statics hold what they start with.
#include "OrvexEngine/EngineAssembly.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace EngineAssemblyTests {
namespace {

// The managed runtime starts before the engine assembly is registered, and teardown removes the
// runtime hooks that would otherwise outlast these tests.
class EngineAssemblyEnvironment : public testing::Environment {
public:
    void SetUp() override {
        StartScriptingRuntime();
        RegisterEngineAssembly();
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

// The initializer runs during static initialization, so the environment is handed over before the
// tests start. The list names this source file as the one it serves.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineAssemblyEnvironment, {"EngineAssemblyTests.cpp"});

// Each test gets a manager of its own as a fixture member, reached by engine code through the
// scripting slot. Loading is left to the test: the constructor only names the assembly, so a test
// can set up a console capture before it calls OnLoaded.
class EngineAssemblyTest : public testing::Test {
protected:
    EngineAssemblyTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    }
    // The destructor body runs before members are destroyed, so the slot is emptied while
    // m_Manager still exists and is not left pointing at a dead one.
    ~EngineAssemblyTest() override { SetManagerInContext(kScriptingManagerSlot, nullptr); }

    ScriptAssemblyManager m_Manager;
};

TEST_F(EngineAssemblyTest, FillsTheCommonTableWithoutAMissingEntry) {
    // The capture starts before OnLoaded so that it holds whatever the load prints; an empty text
    // then shows that no lookup complained.
    ConsoleCapture console;
    m_Manager.OnLoaded(0);
    EXPECT_EQ(console.GetText(), "");

    const ScriptingCommonClasses& common = m_Manager.GetCommonClasses();
    for (ScriptingClass* klass :
         {common.scriptBehaviour, common.scriptableObject, common.object, common.vector3, common.matrix4x4,
          common.color32, common.layerMask, common.animationCurve, common.guiStyle, common.serializeField,
          common.serializePrivateVariables, common.iSerializationCallbackReceiver, common.waitForSeconds,
          common.coroutine, common.asyncOperation})
        EXPECT_NE(klass, nullptr);
    // The table's classes whose parts come later are declared; the build has no banner classes,
    // whose entries are optional.
    for (ScriptingClass* klass : {common.camera, common.resolution, common.textGenerator, common.gcScoreData,
                                  common.hideInInspector, common.assetBundleRequest, common.display,
                                  common.collider, common.collision, common.raycastHit, common.www, common.rpc,
                                  common.terrain})
        EXPECT_NE(klass, nullptr);
    // These stay null although the console stayed empty above, so a missing optional class is
    // passed over without a message.
    EXPECT_EQ(common.adBannerView, nullptr);
    EXPECT_EQ(common.fireBannerWasClicked, nullptr);
    // Asserted first, because the comparison below would also hold if both entries were null.
    ASSERT_NE(common.event, nullptr);
    EXPECT_EQ(common.eventSecondEntry, common.event);
    for (ScriptingMethod* method : {common.dispose, common.callLogCallback, common.doSendMouseEvents,
                                    common.recreateDisplayList, common.setProjectFolder})
        EXPECT_NE(method, nullptr);
    EXPECT_NE(common.onAfterDeserialize, nullptr);
    EXPECT_NE(common.invokeMember, nullptr);
    EXPECT_NE(common.extractStringFromExceptionInternal, nullptr);
    EXPECT_TRUE(ScriptingClassIsValueType(common.vector3));
    // A matrix is 4 x 4 floats of 4 bytes each, so 16 * 4 = 64 bytes.
    EXPECT_EQ(ScriptingClassGetElementSize(common.matrix4x4), 64);
    EXPECT_TRUE(ScriptingClassIsSubclassOf(common.scriptBehaviour, common.object));
}

TEST_F(EngineAssemblyTest, ScriptBehaviourIsAnEngineObjectWithItsCoroutineMethods) {
    m_Manager.OnLoaded(0);
    ScriptingClass* behaviour = m_Manager.GetCommonClasses().scriptBehaviour;
    for (const char* name : {"StartCoroutine_Auto", "StartCoroutine", "StopCoroutine",
                             "StopCoroutineViaEnumerator_Auto", "StopCoroutine_Auto", "StopAllCoroutines"}) {
        // Reset for every name, so a lookup that leaves the pointer untouched cannot pass on the
        // method found for the name before.
        ScriptingMethod* method = nullptr;
        ScriptingFindMethod(&method, behaviour, name, -1);
        EXPECT_NE(method, nullptr) << name;
    }
    EXPECT_NE(ScriptingClassGetField(behaviour, "m_OrvexRuntimeReferenceData"), nullptr);
}

// Kept through a collection, as a static field is, though nothing else refers to the list.
TEST_F(EngineAssemblyTest, Physics2DKeepsItsStaticListOfRigidbody2DEmpty) {
    m_Manager.OnLoaded(0);
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    ManagedClass* body = engine->FindClass("OrvexEngine", "Rigidbody2D");
    const ManagedField* field = engine->FindClass("OrvexEngine", "Physics2D")->GetField("m_LastDisabledRigidbody2D");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsStatic());
    // The expected type is built by instantiating the core list class over Rigidbody2D, so a list
    // of another element type fails here.
    EXPECT_EQ(field->GetType(), GetCoreClass(kCoreList)->MakeGenericInstance(body)->GetType());

    // Collecting comes before the static is read, so the checks below look at what the collection
    // left behind.
    ManagedHeap::Collect();
    // The static address is that of the field's slot, and the slot holds a reference to the list,
    // hence the pointer to a pointer.
    auto* list = *static_cast<ManagedList**>(field->GetStaticAddress());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    // An empty list still has an items array: one of length 0 whose class is the one-dimensional
    // array of Rigidbody2D, rather than a null reference.
    ASSERT_NE(list->m_Items, nullptr);
    EXPECT_EQ(list->m_Items->m_Class, body->GetArrayClass(1));
    EXPECT_EQ(ManagedArrayGetLength(list->m_Items), 0);
}

} // namespace
} // namespace EngineAssemblyTests
} // namespace Orvex
