/*
 * Places new particles on or in a shape and aims them. Start samples a point and direction for
 * each particle, analytically or from a mesh, and ApplyShapeSample adds the point to the position
 * and turns the existing velocity, so position and velocity must be set first. Mesh sampling works
 * from cached vertices and area-sorted triangles, rebuilt on load and dropped when the mesh is
 * deleted. CalculateProceduralBounds repeats the same shape rules as extents, so a change to the
 * sampling needs a matching change there.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"

#include "Runtime/Core/Math/Intersection.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex {

namespace {

constexpr float kDegreesToRadians = 6.2831853f / 360.0f;

// Zero-length input, such as a missing normal, gives zero instead of a division by zero.
Vector3f NormalizeOrZero(const Vector3f& v) {
    const float length = Magnitude(v);
    return length > 0.00001f ? v * (1.0f / length) : Vector3f(0, 0, 0);
}

// Adding 1 to the factor makes 255 an exact identity: 200 * 256 >> 8 is 200, while a factor of 127
// gives 100. Red goes in the lowest byte.
ColorRGBA32 MultiplyColor(ColorRGBA32 color, ColorRGBA32 factor) {
    auto channel = [](uint8_t c, uint8_t f) { return static_cast<uint8_t>((c * (f + 1)) >> 8); };
    return ColorRGBA32(channel(color.r, factor.r) | (channel(color.g, factor.g) << 8) |
                       (channel(color.b, factor.b) << 16) | (static_cast<uint32_t>(channel(color.a, factor.a)) << 24));
}

} // namespace

// The fixed seed holds until AfterLoad reseeds from the settings.
ShapeModule::ShapeModule(Object* owner) : ParticleSystemModule(true), m_Vertices(kMemParticles), m_Triangles(kMemParticles), m_MeshNode(owner) {
    m_Random.SetSeed(0);
}

ShapeModule::~ShapeModule() = default;

// The comparisons are written so that NaN falls to the minimum. The radius stays above zero, while
// lengths and box sides may be zero and flatten the shape.
void ShapeModule::CheckConsistency() {
    m_Type = std::clamp<int32_t>(m_Type, kShapeSphere, kShapeConeVolumeShell);
    m_PlacementMode = std::clamp<int32_t>(m_PlacementMode, kPlacementVertex, kPlacementTriangle);
    m_Angle = std::clamp(m_Angle, 0.0f, 90.0f);
    m_Radius = m_Radius > 0.01f ? m_Radius : 0.01f;
    for (float* size : {&m_Length, &m_BoxX, &m_BoxY, &m_BoxZ})
        *size = *size > 0.0f ? *size : 0.0f;
}

// The link and the pointer go together: without the link, DidDeleteMesh could not be relied on to
// clear the pointer.
void ShapeModule::LeaveMesh() {
    m_MeshNode.Unlink();
    m_ResolvedMesh = nullptr;
}

// The area must be reset with the triangles because RebuildMeshCache adds to it.
void ShapeModule::ClearMeshCache() {
    m_Vertices.resize_uninitialized(0);
    m_Triangles.resize_uninitialized(0);
    m_TotalArea = 0.0f;
}

// The old mesh is left before the new one is joined, and joining comes before the rebuild because
// the rebuild may leave the mesh again.
void ShapeModule::AfterLoad(const ParticleSystemSettings& settings) {
    LeaveMesh();
    m_ResolvedMesh = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    if (m_ResolvedMesh != nullptr)
        m_ResolvedMesh->AddObjectUser(m_MeshNode);
    RebuildMeshCache();
    ResetSeed(settings);
}

void ShapeModule::DidDeleteMesh() {
    // The mesh is going: its list must not keep this node, nor the caches its data.
    LeaveMesh();
    ClearMeshCache();
}

// Only the first submesh is used. Strips are expanded to a triangle list so the rest handles one
// layout.
void ShapeModule::RebuildMeshCache() {
    ClearMeshCache();
    const Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const uint16_t* indices = mesh->GetSubMeshIndexPointer(0);
    std::vector<uint16_t> list;
    if (indices != nullptr && subMesh.topology == kPrimitiveTriangles) {
        // Indices beyond the last whole triangle are dropped: 8 indices give 6.
        list.assign(indices, indices + subMesh.indexCount / 3 * 3);
    } else if (indices != nullptr && subMesh.topology == kPrimitiveTriangleStrip) {
        list.resize(CountTrianglesInStrip(indices, subMesh.indexCount) * 3);
        StripToTriangleList(indices, subMesh.indexCount, list.data());
    } else {
        // Other topologies have no triangles to sample. Leaving the mesh makes Start return early
        // and the bounds shrink to a point.
        LeaveMesh();
        return;
    }

    const VertexData& data = mesh->GetVertexData();
    const size_t vertexCount = mesh->GetVertexCount();
    const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    const StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    // Returning here leaves no triangles, which Start checks before it samples.
    if (positions.IsNull() || !m_Vertices.resize_uninitialized(vertexCount))
        return;
    for (size_t i = 0; i < vertexCount; ++i) {
        m_Vertices[i].position = positions.Get(i);
        m_Vertices[i].normal = normals.IsNull() ? Vector3f(0, 0, 0) : normals.Get(i);
        // White is neutral in MultiplyColor, so a mesh without colours leaves the particles' own
        // colours unchanged.
        m_Vertices[i].color = colors.IsNull() ? ColorRGBA32(0xFFFFFFFFu) : colors.Get(i);
    }
    // Triangles naming a vertex the mesh does not have are left out.
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
        MeshTriangle triangle;
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            triangle.indices[k] = list[t + k];
            inRange = inRange && triangle.indices[k] < vertexCount;
        }
        if (!inRange)
            continue;
        triangle.area = TriangleArea(m_Vertices[triangle.indices[0]].position, m_Vertices[triangle.indices[1]].position,
                                     m_Vertices[triangle.indices[2]].position);
        m_TotalArea += triangle.area;
        m_Triangles.push_back(triangle);
    }
    // Largest first, so the linear search in SampleMesh usually ends after few triangles.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshTriangle& a, const MeshTriangle& b) { return a.area > b.area; });
}

// The square root spreads points evenly by area. A draw of 0.75 gives a radius of 0.5, and the
// quarter of draws from there up fills the inner quarter of the disc's area.
void ShapeModule::DiscPoint(float& x, float& y) {
    const float phi = Angle();
    const float rho = std::sqrt(1.0f - m_Random.GetFloat());
    x = rho * std::cos(phi);
    y = rho * std::sin(phi);
}

void ShapeModule::RingPoint(float& x, float& y) {
    const float phi = Angle();
    const Vector3f ring = NormalizeOrZero(Vector3f(std::cos(phi), std::sin(phi), 0.0f));
    x = ring.x;
    y = ring.y;
}

// Returns a point in shape space, before the world scale, and a direction that need not have unit
// length, since ApplyShapeSample normalizes it.
ShapeModule::Sample ShapeModule::SampleAnalytic(float sinAngle, float cosAngle) {
    Sample sample;
    const float R = m_Radius;
    switch (m_Type) {
    case kShapeSphere:
    case kShapeSphereShell:
    case kShapeHemisphere:
    case kShapeHemisphereShell: {
        // An even z together with an even angle covers the sphere's surface evenly.
        const float z = 1.0f - 2.0f * m_Random.GetFloat();
        const float phi = Angle();
        const bool solid = m_Type == kShapeSphere || m_Type == kShapeHemisphere;
        // The cube root does for volume what the square root does for a disc: a draw of 0.125
        // gives half the radius, which encloses an eighth of the volume.
        const float rho = solid ? std::pow(m_Random.GetFloat(), 0.33333334f) : 1.0f;
        const float s = std::sqrt(1.0f - z * z);
        sample.position = Vector3f(s * std::cos(phi), s * std::sin(phi), z) * (R * rho);
        // Folding the lower half up keeps the density even and needs no rejected draws.
        if (m_Type == kShapeHemisphere || m_Type == kShapeHemisphereShell)
            sample.position.z = std::fabs(sample.position.z);
        sample.direction = sample.position;
        break;
    }
    case kShapeCone:
    case kShapeConeShell: {
        float x, y;
        if (m_Type == kShapeCone)
            DiscPoint(x, y);
        else
            RingPoint(x, y);
        sample.position = Vector3f(R * x, R * y, 0.0f);
        // The tilt grows with the distance from the axis: the centre emits straight along z and
        // the rim at the full angle. At 30 degrees the rim point (1, 0) aims along (0.5, 0,
        // 0.866). A random direction takes a second disc point, which stays inside the cone.
        float dx = x, dy = y;
        if (m_RandomDirection)
            DiscPoint(dx, dy);
        sample.direction = Vector3f(sinAngle * dx, sinAngle * dy, cosAngle);
        break;
    }
    case kShapeBox: {
        const float x = m_BoxX * 0.5f * (1.0f - 2.0f * m_Random.GetFloat());
        const float y = m_BoxY * 0.5f * (1.0f - 2.0f * m_Random.GetFloat());
        const float z = m_BoxZ * 0.5f * (1.0f - 2.0f * m_Random.GetFloat());
        sample.position = Vector3f(x, y, z);
        sample.direction = Vector3f(0, 0, 1);
        break;
    }
    // Handles the cone volumes; Start takes the mesh type elsewhere. The base point is moved along
    // its own direction by up to m_Length, so the volume widens with the angle.
    default: {
        float x, y;
        if (m_Type == kShapeConeVolume)
            DiscPoint(x, y);
        else
            RingPoint(x, y);
        const Vector3f v(sinAngle * x, sinAngle * y, cosAngle);
        const float t = m_Length * m_Random.GetFloat();
        sample.position = Vector3f(R * x, R * y, 0.0f) + NormalizeOrZero(v) * t;
        sample.direction = v;
        break;
    }
    }
    return sample;
}

// Both caches must be non-empty, as Start ensures; an empty vertex array would make the modulo
// divide by zero.
ShapeModule::Sample ShapeModule::SampleMesh(ColorRGBA32& color) {
    Sample sample;
    if (m_PlacementMode == kPlacementVertex) {
        const MeshVertex& vertex = m_Vertices[m_Random.Get() % m_Vertices.size()];
        sample.position = vertex.position;
        sample.direction = vertex.normal;
        color = vertex.color;
        return sample;
    }
    // Picks a triangle in proportion to its area. For areas 6, 3 and 1, a target of 7.5 passes the
    // first sum of 6 and stops at 9, the second triangle. The total was summed before sorting, so
    // rounding can leave the target above the last sum; then the largest triangle, index 0, is
    // used.
    const float target = m_TotalArea * (1.0f - m_Random.GetFloat());
    size_t chosen = 0;
    float sum = 0.0f;
    for (size_t i = 0; i < m_Triangles.size(); ++i) {
        sum += m_Triangles[i].area;
        if (target <= sum) {
            chosen = i;
            break;
        }
    }
    float u = m_Random.GetFloat();
    float v = m_Random.GetFloat();
    // Points in the far half of the unit square are mirrored into the triangle: (0.8, 0.7) becomes
    // (0.2, 0.3), leaving 0.5 for the third corner.
    if (u + v > 1.0f) {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    float weights[3] = {u, v, 1.0f - u - v};
    // Removing one corner's weight moves the point onto the opposite edge. Halving it between the
    // others keeps the sum at 1: 0.2, 0.3, 0.5 without the third becomes 0.45, 0.55, 0.
    if (m_PlacementMode == kPlacementEdge) {
        const uint32_t k = m_Random.Get() % 3;
        const float half = weights[k] * 0.5f;
        weights[k] = 0.0f;
        weights[(k + 1) % 3] += half;
        weights[(k + 2) % 3] += half;
    }
    const MeshTriangle& triangle = m_Triangles[chosen];
    float rgba[4] = {0, 0, 0, 0};
    sample.position = sample.direction = Vector3f(0, 0, 0);
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& vertex = m_Vertices[triangle.indices[k]];
        sample.position += vertex.position * weights[k];
        sample.direction += vertex.normal * weights[k];
        const uint8_t channels[4] = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
        for (int c = 0; c < 4; ++c)
            rgba[c] += channels[c] / 255.0f * weights[k];
    }
    ConvertColorRGBAToColorRGBA32(color, ColorRGBA(rgba[0], rgba[1], rgba[2], rgba[3]));
    return sample;
}

// The world scale stretches the offset but not the direction, so a scaled shape does not bend the
// directions.
void ShapeModule::ApplyShapeSample(const Matrix4x4f& emission, const Vector3f& worldScale, ParticleBuffer& particles,
                                   size_t i, const Sample& sample, bool randomDirection) {
    Vector3f direction = sample.direction;
    if (randomDirection) {
        const float z = 1.0f - 2.0f * m_Random.GetFloat();
        const float phi = Angle();
        const float s = std::sqrt(1.0f - z * z);
        direction = Vector3f(s * std::cos(phi), s * std::sin(phi), z);
    }
    direction = NormalizeOrZero(direction);
    const Vector3f offset = emission.MultiplyVector3(Scale(sample.position, worldScale));
    particles.position[i] += offset;
    // Only the length of the old velocity is used; its direction is replaced.
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emission.MultiplyVector3(direction * speed);
    if (particles.UsesAxisOfRotation()) {
        // The axis is perpendicular to z and to the motion. When the motion is nearly along z that
        // product almost vanishes, so the offset is tried, then the y axis; the final division
        // thus never meets a near-zero length.
        Vector3f axis = Cross(Vector3f(0, 0, 1), direction);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Cross(Vector3f(0, 0, 1), offset);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(0, 1, 0);
        particles.axisOfRotation[i] = axis * (1.0f / Magnitude(axis));
    }
}

void ShapeModule::Start(const Vector3f& worldScale, ParticleBuffer& particles, const Matrix4x4f& emission, size_t first) {
    const float theta = m_Angle * kDegreesToRadians;
    const float sinAngle = std::sin(theta);
    const float cosAngle = std::cos(theta);
    if (m_Type == kShapeMesh) {
        // Without usable mesh data the particles keep the position and velocity they already had.
        // Vertex placement needs triangles too.
        if (m_ResolvedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty())
            return;
        for (size_t i = first; i < particles.GetCount(); ++i) {
            ColorRGBA32 color;
            const Sample sample = SampleMesh(color);
            ApplyShapeSample(emission, worldScale, particles, i, sample, m_RandomDirection);
            particles.color[i] = MultiplyColor(particles.color[i], color);
        }
        return;
    }
    // Cones handle their random direction themselves.
    const bool randomDirection = m_RandomDirection && m_Type != kShapeCone && m_Type != kShapeConeShell;
    for (size_t i = first; i < particles.GetCount(); ++i)
        ApplyShapeSample(emission, worldScale, particles, i, SampleAnalytic(sinAngle, cosAngle), randomDirection);
}

void ShapeModule::CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Vector3f& worldScale,
                                            float minDistance, float maxDistance) const {
    const float R = m_Radius;
    const float theta = m_Angle * kDegreesToRadians;
    const float sinAngle = std::sin(theta);
    const bool cone = m_Type == kShapeCone || m_Type == kShapeConeShell;
    const bool anyCone = cone || m_Type == kShapeConeVolume || m_Type == kShapeConeVolumeShell;
    Vector3f m, M;
    switch (m_Type) {
    case kShapeSphere:
    case kShapeSphereShell:
        m = Vector3f(-R, -R, -R), M = Vector3f(R, R, R);
        break;
    case kShapeHemisphere:
    case kShapeHemisphereShell:
        m = Vector3f(-R, -R, 0), M = Vector3f(R, R, R);
        break;
    case kShapeCone:
    case kShapeConeShell:
        m = Vector3f(-R, -R, 0), M = Vector3f(R, R, 0);
        break;
    case kShapeBox:
        // M is assigned first because m is derived from it.
        M = Vector3f(m_BoxX, m_BoxY, m_BoxZ) * 0.5f, m = -M;
        break;
    case kShapeMesh:
        if (m_ResolvedMesh != nullptr) {
            const AABB& box = m_ResolvedMesh->GetLocalAABB();
            m = box.GetMin(), M = box.GetMax();
        } else {
            m = M = Vector3f(0, 0, 0);
        }
        break;
    default: {
        // The far end is the widest: radius 1, length 4 and 30 degrees give 1 + 4 * 0.5 = 3
        // sideways and about 3.46 along z.
        const float e = R + m_Length * sinAngle;
        m = Vector3f(-e, -e, 0), M = Vector3f(e, e, m_Length * std::cos(theta));
        break;
    }
    }
    // The same scale that ApplyShapeSample puts on each offset.
    m = Scale(m, worldScale);
    M = Scale(M, worldScale);

    // dm and dM bound each component of a unit direction and start at the full sphere. The
    // branches narrow them to what the sampling can produce: a 30 degree cone keeps x and y within
    // 0.5 of zero and z from 0 to 1.
    Vector3f dm(-1, -1, -1), dM(1, 1, 1);
    float d1 = minDistance, d2 = maxDistance;
    if (m_RandomDirection) {
        // Plain cones keep their random directions within the angle, as in SampleAnalytic; other
        // shapes, cone volumes included, may aim anywhere.
        if (cone)
            dm = Vector3f(-sinAngle, -sinAngle, 0), dM = Vector3f(sinAngle, sinAngle, 1);
        else
            d1 = std::fabs(d1), d2 = std::fabs(d2);
    } else if (m_Type == kShapeHemisphere || m_Type == kShapeHemisphereShell) {
        dm = Vector3f(-1, -1, 0);
    } else if (m_Type == kShapeBox) {
        dm = Vector3f(0, 0, 0), dM = Vector3f(0, 0, 1);
    } else if (anyCone) {
        dm = Vector3f(-sinAngle, -sinAngle, 0), dM = Vector3f(sinAngle, sinAngle, 1);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = m[axis], hi = M[axis];
        minimum[axis] = std::min({d1 * dM[axis], d1 * dm[axis], lo + d2 * dm[axis], lo});
        maximum[axis] = std::max({hi, hi + d2 * dM[axis], d1 * dM[axis], d1 * dm[axis]});
    }
}

} // namespace Orvex
