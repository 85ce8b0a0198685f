/*
 * Checks the content builder's meshes by producing them and measuring the result. Boxes go through
 * a serialized file at compression levels 0 to 3 and are compared with their sources; the other
 * shapes are examined in memory, uncompressed. Each test registers the engine's classes before it
 * produces a mesh, and destroys its meshes when done with them. A shared helper checks the winding
 * of the uncompressed shapes.
 */
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <mutex>
#include <string>

namespace Orvex {
namespace {

void RegisterMeshClasses() {
    // The flag lasts for the whole process, so each test can call this first and run alone or in
    // any order, while the registration itself happens once.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

size_t WrittenSize(Mesh& mesh) {
    // A fresh writer for each call, so the size covers this one mesh and the file around it, and
    // sizes of different meshes can be compared.
    SerializedFileWriter writer;
    writer.AddObject(mesh, 1);
    DynamicArray<uint8_t> bytes;
    writer.WriteToMemory(bytes);
    return bytes.size();
}

// Every triangle winds counter-clockwise seen from outside: its face normal agrees with its
// vertices' normals.
void ExpectOutwardWinding(const Mesh& mesh, const char* name) {
    const StrideIterator<Vector3f> normals = mesh.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    const StrideIterator<Vector3f> positions = mesh.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const Vector3f a = positions.Get(triangles[t]), b = positions.Get(triangles[t + 1]),
                       c = positions.Get(triangles[t + 2]);
        const Vector3f e1 = b - a, e2 = c - a;
        const Vector3f cross(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        // Only the sign of the dot product matters, so the normals are summed without dividing. On
        // the +X face of the (1, 2, 0.5) box the first triangle has edges (0, 0, -1) and (0, 4,
        // -1), whose cross product is (4, 0, 0); the normals sum to (3, 0, 0), giving 12.
        const Vector3f n = normals.Get(triangles[t]) + normals.Get(triangles[t + 1]) + normals.Get(triangles[t + 2]);
        // Strictly greater, so a triangle collapsed to a line or point, with a zero cross product,
        // fails too. A fatal assertion leaves only this helper; the calling test goes on and still
        // destroys its mesh.
        ASSERT_GT(cross.x * n.x + cross.y * n.y + cross.z * n.z, 0.0f) << name << " triangle " << t / 3;
    }
}

// A box of half size (1, 2, 0.5) written raw and at each level, read back from the one file.
TEST(MeshBuilder, BoxesReadBackFromAFileRawAndAtEveryLevel) {
    RegisterMeshClasses();
    Mesh* boxes[4];
    SerializedFileWriter writer;
    for (uint8_t level = 0; level < 4; ++level) {
        boxes[level] = ProduceBoxMesh(("Box" + std::to_string(level)).c_str(), Vector3f(1, 2, 0.5f), level);
        // Each box gets the identifier level + 1, from 1 to 4, and the read loop below asks for it
        // by the same sum.
        ASSERT_TRUE(writer.AddObject(*boxes[level], level + 1));
    }
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory(bytes));
    // The image is declared before the file, so it is destroyed after it, and the block's pointer
    // stays valid for as long as the file exists.
    std::string image(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    uint8_t* block = reinterpret_cast<uint8_t*>(image.data());
    SerializedAssetFile file;
    ASSERT_TRUE(file.InitializeFromMemory(&block, image.size(), 0, 0));

    // Tolerances by level. Raw positions must come back exactly; the others divide 4, the box's
    // longest side, by 2^20 - 1, 2^16 - 1 and 2^10 - 1, so the allowed error grows from about
    // 0.000004 to 0.0039.
    const float positionSteps[4] = {0, 4.0f / 1048575, 4.0f / 65535, 4.0f / 1023};
    // One byte above the raw size, so that level 0 passes the strict comparison below and each
    // later level is held against the one before it.
    size_t previousSize = WrittenSize(*boxes[0]) + 1;
    for (uint8_t level = 0; level < 4; ++level) {
        Object* object = Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault);
        bool dataRead = true;
        file.ReadObject(level + 1, 0, kCreateObjectDefault, true, dataRead, object);
        auto* read = static_cast<Mesh*>(object);
        read->OnLoaded(1);
        EXPECT_STREQ(read->GetName(), ("Box" + std::to_string(level)).c_str());
        EXPECT_EQ(read->GetMeshCompression(), level);
        // Six faces of four vertices. The check is fatal because the arrays below have room for
        // exactly 24.
        ASSERT_EQ(read->GetVertexCount(), 24u) << int(level);
        EXPECT_EQ(read->GetTotalIndexCount(), 36u) << int(level);
        EXPECT_EQ(read->GetAvailableChannels(), 0x0Bu) << "position, normal, uv0 at level " << int(level);
        Vector3f source[24], back[24];
        boxes[level]->GetVertices(source);
        read->GetVertices(back);
        for (int v = 0; v < 24; ++v)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(back[v][axis], source[v][axis], positionSteps[level]) << int(level) << " " << v;
        // Unlike positions, indices have no tolerance: they must survive each level unchanged.
        EXPECT_EQ(read->GetIndexBuffer(), boxes[level]->GetIndexBuffer());
        const size_t size = WrittenSize(*boxes[level]);
        EXPECT_LT(size, previousSize) << "each level stores less, level " << int(level);
        previousSize = size;
        DestroySingleObject(read);
    }
    for (Mesh* box : boxes)
        DestroySingleObject(box);
}

TEST(MeshBuilder, ABoxHasOutwardNormalsAndItsHalfSizeAsBounds) {
    RegisterMeshClasses();
    Mesh* box = ProduceBoxMesh("Box", Vector3f(1, 2, 0.5f), 0);
    EXPECT_EQ(box->GetLocalAABB().m_Extent.y, 2.0f);
    EXPECT_EQ(box->GetLocalAABB().m_Extent.z, 0.5f);
    const StrideIterator<Vector3f> normals = box->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    const StrideIterator<Vector3f> positions = box->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (size_t v = 0; v < 24; ++v) {
        // This works because the box is centred on the origin: the dot product is the face's own
        // distance, 0.5 on the Z faces for example. A box produced round another centre could fail
        // it with correct normals.
        const Vector3f n = normals.Get(v), p = positions.Get(v);
        EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0.0f) << v;
    }
    ExpectOutwardWinding(*box, "Box");
    DestroySingleObject(box);
}

// The primitives' shapes: their sizes, counts (no triangle collapsed onto a pole) and normals.
TEST(MeshBuilder, PrimitiveShapesHaveTheirSizesCountsAndOutwardFaces) {
    RegisterMeshClasses();
    struct Case {
        const char* name;
        Mesh* (*produce)(const char*, uint8_t);
        uint32_t vertices, triangles;
        Vector3f extent;
    };
    // Counts follow from 24 segments, with 25 vertices a ring to close the seam. The sphere has 17
    // rings and so 16 bands of 48 triangles, less 24 at each pole: 720. The capsule's two half
    // spheres bring 9 rings each, so 18 rings and 17 bands. The cylinder is three separate
    // revolutions of two rings, its caps giving 24 triangles each and its side 48.
    const Case cases[] = {
        {"Sphere", ProduceSphereMesh, 17 * 25, 16 * 24 * 2 - 2 * 24, {0.5f, 0.5f, 0.5f}},
        {"Capsule", ProduceCapsuleMesh, 18 * 25, 17 * 24 * 2 - 2 * 24, {0.5f, 1, 0.5f}},
        {"Cylinder", ProduceCylinderMesh, 3 * 2 * 25, 24 + 48 + 24, {0.5f, 1, 0.5f}},
        {"Plane", ProducePlaneMesh, 11 * 11, 10 * 10 * 2, {5, 0, 5}},
        {"Quad", ProduceQuadMesh, 4, 2, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        Mesh* mesh = c.produce(c.name, 0);
        EXPECT_STREQ(mesh->GetName(), c.name);
        EXPECT_EQ(mesh->GetVertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh->GetTotalIndexCount(), c.triangles * 3) << c.name;
        EXPECT_EQ(mesh->GetAvailableChannels(), 0x0Bu) << c.name;
        const AABB& bounds = mesh->GetLocalAABB();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.m_Center[axis], 0.0f, 1e-5f) << c.name << " axis " << axis;
            EXPECT_NEAR(bounds.m_Extent[axis], c.extent[axis], 1e-5f) << c.name << " axis " << axis;
        }
        const StrideIterator<Vector3f> normals =
            mesh->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        const StrideIterator<Vector3f> positions =
            mesh->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        for (size_t v = 0; v < c.vertices; ++v) {
            const Vector3f n = normals.Get(v), p = positions.Get(v);
            EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f) << c.name << " " << v;
            // Zero is allowed because the plane and the quad pass through the origin, where each
            // position is at right angles to the normal.
            EXPECT_GE(n.x * p.x + n.y * p.y + n.z * p.z, 0.0f) << c.name << " " << v;
        }
        ExpectOutwardWinding(*mesh, c.name);
        DestroySingleObject(mesh);
    }
}

