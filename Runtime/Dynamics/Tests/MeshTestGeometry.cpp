/*
 * Builds small meshes as engine objects for the collision tests and destroys them with their
 * holder. The grid and cube makers compute plain vertex and index lists and hand them to Set,
 * which writes them into the mesh.
 */
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"

#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

TestMesh::TestMesh() {
    // Classes are registered before Produce, which creates the mesh by class ID.
    RegisterDynamicsTestClasses();
    m_Mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

TestMesh::~TestMesh() {
    DestroySingleObject(m_Mesh);
}

void TestMesh::Set(const std::vector<Vector3f>& vertices, const std::vector<uint16_t>& indices,
                   TopologyKind topology) {
    m_Mesh->SetVertices(vertices);
    m_Mesh->SetIndices(0, indices, topology);
}

void TestMesh::MakeGrid(int cells, float side) {
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    const float step = side / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            vertices.emplace_back(-side / 2 + step * float(x), 0.0f, -side / 2 + step * float(z));
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices run row by row along x, so corner + row is the next one along z. Cell (x,
            // z) yields triangle 2 * (z * cells + x) and the one after, a numbering the ray test
            // relies on. Indices are 16 bit, so cells may be at most 255: 256 * 256 vertices reach
            // index 65535.
            const auto corner = uint16_t(z * row + x);
            indices.insert(indices.end(), {corner, uint16_t(corner + row), uint16_t(corner + 1)});
            indices.insert(indices.end(),
                           {uint16_t(corner + 1), uint16_t(corner + row), uint16_t(corner + row + 1)});
        }
    Set(vertices, indices);
}

void TestMesh::MakeCube(float h) {
    const std::vector<Vector3f> vertices = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Faces share the eight corners, and each triangle winds outwards, in the same sense that
    // makes the grid face up.
    const std::vector<uint16_t> indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                           3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    Set(vertices, indices);
}

} // namespace Orvex
