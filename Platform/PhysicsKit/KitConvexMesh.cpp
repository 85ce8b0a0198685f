/*
 * Loads a cooked hull's points and works out the volume they enclose. Reading checks tag, count
 * and coordinates before a mesh is built; the constructor then recomputes the hull, since the
 * stream carries points but no faces.
 */
#include "Platform/PhysicsKit/KitConvexMesh.h"

#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitStream.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

namespace Orvex::Kit {

namespace {

// The hull's volume as tetrahedra from its first point over each face's fan.
float HullVolume(const std::vector<Vec3>& points) {
    btConvexHullComputer hull;
    if (hull.compute(&points[0].x, int(sizeof(Vec3)), int(points.size()), 0, 0) < 0 ||
        hull.vertices.size() == 0)
        return 0;
    const btVector3 apex = hull.vertices[0];
    btScalar volume = 0;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3 a = hull.vertices[first->getSourceVertex()];
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        // Walks the face's edges until one returns to the first corner. A face 0,1,2,3 gives the
        // triangles 0,1,2 and 0,2,3.
        for (; edge->getTargetVertex() != first->getSourceVertex(); edge = edge->getNextEdgeOfFace()) {
            const btVector3 b = hull.vertices[edge->getSourceVertex()];
            const btVector3 c = hull.vertices[edge->getTargetVertex()];
            // A sixth of the triple product is a tetrahedron's signed volume: unit edges along the
            // three axes give 1/6. Faces touching the apex add nothing.
            volume += (a - apex).dot((b - apex).cross(c - apex)) / 6;
        }
    }
    // The sign depends only on the faces' winding, so it is dropped.
    return float(std::fabs(volume));
}

} // namespace

ConvexMesh::ConvexMesh(std::vector<Vec3> points)
    : m_Points(std::move(points)), m_Volume(HullVolume(m_Points)) {}

std::shared_ptr<ConvexMesh> ConvexMesh::read(const Stream& stream) {
    if (stream.readDword() != Cooking::kConvexTag)
        return nullptr;
    const uint32_t count = stream.readDword();
    // The size is compared in 64 bits and before the allocation, so a false count cannot ask for
    // more memory than the stream could fill.
    if (count < 3 || count > Cooking::kMaxVertices || uint64_t(count) * sizeof(Vec3) > stream.bytesLeft())
        return nullptr;
    std::vector<Vec3> points(count);
    if (!stream.readBuffer(points.data(), uint32_t(count * sizeof(Vec3))))
        return nullptr;
    for (const Vec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return nullptr;
    return std::shared_ptr<ConvexMesh>(new ConvexMesh(std::move(points)));
}

} // namespace Orvex::Kit
