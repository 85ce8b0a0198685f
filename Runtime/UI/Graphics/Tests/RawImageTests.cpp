// Runtime/UI/Graphics/Tests/RawImageTests.cpp
// A raw image draws one quad of its texture's chosen rectangle, stopping short for odd texel counts,
// sizes itself to the shown texels, and marks only real changes.
#include "OrvexEngine/Api/Color.h"
#include "Runtime/UI/Graphics/RawImage.h"
#include "Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace OrvexEngine::UI {
namespace {

// Each test puts a RawImage on a 200 by 100 rectangle, runs the canvas update, and then reads back
// either the vertices or the dirty flags. The pivot is in the middle, so a full quad spans -100 to
// 100 across and -50 to 50 up.
class RawImageTest : public UIGraphicsTest {
protected:
    RawImage* AddRaw(Texture texture, Orvex::RectLayout uv) {
        // m_Object holds the latest rectangle, so VerticesOf(m_Object) reads the image made last
        // even when a test adds several.
        m_Object = AddRect(200.0F, 100.0F);
        RawImage* raw = m_Object.AddComponent<RawImage>();
        raw->texture(texture);
        raw->uvRect(uv);
        return raw;
    }

    GameObject m_Object;
};

TEST_F(RawImageTest, TheQuadShowsTheUVRectAndStopsShortForOddTexelCounts) {
    struct Case {
        int32_t width, height;
        Orvex::RectLayout uv;
        // x0, y0, x1, y1, u0, v0, u1, v1
        std::vector<float> expected;
    };
    // In the second case the quad is 200 * 255 / 256 = 199.21875 wide, so its right edge is at
    // 99.21875. The height, 100 * 127 / 128 = 99.21875, puts the top at 49.21875. The uv still
    // ends at 1.
    const Case cases[] = {
        {256, 128, {0, 0, 1, 1}, {-100, -50, 100, 50, 0, 0, 1, 1}},
        {255, 127, {0, 0, 1, 1}, {-100, -50, 99.21875F, 49.21875F, 0, 0, 1, 1}},
        {256, 128, {0.5F, 0, 0.5F, 1}, {-100, -50, 100, 50, 0.5F, 0, 1, 1}},
        // No texels shown: the quad reaches the far edges instead of dividing 0 by 0.
        {256, 128, {0, 0, 0, 0}, {-100, -50, 100, 50, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RawImage* raw = AddRaw(MakeTexture(c.width, c.height), c.uv);
        raw->color(Color(1.0F, 0.5F, 0.0F, 1.0F));
        Render();
        const std::vector<UIVertex> v = VerticesOf(m_Object);
        ASSERT_EQ(v.size(), 4u);
        // Vertices 0 and 2 are opposite corners, so these two carry the whole position and uv
        // rectangle.
        EXPECT_EQ((std::vector<float>{v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y, v[0].uv0.x,
                                      v[0].uv0.y, v[2].uv0.x, v[2].uv0.y}),
                  c.expected)
            << c.width << " x " << c.height << ", uv width " << c.uv.width;
        // Vertex 1 shares x with vertex 0 and y with vertex 2, and vertex 3 the reverse. This pins
        // the winding: lower left, upper left, upper right, lower right.
        EXPECT_EQ((std::vector<float>{v[1].position.x, v[1].position.y, v[3].position.x, v[3].position.y}),
                  (std::vector<float>{c.expected[0], c.expected[3], c.expected[2], c.expected[1]}));
        // Half of 255 is 127.5, and the byte is expected truncated to 127, not rounded up to 128.
        EXPECT_EQ((std::vector<int>{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a}),
                  (std::vector<int>{255, 127, 0, 255}));
    }
}

TEST_F(RawImageTest, NativeSizeCollapsesTheAnchorsAndTakesTheShownTexels) {
    RawImage* raw = AddRaw(MakeTexture(256, 128), {0, 0, 0.5F, 1});
    const RectTransform rect = raw->rectTransform();
    rect.anchorMin({0.1F, 0.2F});
    rect.anchorMax({0.9F, 0.8F});
    raw->SetNativeSize();
    // The upper anchor moves onto the lower one, so sizeDelta alone is the size: 256 * 0.5 = 128
    // wide and 128 * 1 = 128 high.
    EXPECT_EQ((std::vector<float>{rect.anchorMax().x, rect.anchorMax().y, rect.sizeDelta().x, rect.sizeDelta().y}),
              (std::vector<float>{0.1F, 0.2F, 128.0F, 128.0F}));
}

TEST_F(RawImageTest, OnlyARealChangeMarksAndATextureChangeMarksTheMaterialToo) {
    const Texture texture = MakeTexture(8, 8);
    RawImage* raw = AddRaw(texture, {0, 0, 1, 1});
    // Setting up the image leaves it dirty. The render clears the flags, so the checks below see
    // just what the later setters mark.
    Render();
    raw->texture(texture);
    raw->uvRect({0, 0, 1, 1});
    EXPECT_FALSE(raw->m_VertsDirty || raw->m_MaterialDirty);
    raw->uvRect({0, 0, 0.5F, 1});
    EXPECT_TRUE(raw->m_VertsDirty);
    EXPECT_FALSE(raw->m_MaterialDirty);
    Render();
    raw->texture(MakeTexture(4, 4));
    EXPECT_TRUE(raw->m_VertsDirty && raw->m_MaterialDirty);
    EXPECT_TRUE(raw->mainTexture() == raw->texture());
    raw->texture(Texture());
    EXPECT_TRUE(raw->mainTexture() == static_cast<Graphic*>(raw)->Graphic::mainTexture()) << "the white texture";
}

} // namespace
} // namespace OrvexEngine::UI
