#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <gtest/gtest.h>

#include <climits>

namespace Orvex {
namespace {

constexpr const char* kNotABundle = "The orvex3d file is not a valid asset bundle.";
constexpr const char* kSameFiles = "with the same files are already loaded";
constexpr const char* kWrongVersion = "can't be loaded because it was not built with the right version or build target.";
constexpr const char* kNewerRuntime =
    "The asset bundle 'http://host/b' could not be loaded because it is not compatible with this newer version of "
    "the Orvex runtime. Rebuild the AssetBundle to fix this error.";

class AssetBundleOpeningTest : public AssetBundleTest {
protected:
    AssetBundle* Open(const std::string& container) {
        return LoadAssetBundleFromStream(FinishedStream(container), "http://host/b", true);
    }
    // The first file of a bundle named as given, and a plain serialized file as a second file.
    std::string NamedBundle(const std::string& first, const std::string& second) {
        AssetBundleBuilder builder(first);
        builder.AddAsset("text", MakeText("text", "in a bundle"));
        if (!second.empty()) {
            AssetBundleBuilder plain("unused", AssetBundleBuilder::kNoBundleObject);
            plain.AddAsset("", MakeText("other", "in the second file"));
            builder.AddFile(second, plain.BuildFirstFile());
        }
        return builder.WriteContainer(true);
    }
};

TEST_F(AssetBundleOpeningTest, FileNamesDecideWhetherAContainerIsABundle) {
    struct Case {
        const char* first;
        const char* second;
        bool opens;
    };
    const Case cases[] = {
        {"CAB-only", "", true},
        {"CustomAssetBundle-1", "", true},
        {"BuildPlayer-level", "", true},
        {"sharedassets0.assets", "BuildPlayer-level", true},
        {"data.assets", "", false},
        {"data.assets", "other.assets", false},
        {"cab-lower", "", false},
    };
    for (const Case& c : cases) {
        ClearReports();
        AssetBundle* bundle = Open(NamedBundle(c.first, c.second));
        EXPECT_EQ(bundle != nullptr, c.opens) << c.first;
        EXPECT_EQ(CountReports(kNotABundle), c.opens ? 0u : 1u) << c.first;
        EXPECT_EQ(m_Manager->IsFileOpen(c.first), c.opens) << c.first;
        if (bundle != nullptr) {
            EXPECT_EQ(TextOf(bundle->GetPathRange("text").first->second.assetInstanceID), "in a bundle");
            UnloadAssetBundle(*bundle, true);
        }
    }
}

TEST_F(AssetBundleOpeningTest, AStreamOpensOnceAndASecondContainerWithItsFilesRegistersNone) {
    OrvexWebStream* stream = FinishedStream(TwoTextBundle("shared", AssetBundleBuilder::kBundleAtPathOne));
    AssetBundle* bundle = LoadAssetBundleFromStream(stream, "http://host/b", true);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(LoadAssetBundleFromStream(stream, "http://host/b", true), bundle);
    EXPECT_EQ(stream->GetAssetBundleID(), bundle->GetInstanceID());

    AssetBundleBuilder second("CAB-fresh");
    second.AddAsset("text", MakeText("text", "fresh"));
    AssetBundleBuilder shared("CAB-shared", AssetBundleBuilder::kNoBundleObject);
    second.AddFile("CAB-shared", shared.BuildFirstFile());
    EXPECT_EQ(Open(second.WriteContainer(false)), nullptr);
    EXPECT_EQ(CountReports("The asset bundle 'http://host/b' can't be loaded because another asset bundle with the "
                           "same files are already loaded"),
              1u);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-fresh"));
    EXPECT_EQ(TextOf(bundle->GetPathRange("first").first->second.assetInstanceID), "first of shared");
    UnloadAssetBundle(*bundle, true);
}

// A failed registration used to leave the files before it registered, so the bundle could never
// be opened again until the program restarted.
TEST_F(AssetBundleOpeningTest, AFileThatCannotBeRegisteredLeavesNoneRegisteredAndACorrectedBundleOpens) {
    AssetBundleBuilder broken("CAB-good");
    broken.AddAsset("text", MakeText("text", "good"));
    broken.AddFile("CAB-bad", std::string(64, 'x'));
    EXPECT_EQ(Open(broken.WriteContainer(false)), nullptr);
    EXPECT_EQ(CountReports(kWrongVersion), 1u);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-good"));

    AssetBundleBuilder corrected("CAB-good");
    corrected.AddAsset("text", MakeText("text", "good"));
    AssetBundleBuilder plain("unused", AssetBundleBuilder::kNoBundleObject);
    plain.AddAsset("", MakeText("bad", "now good"));
    corrected.AddFile("CAB-bad", plain.BuildFirstFile());
    AssetBundle* bundle = Open(corrected.WriteContainer(false));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(CountReports(kSameFiles), 0u);
    UnloadAssetBundle(*bundle, true);
}

TEST_F(AssetBundleOpeningTest, WithoutABundleObjectTheTestFailsWithTheNewerRuntimeTextAndUnloadsTheFiles) {
    AssetBundleBuilder builder("CAB-bare", AssetBundleBuilder::kNoBundleObject);
    builder.AddAsset("", MakeText("text", "bare"));
    const std::string container = builder.WriteContainer(false);
    EXPECT_EQ(Open(container), nullptr);
    EXPECT_EQ(CountReports(kNewerRuntime), 1u);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-bare"));

    // Asked without the test, the same files open as a made bundle that says it is not compatible.
    AssetBundle* made = LoadAssetBundleFromStream(FinishedStream(container), "http://host/b", false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_RuntimeCompatibility, 0u);
    EXPECT_EQ(TextOf(m_Manager->GetInstanceIDFromPathAndPathID("CAB-bare", 10)), "bare");
    EXPECT_TRUE(made->IsDontSave());
    std::string error;
    EXPECT_FALSE(TestAssetBundleCompatibility(*made, "http://host/b", error));
    EXPECT_EQ(error, kNewerRuntime);
    UnloadAssetBundle(*made, true);
}

TEST_F(AssetBundleOpeningTest, LookUpsLowerCaseTheNameAndKeepEveryEntryInContainerOrder) {
    AssetBundleBuilder builder("CAB-names");
    builder.AddAsset("ui/panel", MakeText("panel", "panel"));
    builder.AddAsset("UI/Upper", MakeText("upper", "upper"));
    builder.AddAsset("same", MakeText("same", "same one"));
    builder.AddAsset("same", MakeText("same", "same two"));
    AssetBundle* bundle = Open(builder.WriteContainer(false));
    ASSERT_NE(bundle, nullptr);
    struct Case {
        const char* name;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"UI/Panel", {"panel"}},
        {"ui/panel", {"panel"}},
        {"UI/Upper", {}},
        {"ui/upper", {}},
        {"SAME", {"same one", "same two"}},
        {"sam", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        const AssetBundle::AssetRange range = bundle->GetPathRange(c.name);
        for (auto entry = range.first; entry != range.second; ++entry)
            texts.push_back(TextOf(entry->second.assetInstanceID));
        EXPECT_EQ(texts, c.texts) << c.name;
    }
    UnloadAssetBundle(*bundle, true);
}

TEST_F(AssetBundleOpeningTest, APreloadRangeLoadsOnlyTheElementsInsideTheTable) {
    AssetBundleBuilder builder("CAB-preload");
    TextAsset& a = MakeText("a", "a");
    TextAsset& b = MakeText("b", "b");
    builder.AddAsset("", a);
    builder.AddAsset("b", b, {&a});
    const std::string container = builder.WriteContainer(false);
    struct Case {
        int32_t index;
        int32_t size;
        bool firstLoaded;
        bool secondLoaded;
    };
    // A size up to INT_MAX used to walk every index up to it, overflowing on the way.
    const Case cases[] = {
        {1, INT_MAX, false, true},
        {-5, 6, true, false},
        {INT_MAX, INT_MAX, false, false},
        {INT_MIN, INT_MAX, false, false},
        {0, 2, true, true},
    };
    for (const Case& c : cases) {
        AssetBundle* bundle = Open(container);
        ASSERT_NE(bundle, nullptr);
        ASSERT_EQ(bundle->m_PreloadTable.size(), 2u);
        bundle->LoadPreloadRange({c.index, c.size, 0});
        EXPECT_EQ(FindObjectInIDMapLocked(bundle->m_PreloadTable[0].GetInstanceID()) != nullptr, c.firstLoaded)
            << c.index << " " << c.size;
        EXPECT_EQ(FindObjectInIDMapLocked(bundle->m_PreloadTable[1].GetInstanceID()) != nullptr, c.secondLoaded)
            << c.index << " " << c.size;
        UnloadAssetBundle(*bundle, true);
    }
}

} // namespace
} // namespace Orvex
