// Runtime/Web/WWWCoroutineWait.h
#pragma once
#include "Runtime/Managed/CoroutineWaitServices.h"

namespace Orvex {

// A coroutine's wait for a web request, over WWW::CallWhenDone; the script host sits below the
// web area, so the web area installs it through the module-interface registry.
class WWWCoroutineWait : public CoroutineWaitServices {
public:
    void WaitForDownload(void* download, Callback callback, int32_t ownerID, void* userData,
                         CleanupCallback cleanup) override;
    Callback GetDownloadPollCallback() const override;
};

} // namespace Orvex
