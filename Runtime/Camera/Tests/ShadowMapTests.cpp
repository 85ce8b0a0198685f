/*
 * Checks how large a shadow map gets, which format it takes, how it is shrunk to a memory budget
 * and where the cascade splits fall. The fixture describes a roomy device with native shadow maps,
 * and a test then lowers individual limits to see which one takes effect. The split test works on
 * plain arrays and needs no device.
 */
#include "Runtime/Camera/Shadows/ShadowCascades.h"
#include "Runtime/Camera/Shadows/ShadowMapSize.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Camera/Tests/ShadowTest.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// 64 bits wide because the tests pass byte counts such as 6000 MB, about 6.3 billion, which no
// 32-bit integer holds.
constexpr int64_t kMB = 1024 * 1024;

class ShadowMapSize : public ShadowTest {
protected:
    void SetUp() override {
        ShadowTest::SetUp();
        GfxDeviceCaps& caps = GetGfxDeviceCaps();
        caps.videoMemoryMB = 512.0f;
        caps.maxRenderTextureSize = 8192;
        caps.maxCubeMapSize = 8192;
        caps.hasNativeShadowMap = true;
        caps.supportsRenderTextureFormat[kShadowMapShadowmap] = true;
    }
};

TEST_F(ShadowMapSize, EdgeFollowsLightScreenSizeResolutionAndMemory) {
    const Rectf whole{0, 0, 1, 1};
    // The shift halves the edge once per step: resolution 3 gives shift 0 and the full 4096,
    // resolution 1 gives shift 2 and 4096 >> 2 = 1024.
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 1024, 768, whole, CalculateShadowResolutionShift(3)), 4096);
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 1024, 768, whole, CalculateShadowResolutionShift(1)), 1024);
    EXPECT_EQ(CalculateShadowMapSize(kLightSpot, 1024, 768, Rectf{0, 0, 0.1f, 0.1f}, 0), 256);
    EXPECT_EQ(CalculateShadowMapSize(kLightPoint, 1024, 768, Rectf{0, 0, 0.001f, 0.001f}, 0), 16) << "never below 16";
    EXPECT_EQ(CalculateShadowMapSize(kLightArea, 1024, 768, whole, 0), 128);
    // Half the memory lowers the cap from 4096 to 2048; the device limit set next is smaller still
    // and takes over.
    GetGfxDeviceCaps().videoMemoryMB = 256.0f;
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 1024, 768, whole, 0), 2048) << "the smaller cap";
    GetGfxDeviceCaps().maxRenderTextureSize = 1024;
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 1024, 768, whole, 0), 1024) << "the device's limit";
}

TEST_F(ShadowMapSize, StoredResolutionsOutsideTheRangeAreClamped) {
    Level().shadowResolution = 2;
    struct Case {
        int32_t resolution, shift;
    };
    // The shift is 3 minus the resolution. Only -1 means the quality level's own value, here 2,
    // which gives 1. The others are clamped to 0..3 first, so 7 counts as 3 and -5 as 0.
    for (const Case& c : {Case{-1, 1}, Case{0, 3}, Case{3, 0}, Case{7, 0}, Case{-5, 3}})
        EXPECT_EQ(CalculateShadowResolutionShift(c.resolution), c.shift) << c.resolution;
}

TEST_F(ShadowMapSize, FormatTakesNativeShadowMapsWhereTheLightMayUseThem) {
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional), kShadowMapShadowmap);
    // A point light doesn't take the native format even though the device has it.
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), kShadowMapARGB32);
    GetGfxDeviceCaps().noNativeShadowMapForSpots = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot), kShadowMapDepth);
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional), kShadowMapShadowmap);
    GetGfxDeviceCaps().hasNativeShadowMap = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional), kShadowMapDepth);
}

TEST_F(ShadowMapSize, BudgetIsAShareOfFreeMemoryAndHalvesTheMapToFit) {
    // The budget is in KB and comes to 30% of the free memory: 256 - 200 = 56 MB is 57344 KB, and
    // 0.3 of that is 17203 after truncation. With 240 MB used, 16 MB remain and give 4915.
    EXPECT_EQ(CalculateShadowMapBudget(256.0f, 200 * kMB), 17203);
    int32_t width = 2048, height = 2048;
    EXPECT_TRUE(FitShadowMapToBudget(width, height, kShadowMapShadowmap, false, 17203));
    EXPECT_EQ(width, 2048) << "2 bytes a pixel of depth buffer: 8192 KB";
    EXPECT_EQ(CalculateShadowMapBudget(256.0f, 240 * kMB), 4915);
    // Width and height are changed in place and are still 2048 here. The 8192 KB map exceeds 4915,
    // and one halving brings it to 2048 KB, which fits.
    EXPECT_TRUE(FitShadowMapToBudget(width, height, kShadowMapShadowmap, false, 4915));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    // Too little memory for anything: the halving ends after a side below 10, below 5 pixels.
    width = height = 64;
    EXPECT_FALSE(FitShadowMapToBudget(width, height, kShadowMapShadowmap, false, 0));
    EXPECT_EQ(width, 4);
    // A large counter of used memory leaves no budget rather than wrapping around.
    EXPECT_LT(CalculateShadowMapBudget(256.0f, int64_t(6000) * kMB), 0);
}

TEST(ShadowSplits, BoundariesDoubleInWidth) {
    // One more boundary than splits, so four splits fill all five places.
    float distances[5] = {};
    float fractions[5] = {};
    CalculateShadowSplits(0.3f, 150.3f, 4, distances, fractions);
    // The widths are 10, 20, 40 and 80, which add up to the 150 between near and far. With two
    // splits the widths are 50 and 100, which puts the middle boundary at 50.3.
    const float four[] = {0.3f, 10.3f, 30.3f, 70.3f, 150.3f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(distances[i], four[i], 1e-4f) << i;
    CalculateShadowSplits(0.3f, 150.3f, 2, distances, fractions);
    EXPECT_NEAR(distances[1], 50.3f, 1e-4f);
    EXPECT_FLOAT_EQ(distances[2], 150.3f);
    EXPECT_FLOAT_EQ(fractions[2], 1.0f);
    CalculateShadowSplits(0.3f, 150.3f, 1, distances, fractions);
    EXPECT_FLOAT_EQ(distances[1], 150.3f);
    EXPECT_FLOAT_EQ(fractions[0], 0.0f);
}

} // namespace
} // namespace Orvex
