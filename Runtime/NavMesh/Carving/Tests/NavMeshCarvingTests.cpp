// Runtime/NavMesh/Carving/Tests/NavMeshCarvingTests.cpp
#include "Runtime/NavMesh/Carving/CarvingObstacle.h"
#include "Runtime/NavMesh/Carving/NavMeshCarving.h"
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex {
namespace {

// A box obstacle that is moved by hand and reports itself dirty until its shape is taken.
struct BoxObstacle : CarvingObstacle {
    BoxObstacle(const Vector3f& position, float half) : halfSize(half, half, half) { moveTo(position); }
    // Resets the whole matrix and then writes the translation, so a test that spoils another
    // element must do so after the last move.
    void moveTo(const Vector3f& position) {
        transform.SetIdentity();
        transform.m_Data[12] = position.x;
        transform.m_Data[13] = position.y;
        transform.m_Data[14] = position.z;
        dirty = true;
    }
    bool NeedsCarveUpdate() const override { return dirty; }
    // Taking the shape clears the flag, which is why a second update without a move finds nothing
    // to do.
    void GetCarveShape(Matrix4x4f& outTransform, Vector3f& outHalfSize) override {
        outTransform = transform;
        outHalfSize = halfSize;
        dirty = false;
    }
    // Called back with a new index when the obstacle's record moves, so that a later removal still
    // names the right record.
    void SetCarvingHandle(int32_t value) override { handle = value; }

    Matrix4x4f transform;
    Vector3f halfSize;
    bool dirty = true;
    // Index of the obstacle's record, or -1 while it is not registered.
    int32_t handle = -1;
};

// Two tiles side by side along x, 8 units a side, 4 x 4 cells each, and their saved set.
struct CarvingFixture : testing::Test {
    void SetUp() override {
        // Built with the same arguments as the mesh below, so each saved tile matches the loaded
        // one it has to restore.
        saved = MakeGridMeshSet(2, 1, 4, 8.0f);
        mesh = LoadGridMesh(2, 1, 4, 8.0f);
        ASSERT_TRUE(mesh != nullptr);
    }
    // The record keeps the obstacle's address as its owner, so the obstacle must outlive the
    // updates that follow.
    void add(BoxObstacle& obstacle) { carving.AddObstacle(&obstacle, obstacle.handle); }
    bool update() { return carving.Update(mesh.get(), saved.data(), int32_t(saved.size())); }
    // Answers -1 for an empty slot, which keeps it apart from a loaded tile with no polygons.
    int32_t polysOf(int32_t slot) const {
        const dtMeshTile* tile = mesh->tileAtIndex(slot);
        return tile->header != nullptr ? tile->header->polyCount : -1;
    }

    std::vector<uint8_t> saved;
    NavMeshPtr mesh;
    NavMeshCarving carving;
};

TEST_F(CarvingFixture, CarvesTheTileUnderAnObstacleAndRestoresItWhenTheObstacleLeaves) {
    // Centred on the ground, the box spans y from -1 to 1. With the agent radius it covers x from
    // 2.5 to 5.5, well inside the first tile, which ends at x = 8.
    BoxObstacle box(Vector3f(4.0f, 0.0f, 4.0f), 1.0f);
    add(box);
    EXPECT_TRUE(update());
    EXPECT_GT(polysOf(0), 16);
    EXPECT_EQ(polysOf(1), 16);
    EXPECT_FALSE(update()) << "nothing moved";

    // Eight units along x is the same place in the second tile. One update must now handle both
    // tiles: the one the box left and the one it entered.
    box.moveTo(Vector3f(12.0f, 0.0f, 4.0f));
    EXPECT_TRUE(update());
    EXPECT_EQ(polysOf(0), 16) << "restored through the old bounds";
    EXPECT_GT(polysOf(1), 16);

    // The record is gone after this, yet the next update must still know which tile the box had
    // cut.
    carving.RemoveObstacle(box.handle);
    EXPECT_EQ(box.handle, -1);
    EXPECT_TRUE(update());
    EXPECT_EQ(polysOf(1), 16) << "restored with nothing to build";
}

TEST_F(CarvingFixture, RemovingAMiddleRecordMovesTheLastIntoItsPlace) {
    BoxObstacle a(Vector3f(2, 0, 2), 0.5f), b(Vector3f(4, 0, 4), 0.5f), c(Vector3f(6, 0, 6), 0.5f);
    for (BoxObstacle* box : {&a, &b, &c})
        add(*box);
    // The records 0, 1 and 2 belong to a, b and c. Removing record 0 moves c there, and c must
    // learn its new handle, or its own removal would name a record that no longer exists.
    EXPECT_EQ(carving.RemoveObstacle(a.handle), 2);
    EXPECT_EQ(c.handle, 0);
    EXPECT_EQ(carving.GetRecord(0).owner, &c);
}

TEST_F(CarvingFixture, AnObstacleOnlyTouchingATileDoesNotSelectIt) {
    // The tile box reaches the agent radius (0.5) below x = 0; this box ends exactly there.
    BoxObstacle box(Vector3f(-1.5f, 0.0f, 4.0f), 1.0f);
    add(box);
    // The box ends at -1.5 + 1 = -0.5, exactly where the tile box begins, so equal bounds must
    // count as apart.
    EXPECT_FALSE(update());
    EXPECT_EQ(polysOf(0), 16);
}

TEST_F(CarvingFixture, GivesTheSameTileWhicheverObstacleRegisteredFirst) {
    auto carveBoth = [&](bool reversed) {
        NavMeshPtr fresh = LoadGridMesh(2, 1, 4, 8.0f);
        NavMeshCarving own;
        // The boxes overlap, covering 2 to 4 and 3 to 5 on both axes, so the order in which they
        // are cut could change how the ground is split.
        BoxObstacle a(Vector3f(3, 0, 3), 1.0f), b(Vector3f(4, 0, 4), 1.0f);
        own.AddObstacle(reversed ? &b : &a, (reversed ? b : a).handle);
        own.AddObstacle(reversed ? &a : &b, (reversed ? a : b).handle);
        own.Update(fresh.get(), saved.data(), int32_t(saved.size()));
        const dtMeshTile* tile = fresh->tileAtIndex(0);
        // The bytes are copied out because the mesh dies with this call. Comparing them all also
        // catches the same hole built from different polygons.
        return std::vector<uint8_t>(tile->data, tile->data + tile->dataSize);
    };
    EXPECT_EQ(carveBoth(false), carveBoth(true));
}

TEST_F(CarvingFixture, VisitsSlotsAboveAnEmptyOne) {
    // The second tile stays in slot 1 while the loaded count drops to 1, so a loop bounded by that
    // count would stop before reaching it.
    ASSERT_TRUE(navSucceeded(mesh->evictTile(mesh->tileHandleOf(mesh->tileAtIndex(0)), nullptr, nullptr)));
    ASSERT_EQ(mesh->loadedTileCount(), 1);
    BoxObstacle box(Vector3f(12.0f, 0.0f, 4.0f), 1.0f);
    add(box);
    EXPECT_TRUE(update());
    EXPECT_GT(polysOf(1), 16);
}

TEST_F(CarvingFixture, AnObstacleWithoutANumberIsLeftOut) {
    BoxObstacle broken(Vector3f(4.0f, 0.0f, 4.0f), 1.0f), good(Vector3f(12.0f, 0.0f, 4.0f), 1.0f);
    // Only the rotation part is spoiled. The position stays finite and over the first tile, so
    // position alone would not rule the obstacle out.
    broken.transform.m_Data[0] = std::numeric_limits<float>::quiet_NaN();
    add(broken);
    // Added after the broken one, to show that leaving that one out does not end the work on the
    // rest.
    add(good);
    EXPECT_TRUE(update());
    EXPECT_EQ(polysOf(0), 16);
    EXPECT_GT(polysOf(1), 16);
}

TEST(CarvingOrder, SortsByXThenZThenYThenLargerFirst) {
    auto record = [](float x, float y, float z, float half) {
        CarvingObstacleRecord r{};
        r.transform.SetIdentity();
        r.transform.m_Data[12] = x;
        r.transform.m_Data[13] = y;
        r.transform.m_Data[14] = z;
        r.halfSize = Vector3f(half, half, half);
        return r;
    };
    // In each pair the deciding key disagrees with a later one where it can: here x decides, 1
    // before 2, although z and y are larger.
    EXPECT_TRUE(CarvingObstacleLess(record(1, 9, 9, 1), record(2, 0, 0, 1)));
    EXPECT_TRUE(CarvingObstacleLess(record(1, 9, 1, 1), record(1, 0, 2, 1)));
    EXPECT_TRUE(CarvingObstacleLess(record(1, 1, 1, 1), record(1, 2, 1, 1)));
    EXPECT_TRUE(CarvingObstacleLess(record(1, 1, 1, 2), record(1, 1, 1, 1)));
    // The reverse of the line above must be false, as a sort needs a strict order.
    EXPECT_FALSE(CarvingObstacleLess(record(1, 1, 1, 1), record(1, 1, 1, 2)));
}

} // namespace
} // namespace Orvex
