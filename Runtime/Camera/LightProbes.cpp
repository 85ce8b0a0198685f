/*
 * Stores baked probes and turns a position into 27 blended lighting coefficients. A lookup picks a
 * start cell, walks from neighbour to neighbour until the point's weights in a cell are all
 * non-negative, then sums the corner probes by those weights. The walk and the sum index the
 * arrays without checking a cell's contents; they rely on the check made once after reading, so
 * code that fills the arrays another way must meet the same conditions. Lookups change nothing in
 * the object, only the caller's outputs and cached cell.
 */
#include "Runtime/Camera/LightProbes.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kProbeArrayMetaFlags = 1;
// Below this size a leading coefficient counts as zero and the quadratic is solved as a line.
constexpr float kQuadraticEpsilon = 0.00001f;

// Needs one name per coefficient: raising the count without adding names still compiles and leaves
// null names at the end.
constexpr const char* kCoefficientNames[kLightProbeCoefficientCount] = {
    "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
    "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
    "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]",
};
constexpr const char* kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
constexpr const char* kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
// Row by row, as stored.
constexpr const char* kMatrixNames[3][4] = {
    {"e00", "e01", "e02", "e03"}, {"e10", "e11", "e12", "e13"}, {"e20", "e21", "e22", "e23"}};

bool InRange(int32_t index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

// A weight that is not a number counts as negative, so the walk leaves through its face.
float OrderedWeight(float weight) {
    // NaN makes every ordered comparison false, which would upset the order tests in
    // SmallestCorner. If weights 0 to 2 are all NaN and weight 3 is 0, the first three become
    // equal and corner 2 is chosen.
    return std::isnan(weight) ? -FLT_MAX : weight;
}

// The corner of the smallest weight; ties go to the higher corner.
int32_t SmallestCorner(const float weights[4]) {
    const float w0 = OrderedWeight(weights[0]), w1 = OrderedWeight(weights[1]);
    const float w2 = OrderedWeight(weights[2]), w3 = OrderedWeight(weights[3]);
    // Strict tests hand a tie on: for -0.5, 0.7, -0.5, 1.3 neither corner 0 nor corner 1 is below
    // corner 2, which then beats corner 3.
    if (w0 < w1 && w0 < w2 && w0 < w3)
        return 0;
    if (w1 < w2 && w1 < w3)
        return 1;
    if (w2 < w3)
        return 2;
    return 3;
}

// Zero counts as inside, so a point on a shared face ends the walk in the first of its cells
// reached. NaN fails the test.
bool AllWeightsInside(const float weights[4]) {
    return weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f;
}

// Treats the point as having a fourth coordinate of 1, so column 3 is the constant term.
float RowTimesPoint(const Matrix3x4f& matrix, int32_t row, const Vector3f& p) {
    return matrix.Get(row, 0) * p.x + matrix.Get(row, 1) * p.y + matrix.Get(row, 2) * p.z + matrix.Get(row, 3);
}

// std::pow gives NaN for a negative base with a fractional exponent, so callers pass a
// non-negative value and put the sign back themselves.
double CubeRoot(double value) {
    return std::pow(value, 1.0 / 3.0);
}

// The real root of t^3 + a2 t^2 + a1 t + a0 the outer cell's triangle is swept to.
float SolveCubic(float a2, float a1, float a0) {
    // Substituting t = x - a, with a = a2 / 3, removes the square term and leaves x^3 + 3qx + 2r =
    // 0; the sign of d then picks the method. Doubles keep more digits through the cubes and
    // differences.
    const double a = static_cast<double>(a2) / 3.0;
    const double b = a1;
    const double c = a0;
    const double q = b / 3.0 - a * a;
    const double r = a * a * a - a * b / 2.0 + c / 2.0;
    const double d = q * q * q + r * r;
    double t;
    if (d >= 0.0) {
        // For t^3 - 8: a = 0, q = 0, r = -4 and d = 16, so s = 8, s3 = 2 and t = 2.
        const double s = std::sqrt(d) - r;
        const double s3 = s > 0.0 ? CubeRoot(s) : -CubeRoot(-s);
        // s3 = 0 means q = 0 and the cubic is (t + a)^3 + 0: its root is -a, not a division by 0.
        t = s3 != 0.0 ? s3 - q / s3 - a : -a;
    } else {
        // d < 0 forces q < 0, so root is positive. There are three real roots here and the cosine
        // form gives the largest: for -6, 11, -6 (roots 1, 2, 3) a = -2, q = -1/3, r = 0, theta is
        // a right angle and t = 1 + 2 = 3.
        const double root = std::sqrt(-q * q * q);
        // Rounding can push the quotient just past 1, where arccos has no answer.
        const double theta = std::acos(std::clamp(-r / root, -1.0, 1.0));
        const double cubeRoot = CubeRoot(root);
        t = (cubeRoot - q / cubeRoot) * std::cos(theta / 3.0) - a;
    }
    return static_cast<float>(t);
}

float SolveQuadratic(float a, float b, float c) {
    // Takes the root with the plus sign: 1, -3, 2 has discriminant 1 and gives (1 + 3) * 0.5 = 2.
    // Without a real root t is 0, which leaves the triangle on the hull face.
    if (std::fabs(a) >= kQuadraticEpsilon) {
        const float discriminant = b * b - 4.0f * a * c;
        return discriminant < 0.0f ? 0.0f : (std::sqrt(discriminant) - b) * (0.5f / a);
    }
    return std::fabs(b) <= kQuadraticEpsilon ? 0.0f : -c / b;
}

struct Point2 {
    float u, v;
};

// Twice the signed area; the factor and the sign cancel because the weights are ratios of two such
// areas.
float SignedArea(const Point2& a, const Point2& b, const Point2& c) {
    return (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
}

// The point with the coordinate along the dropped axis left out.
Point2 Project(const Vector3f& p, int32_t droppedAxis) {
    switch (droppedAxis) {
    case 0:
        return {p.y, p.z};
    case 1:
        return {p.x, p.z};
    default:
        return {p.x, p.y};
    }
}

// Leaving out the axis where the normal is largest keeps the projected triangle as large as
// possible, so the division by its area stays well conditioned. Ties go to the lower axis.
int32_t LargestAxis(const Vector3f& n) {
    const float x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
    if (x >= y && x >= z)
        return 0;
    if (y >= x && y >= z)
        return 1;
    return 2;
}

} // namespace

template <class TransferFunction>
void LightProbeCoefficients::Transfer(TransferFunction& transfer) {
    for (int32_t i = 0; i < kLightProbeCoefficientCount; ++i)
        transfer.Transfer(sh[i], kCoefficientNames[i]);
}

template <class TransferFunction>
void Matrix3x4f::Transfer(TransferFunction& transfer) {
    // The loops follow the stored order, not memory order: the second value stored, e01, is m[3].
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 4; ++column)
            transfer.Transfer(m[column * 3 + row], kMatrixNames[row][column]);
}

