// The engine assembly gives the scripting manager every class and method it looks up by name, and
// its coroutine methods reach the script host.
#include "OrvexEngine/EngineAssembly.h"

#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class EngineAssemblyEnvironment : public testing::Environment {
public:
    void SetUp() override {
        StartScriptingRuntime();
        RegisterEngineAssembly();
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineAssemblyEnvironment, {"EngineAssemblyTests.cpp"});

class EngineAssemblyTest : public testing::Test {
protected:
    EngineAssemblyTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    }
    ~EngineAssemblyTest() override { SetManagerInContext(kScriptingManagerSlot, nullptr); }

    ScriptAssemblyManager m_Manager;
};

TEST_F(EngineAssemblyTest, FillsTheCommonTableWithoutAMissingEntry) {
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
    // The table's classes whose parts come later are declared; the build has no networking,
    // terrain or banner classes, whose entries are optional.
    for (ScriptingClass* klass : {common.camera, common.resolution, common.textGenerator, common.gcScoreData,
                                  common.hideInInspector, common.assetBundleRequest, common.display,
                                  common.collider, common.collision, common.raycastHit, common.www})
        EXPECT_NE(klass, nullptr);
    for (ScriptingClass* klass : {common.rpc, common.terrain, common.adBannerView})
        EXPECT_EQ(klass, nullptr);
    EXPECT_EQ(common.fireBannerWasClicked, nullptr);
    ASSERT_NE(common.event, nullptr);
    EXPECT_EQ(common.eventSecondEntry, common.event);
    for (ScriptingMethod* method : {common.dispose, common.callLogCallback, common.doSendMouseEvents,
                                    common.recreateDisplayList, common.setProjectFolder})
        EXPECT_NE(method, nullptr);
    EXPECT_NE(common.onAfterDeserialize, nullptr);
    EXPECT_NE(common.invokeMember, nullptr);
    EXPECT_NE(common.extractStringFromExceptionInternal, nullptr);
    EXPECT_TRUE(ScriptingClassIsValueType(common.vector3));
    EXPECT_EQ(ScriptingClassGetElementSize(common.matrix4x4), 64);
    EXPECT_TRUE(ScriptingClassIsSubclassOf(common.scriptBehaviour, common.object));
}

TEST_F(EngineAssemblyTest, ScriptBehaviourIsAnEngineObjectWithItsCoroutineMethods) {
    m_Manager.OnLoaded(0);
    ScriptingClass* behaviour = m_Manager.GetCommonClasses().scriptBehaviour;
    for (const char* name : {"StartCoroutine_Auto", "StartCoroutine", "StopCoroutine",
                             "StopCoroutineViaEnumerator_Auto", "StopCoroutine_Auto", "StopAllCoroutines"}) {
        ScriptingMethod* method = nullptr;
        ScriptingFindMethod(&method, behaviour, name, -1);
        EXPECT_NE(method, nullptr) << name;
    }
    EXPECT_NE(ScriptingClassGetField(behaviour, "m_OrvexRuntimeReferenceData"), nullptr);
}

} // namespace
} // namespace Orvex
