// Tools/ContentBuilder/DemoData/Tests/BuilderScriptTests.cpp
// The content builder authors objects without playing them: a script component it adds and
// activates wakes, starts and updates only while the world plays or when its class executes in edit
// mode.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/ExecuteInEditMode.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Tools/ContentBuilder/DemoData/LevelObjects.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Game::KitTests {
namespace {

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
struct EditModeWoken : Woken {};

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
    DefineClass<EditModeWoken, Woken>(image, kKitTestNamespace, "EditModeWoken")
        .Attribute(OrvexEngine::ExecuteInEditMode());
}

class BuilderScriptEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterKitTestImages(&DefineBuilderTestClasses);
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new BuilderScriptEnvironment);

class BuilderScriptTest : public testing::Test {
protected:
    // The builder's world does not play; the scene's frames still run the engine's script steps.
    BuilderScriptTest() { Orvex::SetWorldPlaying(false); }

    // A game object with one component of the class, made and activated as the builder does.
    Orvex::ScriptBehaviour* AddActiveScript(const char* className) {
        Orvex::GameObject* object = m_Objects.AddGameObject(className, Orvex::Vector3f(0.0f, 0.0f, 0.0f));
        Orvex::ScriptAsset* script = m_Objects.AddScriptAsset(kKitTestAssemblyName, kKitTestNamespace, className);
        Orvex::ScriptBehaviour* component = m_Objects.AddScript(*object, *script);
        object->SetActive(true);
        return component;
    }

    KitScene m_Scene;
    Orvex::LevelObjects m_Objects;
};

TEST_F(BuilderScriptTest, AnAddedScriptRunsOnlyWhileTheWorldPlaysOrWhenItsClassExecutesInEditMode) {
    struct Case {
        const char* className;
        bool playing;
        int32_t runs;
    };
    const Case cases[] = {
        {"Woken", false, 0},
        {"Woken", true, 1},
        {"EditModeWoken", false, 1},
    };
    for (const Case& c : cases) {
        Orvex::SetWorldPlaying(c.playing);
        auto* woken = reinterpret_cast<Woken*>(AddActiveScript(c.className)->GetInstance());
        m_Scene.RunFrame();
        EXPECT_EQ(woken->awakes, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->enables, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->starts, c.runs) << c.className << " " << c.playing;
        EXPECT_EQ(woken->updates, c.runs) << c.className << " " << c.playing;
    }
}

} // namespace
} // namespace Game::KitTests
