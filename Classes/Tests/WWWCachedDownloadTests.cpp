// The cached web request against the asset host on loopback, over the shell's HTTP connections:
// a miss downloads into the disk cache and opens the bundle from there; the next request for the
// same version opens it from the cache without asking the host.
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/WWWCached.h"
#include "Runtime/AssetBundles/Tests/CachedBundleTest.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace Orvex {
namespace {

class WWWCachedDownload : public CachedBundleTest {
protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        InstallModuleInterface<WWWConnectionServices>(&m_Services);
    }
    void TearDown() override { InstallModuleInterface<WWWConnectionServices>(nullptr); }

    // Turns the run loop and the engine's per-frame steps until the request is done.
    bool RunUntilDone(WWW& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            m_Loop.RunOneTurn(10);
            UpdateAllWebStreams();
            GetPreloadManager().UpdateFromPlayerLoop();
        }
        return request.IsDone();
    }

    TemporaryFolder m_Served;
    RunLoop m_Loop;
    ShellWWWConnectionServices m_Services{&m_Loop};
    AssetHost m_Host{m_Served.Path()};
};

TEST_F(WWWCachedDownload, AMissDownloadsIntoTheCacheAndTheNextRequestOpensItWithoutTheHost) {
    const std::string container = TwoTextBundle("served", AssetBundleBuilder::kBundleAtPathOne);
    ASSERT_TRUE(WriteBytesToFile(container.data(), container.size(), m_Served.Path("served.orvex3d")));
    const std::string url = m_Host.GetURL("/served.orvex3d");

    for (int round = 0; round < 2; ++round) {
        auto* request = new WWWCached(url.c_str(), 5, 0);
        ASSERT_TRUE(RunUntilDone(*request)) << round;
        EXPECT_EQ(request->GetError(), nullptr) << request->GetError();
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        AssetBundle* bundle = request->GetAssetBundle();
        ASSERT_NE(bundle, nullptr) << round;
        // Both times the bundle comes out of the cache, not from the download's own memory.
        ASSERT_NE(bundle->GetCachedFiles(), nullptr);
        EXPECT_EQ(bundle->GetCachedFiles()->version, 5);
        EXPECT_EQ(TextOf(bundle->GetPathRange("first").first->second.assetInstanceID), "first of served");
        EXPECT_EQ(m_Host.GetRequests().size(), 1u) << round;
        UnloadAssetBundle(*bundle, true);
        request->Release();
    }
}

} // namespace
} // namespace Orvex
