/*
 * Checks where a mesh emitter spawns particles on a small quad: on vertices in order, on random
 * vertices, inside triangles, or at the emitter when it has no mesh. The fixture builds and owns
 * the meshes, then makes emitters that spawn only when a test calls Emit. Meshes without a usable
 * triangle must give particles without energy and a single warning, which a log hook counts.
 */
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"
#include "Runtime/Renderers/MeshFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex {

namespace {

// Global because the log hook is a plain function without a context argument.
int g_Warnings = 0;

void CountWarnings(const char*, const char*, LogType type) {
    g_Warnings += type == LogType::Warning ? 1 : 0;
}

class LegacyMeshEmitterTest : public ParticleTest {
protected:
    void TearDown() override {
        // The base teardown runs first; the meshes are kept in a list of their own, so they are
        // destroyed here.
        ParticleTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroyObjectHighLevel(mesh, true);
    }

    // Four corners of a unit square in the xy plane, facing +z (or without normals).
    Mesh& MakeQuad(const std::vector<uint16_t>& indices, TopologyKind topology, bool normals = true) {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Vertices have to be set before the indices, since the mesh refuses indices past its
        // vertices.
        mesh->SetVertices({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)});
        if (normals) {
            const std::vector<Vector3f> n(4, Vector3f(0, 0, 1));
            mesh->SetNormals(n.data(), n.size());
        }
        EXPECT_TRUE(mesh->SetIndices(0, indices, topology));
        m_Meshes.push_back(mesh);
        return *mesh;
    }

    template <class Configure>
    MeshParticleEmitter& MakeEmitter(Mesh* mesh, Configure&& configure, const Vector3f& scale = Vector3f(1, 1, 1)) {
        GameObject& gameObject = MakeObject(Vector3f());
        gameObject.GetTransformComponent()->SetLocalScale(scale);
        auto& emitter = Attach<MeshParticleEmitter>(gameObject);
        emitter.SetEmit(false);
        // A null mesh leaves the emitter's pointer unset, which is the case of an emitter without
        // a mesh.
        if (mesh != nullptr)
            emitter.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        configure(emitter);
        gameObject.Activate();
        return emitter;
    }

    std::vector<Mesh*> m_Meshes;
};

TEST_F(LegacyMeshEmitterTest, SystematicEmissionWalksTheVerticesAcrossBursts) {
    Mesh& quad = MakeQuad({0, 1, 2, 0, 2, 3}, kPrimitiveTriangles);
    auto& emitter = MakeEmitter(&quad, [](MeshParticleEmitter& e) {
        e.SetSystematic(true);
        e.SetInterpolateTriangles(true);
    });
    emitter.Emit(6);
    emitter.Emit(1);
    // The walk follows the four vertices and not the index list, which would give vertex 0 as the
    // fourth. It wraps after vertex 3, and the second burst goes on at vertex 2 instead of
    // starting over. Systematic mode wins here although triangle interpolation is on too.
    const float xs[] = {0, 1, 1, 0, 0, 1, 1};
    const float ys[] = {0, 0, 1, 1, 0, 0, 1};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(emitter.GetParticles()[i].position.x, xs[i]) << i;
        EXPECT_FLOAT_EQ(emitter.GetParticles()[i].position.y, ys[i]) << i;
    }
}

TEST_F(LegacyMeshEmitterTest, NormalSpeedFollowsTheScaledNormalsAndNeedsThem) {
    for (const bool normals : {true, false}) {
        Mesh& quad = MakeQuad({0, 1, 2}, kPrimitiveTriangles, normals);
        auto& emitter = MakeEmitter(
            &quad, [](MeshParticleEmitter& e) { e.SetNormalVelocity(3.0f, 3.0f); }, Vector3f(2, 1, 1));
        emitter.Emit(8);
        for (const Particle& p : emitter.GetParticles()) {
            // Stretching x does not turn a normal along +z, so the speed stays 3. Without normals
            // there is no direction to push along, and the speed is 0.
            EXPECT_FLOAT_EQ(p.velocity.z, normals ? 3.0f : 0.0f);
            // Without interpolation particles sit on vertices, whose x of 0 or 1 is doubled by the
            // scale.
            EXPECT_TRUE(p.position.x == 0.0f || p.position.x == 2.0f) << p.position.x;
        }
    }
}

