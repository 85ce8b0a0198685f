// Runtime/Web/Tests/WebCacheTestHome.h
#pragma once
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Web/BundleCache.h"
#include "Runtime/Web/CachingManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace Orvex {

// Points the application's home at a fresh folder and starts the "Shared" cache in it, so every
// test sees an empty disk cache under <home>/Library/OrvexCache.
class WebCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetApplicationHomeOverride(m_Home.Path());
        RestartCache(BundleCache::kUnlimited);
    }
    void TearDown() override {
        GetCachingManager().GetCurrentCache().StopScan();
        SetApplicationHomeOverride(std::string());
    }

    void RestartCache(uint64_t maximumBytes) {
        GetCachingManager().SetCurrentCache("Shared", maximumBytes);
        WaitForScan();
    }
    static void WaitForScan() {
        while (!GetCachingManager().IsReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    BundleCache& Cache() { return GetCachingManager().GetCurrentCache(); }
    std::string CacheRoot() const { return m_Home.Path("Library/OrvexCache"); }
    std::string SharedFolder() const { return CacheRoot() + "/Shared"; }

private:
    TemporaryFolder m_Home;
};

} // namespace Orvex
