// Runtime/Meshes/Mesh.h
#pragma once
// A mesh. So far only its local bounds, as SetBounds stores them, which canvases read of their
// batched meshes.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

class Mesh {
public:
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    void SetBounds(const AABB& bounds) { m_LocalAABB = bounds; }

private:
    AABB m_LocalAABB;
};

} // namespace Orvex
