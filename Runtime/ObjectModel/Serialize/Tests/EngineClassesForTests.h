// Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h
#pragma once
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <mutex>

namespace Orvex {

// Registers and starts the engine's own classes once per test program, for tests that create
// engine objects without test classes of their own.
inline void EnsureEngineClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterAllClasses();
        for (int32_t module = 0; module < kBuiltinEngineModuleCount; ++module)
            RegisterModuleClassList(static_cast<BuiltinEngineModule>(module));
        Object::InitializeAllClasses();
    });
}

} // namespace Orvex
