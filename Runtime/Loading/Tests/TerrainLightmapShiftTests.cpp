// An additive level's terrains keep their lightmap indices in script: the offset past the current
// level's lightmaps reaches them as the message "ShiftLightmapIndex", sent to the script components
// bound to the built-in "Terrain" script and to no other.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The script classes and the method are public, so their visibility is never what decides whether
// a message arrives.
constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr int32_t kTerrainLocalIdentifier = 12000;
// Not zero, so an offset that was left out cannot pass for the right one: with 3 lightmaps loaded,
// each terrain component should record "<its ID> 3".
constexpr int32_t kCurrentLightmapCount = 3;

// "<component instance ID> <offset>" for every ShiftLightmapIndex a script received.
std::vector<std::string> g_Shifts;

// Native layout of a managed engine object: these fields follow the ManagedObject header, and
// m_CachedPtr leads from the managed instance back to its native object.
struct TestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    Object* m_CachedPtr;
};

struct LightmappedScript : TestEngineObject {
    // Runs as the body of the managed method with the script instance as this. It reads the
    // receiver's ID through m_CachedPtr, so the instance must be bound to a living component when
    // the message arrives.
    void ShiftLightmapIndex(int32_t offset) {
        g_Shifts.push_back(std::to_string(m_CachedPtr->GetInstanceID()) + " " + std::to_string(offset));
    }
};

// Set while the engine image is defined and read as the base class while the script image is
// defined, so the engine image has to come first.
ManagedClass* g_ScriptBehaviourClass = nullptr;
ManagedClass* g_LightmappedClass = nullptr;

void DefineEngineImage(ManagedImage& image) {
    g_ScriptBehaviourClass = DefineEngineBehaviourClasses<TestEngineObject>(image).scriptBehaviour;
}

void DefineScriptImage(ManagedImage& image) {
    g_LightmappedClass =
        image.DefineClass<LightmappedScript>("Game", "Lightmapped", g_ScriptBehaviourClass, kPublicClass);
    // The string is what the message is matched against and has to stay equal to the name the
    // loading code sends; the single int32 parameter takes the offset.
    DefineManagedMethod<&LightmappedScript::ShiftLightmapIndex>(*g_LightmappedClass, "ShiftLightmapIndex",
                                                                kPublicMethod, GetCoreType(kCoreVoid),
                                                                {GetCoreType(kCoreInt32)});
}

// The built-in resource table is made anew against this file's persistent manager: a table an
// earlier file of the program made holds instance IDs of its own manager.
class TerrainShiftEnvironment : public ScriptingTestEnvironment {
public:
    TerrainShiftEnvironment()
        : ScriptingTestEnvironment("Orvex terrain lightmap shift tests", &DefineEngineImage,
                                   &DefineScriptImage) {}
    void SetUp() override {
        ScriptingTestEnvironment::SetUp();
        m_Persistent = std::make_unique<PathNamePersistentManager>();
        // The manager must be in place before the built-in table is filled, because the table's
        // instance IDs are handed out by whichever manager is current.
        SetPersistentManager(m_Persistent.get());
        DestroyBuiltinResourceManager();
        CreateBuiltinResourceManager();
        InitializeBuiltinResources();
    }
    void TearDown() override {
        // The global pointer is cleared before the manager is freed, so it never points at a
        // destroyed object.
        SetPersistentManager(nullptr);
        m_Persistent.reset();
        ScriptingTestEnvironment::TearDown();
    }

private:
    std::unique_ptr<PathNamePersistentManager> m_Persistent;
};

// The registration is a side effect of initialising this constant, which ties the environment to
// the tests of the named source file.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new TerrainShiftEnvironment, {"TerrainLightmapShiftTests.cpp"});

// Stands in for the render loop's LightmapSettings, which holds the current level's lightmaps.
class CurrentLightmaps : public LevelGameManager {
public:
    using LevelGameManager::LevelGameManager;
    int32_t GetClassID() const override { return 157; }
};

// Changes only the type, not the address: the test images hand out ManagedClass while the script
// asset functions take ScriptingClass.
ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

