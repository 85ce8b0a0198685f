// Platform/PhysicsKit/KitClothMesh.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::Kit {

class Stream;

// A cooked cloth mesh: the points and 16-bit triangles cloths are built from, and whether they may
// tear. It lives until the SDK has released it and its last cloth has gone.
class ClothMesh : public std::enable_shared_from_this<ClothMesh> {
public:
    // Null when the stream does not hold a cooked cloth mesh.
    static std::shared_ptr<ClothMesh> read(const Stream& stream);

    uint32_t getNbVertices() const { return uint32_t(m_Points.size()); }
    const std::vector<Vec3>& getPoints() const { return m_Points; }
    const std::vector<uint16_t>& getIndices() const { return m_Indices; }
    bool isTearable() const { return m_Tearable; }

private:
    ClothMesh(std::vector<Vec3> points, std::vector<uint16_t> indices, bool tearable)
        : m_Points(std::move(points)), m_Indices(std::move(indices)), m_Tearable(tearable) {}

    std::vector<Vec3> m_Points;
    std::vector<uint16_t> m_Indices;
    bool m_Tearable;
};

} // namespace Orvex::Kit
