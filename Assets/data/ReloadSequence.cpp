// Assets/data/ReloadSequence.cpp
#include "Assets/data/ReloadSequence.h"

#include "Assets/kit/Waits.h"

#include <memory>

namespace Game {

// Runs a list of requests one at a time as a coroutine. Make boxes the requests with their failure
// rule; Run starts each one and polls the pending flag, which the request's callback clears. Under
// kStop the first failure ends the run, and the completion receives the last result, which is 1
// for an empty list.
NativeBoxOf<ReloadSequence>* ReloadSequence::Make(std::vector<std::function<void(ResultCallback)>> requests,
                                                  OnFailure onFailure) {
    auto sequence = std::make_shared<ReloadSequence>();
    sequence->requests = std::move(requests);
    sequence->onFailure = onFailure;
    return NewNativeBox(std::move(sequence));
}

Orvex::ManagedCoroutine ReloadSequence::Run(NativeBoxOf<ReloadSequence>* box, ReloadComplete* OnComplete) {
    if (box == nullptr || box->Get() == nullptr)
        co_return;
    for (size_t i = 0; i < box->Get()->requests.size(); ++i) {
        ReloadSequence& sequence = *box->Get();
        // Set before the request starts, because a callback may run before the call returns; set
        // afterwards, it would overwrite the clearing and the wait would not end.
        sequence.pending = true;
        // The callback may outlive the coroutine, so it holds a share of its own.
        sequence.requests[i]([held = std::static_pointer_cast<ReloadSequence>(*box->m_State.m_Shared)](int32_t code) {
            // Under kWaitForRetry a failure code leaves pending set, so the coroutine stays on
            // this request until the callback is called again with 1.
            held->result = code;
            if (code == kResultSuccess || held->onFailure == OnFailure::kStop)
                held->pending = false;
        });
        co_yield WaitForEndOfFrame();
        while (box->Get()->pending)
            co_yield WaitForSeconds(kPollIntervalSeconds);
        if (box->Get()->result != kResultSuccess)
            break;
    }
    InvokeIfSet(OnComplete, box->Get()->result);
}

} // namespace Game
