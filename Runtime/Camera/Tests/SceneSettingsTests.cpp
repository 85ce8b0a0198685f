/*
 * Checks how scene settings load occlusion data, store it and lend it to the renderer scene. The
 * data is baked in memory, loaded as bytes, and then either sent through a serialization round
 * trip or published with OnLoaded. Publishing registers the settings as the global SceneOcclusion
 * interface, and the renderer scene picks up their data at its next rebuild. The last two tests
 * cover lifetimes: destroying settings detaches the scene from them, unless newer settings have
 * already taken their place.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "Platform/OcclusionKit/CellPortalData.h"
#include "Platform/OcclusionKit/CellPortalFormat.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// One cell holding one object, in the kit's stored form, of the version given.
std::vector<uint8_t> OneCellData(uint32_t version = CellPortalFormat::kCurrentVersion) {
    // The object's box lies inside the cell's, so the bake has one cell with one object in it.
    const OcclusionBox cell{{0, 0, 0}, {10, 10, 10}};
    std::vector<uint8_t> bytes =
        CellPortalFormat::Write(CellPortalData::Bake({cell}, {{0, {{1, 1, 1}, {2, 2, 2}}}}, {}));
    // The version is the second 32-bit word, at byte offset 4. It is overwritten after the bake,
    // so data of another version differs from current data in that word alone. memcpy avoids
    // assumptions about the alignment of the byte buffer.
    std::memcpy(bytes.data() + sizeof(uint32_t), &version, sizeof(version));
    return bytes;
}

class SceneSettingsTest : public CameraTest {
protected:
    // Can be called several times in a test, since round trips need a written and a read object.
    // The reference is to the object itself and stays valid when the vector grows.
    SceneSettings& MakeSettings() {
        m_Made.push_back(static_cast<SceneSettings*>(
            Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        return *m_Made.back();
    }
    // Destroys what is still listed, so a test that destroys settings itself must take them off
    // m_Made or they would be destroyed twice.
    void TearDown() override {
        for (SceneSettings* settings : m_Made)
            DestroySingleObject(settings);
        CameraTest::TearDown();
    }

    std::vector<SceneSettings*> m_Made;
};

TEST_F(SceneSettingsTest, WithoutDataWritesAnEmptyBlockAndReadsBackNone) {
    SceneSettings& written = MakeSettings();
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(written, bytes, 0));
    // Three empty arrays: the data's count, then those of the two reference arrays.
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), std::vector<uint8_t>(12, 0));
    SceneSettings& read = MakeSettings();
    ASSERT_TRUE(ReadObjectFromVector(read, bytes, 0));
    // A count of zero must come back as no data at all, not as data of size zero.
    EXPECT_FALSE(read.HasOcclusionData());
}

TEST_F(SceneSettingsTest, ARoundTripKeepsTheDataBytesAndBothArrays) {
    SceneSettings& written = MakeSettings();
    const std::vector<uint8_t> data = OneCellData();
    written.LoadOcclusionData(data.data(), data.size());
    ASSERT_TRUE(written.HasOcclusionData());
    // The IDs 12 and 34 need no real objects behind them, because the test compares the stored IDs
    // and does not resolve them.
    written.GetPVSObjects().push_back(PPtr<Renderer>(12));
    written.GetPVSPortals().push_back(PPtr<OcclusionPortal>(34));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(written, bytes, 0));
    SceneSettings& read = MakeSettings();
    ASSERT_TRUE(ReadObjectFromVector(read, bytes, 0));
    ASSERT_TRUE(read.HasOcclusionData());
    const OcclusionTome& tome = *read.GetOcclusionData();
    // The stored bytes must come back unchanged, which is stricter than data that merely loads
    // again.
    EXPECT_EQ(std::vector<uint8_t>(tome.GetDataBytes(), tome.GetDataBytes() + tome.GetDataSize()), data);
    EXPECT_EQ(tome.GetStaticObjectCount(), 1);
    ASSERT_EQ(read.GetRendererEntryCount(), 1u);
    EXPECT_EQ(read.GetRendererEntry(0), 12);
    ASSERT_EQ(read.GetPortalEntryCount(), 1u);
    EXPECT_EQ(read.GetPortalEntry(0), 34);
}

TEST_F(SceneSettingsTest, OutdatedDataIsDroppedWithTheWarningAndUnreadableDataSilently) {
    SceneSettings& settings = MakeSettings();
    // The data is sound apart from its version, so the version alone leads to the warning.
    const std::vector<uint8_t> outdated = OneCellData(CellPortalFormat::kCurrentVersion - 1);
    ConsoleCapture console;
    settings.LoadOcclusionData(outdated.data(), outdated.size());
    EXPECT_FALSE(settings.HasOcclusionData());
    const std::string warning =
        "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.";
    const std::string text = console.GetText();
    ASSERT_NE(text.find(warning), std::string::npos) << text;
    // Searches again from one character past the first hit; finding nothing proves that the
    // warning was printed once.
    EXPECT_EQ(text.find(warning, text.find(warning) + 1), std::string::npos) << "once";
    // Without this the earlier warning would still be in the text and the check for silence would
    // fail.
    console.Clear();
    const std::vector<uint8_t> garbage(40, 0xAB);
    settings.LoadOcclusionData(garbage.data(), garbage.size());
    EXPECT_FALSE(settings.HasOcclusionData());
    EXPECT_EQ(console.GetText(), "");
}

// The names and their order are the serialized layout, so renaming or moving a field shows up
// here. Only the root's direct children are listed, without their element types.
TEST_F(SceneSettingsTest, TypeTreeListsTheDataAndBothArrays) {
    TypeTree tree;
    GenerateTypeTree(MakeSettings(), tree, 0);
    std::string described;
    for (const TypeTree& child : tree.m_Children)
        described += std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str() + "\n";
    EXPECT_EQ(described, "m_PVSData vector\nm_PVSObjectsArray vector\nm_PVSPortalsArray vector\n");
}

// Loading installs the settings as the scene's occlusion source; the renderer scene builds its
// query over their data, and destroying the settings detaches it before the data goes.
TEST_F(SceneSettingsTest, TheRendererSceneUsesTheLoadedDataAndLetsItGoFirst) {
    SceneSettings& settings = MakeSettings();
    const std::vector<uint8_t> data = OneCellData();
    settings.LoadOcclusionData(data.data(), data.size());
    // Loading the bytes does not register anything by itself in this test's flow; OnLoaded is the
    // step after which the interface lookup finds the settings.
    settings.OnLoaded(1);
    EXPECT_EQ(FindModuleInterface<SceneOcclusion>(), &settings);
    RendererScene& scene = GetRendererScene();
    // The scene takes over the data during a rebuild, so the rebuild has to come before the checks
    // on its data and query.
    scene.RebuildIfNeeded();
    EXPECT_EQ(scene.GetOcclusionData(), settings.GetOcclusionData());
    EXPECT_NE(scene.GetOcclusionQuery(), nullptr);
    EXPECT_EQ(scene.GetStaticNodeCount(), 1) << "a placeholder for the object no renderer stands for";

    DestroySingleObject(&settings);
    // The object is already gone, so its pointer is dropped before TearDown walks the list.
    m_Made.clear();
    // No rebuild runs between the destruction and these checks, so the destruction itself must
    // have detached the scene. A scene that waited for its next rebuild would still hold a pointer
    // to freed data.
    EXPECT_EQ(scene.GetOcclusionData(), nullptr);
    EXPECT_EQ(scene.GetOcclusionQuery(), nullptr);
    EXPECT_EQ(scene.GetRendererCount(), 0);
    EXPECT_EQ(FindModuleInterface<SceneOcclusion>(), nullptr);
}

// A level load brings the next scene's settings before the last scene's go: the renderer scene
// rebuilds from the new ones, and destroying the old ones leaves them installed.
TEST_F(SceneSettingsTest, TheNextScenesSettingsTakeOverFromTheLastOnes) {
    const std::vector<uint8_t> data = OneCellData();
    SceneSettings& last = MakeSettings();
    last.LoadOcclusionData(data.data(), data.size());
    last.OnLoaded(1);
    RendererScene& scene = GetRendererScene();
    scene.RebuildIfNeeded();
    // Made without MakeSettings, so m_Made lists just the old settings until it is replaced below.
    SceneSettings* next = static_cast<SceneSettings*>(
        Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    next->LoadOcclusionData(data.data(), data.size());
    next->OnLoaded(1);
    // The old settings go while the new ones are registered. They may remove the interface only if
    // it is still their own, or the new scene would lose its occlusion source.
    DestroySingleObject(&last);
    // Replaces the whole list, which drops the destroyed settings and hands the new ones to
    // TearDown.
    m_Made = {next};
    EXPECT_EQ(FindModuleInterface<SceneOcclusion>(), next);
    scene.RebuildIfNeeded();
    // Both settings loaded the same bytes, so comparing pointers is what tells the new data from
    // the old.
    EXPECT_EQ(scene.GetOcclusionData(), next->GetOcclusionData());
    EXPECT_NE(scene.GetOcclusionQuery(), nullptr);
}

} // namespace
} // namespace Orvex
