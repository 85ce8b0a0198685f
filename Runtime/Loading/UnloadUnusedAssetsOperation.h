// Runtime/Loading/UnloadUnusedAssetsOperation.h
#pragma once
#include "Runtime/Loading/PreloadManagerOperation.h"

namespace Orvex {

// Collects the assets nothing references, in its main-thread step, in queue order with the
// loading thread's other work.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation {
public:
    using CollectionFunction = void (*)();

    // The collection of unused assets; null collects nothing.
    static void SetCollectionFunction(CollectionFunction collection);

    void Perform() override {}
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }
};

// A new queued operation; the caller owns the returned reference.
UnloadUnusedAssetsOperation* UnloadUnusedAssetsAsync();

} // namespace Orvex
