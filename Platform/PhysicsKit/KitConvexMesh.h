// Platform/PhysicsKit/KitConvexMesh.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <memory>
#include <vector>

namespace Orvex::Kit {

class Stream;

// A cooked convex hull: its points, its volume and its centre. Shapes share it; it lives until the
// SDK has released it and the last shape using it has gone.
class ConvexMesh : public std::enable_shared_from_this<ConvexMesh> {
public:
    // Null when the stream does not hold a cooked hull.
    static std::shared_ptr<ConvexMesh> read(const Stream& stream);

    const std::vector<Vec3>& getPoints() const { return m_Points; }
    float getVolume() const { return m_Volume; }

private:
    explicit ConvexMesh(std::vector<Vec3> points);

    std::vector<Vec3> m_Points;
    float m_Volume = 0;
};

} // namespace Orvex::Kit
