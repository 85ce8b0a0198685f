/*
 * Checks how gathered shadow casters become draws: the depth and sort key, the sort order,
 * batching, and which casters a cascade takes. The fixture installs a recording function for mesh
 * batches, so a batched draw shows up as a size in s_Batches, while a caster drawn on its own
 * raises its renderer's render count. GatherTwo has to run before Render and Singles, because it
 * sets the two renderer pointers and fills the caster and part lists that Render passes on.
 */
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Tests/ShadowSceneTest.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace Orvex {
namespace {

// Kept outside the fixture because RecordBatch is a plain function with no object to write to.
// SetUp empties it so that one test's batches don't count in the next.
std::vector<size_t> s_Batches;

void RecordBatch(const BatchInstance*, size_t count, const VertexChannelBindings&) {
    s_Batches.push_back(count);
}

class ShadowCasterDrawing : public ShadowSceneTest {
protected:
    void SetUp() override {
        ShadowSceneTest::SetUp();
        s_Batches.clear();
        BatchRenderer::SetBatchFunction(kRendererMesh, &RecordBatch);
    }
    void TearDown() override {
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        ShadowSceneTest::TearDown();
    }

    // Two casters of the same material in the camera's view, gathered for a sun from above.
    void GatherTwo() {
        m_First = &AddRenderer(Vector3f(0, 0, 10));
        m_Second = &AddRenderer(Vector3f(2, 0, 20));
        // A quarter turn about x takes the light from looking down +Z to looking straight down.
        CullCasters(MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                                    Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0)));
        ASSERT_EQ(m_Casters.size(), 2u);
    }

    void Render(int32_t cascade) { RenderShadowCasters(cascade, m_Casters, m_Parts, *m_Results.shadowCullData); }

    int32_t Singles() const { return m_First->GetRenderCount() + m_Second->GetRenderCount(); }

    TestRenderer* m_First = nullptr;
    TestRenderer* m_Second = nullptr;
};

TEST_F(ShadowCasterDrawing, DepthIsTheCamerasFourteenBitsUnderMeshAndTransformType) {
    AddRenderer(Vector3f(0, 0, 10));
    CullCasters(MakeLight("sun", kLightDirectional));
    const ShadowCullData& data = *m_Results.shadowCullData;
    EXPECT_EQ(CalculateShadowCasterDepth(data, Vector3f(0, 0, -5)), 0u) << "behind the camera";
    EXPECT_EQ(CalculateShadowCasterDepth(data, Vector3f(0, 0, 200)), 0x3FFFu) << "beyond the far plane";
    const uint32_t mid = CalculateShadowCasterDepth(data, Vector3f(0, 0, 50));
    EXPECT_GT(mid, CalculateShadowCasterDepth(data, Vector3f(0, 0, 10)));
    EXPECT_LT(mid, 0x3FFFu);
    // 5 goes above bit 16, 2 into bits 14 and 15, and the depth into the low 14 bits: 0x50000 +
    // 0x8000 + 0x64 = 0x58064.
    EXPECT_EQ(MakeShadowCasterSortKey(5, 2, 100), (5u << 16) | (2u << 14) | 100u);
    // Oversized fields are cut, not carried into their neighbours: 0x12345 keeps 0x2345, 7 keeps 3
    // (0xC000) and 0xFFFF keeps 0x3FFF, so the low half becomes 0xFFFF.
    EXPECT_EQ(MakeShadowCasterSortKey(0x12345, 7, 0xFFFF), 0x2345FFFFu) << "each field kept to its bits";
}

TEST_F(ShadowCasterDrawing, EntriesSortByPassThenKeyAsUnsignedNumbers) {
    // The second number of an entry decides first and the first number breaks ties. 0x80000000
    // appears in both places because a signed comparison would take it as negative and put it in
    // front.
    ShadowCasterSortEntry entries[] = {
        {3, 0x80000000u, 0, 0}, {9, 1, 1, 0}, {0x80000000u, 1, 2, 0}, {2, 1, 3, 0}, {1, 0x80000000u, 4, 0},
    };
    SortShadowCasterEntries(entries, std::size(entries));
    std::vector<int32_t> order;
    for (const ShadowCasterSortEntry& entry : entries)
        order.push_back(entry.casterIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2, 4, 0}));
}

TEST_F(ShadowCasterDrawing, CastersOfOneMeshAndPassDrawInOneBatchAndCount) {
    GatherTwo();
    // Zeroed here so that the final count of 2 comes from this Render alone.
    m_Device->GetFrameStats().GetState().shadowCasters = 0;
    Render(0);
    EXPECT_EQ(s_Batches, (std::vector<size_t>{2}));
    EXPECT_EQ(Singles(), 0);
    EXPECT_EQ(m_Device->GetFrameStats().GetState().shadowCasters, 2u);
}

TEST_F(ShadowCasterDrawing, DifferentPropertyBlocksSplitTheBatch) {
    GatherTwo();
    PropertyBlock tinted;
    tinted.AddFloat(7, 0.5f);
    m_Second->SetCustomProperties(&tinted);
    m_Second->UpdateCustomPropertiesHash();
    Render(0);
    EXPECT_TRUE(s_Batches.empty());
    EXPECT_EQ(m_First->GetRenderCount(), 1);
    EXPECT_EQ(m_Second->GetRenderCount(), 1);
    // The block is a local of this test while the renderer lives until TearDown, so the two are
    // parted first.
    m_Second->SetCustomProperties(nullptr);
}

TEST_F(ShadowCasterDrawing, CastersOutsideTheCascadeAreLeftAndNothingDrawnLeavesTheMatrices) {
    GatherTwo();
    // The mask has one bit per cascade: 2 is bit 1, so this caster belongs to cascade 1 and
    // cascade 0 is left with the other one.
    m_Casters[0].cascadeMask = 2;
    Render(0);
    EXPECT_EQ(m_Second->GetRenderCount(), 1);
    EXPECT_EQ(m_First->GetRenderCount(), 0);

    // A view matrix unlike the camera's own, so that a draw that failed to restore it would show.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    GetGfxDevice().SetViewMatrix(view);
    m_Casters[1].cascadeMask = 2;
    Render(0);
    // A cascade number past the bits of a 32-bit mask has to draw nothing as well.
    Render(32);
    EXPECT_EQ(Singles(), 1) << "nothing more drawn";
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(GetGfxDevice().GetViewMatrix(), view, 1e-6f));
    // Both casters have bit 1 set by now, so cascade 1 draws them together as the first batch
    // recorded in this test.
    Render(1);
    EXPECT_EQ(s_Batches, (std::vector<size_t>{2}));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(GetGfxDevice().GetViewMatrix(), view, 1e-6f)) << "put back";
}

} // namespace
} // namespace Orvex
