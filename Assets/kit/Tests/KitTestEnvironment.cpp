// Assets/kit/Tests/KitTestEnvironment.cpp
// The engine's scene environment with the kit's and the test classes' assemblies, for every test
// of this program.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

namespace Game {
namespace KitTestEnvironment {
namespace {

class KitEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterKitTestImages(&KitTests::DefineKitTestClasses);
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new KitEnvironment);

} // namespace
} // namespace KitTestEnvironment
} // namespace Game
