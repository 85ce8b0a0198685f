// Runtime/Physics2D/JointValues2D.h
#pragma once
#include "Runtime/Physics2D/Physics2DClamp.h"

namespace Orvex {

// The stored value records of the 2D joints; angles in degrees, speeds as the joints take them.
struct JointMotor2D {
    // Signed, so a negative speed drives the motor the other way; the hinge reads it as degrees
    // per second.
    float m_MotorSpeed = 0.0f;
    // The limit on what the motor may exert to reach its speed.
    float m_MaximumMotorForce = 10000.0f;

    static const char* GetTypeString() { return "JointMotor2D"; }
    // Must be called by the owning joint, as HingeJoint2D does in CheckConsistency; nothing here
    // runs it on assignment or on loading.
    void Clamp() {
        m_MotorSpeed = ClampPhysics2D(m_MotorSpeed, -kPhysics2DLargest, kPhysics2DLargest);
        // A strength has no direction, so the lower bound is zero.
        m_MaximumMotorForce = ClampPhysics2D(m_MaximumMotorForce, 0.0f, kPhysics2DLargest);
    }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        // The order and names of these calls define the stored layout, so changing either affects
        // existing data.
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

// Has no clamp of its own: HingeJoint2D limits both angles, and the order of the two is not
// enforced in storage.
struct JointAngleLimit2D {
    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;

    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

// Equal defaults describe a range of zero width.
struct JointTranslationLimits2D {
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;

    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

struct JointSuspension2D {
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f;
    float m_Angle = 90.0f;

    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        // Set before the fields, so that the version is known when they are transferred.
        transfer.SetVersion(2);
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// Lower and upper bounds handed on in order.
template <class T>
void OrderedPair(T& lower, T& upper) {
    // Bounds of 30 and -10 come out as -10 and 30; equal bounds are left untouched.
    if (lower > upper) {
        const T kept = lower;
        lower = upper;
        upper = kept;
    }
}

} // namespace Orvex
