// Runtime/UI/Layout/Tests/LayoutGroupTests.cpp
// A row places its children from the left edge: aligned as a block when nothing is flexible, shrunk
// from preferred towards minimum widths when narrower than preferred.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/AspectRatioFitter.h"
#include "Runtime/UI/Layout/ContentSizeFitter.h"
#include "Runtime/UI/Layout/GridLayoutGroup.h"
#include "Runtime/UI/Layout/HorizontalOrVerticalLayoutGroup.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"
#include "Runtime/UI/Layout/LayoutElement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Builds rows, grids and fitted rectangles under one canvas and compares the resulting geometry
// with numbers worked out by hand. Rect makes a bare rectangle under a parent, and each test then
// adds the layout components it needs. Group layout is only queued by those changes, so the group
// tests call Canvas::ForceUpdateCanvases before they read positions, while the aspect fitter test
// reads right after its setters. The queue belongs to the static CanvasUpdateRegistry and not to
// the fixture, so the destructor resets it between tests.
class LayoutGroupTest : public testing::Test {
protected:
    LayoutGroupTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        m_Canvas = Rect("Canvas", RectTransform());
        m_Canvas.gameObject().AddComponent<Canvas>();
    }
    // The reset comes before m_Scene is destroyed, since a destructor's body runs ahead of its
    // members' destruction.
    ~LayoutGroupTest() override { CanvasUpdateRegistry::Reset(); }

    // The \"Plain\" script is there to give a component through which the new game object can be
    // reached. An absent parent leaves the rectangle without one, as for the canvas itself.
    RectTransform Rect(const char* name, RectTransform parent) {
        const GameObject object = ScriptBehaviour(m_Scene.AddObject(name, {"Plain"})).gameObject();
        const RectTransform rect = object.AddComponent<RectTransform>();
        if (parent)
            rect.SetParent(parent);
        return rect;
    }

    Game::KitScene m_Scene;
    RectTransform m_Canvas;
};

TEST_F(LayoutGroupTest, ARowOfFixedWidthsIsAlignedAsABlockOrShrunkTowardsItsMinimum) {
    struct Case {
        float width;
        std::vector<float> x;
        std::vector<float> widths;
    };
    // The preferred width is 100 + 10 + 50 = 160. At 300 wide, 140 is left over and centring puts
    // 70 on the left, so the second child starts at 70 + 100 + 10 = 180. At 130 wide, the row lies
    // (130 - 10) / (160 - 10) = 0.8 of the way from minimum to preferred, so the widths are 80 and
    // 40 and the second child starts at 90.
    const Case cases[] = {{300.0F, {70.0F, 180.0F}, {100.0F, 50.0F}}, {130.0F, {0.0F, 90.0F}, {80.0F, 40.0F}}};
    for (const Case& c : cases) {
        const RectTransform row = Rect("Row", m_Canvas);
        row.sizeDelta({c.width, 50.0F});
        HorizontalLayoutGroup* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group->spacing(10.0F);
        // Together with the children's flexible width of 0, this leaves nothing to take up the
        // spare width, so the block's alignment becomes visible.
        group->childForceExpandWidth(false);
        group->childAlignment(4);
        std::vector<RectTransform> children;
        for (const float preferred : {100.0F, 50.0F}) {
            children.push_back(Rect("Child", row));
            LayoutElement* element = children.back().gameObject().AddComponent<LayoutElement>();
            // With minimum widths of 0, only the spacing of 10 is left in the group's own minimum.
            element->minWidth(0.0F);
            element->preferredWidth(preferred);
            element->flexibleWidth(0.0F);
        }
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(group->minWidth(), 10.0F);
        EXPECT_EQ(group->preferredWidth(), 160.0F);
        for (size_t index = 0; index < children.size(); ++index) {
            const Orvex::RectLayout rect = children[index].rect();
            // The child's left edge from the row's left edge: anchored there, pivot in the middle.
            const float left = children[index].anchoredPosition().x - rect.width * children[index].pivot().x;
            EXPECT_FLOAT_EQ(left, c.x[index]) << c.width << " wide, child " << index;
            EXPECT_FLOAT_EQ(rect.width, c.widths[index]) << c.width << " wide, child " << index;
        }
    }
}

