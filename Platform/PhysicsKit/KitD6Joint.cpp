#include "Platform/PhysicsKit/KitD6Joint.h"

#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace Orvex::Kit {

namespace {

// Back-end axis indexes: 0 to 2 linear, 3 twist, 4 swing 1, 5 swing 2.
constexpr int kTwistAxis = 3;

// Lower above upper leaves an axis free.
void SetMotion(btGeneric6DofSpring2Constraint& constraint, int axis, int32_t motion, float low, float high) {
    if (motion == kMotionLocked)
        constraint.setLimit(axis, 0, 0);
    else if (motion == kMotionLimited)
        constraint.setLimit(axis, low, high);
    else
        constraint.setLimit(axis, 1, -1);
}

void SetDrive(btGeneric6DofSpring2Constraint& constraint, int axis, const JointDriveDesc& drive, float target,
              float velocity) {
    const bool position = (drive.driveType & 1) != 0;
    const bool moving = (drive.driveType & 2) != 0;
    constraint.enableSpring(axis, position);
    if (position) {
        constraint.setStiffness(axis, drive.spring);
        constraint.setDamping(axis, drive.damping);
        constraint.setEquilibriumPoint(axis, target);
    }
    constraint.enableMotor(axis, moving);
    if (moving) {
        constraint.setTargetVelocity(axis, velocity);
        constraint.setMaxMotorForce(axis, drive.forceLimit);
    }
}

// The x, y, z angles the back end measures a rotation by.
btVector3 EulerXYZ(const Quat& orientation) {
    const btMatrix3x3 m(ToBullet(orientation).normalized());
    const float sine = std::clamp(float(m.getRow(0).z()), -1.0f, 1.0f);
    return btVector3(std::atan2(-m.getRow(1).z(), m.getRow(2).z()), std::asin(sine),
                     std::atan2(-m.getRow(0).y(), m.getRow(0).x()));
}

} // namespace

D6Joint::D6Joint(Scene& scene, const D6JointDesc& desc) : Joint(scene), m_Desc(desc) {}

D6Joint::~D6Joint() {
    D6Joint::dropConstraint();
}

void D6Joint::makeConstraint() {
    m_Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(bodyOf(0), bodyOf(1), frameOf(0, false),
                                                                    frameOf(1, false), RO_XYZ);
    applyMotions();
    applyDrives();
    addConstraint(*m_Constraint);
}

void D6Joint::dropConstraint() {
    if (m_Constraint == nullptr)
        return;
    removeConstraint(*m_Constraint);
    m_Constraint.reset();
}

void D6Joint::refreshFrames() {
    if (m_Constraint != nullptr)
        m_Constraint->setFrames(frameOf(0, false), frameOf(1, false));
}

void D6Joint::applyMotions() {
    const D6JointDesc& d = m_Desc;
    const float reach = d.linearLimit.value;
    const int32_t linear[3] = {d.xMotion, d.yMotion, d.zMotion};
    for (int axis = 0; axis < 3; ++axis)
        SetMotion(*m_Constraint, axis, linear[axis], -reach, reach);
    SetMotion(*m_Constraint, kTwistAxis, d.twistMotion, d.twistLimit.low.value, d.twistLimit.high.value);
    SetMotion(*m_Constraint, kTwistAxis + 1, d.swing1Motion, -d.swing1Limit.value, d.swing1Limit.value);
    SetMotion(*m_Constraint, kTwistAxis + 2, d.swing2Motion, -d.swing2Limit.value, d.swing2Limit.value);
}

void D6Joint::applyDrives() {
    const D6JointDesc& d = m_Desc;
    const JointDriveDesc* linear[3] = {&d.xDrive, &d.yDrive, &d.zDrive};
    const btVector3 position = ToBullet(d.drivePosition);
    const btVector3 velocity = ToBullet(d.driveLinearVelocity);
    for (int axis = 0; axis < 3; ++axis)
        SetDrive(*m_Constraint, axis, *linear[axis], position[axis], velocity[axis]);
    const bool slerp = (d.flags & kD6SlerpDrive) != 0;
    const JointDriveDesc* angular[3] = {slerp ? &d.slerpDrive : &d.twistDrive,
                                        slerp ? &d.slerpDrive : &d.swingDrive,
                                        slerp ? &d.slerpDrive : &d.swingDrive};
    const btVector3 angles = EulerXYZ(d.driveOrientation);
    const btVector3 spin = ToBullet(d.driveAngularVelocity);
    for (int axis = 0; axis < 3; ++axis)
        SetDrive(*m_Constraint, kTwistAxis + axis, *angular[axis], angles[axis], spin[axis]);
}

void D6Joint::setDriveOrientation(const Quat& orientation) {
    CallRecord::Add("setDriveOrientation", orientation);
    m_Desc.driveOrientation = orientation;
    if (m_Constraint != nullptr)
        applyDrives();
}

} // namespace Orvex::Kit
