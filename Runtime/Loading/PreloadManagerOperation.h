// Runtime/Loading/PreloadManagerOperation.h
#pragma once
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

// An operation of the loading thread's queue: its heavy work runs there, and a final step, when it
// needs one, on the main thread.
class PreloadManagerOperation : public AsyncOperation {
public:
    int32_t GetPriority() const override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // On the loading thread.
    virtual void Perform() = 0;
    // On the main thread, after Perform, when NeedsMainThreadFinish answers true.
    virtual void FinishOnMainThread() = 0;
    virtual bool NeedsMainThreadFinish() const = 0;
    // The main thread blocks on the next frame until every operation is done.
    virtual bool CompletesInNextFrame() const { return false; }

private:
    // The priority may be changed on the main thread while the loading thread chooses.
    std::atomic<int32_t> m_Priority{0};
};

} // namespace Orvex
