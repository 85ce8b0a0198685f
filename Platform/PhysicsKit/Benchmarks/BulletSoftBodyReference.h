// Platform/PhysicsKit/Benchmarks/BulletSoftBodyReference.h
#pragma once
#include <memory>

namespace Orvex::Kit {

// The cloth benchmarks' yardstick: one sheet of rows x columns particles as a bare Bullet soft body
// in a soft-body world of its own, stepped straight in Bullet; Bullet's headers stay behind it.
class BulletSoftBodyReference {
public:
    BulletSoftBodyReference(int rows, int columns, float side);
    ~BulletSoftBodyReference();
    BulletSoftBodyReference(const BulletSoftBodyReference&) = delete;
    BulletSoftBodyReference& operator=(const BulletSoftBodyReference&) = delete;

    // One step by exactly the time given.
    void Step(float seconds);
    int GetNodeCount() const;

private:
    struct Objects;
    std::unique_ptr<Objects> m_Objects;
};

} // namespace Orvex::Kit
