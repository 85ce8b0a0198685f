// Runtime/Camera/LightProbes.h
#pragma once
// A scene's baked light probes: probe positions, nine spherical-harmonics coefficients per colour
// channel at each probe, and a partition of space into cells (tetrahedra inside the probes' hull,
// hull triangles extended outward beyond it) that lookups walk to blend the probes round a point.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

constexpr int32_t kLightProbeCoefficientCount = 27;

// A position or hull ray as stored.
struct LightProbeVector : Vector3f {
    static const char* GetTypeString() { return "Vector3f"; }
};

// Coefficient k of the nine occupies sh[3k .. 3k + 2], one value per colour channel. Its stored
// type name is the text lightmap entries use too.
struct LightProbeCoefficients {
    float sh[kLightProbeCoefficientCount];

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Three rows of four; held by columns (e00, e10, e20, e01, ...), stored by rows.
struct Matrix3x4f {
    float m[12];

    float Get(int32_t row, int32_t column) const { return m[column * 3 + row]; }
    static const char* GetTypeString() { return "Matrix3x4f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One cell. An inner cell's corners are four probes and its matrix maps an offset from corner 3 to
// the first three barycentric weights. An outer cell has a hull triangle in indices[0..2] and a
// negative indices[3] (-1: its parameter solves a cubic, else a quadratic), neighbour 3 is the
// inner cell behind the face, and its matrix rows give the polynomial's coefficients.
struct Tetrahedron {
    int32_t indices[4];
    int32_t neighbors[4];
    Matrix3x4f matrix;

    bool IsOuter() const { return indices[3] < 0; }
    static const char* GetTypeString() { return "Tetrahedron"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class LightProbes : public NamedObject {
public:
    static constexpr int32_t kClassID = 197;

    LightProbes(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    // An asset whose arrays disagree (a corner or neighbour outside its array, a probe without
    // coefficients or hull ray) is refused here, once: it keeps no cells, so lookups never index
    // past an array.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    size_t GetCellCount() const { return m_Tetrahedra.size(); }
    size_t GetProbeCount() const { return m_BakedPositions.size(); }

    // The lighting at the position, blended from the probes of the cell the walk ends in; zeros
    // without cells or outside them. A cell index outside the cells starts from the renderer's
    // cached cell (its light-probe tetrahedron hint, null for none), which then holds the cell used.
    // The parameter is the outer cell's t when the walk ends in one.
    void GetInterpolatedLightProbe(const Vector3f& position, int32_t* rendererCell,
                                   float coefficients[kLightProbeCoefficientCount], int32_t& cellIndex,
                                   float weights[4], float& parameter) const;
    // Walks from the cell towards the point; ends in the cell holding it, on a bounce between two
    // cells, or after as many steps as there are cells, with the last cell's weights.
    void FindTetrahedron(const Vector3f& position, int32_t& cellIndex, float weights[4], float& parameter,
                         int32_t& steps) const;
    void GetBarycentricCoordinates(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                                   float& parameter) const;
    void AccumulateCoefficients(const Tetrahedron& cell, const float weights[4],
                                float coefficients[kLightProbeCoefficientCount]) const;

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    bool IsConsistent() const;
    void GetOuterCellCoordinates(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                                 float& parameter) const;

    DynamicArray<LightProbeVector> m_BakedPositions;
    DynamicArray<LightProbeCoefficients> m_BakedCoefficients;
    DynamicArray<Tetrahedron> m_Tetrahedra;
    DynamicArray<LightProbeVector> m_HullRays;
};

ORVEX_DECLARE_CLASS(LightProbes)

} // namespace Orvex
