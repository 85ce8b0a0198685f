// A particle system emitting from a mesh: the shape caches the mesh's triangles largest first,
// follows the mesh's edits and lets go of it when the mesh is destroyed.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Tests/DamagedMesh.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

class ShapeMeshTest : public ParticleTest {
protected:
    void TearDown() override {
        if (m_Mesh != nullptr)
            DestroyObjectHighLevel(m_Mesh, true);
        ParticleTest::TearDown();
    }

    // Two triangles in the xy plane, one of area 0.5 and one of area 8 round it.
    Mesh& MakeMesh() {
        m_Mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Mesh->SetVertices({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(4, 0, 0), Vector3f(0, 4, 0)});
        EXPECT_TRUE(m_Mesh->SetIndices(0, kBothTriangles, kPrimitiveTriangles));
        return *m_Mesh;
    }

    ParticleSystem& MakeMeshSystem(Mesh& mesh) {
        return MakeSystem([&mesh](ParticleSystem& system) {
            ShapeModule& shape = system.GetShapeModule();
            shape.m_Type = kShapeMesh;
            shape.m_PlacementMode = kPlacementTriangle;
            shape.m_Mesh = PPtr<Mesh>(mesh.GetInstanceID());
            system.GetInitialModule().m_StartLifetime.SetScalar(10.0f);
            system.GetInitialModule().m_StartSpeed.SetScalar(0.0f);
            system.GetEmissionModule().m_Rate.SetScalar(100.0f);
        });
    }

    const std::vector<uint16_t> kBothTriangles{0, 1, 2, 0, 3, 4};
    Mesh* m_Mesh = nullptr;
};

TEST_F(ShapeMeshTest, CachesTheMeshsTrianglesLargestFirstAndEmitsOnThem) {
    ParticleSystem& system = MakeMeshSystem(MakeMesh());
    const ShapeModule& shape = system.GetShapeModule();
    ASSERT_EQ(shape.GetCachedTriangleCount(), 2u);
    EXPECT_FLOAT_EQ(shape.GetCachedTriangle(0).area, 8.0f);
    EXPECT_FLOAT_EQ(shape.GetCachedTriangle(1).area, 0.5f);

    Frames(10, 0.02f);
    const ParticleBuffer& particles = system.GetParticles();
    ASSERT_GT(particles.GetCount(), 0u);
    for (size_t i = 0; i < particles.GetCount(); ++i) {
        const Vector3f& p = particles.position[i];
        EXPECT_FLOAT_EQ(p.z, 0.0f) << i;
        EXPECT_TRUE(p.x >= -1e-5f && p.y >= -1e-5f && p.x + p.y <= 4.0f + 1e-4f) << i << ": " << p.x << ", " << p.y;
    }
}

TEST_F(ShapeMeshTest, AnEditedMeshIsCachedAgain) {
    Mesh& mesh = MakeMesh();
    ParticleSystem& system = MakeMeshSystem(mesh);
    ASSERT_TRUE(mesh.SetIndices(0, {0, 1, 2}, kPrimitiveTriangles));
    ASSERT_EQ(system.GetShapeModule().GetCachedTriangleCount(), 1u);
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetCachedTriangle(0).area, 0.5f);
}

TEST_F(ShapeMeshTest, ATriangleNamingAVertexTheMeshLacksIsLeftOut) {
    Mesh& written = MakeMesh();
    auto* read = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Its last triangle names vertex 9 of five.
    ASSERT_TRUE(ReadMeshWithIndex(written, kBothTriangles, 5, 9, *read));
    ParticleSystem& system = MakeMeshSystem(*read);
    const ShapeModule& shape = system.GetShapeModule();
    ASSERT_EQ(shape.GetCachedTriangleCount(), 1u);
    EXPECT_FLOAT_EQ(shape.GetCachedTriangle(0).area, 0.5f);
    Frames(5, 0.02f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    DestroyObjectHighLevel(read, true);
}

// A rebuild after the mesh is gone, as the next edit or load would ask, must find no mesh to read.
TEST_F(ShapeMeshTest, ADestroyedMeshLeavesTheShapeWithNothingCached) {
    ParticleSystem& system = MakeMeshSystem(MakeMesh());
    DestroyObjectHighLevel(m_Mesh, true);
    m_Mesh = nullptr;
    ShapeModule& shape = system.GetShapeModule();
    EXPECT_EQ(shape.GetCachedTriangleCount(), 0u);
    EXPECT_EQ(shape.GetCachedVertexCount(), 0u);
    shape.RebuildMeshCache();
    EXPECT_EQ(shape.GetCachedTriangleCount(), 0u);
    Frames(5, 0.02f);
}

} // namespace
} // namespace Orvex
