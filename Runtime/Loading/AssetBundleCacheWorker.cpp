/*
 * Passes the stop request to whichever worker the module-interface registry currently holds.
 */
#include "Runtime/Loading/AssetBundleCacheWorker.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

void StopAssetBundleCacheWorker() {
    GetModuleInterface<AssetBundleCacheWorker>().Stop();
}

} // namespace Orvex
