// Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h
#pragma once
#include <gtest/gtest.h>

namespace Orvex {

// The engine assembly over the managed runtime with every internal call program entry installs,
// the engine's classes started and a message table, for tests that drive scenes from scripts.
class EngineSceneEnvironment : public testing::Environment {
public:
    // With the classes' start-up callbacks too, for tests whose modules install their managers there.
    explicit EngineSceneEnvironment(bool startClasses = false) : m_StartClasses(startClasses) {}

    void SetUp() override;
    void TearDown() override;

private:
    bool m_StartClasses;
};

} // namespace Orvex
