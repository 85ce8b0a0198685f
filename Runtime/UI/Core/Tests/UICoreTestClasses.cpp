// Runtime/UI/Core/Tests/UICoreTestClasses.cpp
#include "Runtime/UI/Core/Tests/UICoreTestClasses.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <gtest/gtest.h>

namespace OrvexEngine::UI {
namespace {

// Makes the test script classes known before the first test runs. An environment created during
// static initialisation passes this function to the kit, which calls it with the image to fill.
// The rebuild probes share one static log and one hook, and nothing here empties them, so a test
// has to clear what it used.
void DefineTestClasses(Orvex::ManagedImage& image) {
    // The graphics' base comes from the UI library's assembly, defined when it is opened.
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    DefineGraphicTestClasses(image);
    DefineMaskTestClasses(image);
    Game::DefineClass<RebuildProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace,
                                                                  "RebuildProbe");
    Game::DefineClass<TweenHost, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "TweenHost");
}

class UICoreEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        Game::RegisterKitTestImages(&DefineTestClasses);
        RegisterUIAssembly();
    }
};

// The variable exists only for its initialiser, which runs before main. The test framework owns
// the environment and deletes it.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UICoreEnvironment);

} // namespace

std::vector<std::string>& RebuildProbe::Heard() {
    // Created on first use, and returned by reference so that a test can both read and clear it.
    static std::vector<std::string> heard;
    return heard;
}

std::function<void(const std::string&, CanvasUpdate)>& RebuildProbe::During() {
    static std::function<void(const std::string&, CanvasUpdate)> during;
    return during;
}

std::string RebuildProbe::Name() {
    return ToUTF8(ScriptBehaviour(this).gameObject().name());
}

void RebuildProbe::Rebuild(CanvasUpdate executing) {
    // Logged before the hook runs, so entries the hook causes come later. Stage 2 on an object
    // named "a" reads "a:2".
    Heard().push_back(Name() + ":" + std::to_string(static_cast<int32_t>(executing)));
    // An empty hook is skipped, as calling an empty std::function throws.
    if (During())
        During()(Name(), executing);
}

Transform RebuildProbe::transform() {
    return ScriptBehaviour(this).transform();
}

bool RebuildProbe::IsDestroyed() {
    // The handle turns false once the engine's object is destroyed, even while this script object
    // can still be reached.
    return !Object(this);
}

} // namespace OrvexEngine::UI
