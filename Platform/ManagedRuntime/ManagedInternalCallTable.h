// Platform/ManagedRuntime/ManagedInternalCallTable.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <functional>
#include <map>

namespace Orvex {

// A native function reachable from managed code; callers cast it back to its own signature.
using ManagedInternalCall = void (*)();

// Native functions by name ("Namespace.Class::Method"), compared as exact byte strings. It may
// be filled before the runtime starts; a second registration of a name replaces the first.
class ManagedInternalCallTable {
public:
    void Add(const char* name, ManagedInternalCall function);
    // The text as given, else the part before its first "(" (a managed signature's parameter
    // list); null when neither is registered.
    ManagedInternalCall Lookup(const char* text);

private:
    using Table =
        std::map<ManagedMetadataString, ManagedInternalCall, std::less<>,
                 STLAllocator<std::pair<const ManagedMetadataString, ManagedInternalCall>, kMemManaged>>;

    Mutex m_Mutex;
    Table m_Table;
};

ManagedInternalCallTable& GetManagedInternalCallTable();

} // namespace Orvex
