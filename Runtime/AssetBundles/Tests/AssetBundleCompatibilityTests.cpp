#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace Orvex {
namespace {

constexpr const char* kAssembly = "Assembly-CSharp.dll";

// The script set and nothing else: no managed runtime is needed to look scripts up by name.
class ScriptSetManager : public ScriptingManager {
public:
    ScriptSetManager() : ScriptingManager(kMemManager, kCreateObjectDefault) {}
    ScriptingClass* FindClass(const char*, const char*, const char*) const override { return nullptr; }
    ScriptingImage* GetEngineImage() const override { return nullptr; }
};

void AppendWord(DynamicArray<uint8_t>& bytes, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void AppendString(DynamicArray<uint8_t>& bytes, const char* text) {
    AppendWord(bytes, static_cast<uint32_t>(std::strlen(text)));
    for (const char* c = text; *c != '\0'; ++c)
        bytes.push_back(static_cast<uint8_t>(*c));
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

class AssetBundleCompatibilityTest : public AssetBundleTest {
protected:
    AssetBundleCompatibilityTest() { SetManagerInContext(kScriptingManagerSlot, &m_Scripting); }
    ~AssetBundleCompatibilityTest() override {
        for (ScriptAsset* script : m_Scripts)
            DestroySingleObject(script);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // A loaded script of the names whose stored properties hash is the one given.
    void AddLoadedScript(const char* className, const char* nameSpace, uint32_t hash) {
        auto* script = static_cast<ScriptAsset*>(
            Object::Produce(ScriptAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(script, nullptr);
        script->Init("", className, nameSpace, kAssembly, false);
        DynamicArray<uint8_t> stored;
        AppendString(stored, className);
        AppendWord(stored, 0);
        AppendWord(stored, hash);
        AppendString(stored, className);
        AppendString(stored, nameSpace);
        AppendString(stored, kAssembly);
        stored.push_back(0);
        ASSERT_TRUE(ReadObjectFromVector(*script, stored, 0));
        ASSERT_EQ(script->GetPropertiesHash(), hash);
        m_Scripts.push_back(script);
    }

    ScriptSetManager m_Scripting;
    std::vector<ScriptAsset*> m_Scripts;
};

TEST_F(AssetBundleCompatibilityTest, MismatchedScriptsWarnEachAndFailOnceWhileUnknownScriptsPass) {
    AddLoadedScript("Player", "Game", 0x1111AAAA);
    AddLoadedScript("Enemy", "", 0x2222BBBB);
    AssetBundleBuilder builder("CAB-scripts");
    builder.AddAsset("text", MakeText("text", "scripted"));
    builder.GetBundle().m_ScriptCompatibility = {
        {"Player", "Game", kAssembly, 0x1},
        {"Unknown", "Game", kAssembly, 0x3},
        {"Enemy", "", kAssembly, 0x2},
    };
    EXPECT_EQ(LoadAssetBundleFromStream(FinishedStream(builder.WriteContainer(false)), "http://host/s", true),
              nullptr);
    EXPECT_EQ(CountReports("AssetBundle loading failed because the Game.Player script serialization hash does not "
                           "match. Supported: 1111aaaa, loading: 00000001\n"),
              1u);
    EXPECT_EQ(CountReports("AssetBundle loading failed because the Enemy script serialization hash does not "
                           "match. Supported: 2222bbbb, loading: 00000002\n"),
              1u);
    EXPECT_EQ(CountReports("The asset bundle 'http://host/s' could not be loaded because it references scripts "
                           "that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix "
                           "this error."),
              1u);
    EXPECT_EQ(CountReports("serialization hash does not match"), 2u);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-scripts"));

    AssetBundleBuilder unknown("CAB-unknown");
    unknown.AddAsset("text", MakeText("text", "scripted"));
    unknown.GetBundle().m_ScriptCompatibility = {{"Unknown", "Game", kAssembly, 0x3},
                                                 {"Player", "Game", kAssembly, 0x1111AAAA}};
    AssetBundle* bundle =
        LoadAssetBundleFromStream(FinishedStream(unknown.WriteContainer(false)), "http://host/s", true);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(CountReports("serialization hash does not match"), 2u);
    UnloadAssetBundle(*bundle, true);
}

// Build settings with no levels, every switch at its stored default, and the given class hashes.
void ReadBuildSettingsWithClassHashes(BuildSettings& build,
                                      std::initializer_list<std::pair<int32_t, uint32_t>> hashes) {
    StoredRecordBytes stored;
    stored.Int32(0);
    for (int i = 0; i < 15; ++i)
        stored.Byte(0);
    stored.Align().String("4.6.5f1").String("");
    stored.Int32(static_cast<int32_t>(hashes.size()));
    for (const auto& [classID, hash] : hashes)
        stored.Int32(classID).UInt32(hash);
    ASSERT_TRUE(ReadObjectRecord(build, stored.Get()));
}

TEST_F(AssetBundleCompatibilityTest, MismatchedEngineClassesWarnEachAndFailWhileUnlistedClassesPass) {
    BuildSettings build(kMemManager, kCreateObjectDefault);
    ReadBuildSettingsWithClassHashes(build, {{1, 0x1111AAAA}, {4, 0x2222BBBB}});
    SetManagerInContext(kBuildSettingsSlot, &build);
    AssetBundleBuilder builder("CAB-classes");
    builder.AddAsset("text", MakeText("text", "classes"));
    builder.GetBundle().m_ClassCompatibility = {{1, 0x1}, {4, 0x2222BBBB}, {49, 0x3}};
    EXPECT_EQ(LoadAssetBundleFromStream(FinishedStream(builder.WriteContainer(false)), "http://host/c", true),
              nullptr);
    EXPECT_EQ(CountReports("AssetBundle loading failed because the GameObject class serialization hash does not "
                           "match. Supported: 1111aaaa, loading: 00000001\n"),
              1u);
    EXPECT_EQ(CountReports("serialization hash does not match"), 1u) << "a matching or unlisted class passes";
    EXPECT_EQ(CountReports("The asset bundle 'http://host/c' could not be loaded because it contains run-time "
                           "classes of incompatible version. Rebuild the AssetBundle to fix this error."),
              1u);
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-classes"));
    SetManagerInContext(kBuildSettingsSlot, nullptr);
}

} // namespace
} // namespace Orvex
