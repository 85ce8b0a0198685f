#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace Orvex {

namespace {

struct Face {
    Vector3f normal, u, v;
};

constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Round the Y axis; rings of revolved meshes repeat their first vertex so the seam has both u ends.
constexpr int kSegments = 24;
constexpr int kSphereRings = 16;
constexpr float kRoundRadius = 0.5f;
constexpr float kSideHalfHeight = 1.0f;
constexpr float kPlaneSize = 10.0f;
constexpr int kPlaneCells = 10;

// A point of a profile revolved round Y: its radius and height, its normal's outward and upward
// parts, and its v texture coordinate.
struct ProfilePoint {
    float radius, y, normalOut, normalUp, v;
};

Vector3f Scaled(const Vector3f& v, const Vector3f& scale) {
    return Vector3f(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

struct MeshData {
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;

    uint16_t Next() const { return static_cast<uint16_t>(positions.size()); }

    void AddVertex(const Vector3f& position, const Vector3f& normal, const Vector2f& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
    }

    void AddTriangle(int a, int b, int c) {
        for (int corner : {a, b, c})
            indices.push_back(static_cast<uint16_t>(corner));
    }

    // Cells of a grid from the corner along spanU and spanV, whose cross product faces the normal.
    void AddGrid(const Vector3f& corner, const Vector3f& spanU, const Vector3f& spanV, const Vector3f& normal,
                 int cells) {
        const int first = Next(), row = cells + 1;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                const float s = float(i) / float(cells), t = float(j) / float(cells);
                AddVertex(corner + spanU * s + spanV * t, normal, {s, t});
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                const int a = first + j * row + i;
                AddTriangle(a, a + 1, a + row + 1);
                AddTriangle(a, a + row + 1, a + row);
            }
    }

    // The profile, bottom to top, revolved round Y; a ring of radius 0 is a pole, so the triangles
    // that would collapse onto it are left out.
    void AddRevolution(const std::vector<ProfilePoint>& profile) {
        const int first = Next(), ring = kSegments + 1;
        for (const ProfilePoint& point : profile)
            for (int j = 0; j <= kSegments; ++j) {
                const float angle = 2.0f * std::numbers::pi_v<float> * float(j) / float(kSegments);
                const float c = std::cos(angle), s = std::sin(angle);
                AddVertex(Vector3f(point.radius * c, point.y, point.radius * s),
                          Vector3f(point.normalOut * c, point.normalUp, point.normalOut * s),
                          {float(j) / float(kSegments), point.v});
            }
        for (size_t r = 0; r + 1 < profile.size(); ++r)
            for (int j = 0; j < kSegments; ++j) {
                const int a = first + int(r) * ring + j, b = a + 1, c = a + ring, d = c + 1;
                if (profile[r].radius > 0)
                    AddTriangle(a, c, b);
                if (profile[r + 1].radius > 0)
                    AddTriangle(b, c, d);
            }
    }

    Mesh* Produce(const char* name, uint8_t compressionLevel) const {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetName(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals.data(), normals.size());
        mesh->SetUv(0, uvs.data(), uvs.size());
        mesh->SetIndices(0, indices, kPrimitiveTriangles);
        mesh->SetMeshCompression(compressionLevel);
        return mesh;
    }
};

// Rings of a half sphere of the round radius from latitude `from` to `to` (radians), centred at y;
// v runs over [vFrom, vTo].
void AddHalfSphereRings(std::vector<ProfilePoint>& profile, float from, float to, float y, float vFrom, float vTo,
                        int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float share = float(i) / float(rings);
        const float latitude = from + (to - from) * share;
        // The poles' cosines come out a rounding step off zero: pin them, so they are poles.
        const float cosine = std::cos(latitude), out = std::abs(cosine) < 1e-6f ? 0.0f : cosine;
        const float up = std::sin(latitude);
        profile.push_back({kRoundRadius * out, y + kRoundRadius * up, out, up, vFrom + (vTo - vFrom) * share});
    }
}

// A closed hull of triangles, each wound so that it faces away from the centre.
struct Hull {
    std::vector<Vector3f> points;
    std::vector<std::array<int, 3>> triangles;

    void Orient(const Vector3f& centre) {
        for (auto& t : triangles) {
            const Vector3f& a = points[t[0]];
            const Vector3f facing = Cross(points[t[1]] - a, points[t[2]] - a);
            if (Dot(facing, (a + points[t[1]] + points[t[2]]) / 3.0f - centre) < 0.0f)
                std::swap(t[1], t[2]);
        }
    }

    // Scaled round the centre until its nearest face plane lies at distance 1.
    void Enclose(const Vector3f& centre) {
        float nearest = 1e30f;
        for (const auto& t : triangles) {
            const Vector3f& a = points[t[0]];
            const Vector3f normal = Normalize(Cross(points[t[1]] - a, points[t[2]] - a));
            nearest = std::min(nearest, Dot(normal, a - centre));
        }
        for (Vector3f& point : points)
            point = centre + (point - centre) / nearest;
    }

