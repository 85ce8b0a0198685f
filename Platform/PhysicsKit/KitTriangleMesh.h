// Platform/PhysicsKit/KitTriangleMesh.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class btTriangleIndexVertexArray;

namespace Orvex::Kit {

class Stream;

// A cooked triangle mesh: points and 16-bit triangles, shared by the shapes made from it in the
// back end's indexed form. It lives until the SDK has released it and its last shape has gone.
class TriangleMesh : public std::enable_shared_from_this<TriangleMesh> {
public:
    // Null when the stream does not hold a cooked triangle mesh.
    static std::shared_ptr<TriangleMesh> read(const Stream& stream);
    ~TriangleMesh();

    uint32_t getNbVertices() const { return uint32_t(m_Points.size()); }
    uint32_t getNbTriangles() const { return uint32_t(m_Indices.size() / 3); }
    const Vec3& getPoint(uint32_t index) const { return m_Points[index]; }
    // The three corners of a triangle.
    void getTriangle(uint32_t triangle, Vec3 corners[3]) const;
    const Bounds3& getBounds() const { return m_Bounds; }
    btTriangleIndexVertexArray& getBackEndMesh() const { return *m_BackEndMesh; }

private:
    TriangleMesh(std::vector<Vec3> points, std::vector<uint16_t> indices);

    std::vector<Vec3> m_Points;
    std::vector<uint16_t> m_Indices;
    Bounds3 m_Bounds;
    std::unique_ptr<btTriangleIndexVertexArray> m_BackEndMesh;
};

} // namespace Orvex::Kit
