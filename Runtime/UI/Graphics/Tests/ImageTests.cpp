// Runtime/UI/Graphics/Tests/ImageTests.cpp
// An image draws its sprite stretched (keeping its aspect at the pivot when asked), nine-sliced with
// borders shrunk to fit, or tiled at most 100 tiles an axis inside its border strips; its setters
// mark only real changes, loading brings the fill into range, and the layout reads the sprite's size.
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/UI/Graphics/Image.h"
#include "Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h"
#include "Runtime/UI/Layout/LayoutUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using Vector4 = Orvex::Vector4Layout;

// The first corner's texture coordinates are u0 and v0, the opposite corner's u1 and v1.
struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

// Quads from bottom-left and top-right corners (vertices 0 and 2 of each four).
std::vector<Quad> QuadsOf(const std::vector<UIVertex>& vertices) {
    std::vector<Quad> quads;
    // Adding 3 to the index, rather than subtracting from the size, keeps the unsigned comparison
    // right for an empty list; leftover vertices short of four are ignored.
    for (size_t index = 0; index + 3 < vertices.size(); index += 4) {
        const UIVertex& a = vertices[index];
        const UIVertex& b = vertices[index + 2];
        quads.push_back({a.position.x, a.position.y, b.position.x, b.position.y, a.uv0.x, a.uv0.y, b.uv0.x, b.uv0.y});
    }
    return quads;
}

class ImageTest : public UIGraphicsTest {
protected:
    // Leaves the pivot as AddRect made it, in the middle, so a test expecting positions from 0
    // sets its own. Each call replaces m_Object, the one Drawn() reads.
    Image* AddImage(float width, float height, Sprite sprite, Image::Type type = Image::Type::Simple) {
        m_Object = AddRect(width, height);
        Image* image = m_Object.AddComponent<Image>();
        image->sprite(sprite);
        image->type(type);
        return image;
    }
    std::vector<Quad> Drawn() {
        Render();
        return QuadsOf(VerticesOf(m_Object));
    }

    GameObject m_Object;
};

TEST_F(ImageTest, ASimpleImageKeepsItsSpritesAspectAtThePivotOnlyWhenAsked) {
    struct Case {
        bool preserve;
        Orvex::Vector2Layout pivot;
        Quad expected;
    };
    // The sprite is twice as wide as high, so keeping its aspect in a 100 x 100 rectangle halves
    // the height to 50. The pivot places that strip: -25 to 25 around the middle, 0 to 50 from the
    // lower-left corner.
    const Case cases[] = {
        {false, {0.5F, 0.5F}, {-50, -50, 50, 50, 0, 0, 1, 1}},
        {true, {0.5F, 0.5F}, {-50, -25, 50, 25, 0, 0, 1, 1}},
        {true, {0.0F, 0.0F}, {0, 0, 100, 50, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Image* image = AddImage(100.0F, 100.0F, MakeSprite(200.0F, 100.0F));
        image->rectTransform().pivot(c.pivot);
        image->preserveAspect(c.preserve);
        const std::vector<Quad> quads = Drawn();
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0];
        // Compared as lists because Quad has no equality operator; a failure then prints all eight
        // values.
        EXPECT_EQ((std::vector<float>{q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1}),
                  (std::vector<float>{c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1, c.expected.u0,
                                      c.expected.v0, c.expected.u1, c.expected.v1}))
            << "preserve " << c.preserve << ", pivot " << c.pivot.x;
    }
}

TEST_F(ImageTest, ASlicedImageDrawsNineQuadsColumnByColumnWithBordersShrunkToFit) {
    // The borders are left 30, bottom 8, right 10, top 8. Left and right need 40 units of a width
    // of 20, so both are halved to 15 and 5; bottom and top need 16 of 40 and stay.
    Image* image = AddImage(20.0F, 40.0F, MakeSprite(64.0F, 64.0F, {30, 8, 10, 8}), Image::Type::Sliced);
    image->rectTransform().pivot({0.0F, 0.0F});
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 9u);
    // Columns 0-15, 15-15 (empty, still drawn) and 15-20; rows 0-8, 8-32, 32-40.
    const float xs[] = {0, 15, 15, 20};
    const float ys[] = {0, 8, 32, 40};
    // Only the positions shrink: the texture is still cut at the full borders, 30 and 64 - 10 = 54
    // texels.
    const float us[] = {0, 30.0F / 64, 54.0F / 64, 1};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Quads come column by column, each from the bottom up, so column 2, row 0 is quad 6.
            const Quad& q = quads[x * 3 + y];
            EXPECT_EQ((std::vector<float>{q.x0, q.y0, q.x1, q.y1, q.u0, q.u1}),
                      (std::vector<float>{xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], us[x + 1]}))
                << "column " << x << ", row " << y;
        }
    }
    // Only the middle quad goes; the empty middle column still draws its top and bottom.
    image->fillCenter(false);
    EXPECT_EQ(Drawn().size(), 8u);
    // A width of 50 holds the 40 units of border, so the right column starts at 50 - 10 = 40.
    image = AddImage(50.0F, 40.0F, MakeSprite(64.0F, 64.0F, {30, 8, 10, 8}), Image::Type::Sliced);
    image->rectTransform().pivot({0.0F, 0.0F});
    quads = Drawn();
    EXPECT_EQ(quads[0].x1, 30.0F) << "borders that fit keep their size";
    EXPECT_EQ(quads.back().x0, 40.0F);
}

