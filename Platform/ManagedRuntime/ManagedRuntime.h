// Platform/ManagedRuntime/ManagedRuntime.h
#pragma once

namespace Orvex {

class ManagedDomain;

// Start-up of the managed runtime: the collector, the domain with the core library, and the main
// thread's attachment. Engine and script images register with the domain afterwards.
class ManagedRuntime {
public:
    // Once, on the main thread, before any other thread attaches; a second call changes nothing.
    static void Initialize(const char* domainName);
    static bool IsInitialized();
    // The thread that initialised the runtime.
    static bool IsMainThread();
    // Null before Initialize.
    static ManagedDomain* GetDomain();

    // The process's arguments, copied.
    static void SetArguments(int argumentCount, const char* const* arguments);
    static int GetArgumentCount();
    static const char* GetArgument(int index);
    // The folder of the managed assemblies' data, copied.
    static void SetDataDirectory(const char* path);
    static const char* GetDataDirectory();
};

} // namespace Orvex
