// Runtime/Dynamics/Tests/MeshTestGeometry.h
#pragma once
#include "Runtime/Meshes/Mesh.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Meshes the collision tests build: produced as engine objects, destroyed with the holder.
class TestMesh {
public:
    TestMesh();
    ~TestMesh();
    TestMesh(const TestMesh&) = delete;
    TestMesh& operator=(const TestMesh&) = delete;

    Mesh& Get() const { return *m_Mesh; }
    Mesh* operator->() const { return m_Mesh; }
    // A flat square of cells × cells quads, side long, centred on the origin at height 0, facing up.
    void MakeGrid(int cells, float side);
    // The eight corners of a cube of the given half extent, as twelve triangles.
    void MakeCube(float half);
    void Set(const std::vector<Vector3f>& vertices, const std::vector<uint16_t>& indices,
             TopologyKind topology = kPrimitiveTriangles);

private:
    Mesh* m_Mesh;
};

} // namespace Orvex
