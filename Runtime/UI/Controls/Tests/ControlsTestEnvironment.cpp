// Runtime/UI/Controls/Tests/ControlsTestEnvironment.cpp
// The controls' test program's one environment: the engine's scene, then the UI library and the
// test classes.
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/Controls/Tests/ControlsTestClasses.h"

#include <gtest/gtest.h>

namespace OrvexEngine::UI {
namespace {

class UIControlsEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterControlsTestImages();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UIControlsEnvironment);

} // namespace
} // namespace OrvexEngine::UI
