// OrvexEngine/AssetBundleClasses.h
// OrvexEngine.AssetBundle, the script side of an opened bundle (its assets by name, now or in the
// background, and its unloading), with its requests AssetBundleRequest and AssetBundleCreateRequest.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy and the coroutine classes: AsyncOperation is found there by name.
void DefineAssetBundleClasses(ManagedImage& image);

} // namespace Orvex
