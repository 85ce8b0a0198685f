// Runtime/AssetBundles/AssetBundleLoading.h
#pragma once
#include <string>

namespace Orvex {

class AssetBundle;
class OrvexWebStream;
class WWW;

// Opening bundles: a downloaded container's files registered as serialized files in memory, and
// the one bundle object found in them (or made) that stands for all of them. Main thread.

// The bundle of a request whose data is ready; a cached request answers its own.
AssetBundle* GetAssetBundleFromWWW(WWW& request);
// Null, reported, for a container that is not a bundle or whose files are open already; a stream
// opened before answers the same bundle. The name is for messages only.
AssetBundle* LoadAssetBundleFromStream(OrvexWebStream* stream, const std::string& bundleName,
                                       bool testCompatibility);
// The bundle object of files registered already: local identifier 1, else 2, of the first file,
// or a new bundle. A failed compatibility test unloads the bundle with its objects: null.
AssetBundle* CreateAssetBundleFromFiles(const std::string& bundleName, const std::string& firstFile,
                                        OrvexWebStream* stream, bool testCompatibility);
// Logs a warning for each script or engine class whose serialization hash differs from this
// runtime's; false with the error text when any did, or when the bundle was not built for it.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error);

} // namespace Orvex
