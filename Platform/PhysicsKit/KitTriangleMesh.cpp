/*
 * Loads a cooked triangle mesh: read checks the tag, takes the two counts, has Cooking fill the
 * arrays and moves them into the constructor, which computes the bounds and describes the same
 * arrays to Bullet.
 */
#include "Platform/PhysicsKit/KitTriangleMesh.h"

#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitStream.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

namespace Orvex::Kit {

TriangleMesh::TriangleMesh(std::vector<Vec3> points, std::vector<uint16_t> indices)
    : m_Points(std::move(points)), m_Indices(std::move(indices)),
      m_BackEndMesh(std::make_unique<btTriangleIndexVertexArray>()) {
    // Needs at least one point. Starting from it rather than zero keeps the origin out of the box:
    // x values 5 and 9 give 5 to 9.
    m_Bounds.min = m_Bounds.max = m_Points[0];
    for (const Vec3& p : m_Points) {
        m_Bounds.min =
            Vec3{std::min(m_Bounds.min.x, p.x), std::min(m_Bounds.min.y, p.y), std::min(m_Bounds.min.z, p.z)};
        m_Bounds.max =
            Vec3{std::max(m_Bounds.max.x, p.x), std::max(m_Bounds.max.y, p.y), std::max(m_Bounds.max.z, p.z)};
    }
    // Bullet keeps these pointers instead of copying, so neither vector may be resized or freed
    // while the back-end mesh is in use.
    btIndexedMesh part;
    part.m_numTriangles = int(getNbTriangles());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint16_t);
    part.m_numVertices = int(m_Points.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Points.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_vertexType = PHY_FLOAT;
    // The index type must match the 16-bit stride above; Bullet's default is 32-bit.
    m_BackEndMesh->addIndexedMesh(part, PHY_SHORT);
}

// Defined here, where the type held by the unique_ptr is complete.
TriangleMesh::~TriangleMesh() = default;

std::shared_ptr<TriangleMesh> TriangleMesh::read(const Stream& stream) {
    if (stream.readDword() != Cooking::kTriangleTag)
        return nullptr;
    const uint32_t vertexCount = stream.readDword();
    const uint32_t triangleCount = stream.readDword();
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;
    if (!Cooking::readPointsAndTriangles(stream, vertexCount, triangleCount, points, indices))
        return nullptr;
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<TriangleMesh>(new TriangleMesh(std::move(points), std::move(indices)));
}

void TriangleMesh::getTriangle(uint32_t triangle, Vec3 corners[3]) const {
    // Triangle 2 uses indices 6, 7 and 8; the caller keeps triangle below getNbTriangles().
    for (int i = 0; i < 3; ++i)
        corners[i] = m_Points[m_Indices[size_t(triangle) * 3 + size_t(i)]];
}

} // namespace Orvex::Kit
