// Runtime/Loading/AssetBundleCacheWorker.h
#pragma once

namespace Orvex {

// The worker thread of the asset-bundle cache touches loaded objects; engine shutdown ends it
// before it destroys them. The cache installs the stop while its worker exists.

// Asks the worker to end and returns once it has.
using AssetBundleCacheWorkerStop = void (*)();
// Null: there is no worker to stop.
void SetAssetBundleCacheWorkerStop(AssetBundleCacheWorkerStop stop);
void StopAssetBundleCacheWorker();

} // namespace Orvex
