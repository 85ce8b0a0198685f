/*
 * Turns the hinge's stored angles, spring and motor into a revolute joint descriptor and passes it
 * to the Joint base, which supplies frames and actors and creates or updates the kit joint. The
 * component works in degrees and the kit in radians, so angles are converted on the way.
 */
#include "Runtime/Dynamics/HingeJoint.h"

#include "Platform/PhysicsKit/KitJointDescriptors.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/JointAngles.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <utility>

namespace Orvex {

namespace {

constexpr float kLimitRange = 360;

// Every creation reports each bound outside a full turn either way; the component keeps its value.
float BoundedLimit(float degrees) {
    // Both bounds are allowed. A value that is not a number fails this test and the one below, so
    // it ends as 360, while -400 ends as -360.
    if (degrees >= -kLimitRange && degrees <= kLimitRange)
        return degrees;
    ReportLogMessage(
        "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.", 0, "",
        0, kLogError, 0, 0);
    return degrees < -kLimitRange ? -kLimitRange : kLimitRange;
}

} // namespace

void HingeJoint::CreateJoint() {
    Kit::RevoluteJointDesc desc;
    // Read first, so that the component's own values below replace those of the running joint.
    ReadRunningJoint(desc);
    desc.motor.velTarget = Radians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin;
    // The bounds are checked and reported even when m_UseLimits is off.
    Kit::JointLimitDesc low{Radians(BoundedLimit(m_Limits.min)), m_Limits.minBounce, m_Limits.minHardness};
    Kit::JointLimitDesc high{Radians(BoundedLimit(m_Limits.max)), m_Limits.maxBounce, m_Limits.maxHardness};
    // Whole limits are swapped, so bounce and hardness stay with their angle: min 90 and max -45
    // give a low limit of -45 with the max bounce.
    if (low.value > high.value)
        std::swap(low, high);
    desc.limit = {low, high};
    desc.spring = {m_Spring.spring, m_Spring.damper, Radians(m_Spring.targetPosition)};
    desc.flags = (m_UseMotor ? Kit::kRevoluteMotorEnabled : 0u) |
                 (m_UseLimits ? Kit::kRevoluteLimitEnabled : 0u) |
                 (m_UseSpring ? Kit::kRevoluteSpringEnabled : 0u);
    FinishJoint(desc, 0);
}

// Renews frames only; changed limits, spring or motor wait for CreateJoint.
void HingeJoint::ApplySettings(uint32_t flags) {
    Kit::RevoluteJointDesc desc;
    ApplyFramesTo(desc, flags, 0);
}

void HingeJoint::SetEnableCollision(bool enable) {
    Kit::RevoluteJointDesc desc;
    ApplyCollisionTo(desc, enable);
}

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    TransferHead(transfer);
    transfer.Transfer(m_UseSpring, "m_UseSpring", kMetaNone);
    // Pads after the single-byte flag so that the floats that follow start aligned. Reading and
    // writing share this order.
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring", kMetaNone);
    transfer.Transfer(m_UseMotor, "m_UseMotor", kMetaNone);
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor", kMetaNone);
    transfer.Transfer(m_UseLimits, "m_UseLimits", kMetaNone);
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits", kMetaNone);
    TransferTail(transfer);
}

void HingeJoint::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void HingeJoint::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void HingeJoint::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "HingeJoint", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(HingeJoint, HingeJoint::kClassID, Joint::kClassID)

} // namespace Orvex
