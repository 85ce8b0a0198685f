// Runtime/Camera/Tests/RedBlueLightProbes.h
#pragma once
// A light-probe asset read from its stored form, for tests of the lighting probes give: two red
// and two blue probes round (0, 0, 5.5), each of full strength in the constant band only, so that
// a point lit by them takes the blend of its weights whichever way it faces.
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

class LightProbes;

// One cell of four corners: red at (-1.5, 0, 5) and (0, 1.5, 6), blue at (1.5, 0, 5) and
// (0, -1.5, 6). The centre of the cell, and of the edge between the first red and the first blue
// probe, is half red and half blue.
struct RedBlueLightProbes {
    static inline const Vector3f kRedProbe{-1.5f, 0.0f, 5.0f};
    static inline const Vector3f kCentre{0.0f, 0.0f, 5.5f};

    // Null when the record does not read; the caller owns the asset.
    static LightProbes* Make();
};

} // namespace Orvex
