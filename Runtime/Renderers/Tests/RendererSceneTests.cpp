/*
 * Drives the process-wide renderer scene through joins, moves, removals, locking and rebuilds, and
 * checks that its table of nodes, its bounds and the renderers' own handles stay in step. The
 * fixture owns the renderers while the scene holds plain pointers to them, so a node must be gone
 * before its renderer is, unless it is marked as awaiting removal. Handles are table slots:
 * removing one moves the last node into the gap and changes that renderer's handle. Since all the
 * tests share one scene, teardown has to empty it, or the next test's handles would not start at
 * 0.
 */
#include "Runtime/Renderers/RendererScene.h"

#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A renderer of a fixed box that counts the visibility notices it hears.
class BoxRenderer : public BaseRenderer {
public:
    explicit BoxRenderer(float x) : BaseRenderer(kRendererMesh), m_X(x) {}

    void Render(int32_t, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {
        // The box is always centred on m_X with a half size of 1, so a test can tell whose bounds
        // a slot holds, and how fresh they are, from the centre's x alone.
        GetTransformInfoForUpdate().worldAABB = AABB(Vector3f(m_X, 0, 0), Vector3f(1, 1, 1));
    }
    void RendererBecameVisible() override { ++becameVisible; }
    void RendererBecameInvisible() override { ++becameInvisible; }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }

    // Leaves the scene's stored bounds at the old place: they follow at the next
    // UpdateDirtyBounds. The renderer must still be in the scene, because its handle names the
    // slot to mark.
    void MoveTo(float x) {
        m_X = x;
        SetTransformDirty();
        GetRendererScene().MarkBoundsDirty(GetSceneHandle());
    }

    int becameVisible = 0;
    int becameInvisible = 0;

private:
    float m_X;
};

class RendererSceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Entries are null where a test deleted the renderer itself. Removals deferred by a lock
        // are applied last, while the remaining renderers are still alive.
        for (auto& renderer : m_Renderers)
            if (renderer != nullptr)
                LeaveRendererScene(*renderer);
        m_Scene.ApplyPendingRemovals();
    }

    BoxRenderer& Add(float x) {
        m_Renderers.push_back(std::make_unique<BoxRenderer>(x));
        JoinRendererScene(*m_Renderers.back());
        return *m_Renderers.back();
    }
    void AddFive() {
        for (int i = 0; i < 5; ++i)
            Add(static_cast<float>(i));
    }
    // Stands for one camera's culling result with only the dynamic list filled; two calls without
    // a NotifyInvisible between them are two cameras of the same frame.
    void See(std::vector<int32_t> dynamicIndices) {
        VisibleIndexLists lists;
        lists[kCullDynamicRenderers] = std::move(dynamicIndices);
        m_Scene.NotifyVisible(lists);
    }
    // Takes the renderer out while the scene is locked, then deletes it as a script would.
    void DestroyWhileLocked(size_t index) {
        // The lock turns the removal into a deferred one, so after the reset the node still holds
        // a pointer to a deleted renderer. The emptied entry stays in m_Renderers to keep the
        // other indices in place.
        m_Scene.SetLocked(true);
        LeaveRendererScene(*m_Renderers[index]);
        m_Scene.SetLocked(false);
        m_Renderers[index].reset();
    }

    RendererScene& m_Scene = GetRendererScene();
    // In order of joining. The scene keeps the renderers' addresses, so they are held by pointer
    // and do not move when the vector grows.
    std::vector<std::unique_ptr<BoxRenderer>> m_Renderers;
};

TEST_F(RendererSceneTest, RemovalSwapsTheLastNodeInAndRequeuesItsDirtyBounds) {
    AddFive();
    m_Scene.UpdateDirtyBounds();
    // Queues slot 4 as dirty. Removing slot 3 then moves that node down, so the queued entry has
    // to follow it from 4 to 3 or the new bounds would never be computed.
    m_Renderers[4]->MoveTo(40.0f);
    LeaveRendererScene(*m_Renderers[3]);
    ASSERT_EQ(m_Scene.GetRendererCount(), 4);
    EXPECT_EQ(m_Scene.GetNodes()[3].renderer, m_Renderers[4].get());
    EXPECT_EQ(m_Renderers[4]->GetSceneHandle(), 3);
    EXPECT_EQ(m_Scene.GetBounds()[3].m_Center.x, 4.0f) << "not yet recomputed";
    m_Scene.UpdateDirtyBounds();
    EXPECT_EQ(m_Scene.GetBounds()[3].m_Center.x, 40.0f);
    EXPECT_EQ(m_Scene.GetNodes()[3].dirty, 0);
}

TEST_F(RendererSceneTest, RefusesHandlesOutsideTheTable) {
    AddFive();
    // With five nodes the valid handles are 0 to 4, so these are the nearest values outside on
    // either side.
    for (const int32_t handle : {-1, 5}) {
        ConsoleCapture console;
        EXPECT_EQ(m_Scene.RemoveRenderer(handle), nullptr) << handle;
        EXPECT_NE(console.GetText().find("Invalid SceneHandle"), std::string::npos) << handle;
        EXPECT_EQ(m_Scene.GetRendererCount(), 5);
    }
}