class TerrainLightmapShift : public testing::Test {
protected:
    void SetUp() override {
        // The list is a global shared by the tests of this file, so it starts each one empty.
        g_Shifts.clear();
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        ScriptAssemblyManager::AssemblyNameList names;
        // The names of the two images the environment defines; they must be set before OnLoaded,
        // which works from them.
        names.emplace_back("TestOrvexEngine.dll");
        names.emplace_back("TestScripts.dll");
        m_Scripting.SetAssemblyNames(names);
        // The test images lack most of the engine's value types, which the manager reports.
        ConsoleCapture quiet;
        m_Scripting.OnLoaded(0);
        LevelLightmapAccess access;
        access.getLightmapCount = [](Object&) { return kCurrentLightmapCount; };
        SetLevelLightmapAccess(access);
        auto* current = static_cast<CurrentLightmaps*>(
            ProduceObject<CurrentLightmaps>(kMemBaseObject, kCreateObjectDefault));
        // Gives the object its instance ID. Track stores that ID, so this has to come first.
        Object::AllocateNextInstanceID(current);
        SetManagerInContext(kLightmapSettingsSlot, Track(current));
        // An additive level loads while the world plays, and scripts take messages only then.
        SetWorldPlaying(true);
    }
    void TearDown() override {
        SetWorldPlaying(false);
        // The slot is emptied before the loop below destroys the object it points to.
        SetManagerInContext(kLightmapSettingsSlot, nullptr);
        SetLevelLightmapAccess(LevelLightmapAccess());
        // Newest first, so components go before the scripts they are bound to. The scripting
        // manager leaves its slot only after the last of them is gone.
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(FindObjectInIDMapLocked(*it));
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    template <class T>
    T* Track(T* object) {
        // Keeps the ID and not the pointer, so TearDown can look the object up afresh.
        m_Made.push_back(object->GetInstanceID());
        return object;
    }

    // The built-in "Terrain" script, loaded as its resource would be.
    ScriptAsset* NewBuiltinTerrainScript() {
        // The ID that the path and local identifier map to. Producing the script under exactly
        // this ID makes the built-in table's entry for "Terrain" resolve to it.
        const int32_t instanceID = GetPersistentManager().GetInstanceIDFromPathAndPathID(
            "Library/orvex default resources", kTerrainLocalIdentifier);
        auto* script = static_cast<ScriptAsset*>(
            Object::Produce(ScriptAsset::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        script->Reset();
        // Binds the asset to the test class directly, in place of reading a class name from
        // resource data.
        script->InitFromClass(AsScripting(g_LightmappedClass));
        script->OnLoaded(4);
        return Track(script);
    }
    ScriptBehaviour* NewScriptComponent(ScriptAsset& script) {
        auto* component = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->SetScript(PPtr<ScriptAsset>(script.GetInstanceID()), nullptr);
        return Track(component);
    }
    // Must build the same text as ShiftLightmapIndex does; a receiver with ID 52 and offset 3
    // gives "52 3" in both.
    static std::string Shift(const Object& receiver, int32_t offset) {
        return std::to_string(receiver.GetInstanceID()) + " " + std::to_string(offset);
    }

    // The context slot points into the fixture, so the slot has to be emptied before the fixture
    // is destroyed.
    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
    std::vector<int32_t> m_Made;
};

TEST_F(TerrainLightmapShift, ReachesOnlyTheComponentsOfTheBuiltinTerrainScript) {
    ScriptAsset* terrain = NewBuiltinTerrainScript();
    // A precondition: if the lookup gave another object or none, no component here would count as
    // a terrain and the test would prove nothing about the filter.
    ASSERT_EQ(GetBuiltinResourceManager().GetResource(ScriptAsset::kClassID, "Terrain"), terrain);
    // The same class under a script of its own is not a terrain.
    ScriptAsset* other = Track(ScriptAsset::CreateForClass(AsScripting(g_LightmappedClass)));
    ScriptBehaviour* first = NewScriptComponent(*terrain);
    ScriptBehaviour* elsewhere = NewScriptComponent(*other);
    ScriptBehaviour* second = NewScriptComponent(*terrain);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Object* object :
         {static_cast<Object*>(first), static_cast<Object*>(elsewhere), static_cast<Object*>(second)})
        queue.Add(*object);

    // Opened only now, so the final check on empty text covers the shift alone and not the setup.
    ConsoleCapture console;
    OffsetLightmapIndices(queue);
    std::vector<std::string> expected = {Shift(*first, kCurrentLightmapCount),
                                         Shift(*second, kCurrentLightmapCount)};
    // Both lists are sorted as text because the order in which components receive the message is
    // not part of what is tested.
    std::sort(expected.begin(), expected.end());
    std::sort(g_Shifts.begin(), g_Shifts.end());
    // Comparing whole lists also catches a second delivery to one component and a delivery to the
    // component of the other script.
    EXPECT_EQ(g_Shifts, expected);
    EXPECT_EQ(console.GetText(), "");
}

} // namespace
} // namespace Orvex
