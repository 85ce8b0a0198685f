/*
 * Runs cloth through cooking, creation, simulation and release against a real SDK and checks what
 * it writes back. A sheet of points and triangles is cooked into a byte stream, read back as a
 * mesh and named in a cloth description, which also carries pointers to the test's own result
 * arrays. Simulating the scene fills those arrays, and the tests read positions, indices and
 * parents from them rather than from the cloth. The arrays must therefore outlive the steps taken
 * while their cloth is in the scene.
 */
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/Tests/KitTestStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex::Kit {
namespace {

struct ClothTestAllocator : UserAllocator {
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the request is
    // rounded up to the next 16: 20 becomes 32, and 32 stays 32.
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

struct ClothErrors : UserOutputStream {
    void reportError(int32_t, const char* message, const char*, int) override { errors.emplace_back(message); }
    // Assert messages join reported errors in one list, in order of arrival, so errors.back() is
    // the latest of either kind.
    bool reportAssertViolation(const char* message, const char*, int) override {
        errors.emplace_back(message);
        return true;
    }
    void print(const char*) override {}
    std::vector<std::string> errors;
};

// Stands at namespace scope so that it outlives the SDK each test creates with it.
ClothTestAllocator g_ClothAllocator;

// A square sheet of side `size` in the xz plane at height y, `cells` cells a side.
struct Sheet {
    // Points are laid row by row, x growing with the column and z with the row, so point (row,
    // column) has index row * side + column. With 2 cells and size 1 there are 3 points a side, 9
    // in all, at -0.5, 0 and 0.5.
    Sheet(int cells, float size, float y) : side(cells + 1) {
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                points.push_back({-size / 2 + size * float(column) / float(cells), y,
                                  -size / 2 + size * float(row) / float(cells)});
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column) {
                // Each cell gives two triangles sharing a diagonal. The first cell of a 2-cell
                // sheet has corner 0 and below 3, which gives 0, 3, 1 and 1, 3, 4. Both wind the
                // same way, with their faces towards +y.
                const auto corner = uint16_t(row * side + column);
                const auto below = uint16_t(corner + side);
                for (uint16_t index : {corner, below, uint16_t(corner + 1), uint16_t(corner + 1), below,
                                       uint16_t(below + 1)})
                    triangles.push_back(index);
            }
    }
    // The description points into this sheet's vectors and copies nothing, so the sheet must live,
    // unchanged, until cooking is done.
    ClothMeshDesc desc(uint32_t flags) const {
        ClothMeshDesc mesh;
        mesh.numVertices = uint32_t(points.size());
        mesh.numTriangles = uint32_t(triangles.size() / 3);
        mesh.pointStrideBytes = sizeof(Vec3);
        // Three 16-bit indices a triangle; the flags passed in have to agree with that width.
        mesh.triangleStrideBytes = 6;
        mesh.points = points.data();
        mesh.triangles = triangles.data();
        mesh.flags = flags;
        return mesh;
    }
    int side;
    std::vector<Vec3> points;
    std::vector<uint16_t> triangles;
};

// The arrays a cloth writes into, with room for `factor` times the sheet.
struct Results {
    Results(const Sheet& sheet, uint32_t factor)
        : positions(sheet.points.size() * factor), normals(positions.size()),
          indices(sheet.triangles.size() * factor), parents(positions.size()) {}
    // Hands out raw addresses of the vectors and counters. After this call the object must not be
    // moved or its vectors resized while a cloth still writes through them.
    void fill(ClothMeshData& data) {
        data.verticesPosBegin = positions.data();
        data.verticesNormalBegin = normals.data();
        data.verticesPosByteStride = data.verticesNormalByteStride = sizeof(Vec3);
        data.maxVertices = uint32_t(positions.size());
        data.numVerticesPtr = &vertexCount;
        data.indicesBegin = indices.data();
        data.indicesByteStride = 2;
        data.maxIndices = uint32_t(indices.size());
        data.numIndicesPtr = &indexCount;
        data.parentIndicesBegin = parents.data();
        data.parentIndicesByteStride = 2;
        data.maxParentIndices = uint32_t(parents.size());
        data.numParentIndicesPtr = &parentCount;
    }
    // The order of these members matters: the constructor sizes normals from positions and,
    // further down, parents from positions, so positions must be initialised first.
    std::vector<Vec3> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

class KitCloth : public testing::Test {
protected:
    void SetUp() override {
        sdk = Sdk::create(kSdkVersion, &g_ClothAllocator, &errors, SdkDesc{});
        ASSERT_NE(sdk, nullptr);
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        // The same 1/60 s that Run passes to simulate, so 180 calls of it cover three seconds.
        scene->setTiming(1.0f / 60, 8, kTimeStepFixed);
    }
    void TearDown() override {
        // Recording is a static switch that one test turns on; clearing it here keeps it from
        // reaching the next test.
        CallRecord::SetEnabled(false);
        sdk->release();
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer. After a failed cooking the mesh is still asked for, from
    // whatever the stream holds.
    ClothMesh* Cook(const Sheet& sheet, uint32_t flags) {
        BytesStream stream;
        EXPECT_TRUE(Cooking::cookClothMesh(sheet.desc(flags), stream));
        return sdk->createClothMesh(stream);
    }
    // The default mesh flags of 2 mean 16-bit indices and no tearing. The description dies on
    // return, while the cloth goes on writing into the caller's results.
    Cloth* Make(const Sheet& sheet, Results& results, uint32_t flags, uint32_t meshFlags = 2) {
        ClothDesc desc;
        desc.clothMesh = Cook(sheet, meshFlags);
        desc.flags = flags;
        desc.thickness = 0.05f;
        results.fill(desc.meshData);
        return scene->createCloth(desc);
    }
    // Dimensions are half extents: 0.5 at the origin puts the top at y 0.5. Without a body the
    // actor is static.
    Actor* Box(const Vec3& halfExtents, const Vec3& at, const BodyDesc* body = nullptr) {
        ActorDesc desc;
        desc.globalPose.t = at;
        desc.body = body;
        ShapeDesc box = ShapeDesc::box();
        box.dimensions = halfExtents;
        desc.shapes.push_back(box);
        return scene->createActor(desc);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            scene->simulate(1.0f / 60);
    }

    ClothErrors errors;
    Sdk* sdk = nullptr;
    Scene* scene = nullptr;
};

// Looks only at the vertices the cloth says it wrote, not at the spare room behind them. With none
// written it returns 1e9, which fails a "has fallen" check but would pass a "did not fall through"
// one, so the draping test asserts the count first.
float Lowest(const Results& results) {
    float lowest = 1e9f;
    for (uint32_t i = 0; i < results.vertexCount; ++i)
        lowest = std::min(lowest, results.positions[i].y);
    return lowest;
}

TEST_F(KitCloth, CookedMeshesReadBackWithTheirTearableFlagAndDamagedOnesMakeNone) {
    const Sheet sheet(2, 1, 0);
    // The two rounds differ only in the tearable bit, so the flag read back must be false in the
    // first and true in the second.
    for (uint32_t flags : {2u, 2u + kClothMeshTearable}) {
        BytesStream stream;
        ASSERT_TRUE(Cooking::cookClothMesh(sheet.desc(flags), stream));
        ClothMesh* mesh = sdk->createClothMesh(stream);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->getNbVertices(), 9u);
        EXPECT_EQ(mesh->getIndices(), sheet.triangles);
        EXPECT_EQ(mesh->isTearable(), flags != 2);
    }
    BytesStream cut;
    ASSERT_TRUE(Cooking::cookClothMesh(sheet.desc(2), cut));
    // Two bytes short is enough for the stream to be refused, and no half-read mesh is left in the
    // SDK's count.
    cut.bytes.resize(cut.bytes.size() - 2);
    EXPECT_EQ(sdk->createClothMesh(cut), nullptr);
    Sheet outOfRange = sheet;
    // The sheet has vertices 0 to 8, so 9 is the first index out of range. The change is made on a
    // copy, which leaves the sheet intact for the checks below.
    outOfRange.triangles[4] = 9;
    BytesStream refused;
    EXPECT_FALSE(Cooking::cookClothMesh(outOfRange.desc(2), refused));
    EXPECT_FALSE(Cooking::cookClothMesh(sheet.desc(0), refused)) << "32-bit indices";
    // The two meshes are those made in the loop; neither the cut stream nor the refused cookings
    // added one, and releasing null takes none away.
    EXPECT_EQ(sdk->getNbClothMeshes(), 2u);
    sdk->releaseClothMesh(nullptr);
    EXPECT_EQ(sdk->getNbClothMeshes(), 2u);
}

TEST_F(KitCloth, ARefusedDescriptionMakesNoClothAndSaysWhy) {
    const Sheet sheet(2, 1, 0);
    Results results(sheet, 1);
    ClothDesc desc;
    desc.clothMesh = Cook(sheet, 2);
    results.fill(desc.meshData);
    // NaN is among the densities because it compares false with everything, so a check written as
    // "density <= 0" would let it through.
    for (float density : {0.0f, -2.0f, std::nanf("")}) {
        desc.density = density;
        EXPECT_EQ(scene->createCloth(desc), nullptr) << density;
    }
    // A good density is put back so that the missing mesh is the only reason left for refusal.
    desc.density = 1;
    desc.clothMesh = nullptr;
    EXPECT_EQ(scene->createCloth(desc), nullptr);
    EXPECT_EQ(scene->getNbCloths(), 0u);
    // Fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(errors.errors.empty());
    EXPECT_EQ(errors.errors.back(), "NpScene::createCloth: desc.isValid() fails!");
}

TEST_F(KitCloth, ASheetDrapesOverABoxAndWritesItsResults) {
    Box({0.5f, 0.5f, 0.5f}, {0, 0, 0});
    // Cells of 0.2 and 13 points a side make 169 points. The centre is index 6 * 13 + 6 = 84, and
    // index 0 is the corner at x and z -1.2, well outside the box.
    const Sheet sheet(12, 2.4f, 1);
    Results results(sheet, 1);
    ASSERT_NE(Make(sheet, results, kClothGravity | kClothBending), nullptr);
    Run(180);
    ASSERT_EQ(results.vertexCount, sheet.points.size());
    EXPECT_EQ(results.indexCount, sheet.triangles.size());
    EXPECT_EQ(std::vector<uint16_t>(results.indices.begin(), results.indices.end()), sheet.triangles);
    const Vec3 middle = results.positions[size_t(6 * sheet.side + 6)];
    // The box's top at 0.5 plus the thickness of 0.05 set in Make gives 0.55.
    EXPECT_NEAR(middle.y, 0.55f, 0.1f) << "the middle rests on the box's top";
    EXPECT_LT(results.positions[0].y, 0.2f) << "the corners hang down its sides";
    EXPECT_GT(Lowest(results), -1.5f) << "nothing fell through";
    // Squaring drops the sign, so the normal may point up or down; above 0.5 a unit normal lies
    // within 45 degrees of the vertical.
    EXPECT_GT(results.normals[size_t(6 * sheet.side + 6)].y * results.normals[size_t(6 * sheet.side + 6)].y, 0.5f);
}

// Gravity is the cloth's own flag; an external acceleration stands in for it.
TEST_F(KitCloth, GravityAndExternalAccelerationMoveOnlyTheClothsThatHaveThem) {
    struct Case {
        uint32_t flags;
        Vec3 acceleration;
        bool falls;
    };
    // Half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2 m, so the limit of 0.5 m parts
    // falling cloths from still ones clearly.
    for (const Case& c : {Case{kClothGravity, {}, true}, Case{0, {}, false}, Case{0, {0, -9.81f, 0}, true},
                          Case{kClothGravity | kClothStatic, {}, false}}) {
        const Sheet sheet(4, 1, 0);
        Results results(sheet, 1);
        Cloth* cloth = Make(sheet, results, c.flags);
        ASSERT_NE(cloth, nullptr);
        cloth->setExternalAcceleration(c.acceleration);
        Run(30);
        EXPECT_EQ(Lowest(results) < -0.5f, c.falls) << c.flags << " " << Lowest(results);
        // Must happen before the round ends: results is destroyed there, and the next round's
        // steps would otherwise write into freed arrays.
        scene->releaseCloth(*cloth);
    }
}

TEST_F(KitCloth, ClearingTheStaticFlagLetsTheClothFall) {
    const Sheet sheet(4, 1, 0);
    Results results(sheet, 1);
    Cloth* cloth = Make(sheet, results, kClothGravity | kClothStatic);
    Run(10);
    // Exactly 0 says two things: the static cloth did not move at all, and it still wrote its
    // results, since an empty count would give 1e9.
    EXPECT_EQ(Lowest(results), 0.0f);
    // Only the static bit is cleared, so the gravity flag given at creation stays and makes the
    // cloth fall.
    cloth->setFlags(cloth->getFlags() & ~kClothStatic);
    Run(30);
    EXPECT_LT(Lowest(results), -0.5f);
}

// A sheet pinned along one edge and pulled hard stretches its links past any small tear factor.
TEST_F(KitCloth, ATearableClothTearsWithinItsArraysAndNamesEachNewVertexsParent) {
    struct Case {
        uint32_t flags;
        uint32_t meshFlags;
        bool tears;
    };
    // Tearing needs the flag on the cloth and on its mesh; the second and third cases each leave
    // one out.
    for (const Case& c : {Case{kClothGravity | kClothTearable, 2 + kClothMeshTearable, true},
                          Case{kClothGravity, 2 + kClothMeshTearable, false},
                          Case{kClothGravity | kClothTearable, 2, false}}) {
        // The box spans z -0.6 to -0.4. That takes in the first row at -0.5 but not the second at
        // about -0.33, so just the 7 points of one edge are held.
        Actor* holder = Box({1, 0.1f, 0.1f}, {0, 0, -0.5f});
        const Sheet sheet(6, 1, 0);
        // Twice the sheet: room for 98 vertices where it starts with 49, and for 432 indices where
        // it has 216.
        Results results(sheet, 2);
        ClothDesc desc;
        desc.clothMesh = Cook(sheet, c.meshFlags);
        desc.flags = c.flags;
        desc.tearFactor = 1.05f;
        desc.thickness = 0.02f;
        results.fill(desc.meshData);
        Cloth* cloth = scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        cloth->attachToShape(*holder->getShape(0), 0);
        cloth->setExternalAcceleration({0, -400, 0});
        Run(60);
        EXPECT_EQ(results.vertexCount > sheet.points.size(), c.tears) << c.flags << " " << c.meshFlags;
        EXPECT_LE(results.vertexCount, results.positions.size());
        EXPECT_LE(results.indexCount, results.indices.size());
        EXPECT_EQ(results.parentCount, results.vertexCount);
        // An original vertex has a parent no higher than itself, and a vertex made by tearing
        // names one of the 49 originals. For i = 3 the parent must be below 4, for i = 60 below
        // 49.
        for (uint32_t i = 0; i < results.vertexCount; ++i)
            EXPECT_LT(results.parents[i], i < sheet.points.size() ? i + 1 : sheet.points.size());
        for (uint32_t i = 0; i < results.indexCount; ++i)
            ASSERT_LT(results.indices[i], results.vertexCount);
        scene->releaseCloth(*cloth);
        scene->releaseActor(*holder);
    }
}

TEST_F(KitCloth, AttachedParticlesStayWithTheirShapeAndTwoWayOnesPullItsBody) {
    const Sheet sheet(6, 1, 0);
    Results results(sheet, 1);
    Actor* holder = Box({1, 0.1f, 0.1f}, {0, 0, -0.5f});
    Cloth* cloth = Make(sheet, results, kClothGravity);
    cloth->attachToShape(*holder->getShape(0), 0);
    float deepest = 0;
    // The minimum is taken over each step because the free edge swings through its lowest point
    // and may be higher again at the end. The sheet is 1 long, so it can hang about 1 below the
    // held edge.
    for (int step = 0; step < 60; ++step) {
        Run(1);
        deepest = std::min(deepest, Lowest(results));
    }
    for (int column = 0; column < sheet.side; ++column)
        EXPECT_NEAR(results.positions[size_t(column)].y, 0.0f, 1e-4f) << "the held edge stays";
    EXPECT_LT(deepest, -0.8f) << "the free edge swings down";
    scene->releaseCloth(*cloth);

    // A floating body pulled by the cloth hanging from it, only when the attachment is two-way.
    for (uint32_t flags : {0u, uint32_t(kClothAttachmentTwoWay)}) {
        BodyDesc body;
        body.mass = 0.1f;
        body.massSpaceInertia = {1, 1, 1};
        // Without gravity of its own, the body can only be drawn down by the cloth.
        body.flags |= kBodyDisableGravity;
        Actor* floating = Box({1, 0.1f, 0.1f}, {0, 0, -0.5f}, &body);
        Results hanging(sheet, 1);
        Cloth* pulled = Make(sheet, hanging, kClothGravity);
        pulled->attachToShape(*floating->getShape(0), flags);
        Run(30);
        // Compares two truth values, so the one-way round also fails if the body sinks.
        EXPECT_EQ(floating->getGlobalPosition().y < -0.05f, flags != 0) << floating->getGlobalPosition().y;
        // Releasing the body first leaves the cloth nothing to reach.
        scene->releaseActor(*floating);
        // Steps the cloth with its shape gone, so a pointer kept to that shape would be used here.
        Run(2);
        scene->releaseCloth(*pulled);
    }
}

TEST_F(KitCloth, ASkinnedClothStaysWithinItsMaximumDistances) {
    const Sheet sheet(4, 1, 0);
    Results results(sheet, 1);
    Cloth* cloth = Make(sheet, results, kClothGravity | kClothDisableCollision);
    std::vector<ClothConstrainCoefficients> limits(sheet.points.size());
    // Points with an even index may stray 0.1 and the others not at all. Thirty steps of gravity
    // would carry a free cloth more than a metre down, so the limits are really met.
    for (size_t i = 0; i < limits.size(); ++i)
        limits[i].maxDistance = i % 2 == 0 ? 0.1f : 0.0f;
    cloth->setConstrainPositions(sheet.points.data(), sizeof(Vec3));
    // The points serve as normals too; the check below looks only at distance.
    cloth->setConstrainNormals(sheet.points.data(), sizeof(Vec3));
    cloth->setConstrainCoefficients(limits.data(), sizeof(ClothConstrainCoefficients));
    Run(30);
    for (size_t i = 0; i < sheet.points.size(); ++i)
        EXPECT_LE(sheet.points[i].y - results.positions[i].y, limits[i].maxDistance + 1e-4f) << i;
}

TEST_F(KitCloth, TheRecordShowsWhatTheClothWasAsked) {
    const Sheet sheet(2, 1, 0);
    Results results(sheet, 1);
    Cloth* cloth = Make(sheet, results, kClothGravity);
    CallRecord::SetEnabled(true);
    // Recording starts after the cloth is made and the list is then emptied, so creation is not in
    // it. The isSleeping queries between the calls do not appear in the expected list either.
    CallRecord::Clear();
    cloth->setTearFactor(1.5f);
    cloth->setFlags(kClothGravity | kClothBending);
    cloth->putToSleep();
    EXPECT_TRUE(cloth->isSleeping());
    cloth->wakeUp(0.39999998f);
    EXPECT_FALSE(cloth->isSleeping());
    // 96 is the two flags combined. The last number must keep its digits: printed to six places it
    // would read 0.4, which is a different float.
    EXPECT_EQ(CallRecord::GetCalls(),
              (std::vector<std::string>{"setTearFactor(1.5)", "setFlags(96)", "putToSleep()", "wakeUp(0.39999998)"}));
}

} // namespace
} // namespace Orvex::Kit