TEST_F(LegacyMeshEmitterTest, WithoutAMeshParticlesSpawnAtTheEmitter) {
    auto& emitter = MakeEmitter(nullptr, [](MeshParticleEmitter&) {});
    emitter.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(4, 5, 6));
    emitter.Emit(3);
    for (const Particle& p : emitter.GetParticles()) {
        EXPECT_FLOAT_EQ(p.position.x, 4.0f);
        // A missing mesh still gives living particles, unlike a mesh whose triangles cannot be
        // used.
        EXPECT_GT(p.energy, 0.0f);
    }
}

TEST_F(LegacyMeshEmitterTest, StripsNeverSpawnOnTheirDegenerateJoins) {
    // Two triangles joined by degenerate ones; both real ones lie in x ≤ 1 or y ≤ 1.
    Mesh& strip = MakeQuad({0, 1, 2, 2, 2, 3, 0, 3}, kPrimitiveTriangleStrip);
    auto& emitter = MakeEmitter(&strip, [](MeshParticleEmitter& e) { e.SetInterpolateTriangles(true); });
    emitter.Emit(200);
    ASSERT_EQ(emitter.GetParticles().size(), 200u);
    for (const Particle& p : emitter.GetParticles()) {
        // Energy above zero shows that the search ended on a real triangle, since a failed one
        // leaves the particle with none.
        EXPECT_GT(p.energy, 0.0f);
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 1.0f);
        EXPECT_GE(p.position.y, 0.0f);
        EXPECT_LE(p.position.y, 1.0f);
    }
}

// Either searched without end, or read corners that do not exist. The mesh itself refuses indices
// past its vertices, which only a hand-made file can bring.
TEST_F(LegacyMeshEmitterTest, MeshesWithoutUsableTrianglesSpawnNothingAndWarnOnce) {
    struct Case {
        std::vector<uint16_t> indices;
        TopologyKind topology;
    };
    // In the first strip each window of three repeats a corner, as in (0, 0, 1) and (0, 1, 1). The
    // second has two indices, too few for even one triangle.
    const Case cases[] = {{{0, 0, 1, 1, 2, 2}, kPrimitiveTriangleStrip}, {{0, 1}, kPrimitiveTriangleStrip}};
    SetLogEntryHook(&CountWarnings);
    for (const Case& c : cases) {
        Mesh& mesh = MakeQuad(c.indices, c.topology);
        auto& emitter = MakeEmitter(&mesh, [](MeshParticleEmitter& e) { e.SetInterpolateTriangles(true); });
        // Reset after the setup and for each case, so that only warnings from the two bursts
        // count. The second burst must stay silent.
        g_Warnings = 0;
        emitter.Emit(3);
        emitter.Emit(3);
        EXPECT_EQ(g_Warnings, 1);
        for (const Particle& p : emitter.GetParticles())
            EXPECT_EQ(p.energy, 0.0f);
    }
    SetLogEntryHook(nullptr);
}

TEST_F(LegacyMeshEmitterTest, TheMeshFilterHandsTheEmitterItsMesh) {
    Mesh& quad = MakeQuad({0, 1, 2}, kPrimitiveTriangles);
    GameObject& gameObject = MakeObject(Vector3f());
    auto& emitter = Attach<MeshParticleEmitter>(gameObject);
    auto& filter = Attach<MeshFilter>(gameObject);
    // The emitter gets no mesh directly; setting it on the filter of the same object has to be
    // enough.
    filter.SetSharedMesh(PPtr<Mesh>(quad.GetInstanceID()));
    EXPECT_EQ(emitter.GetMesh().GetInstanceID(), quad.GetInstanceID());
}

} // namespace

} // namespace Orvex
