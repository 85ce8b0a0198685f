// Platform/PhysicsKit/KitD6Joint.h
#pragma once
#include "Platform/PhysicsKit/KitJoint.h"

class btGeneric6DofSpring2Constraint;

namespace Orvex::Kit {

// The six-degree-of-freedom joint: each linear and angular motion locked, limited or free, with
// drives towards target positions, orientations and velocities.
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

private:
    void applyMotions();
    void applyDrives();

    D6JointDesc m_Desc;
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_Constraint;
};

} // namespace Orvex::Kit
