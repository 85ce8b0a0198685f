/*
 * Tests the cached bundle request against bundles placed straight in the disk cache, with no
 * connection behind it. Each test fills the cache for the same URL under its own version, creates
 * a request, then polls or cancels it and checks what it hands out and which files stay open. The
 * report log is cleared before each check that counts messages.
 */
#include "Runtime/AssetBundles/WWWCached.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/CachedBundleTest.h"
#include "Runtime/Loading/PreloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvex {
namespace {

constexpr const char* kRequestURL = "http://host/bundles/request.orvex3d";
// Must match the text that ReportDataAccess logs, or the count of four below fails.
constexpr const char* kDataAccess = "WWWCached data can only be accessed using the assetBundle property!";

class WWWCachedTest : public CachedBundleTest {
protected:
    static void Poll(WWW& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            // The cache read needs steps run on this thread, so the loop has to drive the preload
            // manager itself.
            GetPreloadManager().UpdateFromPlayerLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion needs a void function and leaves only Poll: after a timeout the
        // calling test still goes on.
        ASSERT_TRUE(request.IsDone());
    }
};

// No connection is installed here: a request that tried to download would fail.
TEST_F(WWWCachedTest, ACachedBundleComesWithoutARequestAndTheDataAccessorsAnswerNothing) {
    ASSERT_TRUE(PlaceInCache(TwoTextBundle("hit", AssetBundleBuilder::kBundleAtPathOne), kRequestURL, 1));
    auto* request = new WWWCached(kRequestURL, 1, 0);
    EXPECT_EQ(request->GetType(), 2);
    Poll(*request);
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_TRUE(request->IsDataReady());
    AssetBundle* bundle = GetAssetBundleFromWWW(*request);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(request->GetAssetBundle(), bundle);
    EXPECT_EQ(TextOf(bundle->GetPathRange("second").first->second.assetInstanceID), "second of hit");

    ClearReports();
    EXPECT_EQ(request->GetData(), nullptr);
    EXPECT_EQ(request->GetPartialData(), nullptr);
    EXPECT_EQ(request->GetSize(), 0u);
    EXPECT_EQ(request->GetPartialSize(), 0u);
    EXPECT_EQ(CountReports(kDataAccess), 4u);
    EXPECT_EQ(request->GetETA(), 0.0);

    // Handed out, the bundle is the caller's: a cancel leaves it.
    request->Cancel();
    EXPECT_TRUE(m_Manager->IsFileOpen("CAB-hit"));
    UnloadAssetBundle(*bundle, true);
    // The destructor is private, so the reference is given back instead of deleting the request.
    request->Release();
}

TEST_F(WWWCachedTest, ACancelBeforeTheBundleIsHandedOutUnloadsIt) {
    ASSERT_TRUE(PlaceInCache(TwoTextBundle("cancel", AssetBundleBuilder::kBundleAtPathOne), kRequestURL, 3));
    auto* request = new WWWCached(kRequestURL, 3, 0);
    // No poll comes first: Cancel itself waits for the read that the constructor started and
    // unloads its bundle.
    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-cancel"));
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    request->Release();
}

TEST_F(WWWCachedTest, AnIncompatibleCachedBundleIsNeverHandedOut) {
    AssetBundleBuilder builder("CAB-incompatible");
    builder.AddAsset("text", MakeText("text", "old"));
    builder.GetBundle().m_RuntimeCompatibility = 0;
    ASSERT_TRUE(PlaceInCache(builder.WriteContainer(false), kRequestURL, 4));
    auto* request = new WWWCached(kRequestURL, 4, 0);
    Poll(*request);
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    // Fatal, because the next line builds a std::string, which must not be given null.
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_NE(std::string(request->GetError()).find("newer version of the Orvex runtime"), std::string::npos);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-incompatible"));
    ClearReports();
    EXPECT_FALSE(request->IsDataReady());
    // The expected text runs over the line break into the start of the request's own error, so it
    // also checks that the two are joined.
    EXPECT_EQ(CountReports("You are trying to load data from a www stream which had the following error when "
                           "downloading.\nThe asset bundle"),
              1u);
    request->Release();
}

} // namespace
} // namespace Orvex