TEST_F(ImageTest, ASlicedImageWithoutBordersIsTheSimpleQuadWithoutItsAspect) {
    // Had the aspect been kept, this 2:1 sprite would cover only -25 to 25 in height.
    Image* image = AddImage(100.0F, 100.0F, MakeSprite(200.0F, 100.0F), Image::Type::Sliced);
    image->preserveAspect(true);
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ((std::vector<float>{quads[0].x0, quads[0].y0, quads[0].x1, quads[0].y1}),
              (std::vector<float>{-50, -50, 50, 50}));
}

TEST_F(ImageTest, ATiledImageCutsItsLastTileAndItsTextureAtTheEdge) {
    Image* image = AddImage(250.0F, 100.0F, MakeSprite(100.0F, 100.0F), Image::Type::Tiled);
    image->rectTransform().pivot({0.0F, 0.0F});
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 3u);
    // Each row gives left edge, right edge and right texture coordinate. 250 units hold two and a
    // half tiles, so the third is 50 wide and its texture stops at 0.5.
    const float expected[3][3] = {{0, 100, 1}, {100, 200, 1}, {200, 250, 0.5F}};
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ((std::vector<float>{quads[index].x0, quads[index].x1, quads[index].u1}),
                  (std::vector<float>(expected[index], expected[index] + 3)))
            << index;
}

TEST_F(ImageTest, TinyTilesAreCappedAtAHundredAnAxis) {
    // One-unit tiles would need 1000 an axis, a million quads; at 100 an axis each tile grows to
    // 10 units instead.
    AddImage(1000.0F, 1000.0F, MakeSprite(1.0F, 1.0F), Image::Type::Tiled);
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 100u * 100u);
    EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, 10.0F);
    // The pivot is in the middle, so the right edge of a 1000-unit rectangle lies at 500.
    EXPECT_FLOAT_EQ(quads.back().x1, 500.0F);
}

