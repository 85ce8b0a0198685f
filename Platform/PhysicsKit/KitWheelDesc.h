// Platform/PhysicsKit/KitWheelDesc.h
#pragma once
#include <cstdint>

namespace Orvex::Kit {

// A tire's force against its slip: rising to the extremum, falling to the asymptote, scaled by
// the stiffness.
struct TireFunctionDesc {
    float extremumSlip = 1;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000;

    bool isValid() const;
    // The force per unit of load at a slip (of either sign; the answer has the slip's sign).
    float forceAt(float slip) const;
};

struct SuspensionDesc {
    float spring = 0;
    float damper = 0;
    float targetValue = 0;
};

// The wheel's own part of a shape descriptor; the radius is the shape's.
struct WheelDesc {
    float suspensionTravel = 1;
    SuspensionDesc suspension;
    TireFunctionDesc longitudalTireForceFunction;
    TireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1;
    uint32_t wheelFlags = 0;
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;

    bool isValid(float radius) const;
};

} // namespace Orvex::Kit
