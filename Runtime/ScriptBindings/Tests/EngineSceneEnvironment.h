// Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h
#pragma once
#include <gtest/gtest.h>

namespace Orvex {

// The engine assembly over the managed runtime with every internal call program entry installs,
// the engine's classes started and a message table, for tests that drive scenes from scripts.
class EngineSceneEnvironment : public testing::Environment {
public:
    // With the classes' start-up callbacks too, for tests whose modules install their managers there;
    // or with only the message handlers a test's classes need, registered before the table is final.
    explicit EngineSceneEnvironment(bool startClasses = false, void (*registerHandlers)() = nullptr)
        : m_StartClasses(startClasses), m_RegisterHandlers(registerHandlers) {}

    void SetUp() override;
    void TearDown() override;

private:
    bool m_StartClasses;
    void (*m_RegisterHandlers)();
};

} // namespace Orvex
