// Platform/PhysicsKit/Benchmarks/BulletReferenceWorld.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstddef>
#include <memory>

namespace Orvex::Kit {

// The physics benchmarks' world: six unit boxes on a 40 x 1 x 40 floor, pushed along +z through a
// ten-by-five grid of trigger zones.
struct BenchmarkWorldLayout {
    static constexpr int kBodyCount = 6;
    static constexpr int kTriggerCount = 50;
    static constexpr float kStep = 0.02f;
    static constexpr float kPush = 20;
    static Vec3 BodyPosition(int i) { return {float(i) * 2.0f - 5.0f, 1.0f, -4.0f}; }
    static Vec3 TriggerPosition(int i) {
        return {float(i % 10) * 2.0f - 9.0f, 1.5f, float(i / 10) * 2.0f - 4.0f};
    }
};

// The benchmarks' world built and driven straight in Bullet, the yardstick the kit and the physics
// manager are measured against; Bullet's headers stay behind it.
class BulletReferenceWorld {
public:
    BulletReferenceWorld();
    ~BulletReferenceWorld();
    BulletReferenceWorld(const BulletReferenceWorld&) = delete;
    BulletReferenceWorld& operator=(const BulletReferenceWorld&) = delete;

    // Pushes every body and steps once by exactly the layout's step.
    void Step();
    // One rayTest with Bullet's closest-hit callback; true on a hit.
    bool RayTestClosest(const Vec3& from, const Vec3& to) const;
    // One rayTest with Bullet's all-hits callback; the number of hits.
    size_t RayTestAll(const Vec3& from, const Vec3& to) const;

private:
    struct Objects;
    std::unique_ptr<Objects> m_Objects;
};

} // namespace Orvex::Kit
