// Platform/PhysicsKit/Benchmarks/MeshBenchmarkLayout.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvex::Kit {

// The mesh benchmarks' world: six hull bodies of about 200 points each, pushed along +z over a
// gently waved track of 50,000 triangles.
struct MeshBenchmarkLayout {
    static constexpr int kBodyCount = 6;
    // 14 rings of 14 points and the two poles make 198 points for each hull.
    static constexpr int kHullRings = 14;
    static constexpr int kHullSegments = 14;
    // 158 x 158 cells of two triangles give 49,928 triangles. Their 159 x 159 = 25,281 vertices
    // still fit 16-bit indices, which a much finer grid would not.
    static constexpr int kTrackCells = 158;
    static constexpr float kTrackSide = 60.0f;
    static constexpr float kStep = 0.02f;
    static constexpr float kPush = 20;

    // The bodies stand 2.5 apart in a row along x, from -6 to 6.5.
    static Vec3 BodyPosition(int i) { return {float(i) * 2.5f - 6.0f, 1.5f, -10.0f}; }

    // Points on a squashed sphere of radius 0.6: rings from pole to pole plus the two poles.
    static std::vector<Vec3> HullPoints() {
        std::vector<Vec3> points{{0, 0.4f, 0}, {0, -0.4f, 0}};
        for (int ring = 1; ring <= kHullRings; ++ring) {
            // Dividing by one more than the ring count keeps the rings off the poles: they run
            // from 12 to 168 degrees in steps of 12, so no ring collapses into one point.
            const float polar = 3.14159265f * float(ring) / float(kHullRings + 1);
            for (int segment = 0; segment < kHullSegments; ++segment) {
                const float around = 6.2831853f * float(segment) / float(kHullSegments);
                points.push_back({0.6f * std::sin(polar) * std::cos(around), 0.4f * std::cos(polar),
                                  0.6f * std::sin(polar) * std::sin(around)});
            }
        }
        return points;
    }

    // Appends to both arrays but numbers the vertices from 0, so they have to come in empty.
    static void Track(std::vector<Vec3>& vertices, std::vector<uint16_t>& indices) {
        const float step = kTrackSide / float(kTrackCells);
        for (int z = 0; z <= kTrackCells; ++z)
            for (int x = 0; x <= kTrackCells; ++x) {
                const float px = -kTrackSide / 2 + step * float(x), pz = -kTrackSide / 2 + step * float(z);
                vertices.push_back({px, 0.2f * std::sin(px * 0.3f) * std::cos(pz * 0.2f), pz});
            }
        // Vertices per row, one more than the cells; adding it to an index moves one row along z.
        const int row = kTrackCells + 1;
        for (int z = 0; z < kTrackCells; ++z)
            for (int x = 0; x < kTrackCells; ++x) {
                // The largest corner is 157 * 159 + 157 = 25,120, and the far corner of its cell
                // is 25,280, the last vertex.
                const auto corner = uint16_t(z * row + x);
                // Both triangles of a cell are wound so that their normals point up, towards the
                // bodies.
                indices.insert(indices.end(), {corner, uint16_t(corner + row), uint16_t(corner + 1)});
                indices.insert(indices.end(),
                               {uint16_t(corner + 1), uint16_t(corner + row), uint16_t(corner + row + 1)});
            }
    }
};

} // namespace Orvex::Kit
