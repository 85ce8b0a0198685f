/*
 * Measures the flat area an entry covers on its canvas from its local box and matrix.
 */
#include "Runtime/UI/CanvasRenderEntry.h"

#include <algorithm>
#include <limits>

namespace Orvex {

Rectf ComputeCanvasEntryRect(const CanvasRenderEntry& entry) {
    // Bounds still at their inverted infinities, as with no vertices, give a default rect.
    if (!(entry.localMin.x <= entry.localMax.x))
        return {};
    const Vector3f& lo = entry.localMin;
    const Vector3f& hi = entry.localMax;
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick x, y and z: corner 5 is (hi.x, lo.y, hi.z).
        const Vector3f local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector3f p = entry.matrix.MultiplyPoint3(local);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace Orvex
