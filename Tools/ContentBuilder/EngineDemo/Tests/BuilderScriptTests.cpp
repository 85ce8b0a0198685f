// Tools/ContentBuilder/EngineDemo/Tests/BuilderScriptTests.cpp
// The content builder authors objects without playing them: a script component it adds and
// activates wakes, starts and updates only while the world plays or when its class executes in edit
// mode; and a script that fails in what the builder does run fails the builder's step, named.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/ExecuteInEditMode.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"
#include "Tools/ContentBuilder/LogFailureWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Game::KitTests {
namespace {

// Script classes that count their engine messages or fail in one are registered as managed test
// classes, then attached to game objects through LevelObjects, as the builder would do it. The
// first test sets whether the world plays, activates a script, runs one scene frame and reads the
// counters back from the managed instance. The second runs no frame: it activates and writes under
// a LogFailureWatch, so the failures it sees come from Awake or OnEnable. The playing flag is
// shared by the whole program, so the fixture clears it for each test.
struct Woken : Orvex::ScriptBehaviourLayout {
    int32_t awakes;
    int32_t enables;
    int32_t starts;
    int32_t updates;

    void Awake() { ++awakes; }
    void OnEnable() { ++enables; }
    void Start() { ++starts; }
    void Update() { ++updates; }
};
// Adds no fields, so an instance can still be read through a Woken pointer; only the attribute
// given at its registration sets it apart.
struct EditModeWoken : Woken {};

// The two failing classes cover both ways to fail: this one raises an exception out of Awake,
// ErringSetUp logs an error and returns normally.
struct ThrowingSetUp : Orvex::ScriptBehaviourLayout {
    void Awake() { Orvex::RaiseOrvexException("The set-up found no track"); }
};
struct ErringSetUp : Orvex::ScriptBehaviourLayout {
    void OnEnable() { OrvexEngine::Debug::LogError(Orvex::ManagedStringFromUTF8("The set-up found no car")); }
};

void DefineBuilderTestClasses(Orvex::ManagedImage& image) {
    DefineClass<Woken, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Woken")
        .SerializedField<&Woken::awakes>("awakes")
        .SerializedField<&Woken::enables>("enables")
        .SerializedField<&Woken::starts>("starts")
        .SerializedField<&Woken::updates>("updates")
        .Message<&Woken::Awake>(Messages::Awake)
        .Message<&Woken::OnEnable>(Messages::OnEnable)
        .Message<&Woken::Start>(Messages::Start)
        .Message<&Woken::Update>(Messages::Update);
    // Binds no messages of its own: naming Woken as the base is what brings it the four counting
    // methods.
    DefineClass<EditModeWoken, Woken>(image, kKitTestNamespace, "EditModeWoken")
        .Attribute(OrvexEngine::ExecuteInEditMode());
    DefineClass<ThrowingSetUp, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "ThrowingSetUp")
        .Attribute(OrvexEngine::ExecuteInEditMode())
        .Message<&ThrowingSetUp::Awake>(Messages::Awake);
    DefineClass<ErringSetUp, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "ErringSetUp")
        .Attribute(OrvexEngine::ExecuteInEditMode())
        .Message<&ErringSetUp::OnEnable>(Messages::OnEnable);
}

class BuilderScriptEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterKitTestImages(&DefineBuilderTestClasses);
    }
};

// Registered during static initialisation, so the classes are defined before any test runs;
// googletest owns the environment and deletes it.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new BuilderScriptEnvironment);

class BuilderScriptTest : public testing::Test {
protected:
    // The builder's world does not play; the scene's frames still run the engine's script steps.
    BuilderScriptTest() { Orvex::SetWorldPlaying(false); }

    // A game object with one component of the class, made and activated as the builder does.
    Orvex::ScriptBehaviour* AddActiveScript(const char* className) {
        // The class name doubles as the object's name, and the script is attached before SetActive
        // so that activation finds it in place.
        Orvex::GameObject* object = m_Objects.AddGameObject(className, Orvex::Vector3f(0.0f, 0.0f, 0.0f));
        Orvex::ScriptAsset* script = m_Objects.AddScriptAsset(kKitTestAssemblyName, kKitTestNamespace, className);
        Orvex::ScriptBehaviour* component = m_Objects.AddScript(*object, *script);
        object->SetActive(true);
        return component;
    }

    // Members are built before the constructor's body, so the playing flag is cleared after the
    // scene exists; they are destroyed in reverse, the level's objects before the scene.
    KitScene m_Scene;
    Orvex::LevelObjects m_Objects;
    Orvex::TemporaryFolder m_Folder;
};

TEST_F(BuilderScriptTest, AnAddedScriptRunsOnlyWhileTheWorldPlaysOrWhenItsClassExecutesInEditMode) {
    struct Case {
        const char* className;
        bool playing;
        int32_t runs;
    };
    // A single frame is run per case, so one number serves all four counters: each message arrives
    // once or not at all.
    const Case cases[] = {
        {"Woken", false, 0},
        {"Woken", true, 1},
        {"EditModeWoken", false, 1},
    };
    for (const Case& c : cases) {
        // Set before the script is added, because activation already depends on it.
        Orvex::SetWorldPlaying(c.playing);
        // Earlier cases' objects stay in the scene, so the counters are read from this case's own
        // instance.
        auto* woken = reinterpret_cast<Woken*>(AddActiveScript(c.className)->GetInstance());
        m_Scene.RunFrame();
        EXPECT_EQ(woken->awakes, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->enables, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->starts, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->updates, c.runs) << c.className << " " << c.playing;
    }
}

TEST_F(BuilderScriptTest, AStepWhoseScriptFailsWhileItWritesFailsNamingTheScript) {
    struct Case {
        const char* className;
        const char* failure;
    };
    const Case cases[] = {
        {"ThrowingSetUp", "The set-up found no track"},
        {"ErringSetUp", "The set-up found no car"},
        {"Woken", nullptr},
    };
    for (const Case& c : cases) {
        Orvex::ConsoleCapture console;
        // A new watch for each case counts only that case's failures. Objects of earlier cases are
        // still in m_Objects and get written again, so the count of 1 for ErringSetUp also shows
        // that ThrowingSetUp's script does not fail a second time.
        const Orvex::LogFailureWatch watch;
        AddActiveScript(c.className);
        ASSERT_TRUE(m_Objects.Write(m_Folder.Path(c.className)));
        const bool passed = watch.Passed("Writing the level");
        if (c.failure == nullptr) {
            // Woken does not execute in edit mode, so nothing of it runs here and the step passes
            // without printing a line.
            EXPECT_TRUE(passed);
            EXPECT_EQ(console.GetText(), "");
            continue;
        }
        EXPECT_FALSE(passed) << c.className;
        EXPECT_EQ(watch.GetFailureCount(), 1u) << c.className;
        const std::string text = console.GetText();
        EXPECT_NE(text.find("Writing the level failed: what it ran of scripts logged an error or exception (1 in all)"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.failure), std::string::npos) << text;
        EXPECT_NE(watch.GetFirstFailure().find(c.className), std::string::npos) << watch.GetFirstFailure();
    }
}

} // namespace
} // namespace Game::KitTests
