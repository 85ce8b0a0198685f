/*
 * Checks how LightmapSettings keeps its list of lightmaps and the cache of device texture ids
 * built from it, three integers per entry. The fixture makes textures with known ids, so the
 * expected cache can be written out as plain numbers. Lightmaps arrive by appending, by reading a
 * stored record followed by the load call, or by merging another level's settings, and the cache
 * is checked after each. The scene's light probes are reached through the settings object placed
 * in the manager context, which the fixture clears again.
 */
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class LightmapSettingsTest : public CameraTest {
protected:
    // The slot is emptied before the base teardown, so the context does not keep pointing at a
    // test's settings while the fixture is taken down.
    void TearDown() override {
        SetManagerInContext(kLightmapSettingsSlot, nullptr);
        CameraTest::TearDown();
    }

    LightmapSettings& MakeSettings() {
        auto* settings = static_cast<LightmapSettings*>(
            Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Own(*settings);
        return *settings;
    }
    // A 2D texture whose device texture id is the given one.
    int32_t TextureWithID(uint32_t textureID) {
        Texture& texture = MakeTexture(false, 4, 4);
        texture.SetTextureID(textureID);
        return texture.GetInstanceID();
    }
    // Entry i gets firstTextureID + 2i as its main texture and the next number as its indirect
    // one: Entries(2, 10) uses 10, 11 and 12, 13.
    std::vector<LightmapData> Entries(int32_t count, uint32_t firstTextureID) {
        std::vector<LightmapData> entries(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            entries[static_cast<size_t>(i)].m_Lightmap = PPtr<Texture>(TextureWithID(firstTextureID + 2u * static_cast<uint32_t>(i)));
            entries[static_cast<size_t>(i)].m_IndirectLightmap =
                PPtr<Texture>(TextureWithID(firstTextureID + 2u * static_cast<uint32_t>(i) + 1u));
        }
        return entries;
    }
};

TEST_F(LightmapSettingsTest, NewSettingsAreDualLightmapsWithAnEmptyCache) {
    const LightmapSettings& settings = MakeSettings();
    EXPECT_EQ(settings.GetLightmapsMode(), LightmapSettings::kDualLightmaps);
    EXPECT_EQ(settings.GetTextureIDCacheCount(), 0);
    // An empty cache is a null pointer, so a caller has to look at the count before reading ids.
    EXPECT_EQ(settings.GetLightmapTextureIDs(), nullptr);
    EXPECT_FALSE(settings.UsesDualLightmapsInForward());
}

TEST_F(LightmapSettingsTest, CacheHoldsMainIndirectAndZeroPerEntry) {
    LightmapSettings& settings = MakeSettings();
    std::vector<LightmapData> entries = Entries(2, 10);
    // An entry without an indirect texture puts 0 in its place, so the three integers per entry
    // stay aligned.
    entries[1].m_IndirectLightmap = PPtr<Texture>();
    settings.AppendLightmaps(entries);
    // The count is one of entries, not integers: 2 here, with 6 integers behind the pointer.
    ASSERT_EQ(settings.GetTextureIDCacheCount(), 2);
    const int32_t* ids = settings.GetLightmapTextureIDs();
    EXPECT_EQ(std::vector<int32_t>(ids, ids + 6), (std::vector<int32_t>{10, 11, 0, 12, 0, 0}));
}

TEST_F(LightmapSettingsTest, AppendingStopsAtTheLimitAndSaysSo) {
    struct Case {
        int32_t existing;
        int32_t offered;
        int32_t appended;
        const char* message;
    };
    // Room is 254 minus the existing entries: 250 leaves 4 of the 10 offered, 254 leaves none.
    // Filling the list exactly to 254 is allowed and gives no message.
    const Case cases[] = {
        {250, 10, 4,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 "
         "lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."},
        {254, 3, 0, "Can't append 3 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0"},
        {250, 4, 4, nullptr},
    };
    for (const Case& c : cases) {
        LightmapSettings& settings = MakeSettings();
        // These entries have no textures, so any id other than 0 in the cache comes from the
        // second append.
        settings.AppendLightmaps(std::vector<LightmapData>(static_cast<size_t>(c.existing)));
        // Kept only to compare addresses when nothing is appended; an append that adds entries may
        // replace the cache.
        const int32_t* cache = settings.GetLightmapTextureIDs();
        ConsoleCapture console;
        settings.AppendLightmaps(Entries(c.offered, 1));
        EXPECT_EQ(settings.GetLightmaps().size(), static_cast<size_t>(c.existing + c.appended)) << c.existing;
        if (c.message != nullptr)
            EXPECT_NE(console.GetText().find(c.message), std::string::npos) << console.GetText();
        else
            EXPECT_EQ(console.GetText().find("Can't append"), std::string::npos) << console.GetText();
        if (c.appended == 0)
            EXPECT_EQ(settings.GetLightmapTextureIDs(), cache) << "the cache is left as it was";
        else
            EXPECT_EQ(settings.GetLightmapTextureIDs()[c.existing * 3], 1) << c.existing;
    }
}

TEST_F(LightmapSettingsTest, DualLightmapsInForwardOnlyInDualMode) {
    LightmapSettings& settings = MakeSettings();
    for (const bool use : {false, true}) {
        settings.SetUseDualLightmapsInForward(use);
        // Goes through four mode numbers, so the switch alone is shown not to be enough outside
        // dual mode.
        for (int32_t mode = 0; mode < 4; ++mode) {
            settings.SetLightmapsMode(mode);
            EXPECT_EQ(settings.UsesDualLightmapsInForward(), use && mode == LightmapSettings::kDualLightmaps)
                << mode << " " << use;
        }
    }
}

TEST_F(LightmapSettingsTest, SceneLightProbesComeThroughTheSettingsOfTheContext) {
    // Both steps of the lookup may come up empty: first there are no settings in the context, then
    // settings without probes. Each must give null.
    EXPECT_EQ(GetLightProbes(), nullptr);
    LightmapSettings& settings = MakeSettings();
    SetManagerInContext(kLightmapSettingsSlot, &settings);
    EXPECT_EQ(GetLightmapSettings(), &settings);
    EXPECT_EQ(GetLightProbes(), nullptr);
    auto* probes = static_cast<LightProbes*>(
        Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*probes);
    settings.SetLightProbes(probes);
    EXPECT_EQ(GetLightProbes(), probes);
}

TEST_F(LightmapSettingsTest, StoredFormReadsAndRebuildsTheCacheOnLoad) {
    const int32_t main = TextureWithID(7);
    StoredRecordBytes stored;
    // A stored reference takes two integers, the instance ID first; 0 and 0 means no object.
    stored.Int32(0).Int32(0);                                 // m_LightProbes
    stored.Int32(2).Int32(main).Int32(0).Int32(0).Int32(0);   // entry 0: main texture, no indirect
    stored.Int32(0).Int32(0).Int32(main).Int32(0);            // entry 1: indirect only
    stored.Int32(LightmapSettings::kDirectionalLightmaps).Int32(1).Byte(1).Align();
    LightmapSettings& settings = MakeSettings();
    ASSERT_TRUE(ReadObjectRecord(settings, stored.Get()));
    // The record holds references and no device ids, so the cache is filled by this call after the
    // read. The texture with id 7 then shows up as main texture in entry 0 and as indirect texture
    // in entry 1.
    settings.OnLoaded(1);
    EXPECT_EQ(settings.GetLightmapsMode(), LightmapSettings::kDirectionalLightmaps);
    ASSERT_EQ(settings.GetTextureIDCacheCount(), 2);
    const int32_t* ids = settings.GetLightmapTextureIDs();
    EXPECT_EQ(std::vector<int32_t>(ids, ids + 6), (std::vector<int32_t>{7, 0, 0, 0, 7, 0}));
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(settings, written));
    EXPECT_EQ(HexOf(written), HexOf(stored.Get()));
}

