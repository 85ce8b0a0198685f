// Platform/PhysicsKit/KitRevoluteJoint.h
#pragma once
#include "Platform/PhysicsKit/KitJoint.h"

class btHingeConstraint;

namespace Orvex::Kit {

// The hinge: rotation about the axis alone, with optional limits, a motor towards a speed and a
// spring towards an angle. The spring is a torque the kit applies itself before each step; each
// limit rebounds by its restitution and closes its error the faster the harder it is.
class RevoluteJoint : public Joint {
public:
    RevoluteJoint(Scene& scene, const RevoluteJointDesc& desc);
    ~RevoluteJoint() override;

    // The angle of side 0 about the axis, relative to side 1, in radians.
    float getAngle() const;

protected:
    const JointDesc& getDesc() const override { return m_Desc; }
    void storeDesc(const JointDesc& desc) override { m_Desc = static_cast<const RevoluteJointDesc&>(desc); }
    void makeConstraint() override;
    void dropConstraint() override;
    void refreshFrames() override;
    void applyForces(float dt) override;

private:
    void applyLimit();

    RevoluteJointDesc m_Desc;
    std::unique_ptr<btHingeConstraint> m_Constraint;
};

} // namespace Orvex::Kit
