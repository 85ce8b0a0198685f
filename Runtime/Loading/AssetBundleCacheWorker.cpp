#include "Runtime/Loading/AssetBundleCacheWorker.h"

namespace Orvex {

namespace {

AssetBundleCacheWorkerStop g_WorkerStop = nullptr;

} // namespace

void SetAssetBundleCacheWorkerStop(AssetBundleCacheWorkerStop stop) {
    g_WorkerStop = stop;
}

void StopAssetBundleCacheWorker() {
    if (g_WorkerStop != nullptr)
        g_WorkerStop();
}

} // namespace Orvex
