// The program's entry: brings the runtime up, checks its allocators, reports memory and exits.
#include "Classes/RuntimeSelfCheck.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"

int main() {
    using namespace Orvex;
    Thread::SetMainThreadID();
    AttachMainThreadMemory();
    ExecuteInitializations();

    const bool healthy = RunRuntimeSelfCheck();
    {
        TempString overview;
        GetMemoryManager().AppendMemoryOverview(overview);
        PrintfConsole("%s", overview.c_str());
    }

    ExecuteCleanup();
    DetachMainThreadMemory();
    return healthy ? 0 : 1;
}
