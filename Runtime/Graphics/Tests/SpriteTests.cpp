// Sprites: defaults, bounds, texture coordinates after loading, UV rectangles and padding, the stored
// form with its geometry check, and outlines traced from the texture's pixels.
#include "Runtime/Graphics/Sprite.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Tests/SpriteTestScene.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

namespace Orvex {

namespace {

using SpriteTest = SpriteTestScene;

TEST_F(SpriteTest, BoundsAreCentredOnTheNegatedPivotInWorldUnits) {
    Sprite& fresh = MakeSprite();
    EXPECT_EQ(fresh.GetPixelsToUnits(), 100.0f);
    EXPECT_EQ(fresh.GetRenderData().uvTransform.x, 1.0f);
    EXPECT_EQ(fresh.GetRenderData().uvTransform.z, 1.0f);
    EXPECT_TRUE(fresh.GetRenderData().vertices.empty());
    EXPECT_EQ(fresh.GetBounds().m_Extent, Vector3f(0.0f, 0.0f, 0.1f));
    EXPECT_EQ(fresh.GetBounds().m_Center, Vector3f(0.0f, 0.0f, 0.0f));

    Sprite& cornerPivot = MakeSprite();
    cornerPivot.SetRect(Rectf{0, 0, 100, 50});
    cornerPivot.SetOffset(Vector2f{-50, -25});
    EXPECT_EQ(cornerPivot.GetBounds().m_Center, Vector3f(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(cornerPivot.GetBounds().m_Extent, Vector3f(0.5f, 0.25f, 0.1f));
}

TEST_F(SpriteTest, CoordinatesComeFromTheUVTransformOnceTheTextureResolves) {
    Sprite& sprite = MakeSprite();
    SpriteRenderData& data = sprite.GetRenderData();
    data.vertices.resize(1);
    data.vertices[0].pos = Vector3f(64, 32, 0);
    data.uvTransform = Vector4f{1, 32, 1, 16};
    data.settingsRaw = SpriteRenderData::kUVsFromTransform;
    // Not loaded yet: the sprite waits, dirty.
    data.texture = PPtr<Texture2D>(987654);
    sprite.OnLoaded(0);
    EXPECT_TRUE(data.uvsDirty);
    EXPECT_EQ(data.vertices[0].uv.x, 0.0f);

    UseTexture(sprite, MakeTexture(256, 256));
    sprite.OnLoaded(0);
    EXPECT_FALSE(data.uvsDirty);
    EXPECT_EQ(data.vertices[0].uv.x, 0.375f);
    EXPECT_EQ(data.vertices[0].uv.y, 0.1875f);

    Sprite::MarkAllSpritesDirty();
    EXPECT_TRUE(data.uvsDirty);
    data.settingsRaw = 0;
    data.vertices[0].uv = Vector2f{};
    sprite.OnLoaded(0);
    EXPECT_FALSE(data.uvsDirty) << "without the transform bit the coordinates stay";
    EXPECT_EQ(data.vertices[0].uv.x, 0.0f);
}

TEST_F(SpriteTest, UVRectanglesPaddingAndMinimumSizeFollowTheRectangles) {
    Sprite& sprite = MakeSprite();
    EXPECT_EQ(sprite.GetOuterUV().z, 1.0f) << "without a texture";
    EXPECT_EQ(sprite.GetInnerUV().x, 0.0f);
    UseTexture(sprite, MakeTexture(64, 32));
    sprite.SetRect(Rectf{0, 0, 40, 20});
    sprite.SetBorder(Vector4f{10, 20, 30, 40});
    SpriteRenderData& data = sprite.GetRenderData();
    // Trimmed by 2 on the left and 4 at the bottom, 6 on the right and 8 at the top.
    data.textureRect = Rectf{16, 4, 32, 8};
    data.textureRectOffset = Vector2f{2, 4};
    const Vector4f outer = sprite.GetOuterUV();
    EXPECT_EQ(outer.x, 16.0f / 64);
    EXPECT_EQ(outer.y, 4.0f / 32);
    EXPECT_EQ(outer.z, 48.0f / 64);
    EXPECT_EQ(outer.w, 12.0f / 32);
    // The whole sprite rectangle starts at (14, 0) in the texture, inset by the border.
    const Vector4f inner = sprite.GetInnerUV();
    EXPECT_EQ(inner.x, 24.0f / 64);
    EXPECT_EQ(inner.y, 20.0f / 32);
    EXPECT_EQ(inner.z, 24.0f / 64);
    EXPECT_EQ(inner.w, -20.0f / 32);
    const Vector4f padding = sprite.GetPadding();
    EXPECT_EQ(padding.x, 2.0f);
    EXPECT_EQ(padding.y, 4.0f);
    EXPECT_EQ(padding.z, 6.0f);
    EXPECT_EQ(padding.w, 8.0f);
    EXPECT_EQ(sprite.GetMinSize().x, 40.0f);
    EXPECT_EQ(sprite.GetMinSize().y, 60.0f);
}

TEST_F(SpriteTest, TheStoredFormRoundTripsAndGeometryThatDoesNotFitIsDropped) {
    Sprite& sprite = MakeSprite();
    sprite.SetName("s");
    sprite.SetRect(Rectf{1, 2, 3, 4});
    sprite.SetPixelsToUnits(32.0f);
    SpriteRenderData& data = sprite.GetRenderData();
    data.vertices.resize(3);
    data.vertices[2].pos = Vector3f(5, 6, 7);
    data.indices = {0, 1, 2};
    data.settingsRaw = 0x83;
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectToVector(sprite, written, 0));
    // Name 8, rect 16, offset 8, border 16, pixels to units and extrude 8, texture reference 8, three
    // vertices 4 + 36, three indices 4 + 6 and 2 of padding, texture rect 16, offset 8, settings 4,
    // transform 16.
    EXPECT_EQ(written.size(), 8u + 16 + 8 + 16 + 8 + 8 + 40 + 12 + 16 + 8 + 4 + 16);

    Sprite& read = MakeSprite();
    ASSERT_TRUE(ReadObjectFromVector(read, written, 0));
    EXPECT_STREQ(read.GetName(), "s");
    EXPECT_EQ(read.GetRect(), (Rectf{1, 2, 3, 4}));
    EXPECT_EQ(read.GetPixelsToUnits(), 32.0f);
    ASSERT_EQ(read.GetRenderData().vertices.size(), 3u);
    EXPECT_EQ(read.GetRenderData().vertices[2].pos, Vector3f(5, 6, 7));
    EXPECT_EQ(read.GetRenderData().indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(read.GetRenderData().settingsRaw, 0x83u);

    struct Case {
        const char* what;
        std::vector<uint16_t> indices;
    };
    const Case cases[] = {{"not whole triangles", {0, 1}}, {"an index past the vertices", {0, 1, 3}}};
    for (const Case& c : cases) {
        data.indices = c.indices;
        DynamicArray<uint8_t> bad;
        ASSERT_TRUE(WriteObjectToVector(sprite, bad, 0));
        Sprite& dropped = MakeSprite();
        ConsoleCapture console;
        ReadObjectFromVector(dropped, bad, 0);
        EXPECT_TRUE(dropped.GetRenderData().vertices.empty()) << c.what;
        EXPECT_TRUE(dropped.GetRenderData().indices.empty()) << c.what;
        EXPECT_EQ(CountOf(console, "Sprite geometry dropped"), 1) << c.what;
    }
}

TEST_F(SpriteTest, OutlinesOfTheOpaquePixelsAreInWorldUnitsAboutThePivot) {
    // A 21 x 21 frame around a 3 x 3 block: the outer outline, the hole and the island, still apart
    // once every pixel is grown by one.
    Texture2D& texture = MakeTexture(21, 21, [](int32_t x, int32_t y) {
        return x < 1 || y < 1 || x >= 20 || y >= 20 || (x >= 9 && x <= 11 && y >= 9 && y <= 11);
    });
    Sprite& sprite = MakeSprite();
    UseTexture(sprite, texture);
    sprite.SetRect(Rectf{0, 0, 21, 21});
    sprite.SetPixelsToUnits(1.0f);
    std::vector<std::vector<Vector2f>> paths;
    sprite.GenerateOutline(1.0f, 0, true, paths, 0);
    ASSERT_EQ(paths.size(), 3u);
    // The pivot at the centre: the outer outline, pushed out and clipped to the image, spans -10.5 ... 10.5.
    float minX = 0.0f, maxX = 0.0f;
    for (const Vector2f& point : paths[0]) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
    }
    EXPECT_EQ(minX, -10.5f);
    EXPECT_EQ(maxX, 10.5f);

    struct Case {
        const char* what;
        Rectf rect;
    };
    const Case empty[] = {{"left of the texture", Rectf{-30, 0, 10, 21}}, {"above it", Rectf{0, 30, 21, 5}}};
    for (const Case& c : empty) {
        sprite.SetRect(c.rect);
        paths.assign(2, {});
        sprite.GenerateOutline(1.0f, 0, true, paths, 0);
        EXPECT_TRUE(paths.empty()) << c.what;
    }
    // Starting left of the texture, the region begins at its first column.
    sprite.SetRect(Rectf{-5, 0, 26, 21});
    sprite.GenerateOutline(1.0f, 0, true, paths, 0);
    EXPECT_EQ(paths.size(), 3u);
}

TEST_F(SpriteTest, AnUnreadableTextureIsReportedAndGivesNoOutline) {
    Texture2D& texture = MakeTexture(4, 4);
    // Uploaded and made no longer readable: its pixels are gone from memory.
    texture.Apply(false, true);
    Sprite& sprite = MakeSprite();
    UseTexture(sprite, texture);
    sprite.SetRect(Rectf{0, 0, 4, 4});
    std::vector<std::vector<Vector2f>> paths(1);
    ConsoleCapture console;
    sprite.GenerateOutline(1.0f, 0, true, paths, 0);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(CountOf(console, "Sprite outline generation failed - could not read texture pixel data."), 1);
}

} // namespace
} // namespace Orvex
