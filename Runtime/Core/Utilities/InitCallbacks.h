// Runtime/Core/Utilities/InitCallbacks.h
#pragma once
#include <cstdint>

namespace Orvex {

// Source files that keep process-wide state register a start-up and a clean-up callback from their
// static initialiser; engine start-up runs the start-up callbacks once, sorted by order, and the
// runtime clean-up runs the clean-up callbacks in reverse.
using InitCallback = void (*)();

// A fixed table of callback pairs. Constant-initialised, so static initialisers in any translation
// unit may register before this file's own initialisers have run.
class InitCallbackTable {
public:
    static constexpr int32_t kCapacity = 40;

    constexpr InitCallbackTable() = default;

    // Refuses (with a printed message) a registration beyond the table's capacity.
    bool Register(InitCallback startup, InitCallback cleanup, int32_t order);
    void ExecuteInitializations();
    void ExecuteCleanup();
    int32_t GetCount() const { return m_Count; }

private:
    struct Entry {
        int32_t order = 0;
        InitCallback startup = nullptr;
        InitCallback cleanup = nullptr;
    };

    Entry m_Entries[kCapacity] = {};
    int32_t m_Count = 0;
};

// The engine's table.
bool RegisterInitAndCleanupCallbacks(InitCallback startup, InitCallback cleanup, int32_t order);
void ExecuteInitializations();
void ExecuteCleanup();

// Registers from a static initialiser: `static RegisterRuntimeInitializeAndCleanup s_Callbacks(Init,
// Cleanup);`
struct RegisterRuntimeInitializeAndCleanup {
    RegisterRuntimeInitializeAndCleanup(InitCallback startup, InitCallback cleanup, int32_t order = 0) {
        RegisterInitAndCleanupCallbacks(startup, cleanup, order);
    }
};

} // namespace Orvex