// The light volumes are closed, wind outwards, and hold the unit sphere (the nearest face plane at
// distance 1) or span the unit pyramid.
TEST(MeshBuilder, LightVolumesAreClosedAndHoldTheirUnitShape) {
    RegisterMeshClasses();
    struct Case {
        Mesh* (*produce)(const char*, uint8_t);
        const char* name;
        size_t triangles;
        bool sphere;
    };
    // Subdividing cuts each of the icosahedron's 20 triangles into four, hence 80; the pyramid has
    // four sides and a base of two triangles.
    const Case cases[] = {
        {ProduceIcosahedronMesh, "icosahedron", 20, true},
        {ProduceIcosphereMesh, "icosphere", 80, true},
        {ProducePyramidMesh, "pyramid", 6, false},
    };
    for (const Case& c : cases) {
        Mesh* mesh = c.produce(c.name, 0);
        ExpectOutwardWinding(*mesh, c.name);
        const StrideIterator<Vector3f> positions =
            mesh->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        ASSERT_EQ(triangles.size(), c.triangles * 3) << c.name;
        // Closed: every edge is walked once each way.
        std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
        float nearest = 1e30f;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const Vector3f a = positions.Get(triangles[t]);
            const Vector3f n = Normalize(Cross(positions.Get(triangles[t + 1]) - a, positions.Get(triangles[t + 2]) - a));
            // The distance from the origin to the face's plane, with its sign: a face turned
            // inwards would give a negative value and fail the check for 1 below.
            nearest = std::min(nearest, Dot(n, a));
            for (size_t i = 0; i < 3; ++i) {
                // Flat shading gives each triangle its own three vertices, so edges are matched by
                // position, not by index. The copies come from one hull point and compare equal
                // exactly.
                const Vector3f p = positions.Get(triangles[t + i]), q = positions.Get(triangles[t + (i + 1) % 3]);
                // Walking p to q adds one to that direction and takes one from the reverse; the
                // neighbouring triangle walks q to p and cancels both. An edge with no neighbour
                // leaves 1 and -1.
                ++edges[{{p.x, p.y, p.z}, {q.x, q.y, q.z}}];
                --edges[{{q.x, q.y, q.z}, {p.x, p.y, p.z}}];
            }
        }
        for (const auto& [edge, balance] : edges)
            EXPECT_EQ(balance, 0) << c.name;
        if (c.sphere) {
            EXPECT_NEAR(nearest, 1.0f, 1e-4f) << c.name;
        } else {
            // Exact equality holds because each side lists the apex first, and Orient swaps only
            // the other two corners, so the dot product is taken with a zero vector. The base lies
            // at distance 1.
            EXPECT_EQ(nearest, 0.0f) << "the apex at the origin";
            for (uint32_t v = 0; v < mesh->GetVertexCount(); ++v) {
                // The pyramid is not rescaled by Enclose, so its corners keep their whole-number
                // coordinates and can be compared without a tolerance.
                const Vector3f p = positions.Get(v);
                EXPECT_TRUE(p.z == 0.0f || (p.z == 1.0f && std::fabs(p.x) == 1.0f && std::fabs(p.y) == 1.0f));
            }
        }
        DestroySingleObject(mesh);
    }
}

} // namespace
} // namespace Orvex
