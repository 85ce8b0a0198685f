// Runtime/ScriptBindings/ResourcesBindings.h
#pragma once
// The native bodies of the internal calls of OrvexEngine.Resources (assets by path, every loaded
// object of a type, the built-in resources, unloading) and OrvexEngine.AsyncOperation (the script
// handle of a reference-counted native operation).
#include "OrvexEngine/Interop/ResourcesCalls.h"

namespace Orvex {

class AsyncOperation;
struct ScriptingClass;

// A new managed operation of the class (AsyncOperation or one of its requests) that takes over the
// caller's reference; without a class or managed memory the reference is released and null answered.
AsyncOperationLayout* WrapAsyncOperation(AsyncOperation* operation, ScriptingClass* klass);

// The classes' calls, by their names without parameter lists.
void RegisterResourcesInternalCalls();
void RegisterAsyncOperationInternalCalls();
// Makes the two the registrations of the classes Resources and AsyncOperation; before the runtime
// starts.
void InstallResourcesInternalCalls();

} // namespace Orvex
