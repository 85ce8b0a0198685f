// Platform/PhysicsKit/KitD6Joint.h
#pragma once
#include "Platform/PhysicsKit/KitJoint.h"

class btGeneric6DofSpring2Constraint;

namespace Orvex::Kit {

// The six-degree-of-freedom joint: each linear and angular motion locked, limited or free, with
// drives towards target positions, orientations and velocities. A limit with a spring is soft and
// gives way past its end as that spring and damper; one without stops hard and rebounds by its
// restitution, axis by axis.
class D6Joint : public Joint {
public:
    D6Joint(Scene& scene, const D6JointDesc& desc);
    ~D6Joint() override;

    // The angular drives' target of the running joint.
    void setDriveOrientation(const Quat& orientation);

protected:
    const JointDesc& getDesc() const override { return m_Desc; }
    void storeDesc(const JointDesc& desc) override { m_Desc = static_cast<const D6JointDesc&>(desc); }
    void makeConstraint() override;
    void dropConstraint() override;
    void refreshFrames() override;
    void applyForces(float dt) override;

private:
    int32_t motionOf(int axis) const;
    // The two ends of a back-end axis: the twist's own, else minus and plus the limit's value.
    JointSoftLimitPairDesc limitsOf(int axis) const;
    void applyMotions();
    void applyDrives();
    void applyDrive(int axis);

    D6JointDesc m_Desc;
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_Constraint;
};

} // namespace Orvex::Kit
