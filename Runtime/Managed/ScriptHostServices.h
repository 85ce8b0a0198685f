// Runtime/Managed/ScriptHostServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// What the player loop asks of the script host besides messages: the managed mouse-event pass and
// the finalizers of collected managed objects at the frame's end. The host invokes managed code
// through its guarded invocation, so a managed exception is logged and the frame goes on. This
// base has no scripts.
class ScriptHostServices {
public:
    ScriptHostServices() = default;
    ScriptHostServices(const ScriptHostServices&) = delete;
    ScriptHostServices& operator=(const ScriptHostServices&) = delete;
    virtual ~ScriptHostServices() = default;

    // OrvexEngine.SendMouseEvents.DoSendMouseEvents with its two integer arguments; the scripting
    // manager found the method when it started.
    virtual void InvokeSendMouseEvents(int32_t /*mouseUsedByGUI*/, int32_t /*second*/) {}
    // The main thread's safe point: wrappers the collector found unreachable release their
    // engine records here, never on a collector thread.
    virtual void RunPendingFinalizers() {}
    // The process ends after the engine's clean-up: every finalizer runs, also of objects still
    // reachable from static fields, so no engine record a wrapper holds outlives the run.
    virtual void RunAllFinalizersAtExit() {}
};

} // namespace Orvex
