/*
 * Checks how quality settings are read, repaired, applied and written, mostly by comparing whole
 * records as bytes. A case builds stored bytes from StoredLevel values with the two Append
 * helpers, passes them through the record functions, and then looks at the object or at the hex of
 * what it wrote. The fixture points the shared targets at lambdas that write into g_Pushed, so
 * what ApplySettings and SetAntiAliasing hand on can be read back there. Reading leaves an empty
 * list empty; the repair comes only with CheckConsistency, which a case has to call itself.
 */
#include "Runtime/ObjectModel/Managers/QualitySettings.h"

#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using QualitySetting = QualitySettings::QualitySetting;

// The stored fields of one level, in stored order.
struct StoredLevel {
    std::string name;
    // The brace initialisers below fill these members by position, so adding or moving a field
    // means changing kLow, kHigh, kBuiltinLevels and AppendLevel together.
    int32_t pixelLightCount, shadows, shadowResolution, shadowProjection, shadowCascades;
    float shadowDistance;
    int32_t blendWeights, textureQuality, anisotropicTextures, antiAliasing;
    uint8_t softParticles, softVegetation;
    int32_t vSyncCount;
    float lodBias;
    int32_t maximumLODLevel, particleRaycastBudget;
};

// Spells the layout out by hand instead of using the transfer code under test. Two fields swapped
// in both reading and writing would cancel out in a plain round trip, but not against these bytes.
void AppendLevel(StoredRecordBytes& bytes, const StoredLevel& l) {
    bytes.String(l.name).Int32(l.pixelLightCount).Int32(l.shadows).Int32(l.shadowResolution);
    bytes.Int32(l.shadowProjection).Int32(l.shadowCascades).Float(l.shadowDistance).Int32(l.blendWeights);
    bytes.Int32(l.textureQuality).Int32(l.anisotropicTextures).Int32(l.antiAliasing);
    // The two booleans take one byte each, so the padding comes once, after the second. Without it
    // vSyncCount and all that follows would be written at the wrong offset.
    bytes.Byte(l.softParticles).Byte(l.softVegetation).Align();
    bytes.Int32(l.vSyncCount).Float(l.lodBias).Int32(l.maximumLODLevel).Int32(l.particleRaycastBudget);
}

// Writes the current index, the level count, the levels and the stripped LOD level. The count
// comes from the vector and so cannot disagree with it; the corrupt records further down are
// therefore written by hand.
void AppendQualityRecord(StoredRecordBytes& bytes, int32_t current, const std::vector<StoredLevel>& levels,
                         int32_t stripped) {
    bytes.Int32(current).Int32(static_cast<int32_t>(levels.size()));
    for (const StoredLevel& level : levels)
        AppendLevel(bytes, level);
    bytes.Int32(stripped);
}

// Both levels stay within the limits that Clamp enforces, and their two booleans are opposite (1,
// 0 against 0, 1), so swapping them would show. The floats, such as 12.5 and 0.25, are exact in
// binary, which lets the cases compare them with plain equality.
const StoredLevel kLow = {"Low", 1, 2, 3, 0, 4, 12.5f, 2, 5, 2, 8, 1, 0, 2, 0.25f, 6, 99};
const StoredLevel kHigh = {"High", 7, 1, 2, 1, 2, 300.0f, 4, 0, 1, 4, 0, 1, 1, 3.0f, 1, 5000};

// What an applied level pushed, and display-mode requests.
struct Pushed {
    // An empty optional means the target was not called, which a plain 0 could not tell from a
    // pushed 0.
    std::optional<int32_t> anisotropy, mipLimit, maximumLOD;
    std::optional<float> lodBias;
    bool reload = false;
    int32_t screenModeRequests = 0;
};
// At namespace scope because the target lambdas capture nothing.
Pushed g_Pushed;

