// Runtime/AssetBundles/Tests/CachedBundleTest.h
#pragma once
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <cstdint>
#include <string>

namespace Orvex {

class AsyncCachedOrvexWebStream;

// A bundle test with the application's home in a fresh folder and an empty "Shared" disk cache
// in it, started and scanned.
class CachedBundleTest : public AssetBundleTest {
protected:
    CachedBundleTest();
    ~CachedBundleTest() override;

    // Downloads the container into the cache through a disk-cached web stream.
    bool PlaceInCache(const std::string& container, const std::string& url, int32_t version);
    static std::string EntryPath(const std::string& url, int32_t version);
    // Started and run on the loading thread until done; the caller releases it.
    static AsyncCachedOrvexWebStream* OpenCached(const std::string& url, int32_t version, uint32_t crc);

private:
    TemporaryFolder m_Home;
};

} // namespace Orvex
