// The base device's vertex-light set-up and immediate shapes.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Utilities/Log.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The dodecahedron's outer radius over its inner one, so the faces touch the sphere.
constexpr float kDodecahedronScale = 1.258408f;

const float kDodecahedronCorners[20][3] = {
    {0.607f, 0.0f, 0.795f},      {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f},
    {-0.491f, -0.357f, 0.795f},  {0.188f, -0.577f, 0.795f},  {0.982f, 0.0f, 0.188f},
    {0.795f, 0.577f, -0.188f},   {0.304f, 0.934f, 0.188f},   {-0.304f, 0.934f, -0.188f},
    {-0.795f, 0.577f, 0.188f},   {-0.982f, 0.0f, -0.188f},   {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f},  {0.795f, -0.577f, -0.188f},
    {0.491f, 0.357f, -0.795f},   {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.0f, -0.795f},
    {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};
const int kDodecahedronFaces[12][5] = {
    {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},    {2, 9, 10, 11, 3},
    {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},  {16, 17, 10, 9, 8},
    {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14}, {15, 19, 18, 17, 16},
};

// Corners of the cube's six quads: bit 0 picks x high, bit 1 y high, bit 2 z high.
const int kCubeCorners[6][4] = {
    {1, 0, 2, 3}, {4, 5, 7, 6}, {2, 0, 4, 6}, {1, 3, 7, 5}, {0, 1, 5, 4}, {3, 2, 6, 7},
};

ShaderVector4 Rotated(const Matrix4x4f& view, const float* v, float sign, float w) {
    const Vector3f r = view.MultiplyVector3(Vector3f(v[0], v[1], v[2]));
    return {sign * r.x, sign * r.y, sign * r.z, w};
}

} // namespace

void GfxDevice::SetupVertexLight(int32_t index, const VertexLightDesc& light) {
    BuiltinParamValues& values = m_BuiltinParams;
    const Matrix4x4f& view = values.GetMatrix(BuiltinParamValues::kMatrixView);
    values.GetVector(index) = {light.color[0], light.color[1], light.color[2], light.color[3]};

    ShaderVector4& position = values.GetVector(BuiltinParamValues::kLightPositionFirst + index);
    if (light.type == 1) {
        position = Rotated(view, light.position, -1.0f, 0.0f);
    } else {
        const Vector3f p =
            view.MultiplyPoint3(Vector3f(light.position[0], light.position[1], light.position[2]));
        position = {p.x, p.y, p.z, 1.0f};
    }

    const float rangeSquared = light.range * light.range;
    ShaderVector4& spot = values.GetVector(BuiltinParamValues::kSpotDirectionFirst + index);
    ShaderVector4& atten = values.GetVector(BuiltinParamValues::kLightAttenFirst + index);
    if (light.spotAngle > 0.0f) {
        const float half = light.spotAngle * kPi / 360.0f;
        const float cosHalf = std::cos(half);
        const float difference = std::cos(half * 0.5f) - cosHalf;
        spot = Rotated(view, light.spotDirection, -1.0f, 0.0f);
        atten = {cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f, light.quadAtten, rangeSquared};
    } else {
        spot = {0.0f, 0.0f, 1.0f, 0.0f};
        atten = {-1.0f, 1.0f, light.quadAtten, rangeSquared};
    }
}

void GfxDevice::DrawImmediateShape(float x, float y, float z, float size, int32_t shape) {
    if (shape == 0) {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const auto& quad : kCubeCorners)
            for (int corner : quad)
                ImmediateVertex((corner & 1) ? x + size : x - size, (corner & 2) ? y + size : y - size,
                                (corner & 4) ? z + size : z - size);
        ImmediateEnd();
    } else if (shape == 1) {
        const float scale = kDodecahedronScale * size;
        auto emit = [&](int k) {
            const float* d = kDodecahedronCorners[k];
            ImmediateVertex(x + scale * d[0], y + scale * d[1], z + scale * d[2]);
        };
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const auto& face : kDodecahedronFaces)
            for (int fan = 1; fan <= 3; ++fan) {
                emit(face[0]);
                emit(face[fan]);
                emit(face[fan + 1]);
            }
        ImmediateEnd();
    } else {
        ReportError(0, "Unknown ImmediateShape");
    }
}

} // namespace Orvex
