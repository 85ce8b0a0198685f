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
constexpr int kAxisCount = 6;

// At Bullet's own error reduction a hard stop acts before it is reached, slowing what comes near it
// and swallowing its rebound; at this one it stops what arrives, where it arrives.
constexpr float kHardStopErp = 0.9f;

bool IsSoft(const JointSoftLimitDesc& limit) {
    return limit.spring > 0;
}

// Lower above upper leaves an axis free. A soft end is no stop (the kit's spring holds it): the
// angle's stop opens to half a turn, and an axis with no stop left is free.
void SetMotion(btGeneric6DofSpring2Constraint& constraint, int axis, int32_t motion,
               const JointSoftLimitDesc& low, const JointSoftLimitDesc& high) {
    if (motion == kMotionLocked) {
        constraint.setLimit(axis, 0, 0);
        return;
    }
    if (motion != kMotionLimited || (IsSoft(low) && IsSoft(high))) {
        constraint.setLimit(axis, 1, -1);
        return;
    }
    constraint.setLimit(axis, IsSoft(low) ? -SIMD_PI : low.value, IsSoft(high) ? SIMD_PI : high.value);
    constraint.setParam(BT_CONSTRAINT_STOP_ERP, kHardStopErp, axis);
    constraint.setBounce(axis, IsSoft(low) ? high.restitution : low.restitution);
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

int32_t D6Joint::motionOf(int axis) const {
    const D6JointDesc& d = m_Desc;
    const int32_t motions[kAxisCount] = {d.xMotion,     d.yMotion,      d.zMotion,
                                         d.twistMotion, d.swing1Motion, d.swing2Motion};
    return motions[axis];
}

JointSoftLimitPairDesc D6Joint::limitsOf(int axis) const {
    const D6JointDesc& d = m_Desc;
    if (axis == kTwistAxis)
        return d.twistLimit;
    const JointSoftLimitDesc& limit =
        axis < kTwistAxis ? d.linearLimit : (axis == kTwistAxis + 1 ? d.swing1Limit : d.swing2Limit);
    JointSoftLimitPairDesc pair{limit, limit};
    pair.low.value = -limit.value;
    return pair;
}

void D6Joint::applyMotions() {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const JointSoftLimitPairDesc limits = limitsOf(axis);
        SetMotion(*m_Constraint, axis, motionOf(axis), limits.low, limits.high);
    }
}

void D6Joint::applyDrives() {
    for (int axis = 0; axis < kAxisCount; ++axis)
        applyDrive(axis);
}

void D6Joint::applyDrive(int axis) {
    const D6JointDesc& d = m_Desc;
    if (axis < kTwistAxis) {
        const JointDriveDesc* linear[3] = {&d.xDrive, &d.yDrive, &d.zDrive};
        SetDrive(*m_Constraint, axis, *linear[axis], ToBullet(d.drivePosition)[axis],
                 ToBullet(d.driveLinearVelocity)[axis]);
        return;
    }
    const int angular = axis - kTwistAxis;
    const bool slerp = (d.flags & kD6SlerpDrive) != 0;
    const JointDriveDesc& drive = slerp ? d.slerpDrive : (angular == 0 ? d.twistDrive : d.swingDrive);
    SetDrive(*m_Constraint, axis, drive, EulerXYZ(d.driveOrientation)[angular],
             ToBullet(d.driveAngularVelocity)[angular]);
}

// Bullet keeps no spring of a limit's own, so the kit gives a soft end the axis' spring while the
// joint is past it, pulling back to that end (the drive has the axis again once it is back). One
// bounce serves both ends of a Bullet axis; the end the joint nears lends its own.
void D6Joint::applyForces(float) {
    if (m_Constraint == nullptr)
        return;
    bool measured = false;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (motionOf(axis) != kMotionLimited)
            continue;
        if (!measured)
            m_Constraint->calculateTransforms();
        measured = true;
        const JointSoftLimitPairDesc limits = limitsOf(axis);
        const float at = axis < kTwistAxis ? m_Constraint->getRelativePivotPosition(axis)
                                           : m_Constraint->getAngle(axis - kTwistAxis);
        const bool nearLow = at < (limits.low.value + limits.high.value) * 0.5f;
        const JointSoftLimitDesc& end = nearLow ? limits.low : limits.high;
        const bool past = nearLow ? at < end.value : at > end.value;
        if (IsSoft(end) && past) {
            m_Constraint->enableSpring(axis, true);
            m_Constraint->setStiffness(axis, end.spring);
            m_Constraint->setDamping(axis, end.damping);
            m_Constraint->setEquilibriumPoint(axis, end.value);
            continue;
        }
        if (IsSoft(limits.low) || IsSoft(limits.high))
            applyDrive(axis);
        if (!IsSoft(end))
            m_Constraint->setBounce(axis, end.restitution);
    }
}

void D6Joint::setDriveOrientation(const Quat& orientation) {
    CallRecord::Add("setDriveOrientation", orientation);
    m_Desc.driveOrientation = orientation;
    if (m_Constraint != nullptr)
        applyDrives();
}

} // namespace Orvex::Kit