class QualitySettingsTest : public testing::Test {
protected:
    QualitySettingsTest() {
        // The test framework builds a new fixture for each case, so values pushed by the case
        // before are dropped here.
        g_Pushed = Pushed();
        QualitySettings::Targets& targets = QualitySettings::GetTargets();
        targets.setAnisotropyMode = [](int32_t mode) { g_Pushed.anisotropy = mode; };
        targets.setGlobalMipLimit = [](int32_t limit, bool reload) {
            g_Pushed.mipLimit = limit;
            g_Pushed.reload = reload;
        };
        targets.setLODBias = [](float bias) { g_Pushed.lodBias = bias; };
        targets.setMaximumLODLevel = [](int32_t level) { g_Pushed.maximumLOD = level; };
        targets.reapplyScreenMode = [] { ++g_Pushed.screenModeRequests; };
    }
    // The targets and the installed preferences outlive the fixture, so both go back to empty
    // here; otherwise later tests in the program would still push into g_Pushed.
    ~QualitySettingsTest() override {
        QualitySettings::GetTargets() = QualitySettings::Targets();
        InstallModuleInterface<PlayerPrefs>(nullptr);
    }

    // Only reads, with no consistency check or load step after it. A failed assertion here leaves
    // this helper alone: the failure is recorded and the calling case goes on.
    void Read(int32_t current, const std::vector<StoredLevel>& levels, int32_t stripped = 0) {
        StoredRecordBytes stored;
        AppendQualityRecord(stored, current, levels, stripped);
        ASSERT_TRUE(ReadObjectRecord(m_Quality, stored.Get()));
    }

    QualitySettings m_Quality{kMemManager, kCreateObjectDefault};
};

TEST_F(QualitySettingsTest, RecordIsReadAndWrittenBackByteForByte) {
    StoredRecordBytes stored;
    // The stripped level, 2, is not looked at by name below; only the byte comparison at the end
    // covers it.
    AppendQualityRecord(stored, 1, {kLow, kHigh}, 2);
    ASSERT_TRUE(ReadObjectRecord(m_Quality, stored.Get()));

    ASSERT_EQ(m_Quality.GetLevelCount(), 2);
    EXPECT_EQ(m_Quality.GetCurrentIndex(), 1);
    const QualitySetting& high = m_Quality.GetCurrent();
    EXPECT_EQ(high.name, "High");
    EXPECT_EQ(high.pixelLightCount, 7);
    EXPECT_EQ(high.shadowDistance, 300.0f);
    EXPECT_EQ(high.antiAliasing, 4);
    EXPECT_FALSE(high.softParticles);
    EXPECT_TRUE(high.softVegetation);
    EXPECT_EQ(high.vSyncCount, 1) << "stored after the booleans";
    EXPECT_EQ(high.lodBias, 3.0f);
    EXPECT_EQ(high.particleRaycastBudget, 5000);

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(m_Quality, written));
    // Also covers the fields not checked one by one, and all of the first level. Comparing as hex
    // gives readable text when it fails.
    EXPECT_EQ(HexOf(written), HexOf(stored.Get()));
}

// The built-in table, in stored order.
const std::vector<StoredLevel> kBuiltinLevels = {
    {"Fastest", 0, 0, 0, 1, 1, 15.0f, 1, 1, 0, 0, 0, 0, 0, 0.3f, 0, 4},
    {"Fast", 0, 0, 0, 1, 1, 20.0f, 2, 0, 0, 0, 0, 0, 0, 0.4f, 0, 16},
    {"Simple", 1, 1, 0, 1, 1, 20.0f, 2, 0, 1, 0, 0, 0, 0, 0.7f, 0, 64},
    {"Good", 2, 2, 1, 1, 2, 40.0f, 2, 0, 1, 0, 0, 1, 1, 1.0f, 0, 256},
    {"Beautiful", 3, 2, 2, 1, 2, 70.0f, 4, 0, 2, 2, 1, 1, 1, 1.5f, 0, 1024},
    {"Fantastic", 4, 2, 2, 1, 4, 150.0f, 4, 0, 2, 2, 1, 1, 1, 2.0f, 0, 4096},
};

