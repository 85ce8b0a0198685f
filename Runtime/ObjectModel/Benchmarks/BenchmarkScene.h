// Runtime/ObjectModel/Benchmarks/BenchmarkScene.h
#pragma once
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

// Brings up the engine's classes, the active game-object lists and the message handlers that
// scene benchmarks build on; later calls find them in place.
inline void SetUpBenchmarkScene() {
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (GetActiveGameObjectLists() == nullptr)
        CreateActiveGameObjectLists();
    if (GetMessageHandlerTable() == nullptr) {
        CreateMessageHandlerTable();
        FinalizeMessageHandlers();
    }
}

} // namespace Orvex
