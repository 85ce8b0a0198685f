// Runtime/Managed/Tests/ScriptingTestEnvironment.h
#pragma once
// Brings the managed runtime up once per test program with a test engine image and a test script
// image, and registers the engine classes (with any a program adds) and the script component's
// message handler, as program entry and engine start-up do.
#include <gtest/gtest.h>

namespace Orvex {

class ManagedImage;

class ScriptingTestEnvironment : public testing::Environment {
public:
    using ImageDefinition = void (*)(ManagedImage& image);
    using ClassRegistration = void (*)();

    // The images register as "TestOrvexEngine.dll" and "TestScripts.dll".
    ScriptingTestEnvironment(const char* domainName, ImageDefinition engineImage, ImageDefinition scriptImage,
                             ClassRegistration registerTestClasses = nullptr);

    void SetUp() override;
    void TearDown() override;

private:
    const char* m_DomainName;
    ImageDefinition m_EngineImage;
    ImageDefinition m_ScriptImage;
    ClassRegistration m_RegisterTestClasses;
};

} // namespace Orvex
