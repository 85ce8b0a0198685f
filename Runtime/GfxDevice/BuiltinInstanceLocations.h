// Runtime/GfxDevice/BuiltinInstanceLocations.h
#pragma once
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <cstdint>

namespace Orvex {

// Where a program reads the per-draw matrices and the per-object scale, which the device computes
// for each draw; -1 where the program does not read one.
struct BuiltinInstanceLocations {
    struct Matrix {
        int32_t location = -1;
        uint16_t rows = 0;
        uint16_t columns = 0;
        int32_t constantBuffer = -1;
    };
    struct Vector {
        int32_t location = -1;
        uint16_t dimension = 0;
        int32_t constantBuffer = -1;
    };

    Matrix matrices[kBuiltinInstanceMatrixParamCount];
    Vector scale;
};

} // namespace Orvex
