// Runtime/ScriptBindings/Tests/FinalizersAtExit.cpp
// Every finalizer runs once, as the player's shutdown runs them, before the leak check: a case that
// ran them all would finalize what outlives it (the shared error style, the master event), and the
// next case in the process would read freed records.
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class FinalizersAtExit : public testing::Environment {
public:
    void TearDown() override { ManagedHeap::FinalizeAll(); }
};

testing::Environment* const g_FinalizersAtExit = testing::AddGlobalTestEnvironment(new FinalizersAtExit);

} // namespace
} // namespace Orvex
