// Platform/PhysicsKit/Benchmarks/BulletMeshReferenceWorld.h
#pragma once
#include <memory>

namespace Orvex::Kit {

// The mesh benchmarks' world built and driven straight in Bullet: hull bodies over a tree-of-boxes
// triangle mesh, the yardstick of the mesh collider's step.
class BulletMeshReferenceWorld {
public:
    BulletMeshReferenceWorld();
    ~BulletMeshReferenceWorld();
    BulletMeshReferenceWorld(const BulletMeshReferenceWorld&) = delete;
    BulletMeshReferenceWorld& operator=(const BulletMeshReferenceWorld&) = delete;

    // Pushes every body and steps once by exactly the layout's step.
    void Step();

private:
    struct Objects;
    std::unique_ptr<Objects> m_Objects;
};

} // namespace Orvex::Kit