TEST_F(QualitySettingsTest, ResetGivesTheSixBuiltInLevelsWithGoodCurrent) {
    m_Quality.Reset();
    const std::vector<EngineString> expectedNames = {"Fastest", "Fast",      "Simple",
                                                     "Good",    "Beautiful", "Fantastic"};
    EXPECT_EQ(m_Quality.GetQualityLevelNames(), expectedNames);
    // Counted from 0, so 3 is "Good", the fourth level.
    EXPECT_EQ(m_Quality.GetCurrentIndex(), 3);

    StoredRecordBytes expected;
    AppendQualityRecord(expected, 3, kBuiltinLevels, 0);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(m_Quality, written));
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

// The stored index 2 has nothing to point at. The repair adds one level equal to the fourth
// built-in one and moves the index to 0, the only valid place in a list of one.
TEST_F(QualitySettingsTest, AnEmptyListIsRepairedWithGood) {
    Read(2, {});
    EXPECT_EQ(m_Quality.GetLevelCount(), 0);
    m_Quality.CheckConsistency();
    StoredRecordBytes expected;
    AppendQualityRecord(expected, 0, {kBuiltinLevels[3]}, 0);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(m_Quality, written));
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST(QualitySetting, ANewLevelHoldsTheFastestValues) {
    QualitySetting level;
    DynamicArray<uint8_t> written;
    // Writes a bare level with no settings object around it, so the bytes have no index, count or
    // stripped level.
    ASSERT_TRUE(WriteRecord(level, written));
    StoredRecordBytes expected;
    AppendLevel(expected, kBuiltinLevels[0]);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST_F(QualitySettingsTest, CheckConsistencyClampsEveryField) {
    struct Case {
        const char* field;
        // A pointer to member lets one loop set and check a different field in each row.
        int32_t QualitySetting::*member;
        int32_t stored;
        int32_t expected;
    };
    // Cascades and anti-aliasing go down to the next supported count instead of just being cut at
    // the ends: 3 cascades become 2, and 6 samples become 4. The low ends differ, as 0 cascades
    // rise to 1 while 1 sample falls to 0. The last row shows that the raycast budget is left
    // alone, even when negative.
    const Case cases[] = {
        {"pixelLightCount", &QualitySetting::pixelLightCount, -3, 0},
        {"shadows", &QualitySetting::shadows, 3, 2},
        {"shadowResolution", &QualitySetting::shadowResolution, 4, 3},
        {"shadowProjection", &QualitySetting::shadowProjection, -1, 0},
        {"shadowCascades", &QualitySetting::shadowCascades, 3, 2},
        {"shadowCascades", &QualitySetting::shadowCascades, 0, 1},
        {"shadowCascades", &QualitySetting::shadowCascades, 9, 4},
        {"blendWeights", &QualitySetting::blendWeights, 3, 2},
        {"antiAliasing", &QualitySetting::antiAliasing, 1, 0},
        {"antiAliasing", &QualitySetting::antiAliasing, 3, 2},
        {"antiAliasing", &QualitySetting::antiAliasing, 6, 4},
        {"antiAliasing", &QualitySetting::antiAliasing, 16, 8},
        {"textureQuality", &QualitySetting::textureQuality, 11, 10},
        {"anisotropicTextures", &QualitySetting::anisotropicTextures, 5, 3},
        {"vSyncCount", &QualitySetting::vSyncCount, 3, 2},
        {"maximumLODLevel", &QualitySetting::maximumLODLevel, 9, 7},
        {"particleRaycastBudget", &QualitySetting::particleRaycastBudget, -5, -5},
    };
    for (const Case& c : cases) {
        // A new level each time, so only the field under test is out of range.
        QualitySetting level;
        level.*c.member = c.stored;
        level.Clamp();
        EXPECT_EQ(level.*c.member, c.expected) << c.field << " " << c.stored;
    }
    // The two floats do not fit the table, whose member pointers are to int32_t.
    QualitySetting level;
    level.shadowDistance = -5.0f;
    level.lodBias = -1.0f;
    level.Clamp();
    EXPECT_EQ(level.shadowDistance, 0.0f);
    EXPECT_EQ(level.lodBias, 0.0f);
}

TEST_F(QualitySettingsTest, StoredValuesAreClampedAndTheCurrentIndexKeptInRange) {
    StoredLevel wild = kLow;
    wild.shadowCascades = 3;
    wild.antiAliasing = 6;
    wild.lodBias = -1.0f;
    // Two levels allow the indices 0 and 1, so 5 comes down to 1; the later read replaces the
    // whole record, and its -4 goes up to 0.
    Read(5, {wild, kHigh});
    m_Quality.CheckConsistency();
    EXPECT_EQ(m_Quality.GetCurrentIndex(), 1);
    Read(-4, {wild, kHigh});
    m_Quality.CheckConsistency();
    EXPECT_EQ(m_Quality.GetCurrentIndex(), 0);
    // Index 0 is the altered level: 3 cascades became 2, 6 samples became 4 and the bias of -1
    // became 0.
    EXPECT_EQ(m_Quality.GetCurrent().shadowCascades, 2);
    EXPECT_EQ(m_Quality.GetCurrent().antiAliasing, 4);
    EXPECT_EQ(m_Quality.GetCurrent().lodBias, 0.0f);

    // A bias not above 0 reaches LOD selection as 0.
    m_Quality.ApplySettings();
    ASSERT_TRUE(g_Pushed.lodBias.has_value());
    EXPECT_EQ(*g_Pushed.lodBias, 0.0f);
}

TEST_F(QualitySettingsTest, AnEmptyStoredListIsNeverIndexed) {
    Read(2, {});
    EXPECT_EQ(m_Quality.GetLevelCount(), 0);
    // The list is deliberately not repaired first, so each of these three calls has to cope with
    // having no current level.
    m_Quality.OnLoaded(0);
    m_Quality.ApplySettings();
    m_Quality.SetAntiAliasing(4);
    EXPECT_FALSE(g_Pushed.anisotropy.has_value());
    EXPECT_EQ(g_Pushed.screenModeRequests, 0);
}

class FixedPrefs : public PlayerPrefs {
public:
    explicit FixedPrefs(std::optional<int32_t> quality) : m_Quality(quality) {}
    int32_t GetInt(const char* key, int32_t defaultValue) const override {
        // Compares the text of the key, not its address. The optional keeps a stored 0 apart from
        // no stored preference, for which the caller's default comes back.
        return std::string(key) == "OrvexGraphicsQuality" && m_Quality ? *m_Quality : defaultValue;
    }

private:
    std::optional<int32_t> m_Quality;
};

TEST_F(QualitySettingsTest, ThePreferenceChoosesTheLevelWithinTheList) {
    struct Case {
        std::optional<int32_t> preference;
        int32_t expected;
    };
    // With three levels and a stored index of 1, a preference of 7 gives 2 and -1 gives 0. No
    // preference keeps the stored 1, while a preference of 0 does select level 0.
    const Case cases[] = {{7, 2}, {-1, 0}, {std::nullopt, 1}, {0, 0}};
    for (const Case& c : cases) {
        FixedPrefs prefs(c.preference);
        InstallModuleInterface<PlayerPrefs>(&prefs);
        // Read again each turn because OnLoaded changes the current index, and the case without a
        // preference needs it back at 1.
        Read(1, {kLow, kHigh, kLow});
        m_Quality.OnLoaded(0);
        EXPECT_EQ(m_Quality.GetCurrentIndex(), c.expected) << c.preference.value_or(-99);
        // The preferences object lives only for this turn, so it is uninstalled before it goes out
        // of scope.
        InstallModuleInterface<PlayerPrefs>(nullptr);
    }
}

TEST_F(QualitySettingsTest, ApplyingPushesTexturesAndTheLargerMaximumLODLevel) {
    StoredLevel level = kLow;
    // The level allows 0 and the record's stripped level is 2, so the larger of the two, 2, has to
    // be pushed.
    level.maximumLODLevel = 0;
    Read(0, {level}, 2);
    m_Quality.OnLoaded(0);
    EXPECT_EQ(g_Pushed.anisotropy, 2);
    EXPECT_EQ(g_Pushed.mipLimit, 5);
    EXPECT_TRUE(g_Pushed.reload);
    EXPECT_EQ(g_Pushed.lodBias, 0.25f);
    EXPECT_EQ(g_Pushed.maximumLOD, 2) << "the stripped level is the lowest allowed";

    QualitySettings::GetTargets() = QualitySettings::Targets();
    m_Quality.ApplySettings(); // absent subsystems are skipped
}

TEST_F(QualitySettingsTest, SettingAntiAliasingStoresASampleCountAndReappliesTheScreenMode) {
    Read(0, {kHigh});
    // The level already has 4 samples, so no request is made. The next call asks for 3, which is
    // stored as 2; that differs from 4 and brings the one request.
    m_Quality.SetAntiAliasing(4);
    EXPECT_EQ(g_Pushed.screenModeRequests, 0) << "the current value";
    m_Quality.SetAntiAliasing(3);
    EXPECT_EQ(m_Quality.GetCurrent().antiAliasing, 2);
    EXPECT_EQ(g_Pushed.screenModeRequests, 1);
}

TEST_F(QualitySettingsTest, CountsBeyondTheRecordFailTheReadWithAnError) {
    struct Case {
        const char* what;
        StoredRecordBytes bytes;
    };
    Case cases[] = {{"level count", {}}, {"name length", {}}, {"truncated level", {}}};
    // Claims 0x10000000 levels with a single integer left behind the count.
    cases[0].bytes.Int32(0).Int32(0x10000000).Int32(0);
    // One level, whose name claims 0x7FFFFFFF characters and has none.
    cases[1].bytes.Int32(0).Int32(1).Int32(0x7FFFFFFF);
    // Claims two levels but ends inside the first, after its name and pixel light count.
    cases[2].bytes.Int32(0).Int32(2).String("A").Int32(1);
    for (Case& c : cases) {
        ConsoleCapture console;
        QualitySettings quality(kMemManager, kCreateObjectDefault);
        EXPECT_FALSE(ReadObjectRecord(quality, c.bytes.Get())) << c.what;
        EXPECT_NE(console.GetText().find("The stored quality settings are corrupt."), std::string::npos)
            << c.what;
        // A failed read must still leave an object that can be repaired to at least one level.
        quality.CheckConsistency();
        EXPECT_GE(quality.GetLevelCount(), 1) << c.what;
    }
}

TEST(QualitySettingsRecord, TypeTreeNamesFieldsVersionsAndFlags) {
    QualitySettings quality(kMemManager, kCreateObjectDefault);
    TypeTree tree;
    GenerateTypeTree(quality, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "QualitySettings");
    EXPECT_EQ(tree.m_Version, 5);
    // A selection of fields, not the whole tree. The element under "Array.data" describes every
    // level at once, and it has a version of its own, 2, apart from the record's 5.
    ExpectTypeTreeFields(tree, {
                                   {"m_CurrentQuality", "int", 2048},
                                   {"m_QualitySettings", "vector", 2048},
                                   {"m_QualitySettings.Array.data", "QualitySetting", 2048},
                                   {"m_QualitySettings.Array.data.name", "string", 2048},
                                   {"m_QualitySettings.Array.data.softVegetation", "bool", 2049},
                                   {"m_QualitySettings.Array.data.vSyncCount", "int", 2048},
                                   {"m_QualitySettings.Array.data.particleRaycastBudget", "int", 2048},
                                   {"m_StrippedMaximumLODLevel", "int", 0},
                               });
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_QualitySettings.Array.data")->m_Version, 2);
}

} // namespace
} // namespace Orvex
