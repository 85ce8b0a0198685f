/*
 * Cooks small point sets, reads them back as triangle meshes or convex hulls, and lets one cooked
 * mesh fall onto a static box. CookTriangles is the way in for the triangle tests: it returns a
 * BytesStream whose read position is still at the start, so a reader can take it directly. The
 * damage test alters copies of such a stream before reading them, while the falling test passes it
 * to an Sdk, which is created first and released last.
 */
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitConvexMesh.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/KitStream.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"
#include "Platform/PhysicsKit/Tests/KitTestStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Orvex::Kit {
namespace {

struct MeshTestAllocator : UserAllocator {
    // aligned_alloc wants a size that is a multiple of the alignment, so the request is rounded
    // up: 17 bytes become 32.
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

// Half extent 1 about the origin; points 0 to 3 lie at z = -1 and 4 to 7 above them at z = 1.
const std::vector<Vec3> kCube = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
// Two triangles a face, each wound so that its right-hand normal points out of the cube.
const std::vector<uint16_t> kCubeTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                              3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};

// The descriptor only points into the two vectors, so they must live until the cook call returns.
// A failed cook marks the test as failed but still hands back the stream.
BytesStream CookTriangles(const std::vector<Vec3>& points, const std::vector<uint16_t>& triangles,
                          uint32_t flags) {
    TriangleMeshDesc desc;
    desc.numVertices = uint32_t(points.size());
    desc.numTriangles = uint32_t(triangles.size() / 3);
    desc.pointStrideBytes = sizeof(Vec3);
    // Three 16-bit indices a triangle; the cube's 36 indices give 12 triangles.
    desc.triangleStrideBytes = 6;
    desc.points = points.data();
    desc.triangles = triangles.data();
    desc.flags = flags;
    BytesStream stream;
    EXPECT_TRUE(Cooking::cookTriangleMesh(desc, stream));
    return stream;
}

TEST(KitCooking, TriangleMeshesReadBackWithTheWindingTurnedByFlagOne) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The two values differ in the lowest bit alone, so a change in the corners comes from that
    // bit. With 2 the corners keep their order; with 3 the second and third swap, and both
    // coordinates checked become 0.
    for (uint32_t flags : {2u, 3u}) {
        BytesStream stream = CookTriangles(points, {0, 1, 2}, flags);
        const auto mesh = TriangleMesh::read(stream);
        ASSERT_NE(mesh, nullptr);
        Vec3 corners[3];
        mesh->getTriangle(0, corners);
        EXPECT_EQ(corners[1].x, flags == 3 ? 0.0f : 1.0f) << flags;
        EXPECT_EQ(corners[2].z, flags == 3 ? 0.0f : 1.0f) << flags;
    }
}

TEST(KitCooking, AHullKeepsOnlyItsCornersAndKnowsItsVolume) {
    std::vector<Vec3> points = kCube;
    // Neither added point lies on the surface, so a hull that kept them would report 9 or 10
    // points rather than 8.
    points.push_back({0, 0, 0});
    points.push_back({0.5f, -0.25f, 0.1f});
    ConvexMeshDesc desc;
    desc.numVertices = uint32_t(points.size());
    desc.pointStrideBytes = sizeof(Vec3);
    desc.points = points.data();
    desc.flags = kConvexComputeConvex;
    BytesStream stream;
    ASSERT_TRUE(Cooking::cookConvexMesh(desc, stream));
    const auto hull = ConvexMesh::read(stream);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getPoints().size(), 8u);
    EXPECT_NEAR(hull->getVolume(), 8.0f, 1e-4f);
}

// Cooked data comes back from memory the engine kept; anything cut short or out of range is refused.
TEST(KitCooking, DamagedCookedDataMakesNoMesh) {
    const BytesStream good = CookTriangles(kCube, kCubeTriangles, 2);
    struct Case {
        const char* what;
        size_t keep;    // bytes kept of the cooked data
        size_t patchAt; // offset of a 32-bit word replaced, or 0
        uint32_t patch;
    };
    // The offsets rest on a 12-byte header followed by 12-byte points: the triangle count is at 8,
    // and past eight points the indices start at 108. The last patch writes index 9 into two
    // 16-bit slots, where 7 is the highest valid one.
    const Case cases[] = {
        {"cut inside the points", 12 + 5 * 12, 0, 0},
        {"cut inside the triangles", good.bytes.size() - 2, 0, 0},
        {"another tag", good.bytes.size(), 0 + 1, 0},
        {"more triangles than bytes", good.bytes.size(), 8, 1u << 20},
        {"an index past the points", good.bytes.size(), 12 + 8 * 12, 0x00090009u},
    };
    for (const Case& c : cases) {
        BytesStream damaged;
        // Each case starts from a new copy, so no damage carries over to the next.
        damaged.bytes.assign(good.bytes.begin(), good.bytes.begin() + ptrdiff_t(c.keep));
        // Offset 1 is a marker, not a place: it flips byte 0, which changes the tag whatever its
        // value is.
        if (c.patchAt == 1)
            damaged.bytes[0] ^= 0xFF;
        else if (c.patchAt != 0)
            std::memcpy(damaged.bytes.data() + c.patchAt, &c.patch, sizeof c.patch);
        EXPECT_EQ(TriangleMesh::read(damaged), nullptr) << c.what;
    }
}

TEST(KitCooking, ATriangleMeshOnABodyFallsAndRestsOnAStaticBox) {
    // The Sdk is given this object's address; being static, it outlives the test body.
    static MeshTestAllocator allocator;
    Sdk* sdk = Sdk::create(kSdkVersion, &allocator, nullptr, SdkDesc{});
    ASSERT_NE(sdk, nullptr);
    SceneDesc sceneDesc;
    sceneDesc.gravity = {0, -9.81f, 0};
    Scene* scene = sdk->createScene(sceneDesc);
    scene->setTiming(1.0f, 8, kTimeStepVariable);
    BytesStream stream = CookTriangles(kCube, kCubeTriangles, 2);
    TriangleMesh* cube = sdk->createTriangleMesh(stream);
    ASSERT_NE(cube, nullptr);

    ShapeDesc floor = ShapeDesc::box();
    // Dimensions are half extents, so the floor's top is at 0.5. The cube reaches 1 below its
    // centre and comes to rest at 1.5.
    floor.dimensions = {5, 0.5f, 5};
    ActorDesc staticDesc;
    staticDesc.shapes.push_back(floor);
    scene->createActor(staticDesc);
    ShapeDesc mesh = ShapeDesc::mesh();
    mesh.triangleMesh = cube;
    BodyDesc body;
    body.mass = 1;
    body.massSpaceInertia = {1, 1, 1};
    ActorDesc bodyDesc;
    bodyDesc.globalPose.t = {0, 4, 0};
    bodyDesc.body = &body;
    bodyDesc.shapes.push_back(mesh);
    Actor* falling = scene->createActor(bodyDesc);
    ASSERT_NE(falling, nullptr);
    // Released by the engine while the shape still uses it: the shape keeps it.
    sdk->releaseTriangleMesh(*cube);
    // The count drops at once, although the falling shape goes on using the mesh in the steps
    // below.
    EXPECT_EQ(sdk->getNbTriangleMeshes(), 0u);
    for (int i = 0; i < 200; ++i)
        scene->simulate(0.02f);
    EXPECT_NEAR(falling->getGlobalPosition().y, 1.5f, 0.1f);
    sdk->release();
}

} // namespace
} // namespace Orvex::Kit
