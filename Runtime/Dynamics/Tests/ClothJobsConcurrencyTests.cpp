#include "Platform/PhysicsKit/KitCloth.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/Tests/SkinnedClothTest.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Orvex {
namespace {

class ClothJobsConcurrencyTest : public SkinnedClothTest {
protected:
    void SetUp() override {
        StartJobScheduler();
        SkinnedClothTest::SetUp();
    }
    void TearDown() override {
        SkinnedClothTest::TearDown();
        StopJobScheduler();
    }
};

// Four skinned cloths in four cloth scenes, stepped by the scheduler's workers at once, each
// writing into its own renderer's skinned output, which is uploaded only once every job is done.
TEST_F(ClothJobsConcurrencyTest, ClothScenesStepOnTheWorkersAndEachUploadsItsOwnResults) {
    ASSERT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    std::vector<SkinnedMeshRenderer*> renderers;
    std::set<const void*> scenes;
    for (int i = 0; i < 4; ++i) {
        SkinnedCloth& cloth = MakeCloth(float(i) * 3);
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        scenes.insert(&cloth.GetKitCloth()->getScene());
        m_Renderer->RendererBecameVisible();
        renderers.push_back(m_Renderer);
    }
    EXPECT_EQ(scenes.size(), 4u) << "each cloth has a scene of its own";
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.02f);
    for (SkinnedMeshRenderer* renderer : renderers) {
        const std::vector<Vector3f> uploaded = UploadedPositions(*renderer);
        ASSERT_EQ(uploaded.size(), 9u);
        float largest = 0, lowest = 0;
        MeasureDrape(uploaded, largest, lowest);
        EXPECT_LE(largest, 0.05f + 1e-3f);
        EXPECT_LT(lowest, -0.01f);
    }
}

} // namespace
} // namespace Orvex
