// Runtime/Managed/InternalCalls.h
// Makes the scripting API's native functions known to the managed runtime by name, and starts the
// runtime from program entry before any managed code runs.
#pragma once
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <cstdint>
#include <span>

namespace Orvex {

// One script-visible class of the scripting API and the number of internal calls it registers.
struct InternalCallClass {
    const char* name;
    int32_t callCount;
};

// Registers one class's internal calls; the scripting API supplies one per class.
using InternalCallClassRegistration = void (*)();

// The name is "Namespace.Class::Method" without a parameter list; the runtime copies it, and a
// second registration of a name replaces the first. Allowed before the runtime starts.
void RegisterInternalCall(const char* name, ManagedInternalCall function);

// A native function of any signature as the runtime's untyped entry; the runtime calls it with the
// signature of its managed declaration.
template <typename Function>
ManagedInternalCall AsInternalCall(Function* function) {
    return reinterpret_cast<ManagedInternalCall>(function);
}

template <typename Function>
void RegisterInternalCall(const char* name, Function* function) {
    RegisterInternalCall(name, AsInternalCall(function));
}

// The scripting API's classes in their order of registration.
std::span<const InternalCallClass> GetInternalCallClasses();
// Installs the registration of a class named in GetInternalCallClasses (without the
// "OrvexEngine." prefix); false, with a report, for any other name.
bool SetInternalCallClassRegistration(const char* className, InternalCallClassRegistration registration);
// Runs the installed class registrations in class order.
void RegisterAllInternalCalls();
// The scripting API's internal calls, then every engine module's.
void RegisterEngineInternalCalls();

// Once, from program entry, after the command line is stored and before the application object
// exists: registers the internal calls, starts the runtime and hands it the process's arguments.
void StartScriptingRuntime();
// The folder of the managed assemblies' data; the runtime keeps its own copy. Always true.
bool ScriptingSetDataDirectory(const char* path);

} // namespace Orvex