template <class TransferFunction>
void Tetrahedron::Transfer(TransferFunction& transfer) {
    for (int32_t i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndexNames[i]);
    for (int32_t i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighborNames[i]);
    transfer.Transfer(matrix, "matrix");
}

LightProbes::LightProbes(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_BakedPositions(label), m_BakedCoefficients(label), m_Tetrahedra(label),
      m_HullRays(label) {}

// Reader, writer and type tree share this one list, so their fields and order cannot drift apart.
template <class TransferFunction>
void LightProbes::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions", kProbeArrayMetaFlags);
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra", kProbeArrayMetaFlags);
    transfer.Transfer(m_HullRays, "hullRays", kProbeArrayMetaFlags);
}

void LightProbes::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void LightProbes::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
    // Checked only after all four arrays are read, since the check compares them with each other.
    if (IsConsistent())
        return;
    ReportLogMessage("Light probes refer to probes or cells they do not hold; they are used without cells.", 0,
                     "", 0, kLogError, GetInstanceID(), 0);
    // Positions and coefficients stay, so the probe count is unchanged; lookups take the path for
    // no cells and give zeros with cell -1.
    m_Tetrahedra.clear();
}

void LightProbes::TransferRemap(RemapPPtrTransfer& transfer) {
    // The base part is enough: the four arrays hold only numbers, no object references.
    NamedObject::Transfer(transfer);
}

