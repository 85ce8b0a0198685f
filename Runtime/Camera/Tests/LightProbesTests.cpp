/*
 * Checks light probe lookups on a hand-made asset of five probes and up to four cells, small
 * enough that its weights can be worked out on paper. The asset is written as a byte record, read
 * into a LightProbes object by the fixture and then queried through small wrappers that gather a
 * lookup's outputs in one struct. Expected blends use the same coefficient formula that filled the
 * record, so a wrong probe index or weight shows as a wrong number. Cell numbers are positions in
 * the list given to the loader, and the stored neighbours depend on that order.
 */
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// One stored cell: its matrix as the file holds it, row by row.
struct StoredCell {
    // The first three are probe numbers. The fourth is a probe number in an inner cell and a
    // negative kind in an outer one: -1 for the cubic, -2 for the quadratic.
    int32_t indices[4];
    // Entry k is the cell to try next when corner k has the smallest weight: kInner's {0, 0, 0, 1}
    // leads to cell 1 through corner 3.
    int32_t neighbors[4];
    // In an inner cell the first three columns turn the offset from corner 3 into weights 0 to 2,
    // and weight 3 is 1 minus their sum. In an outer cell each row yields one polynomial
    // coefficient, linear in the position, with column 3 as its constant.
    float rows[3][4];
};

constexpr float kThird = 1.0f / 3.0f;

// Five probes: the origin, the three unit points and (1, 1, 1). Cell 0 is the tetrahedron of the
// origin and the unit points, its corners ordered so that its matrix is no symmetric one (weights
// y, z, x); cell 1 lies across their common face with corner (1, 1, 1). Cells 2 and 3 are outer
// cells on that face, swept along rays (1, 1, 1) to the plane x + y + z = 1 + 3t: cell 2 finds t
// from the cubic t^3 = (x + y + z - 1) / 3, cell 3 from the linear t = (x + y + z - 1) / 3.
const Vector3f kProbes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
// Probes 1 to 3, the corners of the outer cells, have a ray; the zeros keep this array as long as
// kProbes.
const Vector3f kRays[] = {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}};
// The 9s in column 3 enter no expected weight, so a lookup that added that column for an inner
// cell would be off by 9.
const StoredCell kInner = {{2, 3, 1, 0}, {0, 0, 0, 1}, {{0, 1, 0, 9}, {0, 0, 1, 9}, {1, 0, 0, 9}}};
const StoredCell kAcross = {
    {1, 2, 3, 4}, {1, 1, 0, 0}, {{0.5f, -0.5f, -0.5f, 0}, {-0.5f, 0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0.5f, 0}}};
// The rows are a, b and c of t^3 + a t^2 + b t + c. Here a = b = 0 and c = (1 - x - y - z) / 3, so
// x + y + z = 4 gives t^3 - 1 = 0 and t = 1.
const StoredCell kCubic = {{1, 3, 2, -1}, {2, 2, 2, 0}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {-kThird, -kThird, -kThird, kThird}}};
// The rows are A, B and C of A t^2 + B t + C. A = 0 with B = 1 leaves t + C = 0, a case that the
// usual formula with its division by 2A cannot solve.
const StoredCell kQuadratic = {
    {1, 3, 2, -2}, {3, 3, 3, 0}, {{0, 0, 0, 0}, {0, 0, 0, 1}, {-kThird, -kThird, -kThird, kThird}}};

// Probe i's coefficient k is (i + 1) (k + 1).
float Coefficient(int32_t probe, int32_t k) {
    return static_cast<float>((probe + 1) * (k + 1));
}

// Writes the count before the vectors and returns the same record, so the caller can chain the
// next value.
StoredRecordBytes& Vectors(StoredRecordBytes& bytes, const Vector3f* vectors, int32_t count) {
    bytes.Int32(count);
    for (int32_t i = 0; i < count; ++i)
        bytes.Float(vectors[i].x).Float(vectors[i].y).Float(vectors[i].z);
    return bytes;
}

