/*
 * Sorts a matrix by the lengths of its first three columns: 0 for lengths near 1, 1 for lengths
 * near each other, 2 otherwise.
 */
#include "Runtime/Core/Math/TransformType.h"

#include "Runtime/Core/Math/Matrix4x4.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

float AxisLength(const Matrix4x4f& matrix, int column) {
    return Magnitude(Vector3f(matrix.Get(0, column), matrix.Get(1, column), matrix.Get(2, column)));
}

} // namespace

int32_t ComputeTransformType(const Matrix4x4f& matrix, float& outUniformScale, float tolerance) {
    const float x = AxisLength(matrix, 0), y = AxisLength(matrix, 1), z = AxisLength(matrix, 2);
    const float shortest = std::min({x, y, z});
    const float longest = std::max({x, y, z});
    outUniformScale = 1.0f;
    if (std::fabs(shortest - 1.0f) <= tolerance && std::fabs(longest - 1.0f) <= tolerance)
        return 0;
    // A zero length skips the division and yields 2. Lengths 2, 2 and 2.01 at tolerance 0.01 give
    // 1.005 and scale 2.
    if (shortest != 0.0f && longest / shortest < 1.0f + tolerance) {
        outUniformScale = shortest;
        return 1;
    }
    return 2;
}

} // namespace Orvex
