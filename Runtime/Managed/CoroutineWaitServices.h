// Runtime/Managed/CoroutineWaitServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

class AsyncOperation;
class Object;
struct ScriptingObject;

// What a coroutine needs of the scripting API's WWW and AsyncOperation objects: the native download
// and its per-frame poll, and the native operation. The areas that own them install it; this base
// knows neither, so such yields find no native object.
class CoroutineWaitServices {
public:
    // The delayed-call manager's callback and clean-up types.
    using Callback = void (*)(Object* owner, void* userData);
    using CleanupCallback = void (*)(void* userData);

    CoroutineWaitServices() = default;
    CoroutineWaitServices(const CoroutineWaitServices&) = delete;
    CoroutineWaitServices& operator=(const CoroutineWaitServices&) = delete;
    virtual ~CoroutineWaitServices() = default;

    // The native download of a managed WWW; null when it has none.
    virtual void* GetDownload(ScriptingObject* /*www*/) { return nullptr; }
    // Takes a reference on the download and polls it once per frame after Update from the next
    // frame on, for the owner's instance ID; when it is done, calls back with (owner, userData) and
    // stops polling. Its clean-up releases the download, then calls the given clean-up.
    virtual void WaitForDownload(void* /*download*/, Callback /*callback*/, int32_t /*ownerID*/,
                                 void* /*userData*/, CleanupCallback /*cleanup*/) {}
    // The poll's delayed-call callback, cancelled with the owner's coroutines.
    virtual Callback GetDownloadPollCallback() const { return nullptr; }

    // The native operation of a managed AsyncOperation; null when it has none.
    virtual AsyncOperation* GetAsyncOperation(ScriptingObject* /*operation*/) { return nullptr; }
};

} // namespace Orvex
