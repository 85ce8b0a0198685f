// Runtime/AssetBundles/WWWCached.h
#pragma once
#include "Runtime/Web/WWW.h"

#include <cstdint>
#include <string>

namespace Orvex {

class AssetBundle;
class AsyncCachedOrvexWebStream;

// The web request that delivers an asset bundle through the disk cache: it opens the bundle from
// the cache when it is there, else downloads it into the cache and opens it from there; a cache
// that cannot be used gives a plain download. Its data is only ever the bundle. Main thread;
// polling it advances its state.
class WWWCached : public WWW {
public:
    static constexpr int32_t kRequestType = 2;

    WWWCached(const char* url, int32_t version, uint32_t crc);

    // Blocks until done; null when no bundle came.
    AssetBundle* GetAssetBundle();

    const uint8_t* GetData() const override;
    const uint8_t* GetPartialData() const override;
    uint32_t GetSize() const override;
    uint32_t GetPartialSize() const override;
    double GetETA() const override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override { return 0.0f; }
    const char* GetError() const override;
    std::string GetUrl() const override { return m_URL; }
    bool IsDataReady() const override;
    void BlockUntilDone() override;
    int32_t GetType() const override { return kRequestType; }
    void SetThreadPriority(int32_t priority) override;
    bool IsRequestDone() const override;
    void FeedWebStream(bool /*finished*/) override {}
    uint32_t GetExpectedLength() const override { return 0; }

private:
    ~WWWCached() override;

    bool CheckDone();
    bool CheckDownloadDone();
    bool CheckCacheReadDone();
    void StartDownload(bool cacheWriting);
    // False when no cache read could be started.
    bool StartCacheRead();
    void ReleaseDownload();
    void ReleaseCacheRead();
    // The download's error taken over; the request ends with it.
    void FinishWithDownloadError();
    // The cache read's bundle, resolved; null when it has none.
    AssetBundle* GetCacheReadBundle() const;
    bool CacheReadHasBundle() const;
    // Keeps the loading thread's main-thread steps running while the request waits.
    void WaitFrame();

    std::string m_URL;
    bool m_LoadingBack = false;
    bool m_Finished = false;
    WWW* m_Download = nullptr;
    AsyncCachedOrvexWebStream* m_CacheRead = nullptr;
    bool m_BundleHandedOut = false;
};

} // namespace Orvex
