// A 2D polygon collider's outline generated from a sprite: the shader system's device upcalls trace
// the sprite's opaque pixels.
#include "Runtime/GfxDevice/Polygon2D.h"
#include "Runtime/Graphics/Tests/SpriteTestScene.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using SpriteColliderOutline = SpriteTestScene;

// The expected paths come from the sprite itself, generated with the same detail arguments; each
// point must then be shifted by (1, -2), so (3, 3) would become (4, 1).
TEST_F(SpriteColliderOutline, IsTheSpritesOutlineMovedByTheOffset) {
    // Marks a 6 by 6 block of the 8 by 8 texture.
    Texture2D& texture = MakeTexture(8, 8, [](int32_t x, int32_t y) { return x >= 2 && y >= 2; });
    Sprite& sprite = MakeSprite();
    UseTexture(sprite, texture);
    sprite.SetRect(Rectf{0, 0, 8, 8});
    std::vector<std::vector<Vector2f>> paths;
    sprite.GenerateOutline(0.5f, 0, true, paths, -1);
    // Without any path the loop below would compare nothing and pass.
    ASSERT_FALSE(paths.empty());

    ShaderLang::InstallShaderLangServices();
    Polygon2D polygon;
    polygon.GenerateFromSprite(&sprite, {1.0f, -2.0f}, 0.5f, 0, true);
    // Removed before the next assertions, because a failing ASSERT leaves the test at once and
    // would skip the removal.
    ShaderLang::RemoveShaderLangServices();
    ASSERT_EQ(polygon.GetPathCount(), static_cast<int32_t>(paths.size()));
    for (size_t p = 0; p < paths.size(); ++p) {
        const Polygon2D::Path& got = polygon.GetPath(static_cast<int32_t>(p));
        // Equal lengths are required before points are compared by index.
        ASSERT_EQ(got.size(), paths[p].size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], (Polygon2D::Point{paths[p][i].x + 1.0f, paths[p][i].y - 2.0f}))
                << p << ":" << i;
    }
}

} // namespace
} // namespace Orvex