void LightProbes::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "LightProbes", this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

bool LightProbes::IsConsistent() const {
    const size_t probes = m_BakedPositions.size();
    // With equal sizes, one range check of a corner covers both its position and its coefficients.
    if (m_BakedCoefficients.size() != probes)
        return false;
    return std::all_of(m_Tetrahedra.begin(), m_Tetrahedra.end(), [&](const Tetrahedron& cell) {
        // An outer cell's fourth index is a negative marker, not a probe. Rays are needed only for
        // corners of outer cells: corners 0, 1, 2 pass with three rays and fail with two.
        const int32_t corners = cell.IsOuter() ? 3 : 4;
        for (int32_t k = 0; k < corners; ++k)
            if (!InRange(cell.indices[k], probes) || (cell.IsOuter() && !InRange(cell.indices[k], m_HullRays.size())))
                return false;
        // All four neighbours must exist, for outer cells too, because the walk follows whichever
        // one the weights select.
        return std::all_of(cell.neighbors, cell.neighbors + 4,
                           [&](int32_t neighbor) { return InRange(neighbor, m_Tetrahedra.size()); });
    });
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, int32_t* rendererCell,
                                            float coefficients[kLightProbeCoefficientCount], int32_t& cellIndex,
                                            float weights[4], float& parameter) const {
    // Cleared first because AccumulateCoefficients adds to what is there, and the early returns
    // must leave zeros.
    std::fill_n(coefficients, kLightProbeCoefficientCount, 0.0f);
    if (m_Tetrahedra.empty()) {
        cellIndex = -1;
        std::fill_n(weights, 4, 0.0f);
        return;
    }
    // The caller's index wins over the cached cell; if both are out of range the walk starts at
    // cell 0.
    if (!InRange(cellIndex, m_Tetrahedra.size()) && rendererCell != nullptr)
        cellIndex = *rendererCell;
    int32_t steps = 0;
    FindTetrahedron(position, cellIndex, weights, parameter, steps);
    if (!InRange(cellIndex, m_Tetrahedra.size()))
        return;
    if (rendererCell != nullptr)
        *rendererCell = cellIndex;
    AccumulateCoefficients(m_Tetrahedra[static_cast<size_t>(cellIndex)], weights, coefficients);
}

void LightProbes::FindTetrahedron(const Vector3f& position, int32_t& cellIndex, float weights[4],
                                  float& parameter, int32_t& steps) const {
    steps = 0;
    const size_t count = m_Tetrahedra.size();
    if (count == 0) {
        cellIndex = -1;
        std::fill_n(weights, 4, 0.0f);
        return;
    }
    int32_t current = InRange(cellIndex, count) ? cellIndex : 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
    // There is at least one cell here, so the body runs and the weights get written. The limit
    // ends walks that circle through more than two cells.
    while (static_cast<size_t>(steps) < count) {
        // Set here rather than on choosing a neighbour, so that when the limit stops the walk the
        // index and the weights belong to the same cell.
        cellIndex = current;
        const Tetrahedron& cell = m_Tetrahedra[static_cast<size_t>(current)];
        GetBarycentricCoordinates(cell, position, weights, parameter);
        // Going from cell 4 to 7 and back to 4 stops at the second visit to 4, with beforePrevious
        // = 4 and steps = 2; some weight may still be negative.
        if (AllWeightsInside(weights) || current == beforePrevious)
            return;
        beforePrevious = previous;
        previous = current;
        // Neighbour k lies across the face opposite corner k, so the smallest weight names the
        // face the point is furthest beyond in weight terms.
        current = cell.neighbors[SmallestCorner(weights)];
        ++steps;
    }
}