// In a row 100 high, a child of 40 centred on its own gets (100 - 40) / 2 = 30 above it. With
// force expand it fills all 100 and starts at 0, even though its own flexible height is 0.
TEST_F(LayoutGroupTest, AcrossARowEachChildIsAlignedByItselfOrStretchedAndIgnoredOrInactiveChildrenStayOut) {
    for (const bool expand : {false, true}) {
        const RectTransform row = Rect("Row", m_Canvas);
        row.sizeDelta({200.0F, 100.0F});
        HorizontalLayoutGroup* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group->childForceExpandHeight(expand);
        group->childAlignment(3);
        const RectTransform child = Rect("Child", row);
        LayoutElement* element = child.gameObject().AddComponent<LayoutElement>();
        element->preferredHeight(40.0F);
        element->flexibleHeight(0.0F);
        const RectTransform ignored = Rect("Ignored", row);
        LayoutElement* ignorer = ignored.gameObject().AddComponent<LayoutElement>();
        ignorer->ignoreLayout(true);
        // The request to be ignored has to hold even while the component making it is disabled;
        // the count of 1 below checks this.
        ScriptBehaviour(ignorer).enabled(false);
        Rect("Inactive", row).gameObject().SetActive(false);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(group->RectChildCount(), 1) << "only the taking part child";
        const float height = child.rect().height;
        // Anchored y grows upwards from the row's top edge and the pivot is measured from the
        // child's bottom, hence the negation and the 1 - pivot. With a middle pivot, a height of
        // 40 and an anchored y of -50, the top is 50 - 20 = 30.
        const float top = -child.anchoredPosition().y - height * (1.0F - child.pivot().y);
        EXPECT_FLOAT_EQ(height, expand ? 100.0F : 40.0F) << "expand " << expand;
        EXPECT_FLOAT_EQ(top, expand ? 0.0F : 30.0F) << "expand " << expand;
    }
}

// The row's own size is never set, so both sides must come from the fitter. Along the row the
// preferred widths add up with the spacing, 100 + 10 + 50 = 160. Across it the largest minimum
// counts, here 50 out of 50 and 25, with no spacing.
TEST_F(LayoutGroupTest, AFittedRowTakesItsPreferredWidthAndItsMinimumHeightInTheRebuild) {
    const RectTransform row = Rect("Row", m_Canvas);
    HorizontalLayoutGroup* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing(10.0F);
    ContentSizeFitter* fitter = row.gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->verticalFit(ContentSizeFitter::FitMode::MinSize);
    for (const float size : {100.0F, 50.0F}) {
        LayoutElement* element = Rect("Child", row).gameObject().AddComponent<LayoutElement>();
        element->preferredWidth(size);
        element->minHeight(size / 2.0F);
    }
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(row.rect().width, 160.0F);
    EXPECT_FLOAT_EQ(row.rect().height, 50.0F);
}

TEST_F(LayoutGroupTest, AnAspectFitterDerivesOneSideOrFitsInsideOrCoversItsParent) {
    const RectTransform parent = Rect("Parent", m_Canvas);
    parent.sizeDelta({400.0F, 200.0F});
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        float width;
        float height;
    };
    using Mode = AspectRatioFitter::AspectMode;
    // The first case keeps the width of 300 and derives 300 / 2 = 150. At ratio 1 in a 400 by 200
    // parent, fitting inside is limited by the height, giving 200 by 200, while covering needs the
    // full width, giving 400 by 400.
    const Case cases[] = {{Mode::WidthControlsHeight, 2.0F, 300.0F, 150.0F},
                          {Mode::FitInParent, 1.0F, 200.0F, 200.0F},
                          {Mode::EnvelopeParent, 1.0F, 400.0F, 400.0F}};
    for (const Case& c : cases) {
        const RectTransform rect = Rect("Fitted", parent);
        rect.sizeDelta({300.0F, 10.0F});
        AspectRatioFitter* fitter = rect.gameObject().AddComponent<AspectRatioFitter>();
        fitter->aspectRatio(c.ratio);
        fitter->aspectMode(c.mode);
        // Read without a canvas update in between, so the fitter must already have resized the
        // rectangle when its setters return.
        EXPECT_FLOAT_EQ(rect.rect().width, c.width) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(rect.rect().height, c.height) << static_cast<int>(c.mode);
    }
}

