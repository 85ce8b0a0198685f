/*
 * Checks which shader keywords a light's shadows turn on, when soft shadows are enabled and what
 * the device must support for shadows at all. Enabled reads the global keyword set back as a mask
 * with one bit per shadow keyword, and Mask builds the expected value in the same form, so a stray
 * keyword fails the comparison just as a missing one does. Tests write to the shared device
 * capabilities and quality level directly, and the base fixture undoes that afterwards.
 */
#include "Runtime/Camera/Shadows/ShadowKeywords.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Tests/ShadowTest.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Orvex {
namespace {

class ShadowKeywordsTest : public ShadowTest {
protected:
    // The shadow keywords that are on, as a mask over the keyword enumeration.
    static uint32_t Enabled() {
        uint32_t mask = 0;
        // Bit i means ShadowKeyword(i) whatever position the keyword has in the global set;
        // GetShadowKeywordIndex supplies that position.
        for (int32_t i = 0; i < kShadowKeywordCount; ++i)
            if ((GetGlobalKeywordSet() & ShaderKeywords::Bit(GetShadowKeywordIndex(ShadowKeyword(i)))) != 0)
                mask |= 1u << i;
        return mask;
    }

    static uint32_t Mask(std::initializer_list<ShadowKeyword> keywords) {
        uint32_t mask = 0;
        for (const ShadowKeyword keyword : keywords)
            mask |= 1u << keyword;
        return mask;
    }
};

TEST_F(ShadowKeywordsTest, KeywordsKeepTheirRegisteredOrderAndNames) {
    // Creating a name that is already registered is expected to give back its existing index.
    EXPECT_EQ(GetShadowKeywordIndex(kShadowsOff), ShaderKeywords::Create("SHADOWS_OFF"));
    EXPECT_EQ(GetShadowKeywordIndex(kShadowsNative), ShaderKeywords::Create("SHADOWS_NATIVE"));
    // The indices run without gaps in the order of the enumeration.
    for (int32_t i = 1; i < kShadowKeywordCount; ++i)
        EXPECT_EQ(GetShadowKeywordIndex(ShadowKeyword(i)), GetShadowKeywordIndex(ShadowKeyword(i - 1)) + 1);
}

TEST_F(ShadowKeywordsTest, EachLightGetsItsVariant) {
    struct Case {
        const char* name;
        // A shadow type of 1 is hard and 2 is soft.
        int32_t lightType, shadowType;
        bool screen, softAllowed, native, nativeSpotsUnusable, screenSpaceCaps;
        int32_t projection;
        uint32_t expected;
    };
    // The cases come in pairs that differ in one condition. Split spheres appear for the
    // directional light with projection 1 and vanish with 0. Native maps add kShadowsNative for a
    // spot unless spots can't use them, never for the point light, and on screen only without the
    // screen-space capability.
    const Case cases[] = {
        {"hard spot, native maps", kLightSpot, 1, false, true, true, false, false, 1,
         Mask({kShadowsDepth, kShadowsNative})},
        {"hard spot, native maps unusable for spots", kLightSpot, 1, false, true, true, true, false, 1,
         Mask({kShadowsDepth})},
        {"soft directional, stable fit", kLightDirectional, 2, false, true, false, false, false, 1,
         Mask({kShadowsDepth, kShadowsSoft, kShadowsSplitSpheres})},
        {"soft directional, close fit", kLightDirectional, 2, false, true, false, false, false, 0,
         Mask({kShadowsDepth, kShadowsSoft})},
        {"soft but not allowed", kLightSpot, 2, false, false, false, false, false, 1, Mask({kShadowsDepth})},
        {"point light, native maps", kLightPoint, 1, false, true, true, false, false, 1, Mask({kShadowsCube})},
        {"screen, native maps without screen-space caps", kLightDirectional, 1, true, true, true, false, false, 0,
         Mask({kShadowsScreen, kShadowsNative})},
        {"screen with screen-space caps", kLightDirectional, 1, true, true, true, false, true, 0,
         Mask({kShadowsScreen})},
    };
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    for (const Case& c : cases) {
        caps.hasNativeShadowMap = c.native;
        caps.noNativeShadowMapForSpots = c.nativeSpotsUnusable;
        caps.hasScreenSpaceShadows = c.screenSpaceCaps;
        Level().shadowProjection = c.projection;
        // Keywords are global state, so each case starts from the reset state and can't inherit a
        // keyword from the one before.
        ResetShadowKeywords();
        SetShadowKeywords(c.lightType, c.shadowType, c.screen, c.softAllowed);
        EXPECT_EQ(Enabled(), c.expected) << c.name;
    }
    ResetShadowKeywords();
    // kShadowsOff is on only in the reset state; none of the masks above contain it, so
    // SetShadowKeywords has to switch it off.
    EXPECT_EQ(Enabled(), Mask({kShadowsOff}));
}

TEST_F(ShadowKeywordsTest, SoftShadowsNeedTheQualityLevelAndDevice) {
    // Level 2 allows soft shadows, level 1 only hard ones.
    Level().shadows = 2;
    Level().shadowDistance = 40.0f;
    EXPECT_TRUE(AreSoftShadowsEnabled());
    Level().shadows = 1;
    EXPECT_FALSE(AreSoftShadowsEnabled()) << "hard shadows only";
    Level().shadows = 2;
    // A shadow distance of zero disables them even at level 2. It is set back to 40 below so that
    // the device flag alone accounts for the last result.
    Level().shadowDistance = 0.0f;
    EXPECT_FALSE(AreSoftShadowsEnabled());
    Level().shadowDistance = 40.0f;
    GetGfxDeviceCaps().disableSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsEnabled());
}

TEST_F(ShadowKeywordsTest, ShadowSupportNeedsEveryRenderTargetKind) {
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    caps.shaderLevel = 20;
    caps.hasRenderTextures = true;
    caps.supportsRenderTextureFormat[1] = true;
    caps.hasRenderToCubemap = true;
    caps.npotRenderTextures = 1;
    EXPECT_TRUE(CheckShadowSupport());
    // Copies only the plain values of the capabilities, the part that every check below starts
    // from.
    const GfxDeviceCapsValues good = caps;
    const auto lacking = [&](auto change) {
        // Puts back whatever the previous call changed, so each expectation tests the loss of a
        // single capability. The cast to the base limits the assignment to the values.
        static_cast<GfxDeviceCapsValues&>(caps) = good;
        change();
        return !CheckShadowSupport();
    };
    EXPECT_TRUE(lacking([&] { caps.shaderLevel = 10; }));
    EXPECT_TRUE(lacking([&] { caps.hasRenderTextures = false; }));
    EXPECT_TRUE(lacking([&] { caps.supportsRenderTextureFormat[1] = false; }));
    EXPECT_TRUE(lacking([&] { caps.hasRenderToCubemap = false; }));
    EXPECT_TRUE(lacking([&] { caps.npotRenderTextures = 0; }));
}

} // namespace
} // namespace Orvex
