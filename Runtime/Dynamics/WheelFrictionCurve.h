// Runtime/Dynamics/WheelFrictionCurve.h
#pragma once
#include <cstdint>

namespace Orvex {

// A wheel's stored tire-force curve against slip.
struct WheelFrictionCurve {
    // By default the force peaks at 20000 at slip 1 and falls to 10000 at slip 2.
    // WheelCollider::Reset restores these values.
    float extremumSlip = 1, extremumValue = 20000, asymptoteSlip = 2, asymptoteValue = 10000;
    float stiffnessFactor = 1;

    // Compares the floats exactly, so a curve containing NaN is unequal even to itself.
    bool operator==(const WheelFrictionCurve&) const = default;
    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        constexpr uint32_t kCurveMetaFlags = 0x800;
        // These calls fix the stored order: five floats, 20 bytes per curve.
        transfer.Transfer(extremumSlip, "extremumSlip", kCurveMetaFlags);
        transfer.Transfer(extremumValue, "extremumValue", kCurveMetaFlags);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", kCurveMetaFlags);
        transfer.Transfer(asymptoteValue, "asymptoteValue", kCurveMetaFlags);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", kCurveMetaFlags);
    }
};

} // namespace Orvex
