/*
 * Delivers an asset bundle by way of the disk cache, as a state machine that moves when polled.
 * The constructor starts either a cache read or a plain download, and CheckDone then looks at
 * whichever is held, the download first. A finished caching download is swapped for a cache read,
 * and a failed cache read can be swapped for a download, so the two hand over to each other until
 * a bundle or an error ends the request. A poll that makes such a swap answers false, and a later
 * poll sees the result.
 */
#include "Runtime/AssetBundles/WWWCached.h"

#include "Platform/Http/HttpURL.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/OrvexWebStream.h"

namespace Orvex {

namespace {

constexpr double kWaitSeconds = 0.05;

void ReportDataAccess() {
    ReportError(0, "WWWCached data can only be accessed using the assetBundle property!");
}

} // namespace

WWWCached::WWWCached(const char* url, int32_t version, uint32_t crc)
    : WWW(false, version, crc), m_URL(url != nullptr ? url : "") {
    // Readiness is asked first; without it, or when no read starts, the download goes ahead with
    // no cache writing.
    if (!GetCachingManager().IsReady() || !StartCacheRead())
        StartDownload(false);
}

WWWCached::~WWWCached() {
    ReleaseCacheRead();
    ReleaseDownload();
}

const uint8_t* WWWCached::GetData() const {
    ReportDataAccess();
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData() const {
    ReportDataAccess();
    return nullptr;
}

uint32_t WWWCached::GetSize() const {
    ReportDataAccess();
    return 0;
}

uint32_t WWWCached::GetPartialSize() const {
    ReportDataAccess();
    return 0;
}

double WWWCached::GetETA() const {
    if (m_LoadingBack || CacheReadHasBundle() || m_Download == nullptr)
        return 0.0;
    return m_Download->GetETA();
}

float WWWCached::GetProgress() const {
    if (m_LoadingBack || CacheReadHasBundle())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError() const {
    // Checked first, since an error taken over outlives the download it came from.
    if (!m_Error.empty())
        return m_Error.c_str();
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::IsDataReady() const {
    if (const char* error = GetError()) {
        ReportErrorFormat(0, "You are trying to load data from a www stream which had the following error when "
                             "downloading.\n%s",
                          error);
        return false;
    }
    return m_Download == nullptr || m_Download->IsDataReady();
}

void WWWCached::SetThreadPriority(int32_t priority) {
    // Kept as well as passed on, because StartDownload applies it to any download begun later.
    m_ThreadPriority = priority;
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

bool WWWCached::IsRequestDone() const {
    // Polling is what advances the request, from the const query of the base's IsDone.
    return const_cast<WWWCached*>(this)->CheckDone();
}

bool WWWCached::CheckDone() {
    if (m_Finished)
        return true;
    return m_Download != nullptr ? CheckDownloadDone() : CheckCacheReadDone();
}

bool WWWCached::CheckDownloadDone() {
    if (!m_Download->IsDone())
        return false;
    const bool caching = m_Download->IsCached();
    const bool failed = m_Download->GetError() != nullptr;
    if (caching && !failed) {
        m_LoadingBack = true;
        PrintfLogFile("loading from cache: %s\n", HttpURL::ForDisplay(m_URL).c_str());
        // With the read under way the download must go, or CheckDone would keep coming back here
        // and start the read afresh at each poll.
        if (StartCacheRead())
            ReleaseDownload();
        else
            StartDownload(false);
        return false;
    }
    // A good plain download stays held, since GetAssetBundle gets the bundle from it.
    if (!failed)
        return true;
    // A stream that failed with a text of its own failed writing the cache: a plain download may
    // still succeed.
    const OrvexWebStream* stream = m_Download->GetWebStream();
    if (caching && stream != nullptr && !stream->GetError().empty()) {
        StartDownload(false);
        return false;
    }
    FinishWithDownloadError();
    return false;
}

bool WWWCached::CheckCacheReadDone() {
    if (m_CacheRead == nullptr || !m_CacheRead->IsDone())
        return false;
    if (m_CacheRead->GetResult() != 0) {
        AssetBundle* bundle = GetCacheReadBundle();
        if (bundle == nullptr || TestAssetBundleCompatibility(*bundle, m_URL, m_Error)) {
            m_Finished = bundle != nullptr;
            return true;
        }
        // An incompatible bundle is never handed out: it goes with what it loaded.
        UnloadAssetBundle(*bundle, true);
        ReleaseCacheRead();
        m_Finished = true;
        return false;
    }
    // A bundle that is already loaded ends the request with the reader's error, and no download is
    // tried. The text is copied before ReleaseCacheRead below.
    if (m_CacheRead->IsAlreadyLoaded()) {
        m_Error = m_CacheRead->GetError();
        m_Finished = true;
    } else {
        // Writing to the cache is not tried again after a read back. A first read that fails with
        // the cache ready gives a caching download; if reading that back fails too, m_LoadingBack
        // is true and the download is plain, so the request can't circle between writing and
        // reading.
        StartDownload(!m_LoadingBack && GetCachingManager().GetCurrentCache().IsReady());
    }
    ReleaseCacheRead();
    return false;
}

void WWWCached::StartDownload(bool cacheWriting) {
    ReleaseDownload();
    PrintfLogFile("starting www download: %s\n", HttpURL::ForDisplay(m_URL).c_str());
    m_Download = WWW::Create(m_URL.c_str(), nullptr, 0, WWWHeaders(), cacheWriting, m_CacheVersion, m_RequestedCRC);
    m_Download->SetThreadPriority(m_ThreadPriority);
}

bool WWWCached::StartCacheRead() {
    ReleaseCacheRead();
    m_CacheRead = AsyncCachedOrvexWebStream::Start(GetCachingManager(), m_URL, m_CacheVersion, m_RequestedCRC);
    return m_CacheRead != nullptr;
}

void WWWCached::ReleaseDownload() {
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

void WWWCached::ReleaseCacheRead() {
    if (m_CacheRead != nullptr)
        m_CacheRead->Release();
    m_CacheRead = nullptr;
}

void WWWCached::FinishWithDownloadError() {
    // Taken before ReleaseDownload, because the text comes from the download.
    SetError(m_Download->GetError());
    m_Finished = true;
    ReleaseDownload();
}

AssetBundle* WWWCached::GetCacheReadBundle() const {
    // Resolved anew on each call with no pointer kept, so a bundle unloaded by Cancel comes back
    // as null.
    return m_CacheRead != nullptr ? PPtr<AssetBundle>::Resolve(m_CacheRead->GetResult()) : nullptr;
}

bool WWWCached::CacheReadHasBundle() const {
    return m_CacheRead != nullptr && m_CacheRead->IsDone() && m_CacheRead->GetResult() != 0;
}

void WWWCached::WaitFrame() {
    if (m_CacheRead != nullptr)
        GetPreloadManager().UpdateFromPlayerLoop();
    Thread::Sleep(kWaitSeconds);
}

void WWWCached::BlockUntilDone() {
    while (!IsDone()) {
        // The end of the download need not be the end of the request: a caching one still has to
        // be read back, so the loop polls again.
        if (m_Download != nullptr)
            m_Download->BlockUntilDone();
        WaitFrame();
    }
}

AssetBundle* WWWCached::GetAssetBundle() {
    BlockUntilDone();
    if (m_Download != nullptr && !m_Download->IsCached())
        return GetAssetBundleFromWWW(*m_Download);
    if (m_CacheRead == nullptr)
        return nullptr;
    // From here the bundle is the caller's, and Cancel no longer unloads it.
    m_BundleHandedOut = true;
    return GetCacheReadBundle();
}

void WWWCached::Cancel() {
    if (m_Download != nullptr)
        m_Download->Cancel();
    if (m_CacheRead != nullptr && !m_BundleHandedOut) {
        // The read is waited out, as its bundle can be found and unloaded only once it is done.
        while (!m_CacheRead->IsDone())
            WaitFrame();
        if (AssetBundle* bundle = GetCacheReadBundle())
            UnloadAssetBundle(*bundle, true);
    }
    m_Finished = true;
}

} // namespace Orvex