    Mesh* Produce(const char* name, uint8_t compressionLevel) const {
        MeshData data;
        for (const auto& t : triangles) {
            const Vector3f& a = points[t[0]];
            const Vector3f normal = Normalize(Cross(points[t[1]] - a, points[t[2]] - a));
            const uint16_t first = data.Next();
            for (int corner : t)
                data.AddVertex(points[corner], normal, {0.0f, 0.0f});
            data.AddTriangle(first, first + 1, first + 2);
        }
        return data.Produce(name, compressionLevel);
    }
};

// The twelve corners (0, ±1, ±φ) and their cyclic turns, on the sphere of radius 1, and the
// twenty triangles of mutually neighbouring corners.
Hull MakeIcosahedron() {
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    Hull hull;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi}) {
            hull.points.push_back(Normalize(Vector3f(0.0f, a, b)));
            hull.points.push_back(Normalize(Vector3f(a, b, 0.0f)));
            hull.points.push_back(Normalize(Vector3f(b, 0.0f, a)));
        }
    const float edge = Magnitude(Vector3f(0.0f, 2.0f, 0.0f)) / Magnitude(Vector3f(0.0f, 1.0f, phi));
    const auto neighbours = [&](int i, int j) {
        return std::fabs(Magnitude(hull.points[i] - hull.points[j]) - edge) < 1e-3f;
    };
    const int count = static_cast<int>(hull.points.size());
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            for (int k = j + 1; k < count; ++k)
                if (neighbours(i, j) && neighbours(j, k) && neighbours(i, k))
                    hull.triangles.push_back({i, j, k});
    return hull;
}

// Each triangle cut into four through its edges' middles, pushed out onto the sphere.
Hull Subdivide(const Hull& source) {
    Hull hull;
    hull.points = source.points;
    std::map<std::pair<int, int>, int> middles;
    const auto middle = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        hull.points.push_back(Normalize(hull.points[a] + hull.points[b]));
        const int index = static_cast<int>(hull.points.size()) - 1;
        middles.emplace(key, index);
        return index;
    };
    for (const auto& t : source.triangles) {
        const int ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
        hull.triangles.push_back({t[0], ab, ca});
        hull.triangles.push_back({t[1], bc, ab});
        hull.triangles.push_back({t[2], ca, bc});
        hull.triangles.push_back({ab, bc, ca});
    }
    return hull;
}

} // namespace

Mesh* ProduceBoxMesh(const char* name, const Vector3f& halfSize, uint8_t compressionLevel, const Vector3f& centre) {
    MeshData data;
    for (const Face& face : kFaces) {
        const int first = data.Next();
        for (const auto& [s, t] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            data.AddVertex(centre + Scaled(face.normal + face.u * s + face.v * t, halfSize), face.normal,
                           {(s + 1) * 0.5f, (t + 1) * 0.5f});
        data.AddTriangle(first, first + 1, first + 2);
        data.AddTriangle(first, first + 2, first + 3);
    }
    return data.Produce(name, compressionLevel);
}

Mesh* ProduceSphereMesh(const char* name, uint8_t compressionLevel) {
    std::vector<ProfilePoint> profile;
    AddHalfSphereRings(profile, -std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 2, 0, 0, 1, kSphereRings);
    MeshData data;
    data.AddRevolution(profile);
    return data.Produce(name, compressionLevel);
}

Mesh* ProduceCapsuleMesh(const char* name, uint8_t compressionLevel) {
    // The half spheres' centres sit a radius inside the ends; the side joins their equators.
    const float centre = kSideHalfHeight - kRoundRadius;
    std::vector<ProfilePoint> profile;
    AddHalfSphereRings(profile, -std::numbers::pi_v<float> / 2, 0, -centre, 0, 0.25f, kSphereRings / 2);
    AddHalfSphereRings(profile, 0, std::numbers::pi_v<float> / 2, centre, 0.75f, 1, kSphereRings / 2);
    MeshData data;
    data.AddRevolution(profile);
    return data.Produce(name, compressionLevel);
}

Mesh* ProduceCylinderMesh(const char* name, uint8_t compressionLevel) {
    const float h = kSideHalfHeight, r = kRoundRadius;
    // The caps and the side meet at hard edges, so each is a revolution of its own.
    MeshData data;
    data.AddRevolution({{0, -h, 0, -1, 0}, {r, -h, 0, -1, 0.25f}});
    data.AddRevolution({{r, -h, 1, 0, 0.25f}, {r, h, 1, 0, 0.75f}});
    data.AddRevolution({{r, h, 0, 1, 0.75f}, {0, h, 0, 1, 1}});
    return data.Produce(name, compressionLevel);
}

Mesh* ProducePlaneMesh(const char* name, uint8_t compressionLevel) {
    const float half = kPlaneSize * 0.5f;
    MeshData data;
    data.AddGrid(Vector3f(-half, 0, half), Vector3f(kPlaneSize, 0, 0), Vector3f(0, 0, -kPlaneSize), Vector3f(0, 1, 0),
                 kPlaneCells);
    return data.Produce(name, compressionLevel);
}

Mesh* ProduceQuadMesh(const char* name, uint8_t compressionLevel) {
    MeshData data;
    data.AddGrid(Vector3f(0.5f, -0.5f, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1), 1);
    return data.Produce(name, compressionLevel);
}

Mesh* ProduceIcosahedronMesh(const char* name, uint8_t compressionLevel) {
    Hull hull = MakeIcosahedron();
    hull.Orient(Vector3f(0, 0, 0));
    hull.Enclose(Vector3f(0, 0, 0));
    return hull.Produce(name, compressionLevel);
}

Mesh* ProduceIcosphereMesh(const char* name, uint8_t compressionLevel) {
    Hull hull = Subdivide(MakeIcosahedron());
    hull.Orient(Vector3f(0, 0, 0));
    hull.Enclose(Vector3f(0, 0, 0));
    return hull.Produce(name, compressionLevel);
}

Mesh* ProducePyramidMesh(const char* name, uint8_t compressionLevel) {
    Hull hull;
    hull.points = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    hull.triangles = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 2, 3}, {1, 3, 4}};
    hull.Orient(Vector3f(0.0f, 0.0f, 0.75f));
    return hull.Produce(name, compressionLevel);
}

} // namespace Orvex