// The top-left corner of each child's rectangle, from the grid's top-left corner.
std::vector<std::pair<float, float>> CornersOf(const std::vector<RectTransform>& children) {
    std::vector<std::pair<float, float>> cells;
    for (const RectTransform& child : children) {
        const Orvex::RectLayout rect = child.rect();
        // Both values are distances from the top-left corner, right and down. The results keep the
        // order of the children passed in, not the order of the cells on screen.
        cells.emplace_back(child.anchoredPosition().x - rect.width * child.pivot().x,
                           -child.anchoredPosition().y - rect.height * (1.0F - child.pivot().y));
    }
    return cells;
}

TEST_F(LayoutGroupTest, AGridFillsTheColumnsThatFitFromItsStartCornerAndReportsItsSize) {
    using Cells = std::vector<std::pair<float, float>>;
    struct Case {
        GridLayoutGroup::Corner corner;
        Cells cells;
    };
    // Two columns of 100 fit in 250, so five children need three rows. From the lower right, the
    // first child takes column 1 of row 2, at (100, 200), and the fifth ends in column 1 of row 0,
    // at (100, 0). The spare 50 stays on the right in both cases.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, {{0, 0}, {100, 0}, {0, 100}, {100, 100}, {0, 200}}},
        {GridLayoutGroup::Corner::LowerRight, {{100, 200}, {0, 200}, {100, 100}, {0, 100}, {100, 0}}}};
    for (const Case& c : cases) {
        const RectTransform grid = Rect("Grid", m_Canvas);
        grid.sizeDelta({250.0F, 300.0F});
        GridLayoutGroup* group = grid.gameObject().AddComponent<GridLayoutGroup>();
        group->startCorner(c.corner);
        std::vector<RectTransform> children;
        for (int index = 0; index < 5; ++index)
            children.push_back(Rect("Cell", grid));
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(group->minWidth(), 100.0F);
        EXPECT_EQ(group->preferredWidth(), 300.0F) << "three columns for five children";
        EXPECT_EQ(group->minHeight(), 300.0F) << "two columns fit, so three rows";
        EXPECT_EQ(CornersOf(children), c.cells) << static_cast<int>(c.corner);
    }
}

TEST_F(LayoutGroupTest, AGridsConstraintCountIsAtLeastOneAndFixedColumnsGiveRowsByDivision) {
    const RectTransform grid = Rect("Grid", m_Canvas);
    GridLayoutGroup* group = grid.gameObject().AddComponent<GridLayoutGroup>();
    group->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // The setter raises 0 to 1 before storing it, so a count used as a divisor cannot be zero.
    group->constraintCount(0);
    EXPECT_EQ(group->m_ConstraintCount, 1);
    group->constraintCount(3);
    for (int index = 0; index < 6; ++index)
        Rect("Cell", grid);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(group->minHeight(), 200.0F) << "two rows";
    // Writing the field bypasses the setter and its marking, so the grid has to be marked by hand
    // before the next update. Counted as one column, six cells make six rows of 100.
    group->m_ConstraintCount = -4;
    LayoutRebuilder::MarkLayoutRootForRebuild(grid);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(group->minHeight(), 600.0F) << "a stored count below 1 counts as 1";

    group->constraint(GridLayoutGroup::Constraint::Flexible);
    // Even a width of 1 divided by 1e-30 gives 1e30 columns, far beyond the range of int32_t, and
    // converting such a float to an integer is undefined in C++. The expected single row shows
    // that the count is kept in range.
    group->cellSize({1e-30F, 100.0F});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(group->minHeight(), 100.0F) << "countless columns fit: one row, not a wrapped count";
}

} // namespace
} // namespace OrvexEngine::UI
