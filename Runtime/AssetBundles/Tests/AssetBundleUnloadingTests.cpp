/*
 * Checks what UnloadAssetBundle removes and what it leaves, for both values of its second argument
 * and for a bundle that has no files. The first two tests open a two-text container from memory,
 * resolve assets by ID so that they are really loaded, unload, and then look at the ID map and the
 * open files. After an unload with false the loaded assets belong to the test, which must destroy
 * them.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Loading/PreloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace Orvex {
namespace {

class AssetBundleUnloadingTest : public AssetBundleTest {
protected:
    AssetBundle* OpenTwoTexts() {
        return LoadAssetBundleFromStream(FinishedStream(m_Container), "http://host/u", true);
    }
    // Reads the first entry of the range unchecked, so the name must be one the bundle lists.
    static int32_t AssetID(AssetBundle& bundle, const char* name) {
        return bundle.GetPathRange(name).first->second.assetInstanceID;
    }

    // Built once per test after the base fixture is ready, so a reopened bundle comes from
    // identical bytes.
    std::string m_Container = TwoTextBundle("unload", AssetBundleBuilder::kBundleAtPathOne);
};

TEST_F(AssetBundleUnloadingTest, WithoutItsObjectsLoadedAssetsStayUsableAndAReopenedBundleGivesNewOnes) {
    AssetBundle* bundle = OpenTwoTexts();
    ASSERT_NE(bundle, nullptr);
    const int32_t firstID = AssetID(*bundle, "first");
    Object* first = ResolvePPtr(firstID);
    ASSERT_NE(first, nullptr);
    // Taken now because the bundle object is gone after the unload.
    const int32_t bundleID = bundle->GetInstanceID();
    UnloadAssetBundle(*bundle, false);

    EXPECT_EQ(FindObjectInIDMapLocked(bundleID), nullptr);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-unload"));
    EXPECT_EQ(FindObjectInIDMapLocked(firstID), first);
    EXPECT_EQ(TextOf(firstID), "first of unload");

    AssetBundle* reopened = OpenTwoTexts();
    ASSERT_NE(reopened, nullptr);
    // The surviving object still occupies the old ID, so the reopened file's asset needs another.
    EXPECT_NE(AssetID(*reopened, "first"), firstID);
    EXPECT_EQ(TextOf(AssetID(*reopened, "first")), "first of unload");
    UnloadAssetBundle(*reopened, true);
    // The second unload does not reach this object, as it is no longer tied to an open bundle.
    DestroySingleObject(first);
}

TEST_F(AssetBundleUnloadingTest, WithItsObjectsEveryLoadedObjectOfItsFilesGoes) {
    AssetBundle* bundle = OpenTwoTexts();
    ASSERT_NE(bundle, nullptr);
    const int32_t firstID = AssetID(*bundle, "first");
    const int32_t secondID = AssetID(*bundle, "second");
    // Both assets must be loaded first, or the null lookups after the unload would prove nothing.
    ASSERT_NE(ResolvePPtr(firstID), nullptr);
    ASSERT_NE(ResolvePPtr(secondID), nullptr);
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(FindObjectInIDMapLocked(firstID), nullptr);
    EXPECT_EQ(FindObjectInIDMapLocked(secondID), nullptr);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-unload"));
}

TEST_F(AssetBundleUnloadingTest, ABundleWithoutFilesReportsAndStillReleasesTheLoadingLock) {
    // Made directly rather than opened, so no file stands behind it. The unload then reports and
    // leaves the object in the ID map, and the test destroys it.
    auto* bundle =
        static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(CountReports("Resource file has already been unloaded."), 1u);
    EXPECT_EQ(FindObjectInIDMapLocked(bundle->GetInstanceID()), bundle);
    // The loading lock is taken from another thread, so a lock still held here would block it.
    std::future<void> other = std::async(std::launch::async, [] {
        GetPreloadManager().AcquireLoadingLock();
        GetPreloadManager().ReleaseLoadingLock();
    });
    // The async launch policy matters: a deferred task would run on this thread or not at all, and
    // the wait would not return ready.
    EXPECT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    DestroySingleObject(bundle);
    ReleasePreloadManager();
}

} // namespace
} // namespace Orvex
