// Runtime/ScriptBindings/EngineCoroutineWaits.h
#pragma once
#include "Runtime/Web/WWWCoroutineWait.h"

namespace Orvex {

// Every wait a coroutine makes on the scripting API's objects: the web area's downloads, and the
// native operation behind an OrvexEngine.AsyncOperation, whose layout only the engine assembly and
// its bindings know.
class EngineCoroutineWaits : public WWWCoroutineWait {
public:
    AsyncOperation* GetAsyncOperation(ScriptingObject* operation) override;
};

} // namespace Orvex
