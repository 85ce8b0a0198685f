// Runtime/Managed/Tests/ScriptAssetTestImage.h
#pragma once
// An engine image and a script image of script classes for the script asset and method cache
// tests; the test program registers them, the engine classes and the message table once, and each
// test loads the scripting manager over them.
#include "Runtime/Managed/ScriptAssemblyManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

struct ScriptingClass;

struct ScriptTestClasses {
    ScriptingClass* mover;
    ScriptingClass* walker;
    ScriptingClass* faulty;
    ScriptingClass* badImage;
    ScriptingClass* settings;
    ScriptingClass* abstractScript;
    ScriptingClass* plain;
    ScriptingClass* genericScript;
    // A script named like an engine class.
    ScriptingClass* camera;
};

const ScriptTestClasses& GetScriptTestClasses();

struct CapturedLogMessage {
    std::string text;
    uint32_t mode;
    int32_t instanceID;
};

// The scripting manager in slot 5 over the two test images, with every log message recorded.
class ScriptingManagerFixture {
public:
    ScriptingManagerFixture();
    ~ScriptingManagerFixture();
    ScriptingManagerFixture(const ScriptingManagerFixture&) = delete;
    ScriptingManagerFixture& operator=(const ScriptingManagerFixture&) = delete;

    ScriptAssemblyManager& GetManager() { return m_Manager; }
    const std::vector<CapturedLogMessage>& GetMessages() const;
    void ClearMessages();

private:
    Object* m_Previous;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
};

} // namespace Orvex
