// Runtime/AssetBundles/AssetBundleUnloading.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

class AssetBundle;

// Closes every serialized file of the bundle and deletes the bundle, under the loading lock. With
// unloadAllLoadedObjects the objects loaded from its files go too; otherwise they stay, as objects
// without a file. Main thread.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
// Deletes the file's loaded objects and forgets its instance IDs.
void UnloadLoadedObjectsOfFile(const std::string& fileName);
// Unregisters files one attempt at opening a bundle registered before it failed, so that the
// bundle, or a corrected one, can be opened later.
void UnregisterBundleFiles(const std::vector<std::string>& fileNames);

} // namespace Orvex
