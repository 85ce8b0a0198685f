// Runtime/ScriptBindings/EngineCoroutineWaits.h
#pragma once
#include "Runtime/Web/WWWCoroutineWait.h"

namespace Orvex {

// Every wait a coroutine makes on the scripting API's objects: the web request behind an
// OrvexEngine.WWW and the native operation behind an OrvexEngine.AsyncOperation, whose layouts only
// the engine assembly and its bindings know.
class EngineCoroutineWaits : public WWWCoroutineWait {
public:
    void* GetDownload(ScriptingObject* www) override;
    AsyncOperation* GetAsyncOperation(ScriptingObject* operation) override;
};

} // namespace Orvex
