/*
 * Writes the bytes of a stored light-probe record by hand and reads them into a newly produced
 * object. The order of the writes is the record's layout, so none of them can be moved or left out
 * on its own.
 */
#include "Runtime/Camera/Tests/RedBlueLightProbes.h"

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

namespace Orvex {

namespace {

// 2·√π in the constant band gives the colour 1 once a shader evaluates the harmonics.
constexpr float kFullStrength = 3.5449077f;

const Vector3f kCorners[4] = {RedBlueLightProbes::kRedProbe, {0.0f, 1.5f, 6.0f}, {1.5f, 0.0f, 5.0f},
                              {0.0f, -1.5f, 6.0f}};
// The inverse of the offsets of corners 0 to 2 from corner 3, row by row.
constexpr float kThird = 1.0f / 3.0f;
// Applied to a point minus corner 3, the rows give the weights of corners 0 to 2, and corner 3
// takes the rest. The centre (0, 0, 5.5) has the offset (0, 1.5, -0.5), which gives 0.25 in each
// row and leaves 0.25.
constexpr float kCellRows[3][4] = {{-kThird, 0.0f, -0.5f, 0.0f}, {0.0f, kThird, 0.5f, 0.0f}, {kThird, 0.0f, -0.5f, 0.0f}};

// Writes the count and then the floats; the pointer must lead to four vectors.
void StoreVectors(StoredRecordBytes& bytes, const Vector3f* vectors) {
    bytes.Int32(4);
    for (int32_t i = 0; i < 4; ++i)
        bytes.Float(vectors[i].x).Float(vectors[i].y).Float(vectors[i].z);
}

} // namespace

LightProbes* RedBlueLightProbes::Make() {
    StoredRecordBytes bytes;
    bytes.String("red and blue");
    StoreVectors(bytes, kCorners);
    bytes.Int32(4);
    for (int32_t probe = 0; probe < 4; ++probe) {
        const bool red = probe < 2;
        // The first three floats are the constant band of red, green and blue; the rest stay zero.
        bytes.Float(red ? kFullStrength : 0.0f).Float(0.0f).Float(red ? 0.0f : kFullStrength);
        for (int32_t i = 3; i < kLightProbeCoefficientCount; ++i)
            bytes.Float(0.0f);
    }
    bytes.Int32(1);
    for (const int32_t index : {0, 1, 2, 3})
        bytes.Int32(index);
    for (int32_t side = 0; side < 4; ++side)
        bytes.Int32(0);
    for (const auto& row : kCellRows)
        for (const float value : row)
            bytes.Float(value);
    const Vector3f noRays[4] = {};
    StoreVectors(bytes, noRays);
    auto* probes = static_cast<LightProbes*>(
        Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (probes != nullptr && !ReadObjectRecord(*probes, bytes.Get())) {
        DestroySingleObject(probes);
        return nullptr;
    }
    return probes;
}

} // namespace Orvex