TEST_F(RendererSceneTest, LockingRefusesAddsAndDefersRemovalsUntilApplied) {
    AddFive();
    m_Scene.SetLocked(true);
    // The refused renderer never enters the table, so it may go out of scope without leaving the
    // scene.
    BoxRenderer late(9.0f);
    EXPECT_EQ(m_Scene.AddRenderer(late), -1);
    LeaveRendererScene(*m_Renderers[1]);
    EXPECT_EQ(m_Scene.GetRendererCount(), 5);
    EXPECT_EQ(m_Scene.GetNodes()[1].pendingRemoval, 1);
    m_Scene.SetLocked(false);
    // Slot 1 is listed on purpose although its removal is pending, as a culling result could still
    // name it.
    See({0, 1, 2});
    EXPECT_EQ(m_Renderers[1]->becameVisible, 0) << "a node awaiting removal is never reported visible";
    m_Scene.ApplyPendingRemovals();
    ASSERT_EQ(m_Scene.GetRendererCount(), 4);
    EXPECT_EQ(m_Scene.GetNodes()[1].renderer, m_Renderers[4].get());
    EXPECT_EQ(m_Renderers[4]->GetSceneHandle(), 1);
}

TEST_F(RendererSceneTest, VisibilityNoticesComeOnChangesOnly) {
    BoxRenderer& once = Add(0.0f);
    BoxRenderer& always = Add(1.0f);
    See({0, 1});
    EXPECT_EQ(once.becameVisible, 1) << "during frame 1's culling";
    See({1});
    EXPECT_EQ(always.becameVisible, 1) << "a second camera of the frame adds no notice";
    // Ends frame 1. Both renderers were seen by at least one camera, so neither is told it became
    // invisible.
    m_Scene.NotifyInvisible();
    EXPECT_EQ(once.becameInvisible, 0);
    // Frame 2 sees slot 1 alone: it was visible before and gets no second notice, while slot 0
    // gets its invisible notice when the frame ends.
    See({1});
    m_Scene.NotifyInvisible();
    EXPECT_EQ(once.becameInvisible, 1) << "at the end of frame 2";
    EXPECT_EQ(always.becameVisible, 1);
    EXPECT_EQ(always.becameInvisible, 0);
}

// The deleted renderer's node lingers until the pending removals are applied; the walks must not
// touch it (the sanitizer build reports the use after free otherwise).
TEST_F(RendererSceneTest, WalksSkipNodesOfRenderersAwaitingRemoval) {
    AddFive();
    See({0, 1, 2, 3, 4});
    m_Scene.NotifyInvisible();
    // Puts slot 2 in the dirty queue before its renderer is deleted, so that the bounds update
    // below meets the dead node.
    m_Renderers[2]->MoveTo(20.0f);
    DestroyWhileLocked(2);
    m_Scene.UpdateDirtyBounds();
    // Nothing has been seen since the last call, so every node that was visible is due a notice
    // here, and slot 2 must be passed over.
    m_Scene.NotifyInvisible();
    See({0});
    m_Scene.ApplyPendingRemovals();
    EXPECT_EQ(m_Scene.GetRendererCount(), 4);
}

TEST_F(RendererSceneTest, ASwapCarriesAPendingNodeWithItsEntry) {
    AddFive();
    BoxRenderer* leaving = m_Renderers[4].get();
    m_Scene.SetLocked(true);
    LeaveRendererScene(*leaving);
    m_Scene.SetLocked(false);
    // Unlocked, so this removal happens at once and moves the pending node from slot 4 to slot 1.
    // The pending entry must now name slot 1, or applying it would take out the wrong node.
    LeaveRendererScene(*m_Renderers[1]);
    EXPECT_EQ(m_Scene.GetNodes()[1].renderer, leaving);
    EXPECT_EQ(leaving->GetSceneHandle(), -1) << "the renderer already left";
    m_Scene.ApplyPendingRemovals();
    ASSERT_EQ(m_Scene.GetRendererCount(), 3);
    for (int32_t handle = 0; handle < 3; ++handle) {
        const BaseRenderer* renderer = m_Scene.GetNodes()[static_cast<size_t>(handle)].renderer;
        EXPECT_NE(renderer, leaving);
        EXPECT_EQ(renderer->GetSceneHandle(), handle);
    }
}

TEST_F(RendererSceneTest, RebuildDropsPlaceholdersAndRefreshesBoundsFirst) {
    Add(0.0f);
    // A null renderer makes a placeholder that takes up a slot, so the table reads renderer,
    // placeholder, renderer, placeholder, last, with handles 0 to 4.
    m_Scene.AddRendererInternal(nullptr, 0, AABB());
    Add(2.0f);
    m_Scene.AddRendererInternal(nullptr, 0, AABB());
    BoxRenderer& last = Add(4.0f);
    m_Scene.UpdateDirtyBounds();
    // Leaves the bounds dirty when the rebuild is requested; no explicit UpdateDirtyBounds
    // follows, so the 40 read at the end shows that the rebuild refreshes them itself.
    last.MoveTo(40.0f);
    m_Scene.RequestRebuild();
    ASSERT_EQ(m_Scene.GetRendererCount(), 3);
    for (int32_t handle = 0; handle < 3; ++handle) {
        const BaseRenderer* renderer = m_Scene.GetNodes()[static_cast<size_t>(handle)].renderer;
        ASSERT_NE(renderer, nullptr) << handle;
        EXPECT_EQ(renderer->GetSceneHandle(), handle);
    }
    EXPECT_EQ(last.GetSceneHandle(), 1) << "swapped into the first placeholder's place";
    m_Scene.RebuildIfNeeded();
    EXPECT_EQ(m_Scene.GetBounds()[1].m_Center.x, 40.0f);
}

} // namespace
} // namespace Orvex
