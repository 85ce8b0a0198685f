// Runtime/NavMesh/Crowd/AvoidancePreset.h
#pragma once
#include <cstdint>

namespace Orvex {

// How one kind of crowd member weighs its candidate velocities; the crowd keeps five, each member
// names one.
struct AvoidancePreset {
    float biasTowardDesired = 0.7f;
    float desiredDeviationWeight = 0.2f;
    float currentDeviationWeight = 0.1f;
    float sideBiasWeight = 0.8f;
    float impactTimeWeight = 1.0f;
    float lookAheadTime = 2.0f;
    uint8_t sectorCount = 7;
    uint8_t ringCount = 3;
    uint8_t refineSteps = 3;
};

} // namespace Orvex
