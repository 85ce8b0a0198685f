// Runtime/Loading/AssetBundleCacheWorker.h
#pragma once

namespace Orvex {

// The worker thread of the asset-bundle cache touches loaded objects; engine shutdown ends it
// before it destroys them. The cache installs its worker through the module-interface registry
// while the worker exists; the default is no worker, with nothing to stop.
class AssetBundleCacheWorker {
public:
    AssetBundleCacheWorker() = default;
    AssetBundleCacheWorker(const AssetBundleCacheWorker&) = delete;
    AssetBundleCacheWorker& operator=(const AssetBundleCacheWorker&) = delete;
    virtual ~AssetBundleCacheWorker() = default;

    // Asks the worker to end and returns once it has.
    virtual void Stop() {}
};

// Stops the installed worker, if any.
void StopAssetBundleCacheWorker();

} // namespace Orvex