void LightProbes::GetBarycentricCoordinates(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                                            float& parameter) const {
    if (cell.IsOuter()) {
        GetOuterCellCoordinates(cell, position, weights, parameter);
        return;
    }
    // The matrix works on the offset from corner 3, so its fourth column is not used. At corner 3
    // itself the offset is zero and the weights are 0, 0, 0, 1.
    const Vector3f d = position - m_BakedPositions[static_cast<size_t>(cell.indices[3])];
    for (int32_t row = 0; row < 3; ++row)
        weights[row] = cell.matrix.Get(row, 0) * d.x + cell.matrix.Get(row, 1) * d.y + cell.matrix.Get(row, 2) * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

void LightProbes::GetOuterCellCoordinates(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                                          float& parameter) const {
    Vector3f corners[3];
    for (int32_t k = 0; k < 3; ++k)
        corners[k] = m_BakedPositions[static_cast<size_t>(cell.indices[k])];
    // Only the sign matters for the test, and it depends on the corner order. With corners
    // (0,0,0), (1,0,0), (0,1,0), a point at z = -2 gives 2 and is outside; z = 2 gives -2.
    const float side = Dot(Cross(corners[2] - corners[0], corners[1] - corners[0]), position - corners[0]);
    parameter = side;
    if (side < 0.0f) {
        // Inside the hull: leave through neighbour 3 into the inner cell behind the face.
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }
    const float a = RowTimesPoint(cell.matrix, 0, position);
    const float b = RowTimesPoint(cell.matrix, 1, position);
    const float c = RowTimesPoint(cell.matrix, 2, position);
    // The cubic has a leading coefficient of 1, so the three rows supply its lower terms; the
    // quadratic takes them as a, b and c.
    const float t = cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c);
    parameter = t;
    Vector3f swept[3];
    // Each corner moves along its own ray by the same t; at t = 0 the triangle is the hull face.
    for (int32_t k = 0; k < 3; ++k)
        swept[k] = corners[k] + m_HullRays[static_cast<size_t>(cell.indices[k])] * t;
    const int32_t dropped = LargestAxis(Cross(swept[1] - swept[0], swept[2] - swept[0]));
    const Point2 p = Project(position, dropped);
    const Point2 p0 = Project(swept[0], dropped), p1 = Project(swept[1], dropped), p2 = Project(swept[2], dropped);
    const float area = SignedArea(p0, p1, p2);
    weights[0] = SignedArea(p, p1, p2) / area;
    weights[1] = SignedArea(p0, p, p2) / area;
    weights[2] = 1.0f - weights[0] - weights[1];
    // There is no fourth corner. Zero passes the inside test, and if another weight is negative
    // the walk leaves through that side, not back into the hull.
    weights[3] = 0.0f;
}

void LightProbes::AccumulateCoefficients(const Tetrahedron& cell, const float weights[4],
                                         float coefficients[kLightProbeCoefficientCount]) const {
    // Stops at three for an outer cell, whose indices[3] is negative and must not index the
    // probes.
    const int32_t corners = cell.IsOuter() ? 3 : 4;
    for (int32_t k = 0; k < corners; ++k) {
        const float* probe = m_BakedCoefficients[static_cast<size_t>(cell.indices[k])].sh;
        for (int32_t i = 0; i < kLightProbeCoefficientCount; ++i)
            coefficients[i] += weights[k] * probe[i];
    }
}

ORVEX_IMPLEMENT_CLASS(LightProbes, LightProbes::kClassID, NamedObject::kClassID)

} // namespace Orvex
