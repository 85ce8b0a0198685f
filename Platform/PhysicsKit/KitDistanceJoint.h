// Platform/PhysicsKit/KitDistanceJoint.h
#pragma once
#include "Platform/PhysicsKit/KitJoint.h"

namespace Orvex::Kit {

// Keeps the two anchors between a minimum and a maximum distance: the kit's own force along the
// line between them, a spring with its damper, applied before each step.
class DistanceJoint : public Joint {
public:
    DistanceJoint(Scene& scene, const DistanceJointDesc& desc) : Joint(scene), m_Desc(desc) {}

    // The anchors' distance when last stepped.
    float getDistance() const { return m_Distance; }

protected:
    const JointDesc& getDesc() const override { return m_Desc; }
    void storeDesc(const JointDesc& desc) override { m_Desc = static_cast<const DistanceJointDesc&>(desc); }
    void makeConstraint() override {}
    void dropConstraint() override { m_Force = 0; }
    void refreshFrames() override {}
    void applyForces(float dt) override;
    void measure(float, float& force, float& torque) const override {
        force = m_Force;
        torque = 0;
    }

private:
    DistanceJointDesc m_Desc;
    float m_Distance = 0;
    float m_Force = 0;
};

} // namespace Orvex::Kit