// The order of the writes is the record's layout; swapping two of them shifts everything read
// after that point. Positions and rays number five whatever the arguments, so a coefficientCount
// other than 5 makes an asset whose arrays disagree.
void StoreAsset(StoredRecordBytes& bytes, const std::vector<StoredCell>& cells, int32_t coefficientCount = 5) {
    bytes.String("probes");
    Vectors(bytes, kProbes, 5).Int32(coefficientCount);
    // The count just written is one of probes, not floats: each probe's coefficients follow with
    // no count of their own.
    for (int32_t probe = 0; probe < coefficientCount; ++probe)
        for (int32_t k = 0; k < kLightProbeCoefficientCount; ++k)
            bytes.Float(Coefficient(probe, k));
    bytes.Int32(static_cast<int32_t>(cells.size()));
    for (const StoredCell& cell : cells) {
        for (const int32_t index : cell.indices)
            bytes.Int32(index);
        for (const int32_t neighbor : cell.neighbors)
            bytes.Int32(neighbor);
        for (const auto& row : cell.rows)
            for (const float value : row)
                bytes.Float(value);
    }
    Vectors(bytes, kRays, 5);
}

class LightProbesTest : public CameraTest {
protected:
    LightProbes& Load(const std::vector<StoredCell>& cells, int32_t coefficientCount = 5) {
        StoredRecordBytes bytes;
        StoreAsset(bytes, cells, coefficientCount);
        return Read(bytes);
    }
    // Expects the read to succeed even for an asset that is refused, because a refusal shows as an
    // empty cell list and a console message. EXPECT is needed here, since ASSERT works only in
    // functions returning void.
    LightProbes& Read(const StoredRecordBytes& bytes) {
        auto* probes = static_cast<LightProbes*>(
            Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Own(*probes);
        EXPECT_TRUE(ReadObjectRecord(*probes, bytes.Get()));
        return *probes;
    }
    LightProbes& LoadAll() { return Load({kInner, kAcross, kCubic, kQuadratic}); }
};

// The cell goes in as the start of the walk and comes out as the cell found. The arrays have no
// initial value, so the lookup has to fill them even when it finds no cell.
struct Lookup {
    float coefficients[kLightProbeCoefficientCount];
    int32_t cell;
    float weights[4];
    float parameter = 0.0f;
};

Lookup Interpolate(const LightProbes& probes, const Vector3f& position, int32_t startCell,
                   int32_t* rendererCell = nullptr) {
    Lookup lookup;
    lookup.cell = startCell;
    probes.GetInterpolatedLightProbe(position, rendererCell, lookup.coefficients, lookup.cell, lookup.weights,
                                     lookup.parameter);
    return lookup;
}

void ExpectWeights(const Lookup& lookup, const float (&expected)[4]) {
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_NEAR(lookup.weights[k], expected[k], 1e-5f) << "weight " << k;
}

// The coefficients blended from the probes with the weights, k < corners.
void ExpectBlend(const Lookup& lookup, const int32_t (&probes)[4], const float (&weights)[4], int32_t corners) {
    for (int32_t i = 0; i < kLightProbeCoefficientCount; ++i) {
        float expected = 0.0f;
        // With three corners the loop stops before the fourth index, which in an outer cell is a
        // kind and not a probe.
        for (int32_t k = 0; k < corners; ++k)
            expected += weights[k] * Coefficient(probes[k], i);
        EXPECT_NEAR(lookup.coefficients[i], expected, 1e-3f) << "coefficient " << i;
    }
}

TEST_F(LightProbesTest, AnAssetWithoutCellsGivesNoCellAndNoLight) {
    const LightProbes& probes = Load({});
    // Cell 0 is a usual start, but with no cells it must come back as -1 and not be used as an
    // index.
    const Lookup lookup = Interpolate(probes, Vector3f(0.2f, 0.2f, 0.2f), 0);
    EXPECT_EQ(lookup.cell, -1);
    ExpectWeights(lookup, {0, 0, 0, 0});
    for (const float value : lookup.coefficients)
        EXPECT_EQ(value, 0.0f);
}

TEST_F(LightProbesTest, InnerCellBlendsFourProbesByTheStoredRowsOfItsMatrix) {
    const LightProbes& probes = LoadAll();
    int32_t rendererCell = -1;
    // The weights are y, z, x and 1 - 0.6. Coefficient 0 is then 0.3·3 + 0.1·4 + 0.2·2 + 0.4·1 =
    // 2.1.
    const Lookup lookup = Interpolate(probes, Vector3f(0.2f, 0.3f, 0.1f), -1, &rendererCell);
    EXPECT_EQ(lookup.cell, 0);
    EXPECT_EQ(rendererCell, 0);
    ExpectWeights(lookup, {0.3f, 0.1f, 0.2f, 0.4f});
    ExpectBlend(lookup, kInner.indices, {0.3f, 0.1f, 0.2f, 0.4f}, 4);
}

TEST_F(LightProbesTest, WalkStartsAtTheRendererCellAndKeepsTheCellFound) {
    const LightProbes& probes = LoadAll();
    int32_t rendererCell = -1;
    // Cell 0 gives this point the weights 0.6, 0.6, 0.6 and -0.8, so the walk leaves through
    // corner 3 into cell 1.
    const Vector3f beyondFace(0.6f, 0.6f, 0.6f);
    const Lookup first = Interpolate(probes, beyondFace, -1, &rendererCell);
    EXPECT_EQ(first.cell, 1);
    EXPECT_EQ(rendererCell, 1);
    ExpectWeights(first, {0.2f, 0.2f, 0.2f, 0.4f});
    ExpectBlend(first, kAcross.indices, {0.2f, 0.2f, 0.2f, 0.4f}, 4);

    int32_t cell = -1, steps = -1;
    float weights[4], parameter = 0.0f;
    // Starting from the remembered cell takes no step, which is what keeping it per renderer
    // saves.
    cell = rendererCell;
    probes.FindTetrahedron(beyondFace, cell, weights, parameter, steps);
    EXPECT_EQ(cell, 1);
    EXPECT_EQ(steps, 0);
}

TEST_F(LightProbesTest, WalksEndWhereTheirRulesSay) {
    struct Case {
        const char* what;
        Vector3f position;
        int32_t start;
        int32_t cell;
        int32_t steps;
    };
    // The shared-face values are binary fractions, so the fourth weight is exactly 0. In the tie,
    // cell 0 gives -1, 1.5, 1.5, -1; cell 1 then has its smallest weight, -1.5, at corner 1, whose
    // neighbour is cell 1 itself, so the walk goes 0, 1, 1, 1. The bounce goes 0, 1, 0.
    const Case cases[] = {
        // A weight of exactly 0 counts as inside: the first cell reached keeps the point.
        {"shared face from cell 0", {0.5f, 0.25f, 0.25f}, 0, 0, 0},
        {"shared face from cell 1", {0.5f, 0.25f, 0.25f}, 1, 1, 0},
        // Cell 0's corners 0 and 3 tie for the smallest weight: corner 3 wins, into cell 1.
        {"tie of corners 0 and 3", {1.5f, -1.0f, 1.5f}, 0, 1, 3},
        // Each cell points at the other: the walk stops at its second visit of cell 0.
        {"bounce", {2.0f, 2.0f, 2.0f}, 0, 0, 2},
        // Inside the hull an outer cell sends the walk through neighbour 3.
        {"inside from an outer cell", {0.2f, 0.3f, 0.1f}, 2, 0, 1},
        {"start outside the cells", {0.2f, 0.3f, 0.1f}, 17, 0, 0},
    };
    const LightProbes& probes = LoadAll();
    for (const Case& c : cases) {
        // Steps starts at -1 so that an expected 0 proves the call wrote it.
        int32_t cell = c.start, steps = -1;
        float weights[4], parameter = 0.0f;
        probes.FindTetrahedron(c.position, cell, weights, parameter, steps);
        EXPECT_EQ(cell, c.cell) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

TEST_F(LightProbesTest, ABouncedWalkBlendsWithItsNegativeWeights) {
    // The weights are not clamped but still sum to 1: 2 + 2 + 2 - 5. Coefficient 0 becomes 2·(3 +
    // 4 + 2) - 5·1 = 13, beyond the value of any one probe.
    const Lookup lookup = Interpolate(LoadAll(), Vector3f(2.0f, 2.0f, 2.0f), 0);
    EXPECT_EQ(lookup.cell, 0);
    ExpectWeights(lookup, {2.0f, 2.0f, 2.0f, -5.0f});
    ExpectBlend(lookup, kInner.indices, {2.0f, 2.0f, 2.0f, -5.0f}, 4);
}

TEST_F(LightProbesTest, OuterCellsBlendThreeProbesOnTheSweptTriangle) {
    const LightProbes& probes = LoadAll();
    // On the triangle swept to t = 1: half its first corner, a quarter of each other.
    const Vector3f outside(1.5f, 1.25f, 1.25f);
    // Both cells reach t = 1 here, as (4 - 1) / 3 is 1 and so is its cube root. They list the same
    // three corners, so kCubic's indices serve for both.
    for (const int32_t cell : {2, 3}) {
        const Lookup lookup = Interpolate(probes, outside, cell);
        EXPECT_EQ(lookup.cell, cell);
        EXPECT_NEAR(lookup.parameter, 1.0f, 1e-5f) << cell;
        ExpectWeights(lookup, {0.5f, 0.25f, 0.25f, 0.0f});
        ExpectBlend(lookup, kCubic.indices, {0.5f, 0.25f, 0.25f, 0.0f}, 3);
    }
}

TEST_F(LightProbesTest, OuterCellParametersOfDegeneratePolynomials) {
    struct Case {
        const char* what;
        int32_t kind;
        float a, b, c;
        float parameter;
    };
    const Case cases[] = {
        // (t + 1)^3: the cube root of the reduced form is 0, the root is -a.
        {"triple root", -1, 3.0f, 3.0f, 1.0f, -1.0f},
        {"cubic without constant", -1, 0.0f, 0.0f, 0.0f, 0.0f},
        {"quadratic with A = B = 0", -2, 0.0f, 0.0f, 5.0f, 0.0f},
        {"quadratic without real root", -2, 1.0f, 0.0f, 1.0f, 0.0f},
        {"quadratic (t - 2)(t + 1)", -2, 1.0f, -1.0f, -2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // With zeros in the first three columns the coefficients are a, b and c at any position.
        // The neighbours name cell 0, the one cell of this asset, so it loads without being
        // refused.
        const StoredCell cell = {{1, 3, 2, c.kind}, {0, 0, 0, 0}, {{0, 0, 0, c.a}, {0, 0, 0, c.b}, {0, 0, 0, c.c}}};
        const LightProbes& probes = Load({cell});
        float weights[4], parameter = 0.0f;
        Tetrahedron held = {};
        std::copy_n(cell.indices, 4, held.indices);
        // The record holds the matrix row by row, the object column by column: stored row 1,
        // column 3 goes to element 3·3 + 1 = 10.
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 4; ++column)
                held.matrix.m[column * 3 + row] = cell.rows[row][column];
        probes.GetBarycentricCoordinates(held, Vector3f(1.0f, 1.0f, 1.0f), weights, parameter);
        EXPECT_EQ(parameter, c.parameter) << c.what;
        for (const float weight : weights)
            EXPECT_TRUE(std::isfinite(weight)) << c.what;
    }
}

TEST_F(LightProbesTest, AssetsWhoseArraysDisagreeAreRefusedOnceAfterReading) {
    StoredCell pastProbes = kInner;
    pastProbes.indices[1] = 5;
    StoredCell pastCells = kAcross;
    pastCells.neighbors[2] = 4;
    StoredCell negativeInner = kInner;
    negativeInner.indices[0] = -3;
    struct Case {
        const char* what;
        std::vector<StoredCell> cells;
        int32_t coefficientCount;
    };
    // Each asset breaks one rule and keeps the others. The cells come in pairs because kInner
    // names cell 1 as a neighbour, which would be out of range in an asset of one cell.
    const Case cases[] = {
        {"corner past the probes", {kInner, pastProbes}, 5},
        {"neighbour past the cells", {kInner, pastCells}, 5},
        {"negative corner of an inner cell", {negativeInner, kAcross}, 5},
        {"probes without coefficients", {kInner, kAcross}, 4},
    };
    for (const Case& c : cases) {
        // The capture must exist before the load, since the message is logged during it.
        ConsoleCapture console;
        const LightProbes& probes = Load(c.cells, c.coefficientCount);
        EXPECT_EQ(probes.GetCellCount(), 0u) << c.what;
        EXPECT_NE(console.GetText().find("Light probes refer to probes or cells they do not hold"),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(Interpolate(probes, Vector3f(0.2f, 0.3f, 0.1f), 1).cell, -1) << c.what;
    }
}

TEST_F(LightProbesTest, WritesTheRecordItRead) {
    StoredRecordBytes stored;
    StoreAsset(stored, {kInner, kAcross, kCubic, kQuadratic});
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(Read(stored), written));
    // Equal bytes mean that even values no weight uses, such as the 9s of kInner, survive reading
    // and writing.
    EXPECT_EQ(HexOf(written), HexOf(stored.Get()));
}

} // namespace
} // namespace Orvex
