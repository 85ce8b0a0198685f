/*
 * Runs bundle tests against a real disk cache in a temporary home folder. The constructor
 * redirects the home, selects the cache and waits for it; PlaceInCache then fills an entry through
 * a web stream, and OpenCached reads one back while this thread drives the preload manager.
 */
#include "Runtime/AssetBundles/Tests/CachedBundleTest.h"

#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Web/BundleCache.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <chrono>
#include <thread>

namespace Orvex {

CachedBundleTest::CachedBundleTest() {
    // Must precede the cache selection, which would otherwise use the folder of the normal home.
    SetApplicationHomeOverride(m_Home.Path());
    GetCachingManager().SetCurrentCache("Shared", BundleCache::kUnlimited);
    // The cache becomes ready in the background, so tests start only once it has.
    while (!GetCachingManager().IsReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CachedBundleTest::~CachedBundleTest() {
    // Loading and scanning stop here, before m_Home is destroyed as a member after this body.
    ReleasePreloadManager();
    GetCachingManager().GetCurrentCache().StopScan();
    SetApplicationHomeOverride(std::string());
}

bool CachedBundleTest::PlaceInCache(const std::string& container, const std::string& url, int32_t version) {
    auto* stream = new OrvexWebStream(url.c_str(), version, 0);
    stream->Retain();
    stream->Feed(reinterpret_cast<const uint8_t*>(container.data()), container.size(), true);
    stream->WaitAndUpdate();
    // Both are asked, since a download can succeed without being cached, and asked before Release,
    // which may end the stream.
    const bool cached = !stream->HasFailed() && stream->IsCached();
    stream->Release();
    return cached;
}

std::string CachedBundleTest::EntryPath(const std::string& url, int32_t version) {
    return GetCachingManager().GetCurrentCache().GetEntryPath(BundleCache::GetFolderName(url, version), false);
}

AsyncCachedOrvexWebStream* CachedBundleTest::OpenCached(const std::string& url, int32_t version, uint32_t crc) {
    AsyncCachedOrvexWebStream* operation = AsyncCachedOrvexWebStream::Start(GetCachingManager(), url, version, crc);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline) {
        // Tests have no player loop, so this call takes its place in moving the operation forward.
        GetPreloadManager().UpdateFromPlayerLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A non-fatal check: after 30 seconds without completion the test fails, but the caller still
    // gets the operation to release.
    EXPECT_TRUE(operation->IsDone());
    return operation;
}

} // namespace Orvex