TEST_F(ImageTest, ATiledImageWithoutItsMiddleDrawsOnlyStripsAndCornersAndNothingWithoutBorders) {
    Image* framed = AddImage(100.0F, 100.0F, MakeSprite(30.0F, 30.0F, {10, 10, 10, 10}), Image::Type::Tiled);
    framed->fillCenter(false);
    // A 10-unit middle tile in an 80-unit region: 8 rows and 8 columns of strips on two sides each.
    EXPECT_EQ(Drawn().size(), 8u * 2 + 8u * 2 + 4u);
    // The middle adds 8 x 8 tiles to the 36 quads of the frame.
    framed->fillCenter(true);
    EXPECT_EQ(Drawn().size(), 64u + 8u * 2 + 8u * 2 + 4u);
    // With neither borders nor a middle there is nothing left to draw.
    Image* plain = AddImage(100.0F, 100.0F, MakeSprite(30.0F, 30.0F), Image::Type::Tiled);
    plain->fillCenter(false);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ImageTest, SpritesOfNoWholePixelOrNoPixelsPerUnitDrawFiniteVertices) {
    // The first sprite's width of 0.4 rounds to no pixels, and the second has zero pixels per
    // unit; both could end up as divisors.
    const Sprite cases[] = {MakeSprite(0.4F, 10.0F), MakeSprite(10.0F, 10.0F, {2, 2, 2, 2}, 0.0F)};
    for (const Image::Type type : {Image::Type::Simple, Image::Type::Sliced, Image::Type::Tiled}) {
        for (const Sprite& sprite : cases) {
            AddImage(40.0F, 40.0F, sprite, type);
            Render();
            const std::vector<UIVertex> vertices = VerticesOf(m_Object);
            // Without this check an image that drew nothing would pass the loop below unnoticed.
            EXPECT_FALSE(vertices.empty());
            for (const UIVertex& v : vertices)
                ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y))
                    << "type " << static_cast<int>(type) << ", sprite " << (&sprite - cases);
        }
    }
}

TEST_F(ImageTest, WithoutASpriteTheGraphicsQuadIsDrawnWithTheWhiteTexture) {
    Image* image = AddImage(10.0F, 20.0F, Sprite());
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    // The quad fills the 10 x 20 rectangle around its middle pivot: left edge -5, top edge 10,
    // texture up to 1.
    EXPECT_EQ((std::vector<float>{quads[0].x0, quads[0].y1, quads[0].u1}), (std::vector<float>{-5, 10, 1}));
    EXPECT_FALSE(image->hasBorder());
    EXPECT_EQ(image->preferredWidth(), 0.0F);
    // The qualified call reaches the base graphic's own texture, past the one Image supplies.
    EXPECT_TRUE(image->mainTexture() == static_cast<Graphic*>(image)->Graphic::mainTexture());
}

TEST_F(ImageTest, SettersMarkOnlyRealChangesAndClampTheFillAmount) {
    Image* image = AddImage(10.0F, 10.0F, MakeSprite(8.0F, 8.0F));
    // Rendering clears the marks left by setting up the image, so the checks below see only what
    // the setters do.
    Render();
    image->type(Image::Type::Simple);
    image->fillCenter(true);
    EXPECT_FALSE(image->m_VertsDirty);
    image->fillOrigin(7);
    EXPECT_TRUE(image->m_VertsDirty) << "the setter takes any origin";
    EXPECT_EQ(image->fillOrigin(), 7);
    // The image starts out as Radial360, so this changes nothing; Vertical below is a real change
    // and resets the origin.
    image->fillMethod(Image::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin(), 7) << "the same method keeps the origin";
    image->fillMethod(Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), 0);
    image->fillAmount(1.5F);
    EXPECT_EQ(image->fillAmount(), 1.0F);
    image->fillAmount(-0.2F);
    EXPECT_EQ(image->fillAmount(), 0.0F);
    // Clears the marks from the fill setters before the next checks.
    Render();
    // The threshold is stored unclamped and only matters to hit tests, so no redraw is asked for.
    image->eventAlphaThreshold(2.0F);
    EXPECT_EQ(image->eventAlphaThreshold(), 2.0F);
    EXPECT_FALSE(image->m_VertsDirty);
    // Assigning the sprite already held must not mark the material; a different override changes
    // both size and texture and marks both.
    image->sprite(image->sprite());
    EXPECT_FALSE(image->m_MaterialDirty);
    image->overrideSprite(MakeSprite(4.0F, 4.0F));
    EXPECT_TRUE(image->m_VertsDirty && image->m_MaterialDirty);
}

