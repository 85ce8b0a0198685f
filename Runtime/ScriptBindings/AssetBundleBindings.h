// Runtime/ScriptBindings/AssetBundleBindings.h
#pragma once
// The native bodies of the internal calls of OrvexEngine.AssetBundle (assets by name, now or after a
// background load, and unloading) and OrvexEngine.AssetBundleCreateRequest.

namespace Orvex {

// The classes' calls, by their names without parameter lists.
void RegisterAssetBundleInternalCalls();
void RegisterAssetBundleCreateRequestInternalCalls();
// Makes the two the registrations of the classes AssetBundle and AssetBundleCreateRequest; before
// the runtime starts.
void InstallAssetBundleInternalCalls();

} // namespace Orvex
