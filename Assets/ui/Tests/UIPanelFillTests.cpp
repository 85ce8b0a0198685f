// Assets/ui/Tests/UIPanelFillTests.cpp
#include "Assets/ui/UIPanelFill.h"
#include "Assets/ui/UISpriteRect.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Game::UITests {
namespace {

constexpr Orvex::Color32Layout kWhite{255, 255, 255, 255};

UIQuadBuffer UnitQuad() {
    UIQuadBuffer quads;
    quads.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, kWhite);
    return quads;
}

TEST(UIQuadBuffer, CutsQuadsToTheClipAndDropsThoseOutside) {
    const UIRect clip = UIRect::FromCenter(0, 0, 20, 20);
    UIQuadBuffer quads;
    quads.AddQuad({5, -5, 15, 5}, {0, 0, 1, 1}, kWhite, &clip);
    quads.AddQuad({11, 11, 20, 20}, {0, 0, 1, 1}, kWhite, &clip);
    ASSERT_EQ(quads.QuadCount(), 1u);
    EXPECT_EQ(quads.GetPositions()[2].x, 10);
    EXPECT_EQ(quads.GetUVs()[2].x, 0.5f) << "the cut half keeps the texture's left half";
    EXPECT_EQ(quads.GetUVs()[0].x, 0);
    EXPECT_EQ(quads.MakeTriangles(), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
}

// A glyph stored turned: u runs up the quad and v along it, through a panel's append and its cut.
TEST(UIQuadBuffer, ATurnedQuadKeepsItsTurnThroughAnAppendAndACut) {
    UIQuadBuffer glyph;
    glyph.AddQuad({0, 0, 20, 10}, {0, 0, 1, 1}, kWhite, nullptr, true);
    auto uvsOf = [](const UIQuadBuffer& quads) {
        std::vector<std::pair<float, float>> uvs;
        for (const Orvex::Vector2Layout& uv : quads.GetUVs())
            uvs.emplace_back(uv.x, uv.y);
        return uvs;
    };
    const std::vector<std::pair<float, float>> whole = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(uvsOf(glyph), whole) << "the top left corner takes the top right's u";
    UIQuadBuffer panel;
    panel.Append(glyph, 5, 5, 1, nullptr);
    EXPECT_EQ(uvsOf(panel), whole);
    // Its right half cut away is the far half of v.
    const UIRect clip{0, 0, 15, 15};
    UIQuadBuffer cut;
    cut.Append(glyph, 0, 0, 1, &clip);
    const std::vector<std::pair<float, float>> half = {{0, 0}, {1, 0}, {1, 0.75f}, {0, 0.75f}};
    EXPECT_EQ(uvsOf(cut), half);
}

// A widget turned a quarter about its origin: its corners turn with their texture coordinates, and
// under a clip it is kept whole or, wholly outside, left out.
TEST(UIQuadBuffer, AQuadTurnedWithItsWidgetKeepsItsCornersTexelsAndIsClippedWhole) {
    UIQuadBuffer quad;
    quad.AddQuad({0, 0, 20, 10}, {0, 0, 1, 1}, kWhite);
    UIQuadBuffer turned;
    turned.Append(quad, 100, 0, 1, nullptr, 1, 1, 0, 1);
    const std::vector<std::pair<float, float>> corners = {{100, 0}, {90, 0}, {90, 20}, {100, 20}};
    std::vector<std::pair<float, float>> drawn;
    for (const Orvex::Vector3Layout& at : turned.GetPositions())
        drawn.emplace_back(at.x, at.y);
    EXPECT_EQ(drawn, corners) << "(x, y) turned to (-y, x), then offset";
    EXPECT_EQ(turned.GetUVs()[2].x, 1);
    EXPECT_EQ(turned.GetUVs()[2].y, 1) << "the far corner keeps the far texel";
    const UIRect across{95, 10, 200, 200};
    const UIRect beside{0, 0, 80, 80};
    UIQuadBuffer clipped;
    clipped.Append(quad, 100, 0, 1, &across, 1, 1, 0, 1);
    clipped.Append(quad, 100, 0, 1, &beside, 1, 1, 0, 1);
    ASSERT_EQ(clipped.QuadCount(), 1u);
    EXPECT_EQ(clipped.GetPositions()[1].x, 90) << "kept whole, not cut";
}

TEST(UIPanelFill, OrdersByDepthBatchesByMaterialAndFadesByThePanelsAlpha) {
    const UIQuadBuffer quad = UnitQuad();
    UIPanelFill fill;
    // Given out of depth order: material 7 at depths 1 and 3 (twice), material 9 at depths 2 and 3.
    fill.Fill({{7, 3, &quad, 30, 0, 1}, {9, 3, &quad, 40, 0, 1}, {9, 2, &quad, 20, 0, 1}, {7, 1, &quad, 10, 0, 0.5f},
               {7, 3, &quad, 50, 0, 1}},
              0.25f, std::nullopt);
    // A widget above one of another material is drawn after it, so 7 and 9 take turns; widgets of
    // one depth go by material, so depth 3's two 7s share a batch.
    const std::vector<std::vector<float>> drawn = {{10}, {20}, {30, 50}, {40}};
    const auto& batches = fill.GetBatches();
    ASSERT_EQ(batches.size(), drawn.size());
    for (size_t at = 0; at < drawn.size(); ++at) {
        EXPECT_EQ(batches[at].material, at % 2 == 0 ? 7 : 9);
        EXPECT_EQ(batches[at].occurrence, at < 2 ? 0 : 1);
        std::vector<float> xs;
        for (size_t corner = 0; corner < batches[at].quads.GetPositions().size(); corner += 4)
            xs.push_back(batches[at].quads.GetPositions()[corner].x);
        EXPECT_EQ(xs, drawn[at]) << "batch " << at;
    }
    EXPECT_EQ(batches[0].quads.GetColors()[0].a, 32) << "255 x 0.5 x 0.25";
    EXPECT_EQ(batches[2].quads.GetColors()[0].a, 64) << "255 x 0.25";
}

TEST(UIPanelFill, AWidgetOutsideTheClipAddsNoQuadAndARefillForgetsTheLast) {
    const UIQuadBuffer quad = UnitQuad();
    UIPanelFill fill;
    fill.Fill({{1, 0, &quad, 0, 0, 1}, {1, 1, &quad, 100, 0, 1}}, 1, UIRect::FromCenter(0, 0, 40, 40));
    ASSERT_EQ(fill.GetBatches().size(), 1u);
    EXPECT_EQ(fill.GetBatches()[0].quads.QuadCount(), 1u);
    fill.Fill({{2, 0, &quad, 0, 0, 1}}, 1, std::nullopt);
    ASSERT_EQ(fill.GetBatches().size(), 1u);
    EXPECT_EQ(fill.GetBatches()[0].material, 2);
}

// A widget under scaled parents: its quads scaled about its own origin, then placed, then cut.
TEST(UIPanelFill, ScalesAWidgetsQuadsAboutItsOriginBeforePlacingAndCuttingThem) {
    const UIQuadBuffer quad = UnitQuad();
    UIPanelFill fill;
    fill.Fill({{1, 0, &quad, 100, 50, 1, 0.5f, 2}}, 1, UIRect::FromCenter(0, 0, 220, 130));
    ASSERT_EQ(fill.GetBatches().size(), 1u);
    const auto& positions = fill.GetBatches()[0].quads.GetPositions();
    EXPECT_EQ(positions[0].x, 100);
    EXPECT_EQ(positions[0].y, 50);
    EXPECT_EQ(positions[2].x, 105) << "half of 10 wide";
    EXPECT_EQ(positions[2].y, 65) << "twice 10 high, 70, cut at the clip's 65";
    EXPECT_EQ(fill.GetBatches()[0].quads.GetUVs()[2].y, 0.75f);
}

// A quad that ends at alpha 0 is left out for a material that blends by its alpha, whatever took
// its alpha away: the widget, the panel or the quad's own colour; straight or turned. One that keeps
// the least alpha stays, as does every quad of a material not listed.
TEST(UIPanelFill, LeavesOutQuadsFadedToNothingOnlyForMaterialsBlendingByAlpha) {
    const UIQuadBuffer quad = UnitQuad();
    UIQuadBuffer clear;
    clear.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, {255, 255, 255, 0});
    constexpr int32_t kBlended = 3;
    constexpr int32_t kOther = 4;
    struct Case {
        const char* what;
        UIDrawEntry entry;
        float panelAlpha;
        size_t quads;
    };
    const Case cases[] = {
        {"widget faded out", {kBlended, 0, &quad, 0, 0, 0}, 1, 0},
        {"panel faded out", {kBlended, 0, &quad, 0, 0, 1}, 0, 0},
        {"clear colour", {kBlended, 0, &clear, 0, 0, 1}, 1, 0},
        {"turned and faded out", {kBlended, 0, &quad, 0, 0, 0, 1, 1, nullptr, 0, 1}, 1, 0},
        {"rounds to 1 of 255", {kBlended, 0, &quad, 0, 0, 0.5f / 255 + 0.0001f}, 1, 1},
        {"turned, rounds to 1", {kBlended, 0, &quad, 0, 0, 0.5f / 255 + 0.0001f, 1, 1, nullptr, 0, 1}, 1, 1},
        {"another blend", {kOther, 0, &quad, 0, 0, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        UIPanelFill fill;
        fill.Fill({c.entry}, c.panelAlpha, std::nullopt, {kBlended});
        ASSERT_EQ(fill.GetBatches().size(), 1u) << c.what << ": the batch stays, empty or not";
        EXPECT_EQ(fill.GetBatches()[0].quads.QuadCount(), c.quads) << c.what;
    }
}

TEST(UISpriteRect, MapsTexelRectanglesFromTheTopToTextureCoordinates) {
    const UIRect uv = UISpriteRect{16, 0, 32, 8}.UVIn(64, 32);
    EXPECT_EQ(uv.minX, 0.25f);
    EXPECT_EQ(uv.maxX, 0.75f);
    EXPECT_EQ(uv.minY, 0.75f);
    EXPECT_EQ(uv.maxY, 1.0f);
}

} // namespace
} // namespace Game::UITests
