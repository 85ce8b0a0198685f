#include "Classes/PlayerBundleShellOperations.h"

#include "Platform/Http/HttpURL.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/WWWCached.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/Web/CachingManager.h"

#include <utility>

namespace Orvex {

namespace {

// The disk cache scans its folder on first use; a request made before it is ready downloads without
// caching. A cache that is not ready after this many frames is not waited for.
constexpr int32_t kCacheWaitFrames = 60;

} // namespace

PlayerBundleShellOperations::PlayerBundleShellOperations(int64_t frameLimit, int64_t unloadFrame,
                                                         std::string url, std::string assetName)
    : PlayerShellOperations(frameLimit, unloadFrame), m_URL(std::move(url)),
      m_AssetName(std::move(assetName)) {}

PlayerBundleShellOperations::~PlayerBundleShellOperations() {
    if (m_Request != nullptr)
        m_Request->Release();
}

void PlayerBundleShellOperations::PrepareFrameRendering() {
    PlayerShellOperations::PrepareFrameRendering();
    if (m_Finished)
        return;
    // Started in a frame, not before, so that the level and the script host are up.
    if (m_Request == nullptr) {
        if (!GetCachingManager().IsReady() && ++m_CacheWaitFrames < kCacheWaitFrames)
            return;
        PrintfConsole("Bundle: requesting %s\n", HttpURL::ForDisplay(m_URL).c_str());
        m_Request = new WWWCached(m_URL.c_str(), kBundleVersion, 0);
    }
    if (m_Request->IsDone())
        FinishRequest();
}

void PlayerBundleShellOperations::FinishRequest() {
    m_Finished = true;
    if (const char* error = m_Request->GetError())
        PrintfConsole("Bundle: failed: %s\n", error);
    m_Failed = m_Request->GetError() != nullptr || !PlaceAsset();
    m_Request->Release();
    m_Request = nullptr;
}

bool PlayerBundleShellOperations::PlaceAsset() {
    AssetBundle* bundle = m_Request->GetAssetBundle();
    if (bundle == nullptr) {
        PrintfConsole("Bundle: %s is not an asset bundle\n", HttpURL::ForDisplay(m_URL).c_str());
        return false;
    }
    Object* asset = bundle->FindAsset(m_AssetName, ScriptingGetEngineClass("GameObject", false));
    Object* placed = asset != nullptr ? CloneObject(*asset) : nullptr;
    if (placed == nullptr) {
        PrintfConsole("Bundle: no game object '%s' in %s\n", m_AssetName.c_str(), HttpURL::ForDisplay(m_URL).c_str());
        return false;
    }
    PrintfConsole("Bundle: placed '%s' in the level as %s\n", m_AssetName.c_str(), placed->GetName());
    return true;
}

} // namespace Orvex
