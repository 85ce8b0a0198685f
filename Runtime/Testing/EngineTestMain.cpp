// Test programs run with the runtime up, as the engine does: main thread recorded, memory built
// for it, start-up callbacks run; and torn down in reverse after the last test.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    Orvex::Thread::SetMainThreadID();
    Orvex::AttachMainThreadMemory();
    Orvex::ExecuteInitializations();

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    Orvex::ExecuteCleanup();
    Orvex::DetachMainThreadMemory();
    return result;
}
