/*
 * Checks the path from baked cells, objects and portals through the stored bytes to a loaded tome
 * and the queries built in a caller's block. Most tests share one scene of two rooms, written to
 * bytes once per test and loaded back, so baking, writing and reading all run before a query does.
 * The query tests change gate states between queries and compare the reported objects. The format
 * tests patch single words of valid bytes and expect a refusal.
 */
#include "Platform/OcclusionKit/CellPortalData.h"
#include "Platform/OcclusionKit/CellPortalFormat.h"
#include "Platform/OcclusionKit/OcclusionFrustum.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"
#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// A cube given by its centre and half its edge.
OcclusionBox Around(float x, float y, float z, float half = 0.5f) {
    return {{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

// Two rooms: the camera's, 0..10 deep along z from 10 to 20, and a large one in front of it beyond
// z = 10. The wall between them has two portals: one straight ahead, one far to the side where the
// camera at (5, 5, 15), looking down -z with a 60° view, does not see it.
struct TwoRooms {
    static constexpr int32_t kAheadPortal = 0;
    static constexpr int32_t kSidePortal = 1;
    enum Object { kInCameraRoom, kInFrontRoom, kInBothRooms, kInNoRoom, kObjectCount };

    // User IDs equal the object indices 0 to 3, and the portals continue with 4 and 5, as the
    // tome's numbering expects.
    TwoRooms() {
        // The rooms share the face z = 10, and the second ends at z = -30.
        const std::vector<OcclusionBox> cells = {{{0, 0, 10}, {10, 10, 20}}, {{0, 0, -30}, {30, 10, 10}}};
        // Object 2 spans z 9 to 11 and so overlaps both rooms; object 3 lies around z = -40, past
        // the front room's end, and overlaps neither.
        const std::vector<CellPortalData::StaticObject> objects = {
            {0, Around(5, 5, 12)}, {1, Around(5, 5, -10)}, {2, {{4, 4, 9}, {6, 6, 11}}}, {3, Around(5, 5, -40)}};
        // Both portals are flat boxes in the shared face. From the camera, 5 units away, a 60°
        // view is about 2.9 wide to each side and ends near x = 7.9, short of the side portal's
        // 8.5.
        const std::vector<std::pair<uint32_t, OcclusionBox>> portals = {
            {4, {{4, 4, 10}, {6, 6, 10}}}, {5, {{8.5f, 4, 10}, {9.5f, 6, 10}}}};
        bytes = CellPortalFormat::Write(CellPortalData::Bake(cells, objects, portals));
    }

    std::vector<uint8_t> bytes;
};

// Ties a loaded tome to a scope, so a failed assertion that leaves a test early still releases it.
struct LoadedTome {
    explicit LoadedTome(const std::vector<uint8_t>& bytes)
        : tome(OcclusionTome::Load(bytes.data(), bytes.size(), outdated)) {}
    ~LoadedTome() { OcclusionTome::Release(tome); }

    // Must stay declared before tome: members are initialised in this order, and a later
    // initialiser would overwrite what Load stored. It starts true so that a false result proves
    // Load wrote it.
    bool outdated = true;
    OcclusionTome* tome;
};

class CellPortalQueryTest : public ::testing::Test {
protected:
    // A fatal assertion here skips the test body, so the tests use m_Query without checking it.
    void SetUp() override {
        ASSERT_NE(m_Loaded.tome, nullptr);
        m_Query = m_Loaded.tome->CreateQuery(m_Block, sizeof(m_Block));
        ASSERT_NE(m_Query, nullptr);
        m_Query->SetPortalStates(&m_States);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, hence the check. The query lives in m_Block and is
        // destroyed in place, before the fixture's members release the tome it refers to.
        if (m_Query != nullptr)
            m_Query->~OcclusionQuery();
    }

    // The rotation is the identity, so the view looks down -z. The farthest object is 55 units
    // from the default eye, within the far distance of 100.
    static OcclusionFrustum LookingDownZFrom(const Vector3f& eye) {
        OcclusionFrustum frustum;
        Matrix4x4f view;
        view.SetTRInverse(eye, Quaternionf());
        frustum.worldToClip.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
        frustum.worldToClip.MultiplyBy(view);
        frustum.position = eye;
        return frustum;
    }

    // Runs a query and returns the reported indices in the order written. The buffer has room for
    // every object, so it cannot be the cause of a failure.
    std::vector<int32_t> VisibleObjects(const Vector3f& eye = {5, 5, 15}) {
        std::vector<int32_t> indices(TwoRooms::kObjectCount, -1);
        OcclusionVisibility visibility{indices.data(), static_cast<int32_t>(indices.size()), 0};
        EXPECT_EQ(m_Query->QueryPortalVisibility(OcclusionQuery::kQueryReportStatics, visibility,
                                                 LookingDownZFrom(eye)),
                  OcclusionQuery::kQueryOK);
        // Drops the -1 entries the query did not fill.
        indices.resize(static_cast<size_t>(visibility.count));
        return indices;
    }

    TwoRooms m_Rooms;
    LoadedTome m_Loaded{m_Rooms.bytes};
    // One byte holds eight gates, enough for the two portals; all start closed.
    PortalStates m_States{1};
    alignas(16) uint8_t m_Block[4096];
    OcclusionQuery* m_Query = nullptr;
};

// The side portal is opened once to show that an open gate outside the view reveals nothing.
TEST_F(CellPortalQueryTest, SeesThroughOpenPortalsInTheFrustumOnly) {
    using R = TwoRooms;
    struct Case {
        bool aheadOpen, sideOpen;
        std::vector<int32_t> visible;
    };
    const Case cases[] = {
        {false, false, {R::kInCameraRoom, R::kInBothRooms, R::kInNoRoom}},
        {false, true, {R::kInCameraRoom, R::kInBothRooms, R::kInNoRoom}},
        {true, false, {R::kInCameraRoom, R::kInFrontRoom, R::kInBothRooms, R::kInNoRoom}},
    };
    for (const Case& c : cases) {
        // Both gates are set in each case because the states carry over from the one before. The
        // query holds a pointer to them, so they need not be handed over again.
        m_States.SetPortalOpen(R::kAheadPortal, c.aheadOpen);
        m_States.SetPortalOpen(R::kSidePortal, c.sideOpen);
        // Has to come before the box checks, which answer from the last visibility query.
        EXPECT_EQ(VisibleObjects(), c.visible) << c.aheadOpen << c.sideOpen;
        // A moving box follows the same space: seen in the front room only through the open portal,
        // never behind the camera, and outside every room by the frustum alone.
        EXPECT_EQ(m_Query->IsBoxVisible(Around(5, 5, -10)), c.aheadOpen);
        EXPECT_TRUE(m_Query->IsBoxVisible(Around(5, 5, 14)));
        // This box is inside the camera's room but behind the eye at z = 15, so only the frustum
        // can reject it.
        EXPECT_FALSE(m_Query->IsBoxVisible(Around(5, 5, 19.8f, 0.1f)));
        EXPECT_TRUE(m_Query->IsBoxVisible(Around(5, 5, -40)));
    }
}

// The eye at z = 30 is past the camera room's end at z = 20. Both portals are still closed, so
// object 1 can only be seen because an eye in no cell skips the walk through them.
TEST_F(CellPortalQueryTest, AnEyeOutsideEveryRoomSeesEveryRoomInItsFrustum) {
    EXPECT_EQ(VisibleObjects({5, 5, 30}), (std::vector<int32_t>{0, 1, 2, 3}));
}

// With the portals closed three objects are visible, which one slot cannot hold.
TEST_F(CellPortalQueryTest, FailsOnADegenerateViewOrABufferTooShort) {
    std::vector<int32_t> indices(1);
    OcclusionVisibility shortBuffer{indices.data(), 1, 0};
    EXPECT_EQ(m_Query->QueryPortalVisibility(OcclusionQuery::kQueryReportStatics, shortBuffer,
                                             LookingDownZFrom({5, 5, 15})),
              OcclusionQuery::kQueryFailed);
    OcclusionFrustum zero;
    std::memset(&zero.worldToClip, 0, sizeof(zero.worldToClip));
    OcclusionVisibility visibility{indices.data(), 1, 0};
    // Without the report flag no statics are written, so the small buffer plays no part and the
    // zero matrix alone causes the failure.
    EXPECT_EQ(m_Query->QueryPortalVisibility(0, visibility, zero), OcclusionQuery::kQueryFailed);
}

// No visibility query runs first, and the setup has a caster count but no boxes: the answers
// depend on the counts and the capacity alone.
TEST_F(CellPortalQueryTest, AnswersEveryShadowCaster) {
    OcclusionShadowSetup setup;
    setup.casterCount = 3;
    int32_t casters[8] = {};
    EXPECT_EQ(m_Query->QueryStaticShadowCasters(setup, casters, 8), TwoRooms::kObjectCount);
    EXPECT_EQ(casters[3], 3);
    EXPECT_EQ(m_Query->QueryStaticShadowCasters(setup, casters, 2), 2);
    EXPECT_EQ(m_Query->QueryDynamicShadowCasters(setup, casters, 8), 3);
}

TEST(CellPortalData, BakesObjectsIntoTheCellsTheyOverlapAndDropsPortalsTouchingOneCell) {
    TwoRooms rooms;
    CellPortalData data;
    ASSERT_EQ(CellPortalFormat::Read(rooms.bytes.data(), rooms.bytes.size(), data),
              CellPortalReadResult::kRead);
    std::vector<std::pair<uint32_t, uint32_t>> memberships;
    for (const CellPortalData::Membership& m : data.memberships)
        memberships.emplace_back(m.cell, m.object);
    // Ordered by cell, then object. Object 2 appears under both cells and object 3 under none.
    EXPECT_EQ(memberships, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {0, 2}, {1, 1}, {1, 2}}));
    ASSERT_EQ(data.portals.size(), 2u);
    EXPECT_EQ(data.portals[1].userID, 5u);
    EXPECT_EQ(data.portals[1].cells[1], 1u);

    // The portal lies on the x = 1 face of the only cell, so there is no second cell for it to
    // lead to.
    const CellPortalData lonely =
        CellPortalData::Bake({{{0, 0, 0}, {1, 1, 1}}}, {}, {{7, {{1, 0, 0}, {1, 1, 1}}}});
    EXPECT_TRUE(lonely.portals.empty());
}

TEST(CellPortalFormat, LoadsWhatItWritesAndGivesItsBytesBack) {
    TwoRooms rooms;
    LoadedTome loaded(rooms.bytes);
    ASSERT_NE(loaded.tome, nullptr);
    EXPECT_FALSE(loaded.outdated);
    EXPECT_EQ(loaded.tome->GetStaticObjectCount(), TwoRooms::kObjectCount);
    EXPECT_EQ(loaded.tome->GetObjectUserID(2), 2u);
    EXPECT_EQ(loaded.tome->GetPortalCount(), 2);
    EXPECT_EQ(loaded.tome->GetPortalUserID(0), 4u);
    EXPECT_EQ(loaded.tome->GetPortalStatesSize(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(loaded.tome->GetDataBytes(), loaded.tome->GetDataBytes() + loaded.tome->GetDataSize()),
              rooms.bytes);
}

// Each case differs from valid bytes in one respect, so a refusal points at the check that made
// it.
TEST(CellPortalFormat, RefusesBytesThatDoNotHoldWhatTheyClaimAndCallsOlderVersionsOutdated) {
    const std::vector<uint8_t> good = TwoRooms().bytes;
    // Works on a copy, which keeps the good bytes intact for the next case.
    auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
        return bytes;
    };
    // Header words: magic, version, then the cell, object, membership and portal counts; the
    // memberships start after two cells and four objects, the portals after four memberships.
    const size_t memberships = 24 + 2 * 24 + 4 * 28;
    const size_t portals = memberships + 4 * 8;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool outdated;
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // Indices are patched to the first value out of range: cell 2 of two, object 4 of four. Only
    // the older version may report outdated.
    const Case cases[] = {
        {"empty", {}, false},
        {"another magic", patched(0, 0x12345678), false},
        {"a newer version", patched(4, CellPortalFormat::kCurrentVersion + 1), false},
        {"an older version", patched(4, CellPortalFormat::kCurrentVersion - 1), true},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"a byte too many", longer, false},
        {"a count past every byte", patched(8, 0xFFFFFFFFu), false},
        {"a membership past the cells", patched(memberships, 2), false},
        {"a membership past the objects", patched(memberships + 4, 4), false},
        {"a portal past the cells", patched(portals + 28, 2), false},
    };
    for (const Case& c : cases) {
        LoadedTome loaded(c.bytes);
        EXPECT_EQ(loaded.tome, nullptr) << c.what;
        EXPECT_EQ(loaded.outdated, c.outdated) << c.what;
    }
}

} // namespace
} // namespace Orvex
