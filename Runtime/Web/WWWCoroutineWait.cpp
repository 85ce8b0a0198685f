#include "Runtime/Web/WWWCoroutineWait.h"

#include "Runtime/Web/WWW.h"

namespace Orvex {

void WWWCoroutineWait::WaitForDownload(void* download, Callback callback, int32_t ownerID, void* userData,
                                       CleanupCallback cleanup) {
    WWW::CallWhenDone(static_cast<WWW*>(download), callback, ownerID, userData, cleanup);
}

CoroutineWaitServices::Callback WWWCoroutineWait::GetDownloadPollCallback() const {
    return WWW::GetDonePoll();
}

} // namespace Orvex
