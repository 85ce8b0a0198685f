/*
 * Checks how the splat database blends layer textures, weighted by alpha textures, into one base
 * map. A test adds layers, has the missing alpha textures created or supplies its own, generates
 * the base map and then reads single texels back through BaseTexel. The alpha textures have to be
 * in place before the base map is generated, because they hold the weights.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Bytes = std::array<uint8_t, 4>;

class SplatDatabaseTest : public TerrainDeviceTest {
protected:
    // Weights and base map get the same small size, so that a base map texel corresponds to one
    // weight texel.
    void SetUp() override {
        TerrainDeviceTest::SetUp();
        Splats().SetAlphamapResolution(16);
        Splats().SetBaseMapResolution(16);
    }
    SplatDatabase& Splats() { return m_Data->GetSplatDatabase(); }
    // A 4 x 4 RGBA32 layer texture of one colour.
    void AddLayer(const Bytes& color, Vector2f tileSize = Vector2f{15, 15}) {
        SplatPrototype splat;
        splat.texture = PPtr<Texture2D>(MakeTexture(color).GetInstanceID());
        splat.tileSize = tileSize;
        Splats().GetSplatPrototypes().push_back(splat);
    }
    // Reads the raw bytes at 4 per pixel, row by row. It checks no bounds, so x and y have to lie
    // inside the current base map.
    Bytes BaseTexel(int32_t x, int32_t y) {
        Bytes texel;
        const Texture2D* baseMap = Splats().GetBaseMap();
        std::memcpy(texel.data(), baseMap->GetRawImageData() + (y * baseMap->GetDataWidth() + x) * 4, 4);
        return texel;
    }
};

TEST_F(SplatDatabaseTest, FullWeightLayerGivesItsColourLessOneStep) {
    AddLayer({200, 100, 50, 255});
    Splats().CreateMissingAlphaTextures(1);
    Splats().GenerateBaseMap(false);
    // The results match colour x 255 / 256 rounded down: 200 gives 199.2 and so 199. The alpha is
    // 0 although the layer's own is 255.
    EXPECT_EQ(BaseTexel(0, 0), (Bytes{199, 99, 49, 0}));
    EXPECT_EQ(BaseTexel(15, 9), (Bytes{199, 99, 49, 0}));
    // Generating has cleared the dirty mark, so there is nothing left to do.
    EXPECT_FALSE(Splats().GenerateBaseMapIfDirty());
}

TEST_F(SplatDatabaseTest, NoLayersGiveAnOpaqueWhiteBaseMap) {
    Splats().GenerateBaseMap(false);
    EXPECT_EQ(BaseTexel(3, 4), (Bytes{255, 255, 255, 255}));
}

TEST_F(SplatDatabaseTest, MissingAlphaTexturesAreMadeForEveryFourLayers) {
    for (int i = 0; i < 5; ++i)
        AddLayer({uint8_t(40 * i), 10, 10, 255});
    Splats().CreateMissingAlphaTextures(1);
    // One texture holds four weights, so five layers need two. The names count from 1, which makes
    // index 1 "SplatAlpha 2".
    ASSERT_EQ(Splats().GetAlphaTextures().size(), 2u);
    ASSERT_NE(Splats().GetAlphaTexture(1), nullptr);
    EXPECT_EQ(std::string(Splats().GetAlphaTexture(1)->GetName()), "SplatAlpha 2");
    EXPECT_TRUE(Splats().IsBaseMapDirty());
    Splats().GenerateBaseMapIfDirty();
    EXPECT_EQ(BaseTexel(2, 2), (Bytes{0, 9, 9, 0})) << "the first alpha texture is red: layer 0 alone";
}

TEST_F(SplatDatabaseTest, BackgroundLoadsCreateNoAlphaTextures) {
    AddLayer({200, 100, 50, 255});
    // The same call with 1 creates the textures in the other tests; with 3 it must leave the list
    // empty.
    Splats().CreateMissingAlphaTextures(3);
    EXPECT_TRUE(Splats().GetAlphaTextures().empty());
}

TEST_F(SplatDatabaseTest, OverfullWeightsSaturateEachChannel) {
    AddLayer({200, 100, 250, 255});
    AddLayer({200, 200, 10, 255});
    Splats().CreateMissingAlphaTextures(1);
    // Both layers at full weight: red and green pass 255 on their own.
    Texture2D* alpha = Splats().GetAlphaTexture(0);
    for (int32_t i = 0; i < 16 * 16; ++i) {
        // The bytes of a weight texel run alpha, red, green, blue; red weighs layer 0 and green
        // layer 1.
        const uint8_t argb[4] = {0, 255, 255, 0};
        std::memcpy(alpha->GetRawImageData() + i * 4, argb, 4);
    }
    Splats().GenerateBaseMap(false);
    // Blue adds up to about 258 from 250 and 10. Kept in a byte without saturation it would wrap
    // to 2.
    EXPECT_EQ(BaseTexel(5, 5), (Bytes{255, 255, 255, 0}));
}

TEST_F(SplatDatabaseTest, ResolutionsAndTilesOffTheFileStayUsable) {
    // Both resolutions are below the minimum and are raised to it. The tile size of 0 and -1 must
    // not spoil the blend either, as tiling divides by it.
    Splats().SetBaseMapResolution(3);
    Splats().SetAlphamapResolution(-7);
    AddLayer({80, 90, 100, 255}, Vector2f{0, -1});
    Splats().CreateMissingAlphaTextures(1);
    Splats().GenerateBaseMap(false);
    ASSERT_NE(Splats().GetBaseMap(), nullptr);
    EXPECT_EQ(Splats().GetBaseMap()->GetDataWidth(), SplatDatabase::kMinResolution);
    EXPECT_EQ(Splats().GetAlphaTexture(0)->GetDataWidth(), SplatDatabase::kMinResolution);
    EXPECT_EQ(BaseTexel(7, 7), (Bytes{79, 89, 99, 0}));
}

TEST_F(SplatDatabaseTest, BrokenLayerReferenceBlendsAsWhiteAndNamesItsIndex) {
    AddLayer({80, 90, 100, 255});
    Splats().GetSplatPrototypes()[0].texture = PPtr<Texture2D>();
    Splats().CreateMissingAlphaTextures(1);
    ConsoleCapture console;
    Splats().GenerateBaseMap(false);
    EXPECT_NE(console.GetText().find("Terrain splat 0 is null."), std::string::npos);
    // White under the same 255 / 256 weighting gives 254, which tells this apart from the 255 of a
    // map with no layers.
    EXPECT_EQ(BaseTexel(1, 1), (Bytes{254, 254, 254, 0}));
}

// 65 layers at 1,024 pixels a side pass the budget of 64 layers there: the first alpha texture's
// width is not taken, so the weights stay the setting's size.
TEST_F(SplatDatabaseTest, AnAlphaTextureTooLargeForTheLayersIsNotAdopted) {
    for (int i = 0; i < 65; ++i)
        AddLayer({80, 90, 100, 255});
    Texture2D& alpha = MakeTexture({255, 0, 0, 0});
    alpha.Resize(1024, 1024, 5, false);
    Splats().GetAlphaTextures().push_back(PPtr<Texture2D>(alpha.GetInstanceID()));
    ConsoleCapture console;
    Splats().GenerateBaseMap(false);
    // The setting from SetUp survives; adopting the texture would have made it 1024.
    EXPECT_EQ(Splats().GetAlphamapResolution(), 16);
    EXPECT_NE(console.GetText().find("splatdatabase alphamap 0 of 1024 pixels a side is too large for 65 layers"),
              std::string::npos)
        << console.GetText();
    EXPECT_EQ(BaseTexel(3, 3), (Bytes{0, 0, 0, 0})) << "the layers weigh nothing";
}

} // namespace
} // namespace Orvex
