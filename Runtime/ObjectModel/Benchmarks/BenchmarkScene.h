// Runtime/ObjectModel/Benchmarks/BenchmarkScene.h
#pragma once
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"

#include <mutex>

namespace Orvex {

// Brings up the engine's classes, the active game-object lists and the message handlers that
// scene benchmarks build on, once per program however many benchmarks ask.
inline void SetUpBenchmarkScene() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        if (GetMessageHandlerTable() == nullptr) {
            CreateMessageHandlerTable();
            FinalizeMessageHandlers();
        }
    });
}

} // namespace Orvex
