#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include "Runtime/Meshes/Mesh.h"

#include <vector>

namespace Orvex {

namespace {

struct Face {
    Vector3f normal, u, v;
};

constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

Vector3f Scaled(const Vector3f& v, const Vector3f& scale) {
    return Vector3f(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

} // namespace

Mesh* ProduceBoxMesh(const char* name, const Vector3f& halfSize, uint8_t compressionLevel, const Vector3f& centre) {
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (const Face& face : kFaces) {
        const uint16_t first = static_cast<uint16_t>(positions.size());
        for (const auto& [s, t] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            positions.push_back(centre + Scaled(face.normal + face.u * s + face.v * t, halfSize));
            normals.push_back(face.normal);
            uvs.push_back({(s + 1) * 0.5f, (t + 1) * 0.5f});
        }
        for (uint16_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + corner));
    }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetName(name);
    mesh->SetVertices(positions);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetUv(0, uvs.data(), uvs.size());
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    mesh->SetMeshCompression(compressionLevel);
    return mesh;
}

} // namespace Orvex
