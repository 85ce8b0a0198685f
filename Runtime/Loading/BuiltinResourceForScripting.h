// Runtime/Loading/BuiltinResourceForScripting.h
#pragma once
// The scripts' way into the built-in resources: a resource by managed type and name, as its wrapper.

namespace Orvex {

class BuiltinResourceManager;
struct ScriptingObject;

// The wrapper of the resource of that name whose engine class stands for the type, when the wrapper
// is of the type or derives from it; else null. An empty name raises System.ArgumentException
// ("Invalid path") into the calling script.
ScriptingObject* GetResourceForScripting(const BuiltinResourceManager& manager, ScriptingObject* systemType,
                                         const char* name);

} // namespace Orvex
