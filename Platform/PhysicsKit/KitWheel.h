// Platform/PhysicsKit/KitWheel.h: private to the kit.
#pragma once
#include "Platform/PhysicsKit/KitBullet.h"

namespace Orvex::Kit {

// The back-end action that drives a wheel shape's body, run by its actor before each step: a suspension ray
// from the wheel's centre along its down axis, spring and damper pushing the body up at the contact, and tire
// forces from the longitudinal and lateral slip through the two curves. The wheel spins with the inverse
// wheel mass; no motor, brake or steering is applied.
class WheelAction : public btActionInterface {
public:
    explicit WheelAction(Shape& shape) : m_Shape(shape) {}

    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    float getCompression() const { return m_Compression; }
    float getAxleSpeed() const { return m_AxleSpeed; }

private:
    void applyTire(btRigidBody& body, const btVector3& contact, const btVector3& normal, float load,
                   float dt);

    Shape& m_Shape;
    float m_Compression = 0;
    float m_AxleSpeed = 0;
};

} // namespace Orvex::Kit
