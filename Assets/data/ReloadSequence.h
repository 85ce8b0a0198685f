// Assets/data/ReloadSequence.h
#pragma once
// The managers' reload coroutines: requests run one after another, each waited for at the end of
// the frame and then every 0.1 seconds, the last result reaching the caller's completion. The
// callers start the coroutine on a screen component of theirs.
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <functional>
#include <vector>

namespace Game {

// The completion of a reload, with its result.
struct ReloadComplete : Delegate<void(int32_t)> {};

struct ReloadSequence {
    // What a failed request does: the league waits for a retry of it to report 1; the cups stop.
    enum class OnFailure { kWaitForRetry, kStop };

    std::vector<std::function<void(ResultCallback)>> requests;
    OnFailure onFailure = OnFailure::kStop;
    bool pending = false;
    int32_t result = kResultSuccess;

    // The coroutine running the requests; OnComplete may be null.
    static Orvex::ManagedCoroutine Run(NativeBoxOf<ReloadSequence>* sequence, ReloadComplete* OnComplete);
    // A boxed sequence of these requests.
    static NativeBoxOf<ReloadSequence>* Make(std::vector<std::function<void(ResultCallback)>> requests,
                                             OnFailure onFailure);
};

} // namespace Game