TEST_F(LightmapSettingsTest, LevelAccessAppendsLoadedLightmapsAndIgnoresOtherClasses) {
    LightmapSettings& current = MakeSettings();
    LightmapSettings& loaded = MakeSettings();
    current.AppendLightmaps(Entries(1, 20));
    loaded.AppendLightmaps(Entries(2, 30));
    loaded.SetLightmapsMode(LightmapSettings::kSingleLightmaps);
    EXPECT_EQ(LightmapSettings::GetLevelLightmapsMode(loaded), 0);
    EXPECT_EQ(LightmapSettings::GetLevelLightmapsMode(current), 1);
    // Adds the two loaded entries behind the one already there. Index 6 is the main texture of
    // entry 2, the second loaded one, with id 30 + 2 = 32.
    LightmapSettings::AppendLevelLightmaps(current, loaded);
    EXPECT_EQ(LightmapSettings::GetLevelLightmapCount(current), 3);
    EXPECT_EQ(current.GetLightmapTextureIDs()[6], 32);

    // A texture stands in for an object of another class: it counts as 0 lightmaps, and appending
    // to it or from it leaves the three entries unchanged.
    Texture& other = MakeTexture(false, 1, 1);
    EXPECT_EQ(LightmapSettings::GetLevelLightmapCount(other), 0);
    LightmapSettings::AppendLevelLightmaps(other, loaded);
    LightmapSettings::AppendLevelLightmaps(current, other);
    EXPECT_EQ(current.GetLightmaps().size(), 3u);
}

} // namespace
} // namespace Orvex