TEST_F(ImageTest, LoadingBringsTheFillOriginAndAmountIntoRange) {
    struct Case {
        Image::FillMethod method;
        int32_t origin;
        int32_t expected;
    };
    // Horizontal and Vertical have two origins, 0 and 1, and the radial methods four. A value
    // outside its range becomes 0 rather than wrapping or stopping at the last one: 2 for Vertical
    // gives 0, and so does 4 for Radial360.
    const Case cases[] = {{Image::FillMethod::Vertical, 2, 0},  {Image::FillMethod::Horizontal, 1, 1},
                          {Image::FillMethod::Radial90, 3, 3},  {Image::FillMethod::Radial360, 4, 0},
                          {Image::FillMethod::Radial180, -1, 0}};
    Image* image = AddImage(10.0F, 10.0F, Sprite());
    for (const Case& c : cases) {
        // The fields are written directly, as loading would; the setters would clamp the amount
        // and reset the origin.
        image->m_FillMethod = static_cast<int32_t>(c.method);
        image->m_FillOrigin = c.origin;
        image->m_FillAmount = 1.7F;
        image->OnAfterDeserialize();
        EXPECT_EQ(image->m_FillOrigin, c.expected) << static_cast<int>(c.method) << " from " << c.origin;
        EXPECT_EQ(image->m_FillAmount, 1.0F);
    }
}

TEST_F(ImageTest, TheLayoutReadsTheShownSpritesSizeInTheOwnSpritesPixelsPerUnit) {
    // 200 pixels per unit against the canvas's reference of 100 makes 2 sprite pixels per
    // rectangle unit, so 64 x 32 pixels lay out as 32 x 16.
    Image* image = AddImage(10.0F, 10.0F, MakeSprite(64.0F, 32.0F, {10, 4, 12, 6}, 200.0F));
    const RectTransform rect = image->rectTransform();
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 32.0F);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 16.0F);
    EXPECT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0.0F) << "-1 is not supplied";
    image->type(Image::Type::Sliced);
    // A sliced image asks only for room for its borders: (10 + 12) / 2 = 11 wide and (4 + 6) / 2 =
    // 5 high.
    EXPECT_EQ(image->preferredWidth(), 11.0F);
    EXPECT_EQ(image->preferredHeight(), 5.0F);

    // Size, borders and texture now come from the override, but the scale still comes from the own
    // sprite: 20 / 2 = 10, not 20 / 5 = 4.
    image->overrideSprite(MakeSprite(20.0F, 20.0F, {}, 500.0F));
    EXPECT_EQ(image->pixelsPerUnit(), 2.0F) << "the own sprite's";
    EXPECT_FALSE(image->hasBorder());
    image->type(Image::Type::Simple);
    EXPECT_EQ(image->preferredWidth(), 10.0F);
    EXPECT_TRUE(image->mainTexture() == image->overrideSprite().texture());

    m_Canvas.GetComponent<Canvas>().referencePixelsPerUnit(400.0F);
    // Raising the reference to 400 gives 200 / 400.
    EXPECT_EQ(image->pixelsPerUnit(), 0.5F);
}

TEST_F(ImageTest, NativeSizeCollapsesTheAnchorsAndTakesTheSpritesSize) {
    Image* image = AddImage(10.0F, 10.0F, MakeSprite(64.0F, 32.0F, {}, 200.0F));
    const RectTransform rect = image->rectTransform();
    // Spread anchors show the collapse: the upper anchor must come down to the lower one, after
    // which the size delta is the plain size, 64 / 2 by 32 / 2.
    rect.anchorMin({0.25F, 0.5F});
    rect.anchorMax({0.75F, 1.0F});
    image->SetNativeSize();
    EXPECT_EQ((std::vector<float>{rect.anchorMax().x, rect.anchorMax().y, rect.sizeDelta().x, rect.sizeDelta().y}),
              (std::vector<float>{0.25F, 0.5F, 32.0F, 16.0F}));
}

} // namespace
} // namespace OrvexEngine::UI
