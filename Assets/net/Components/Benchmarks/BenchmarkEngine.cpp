// Assets/net/Components/Benchmarks/BenchmarkEngine.cpp
#include "Assets/net/Components/Benchmarks/BenchmarkEngine.h"

#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

namespace Orvex {

void StartEngineOnce() {
    // The initialiser of a function-local static runs once however many benchmarks call this, so
    // the environment is never set up twice in one program.
    static const bool started = [] {
        static EngineSceneEnvironment environment;
        environment.SetUp();
        RegisterConnectorSceneImages();
        return true;
    }();
    (void)started;
}

} // namespace Orvex
