// Runtime/AssetBundles/AssetBundle.h
#pragma once
#include "Runtime/Loading/AssetBundleRecord.h"

namespace Orvex {

// A loaded asset bundle: for now only the records its loaders read.
class AssetBundle : public AssetBundleRecord {};

} // namespace Orvex
