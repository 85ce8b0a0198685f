#include "Runtime/Meshes/TriangleStripBuilder.h"

#include "Runtime/Meshes/RankedRadixSort.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr uint32_t kTriangleMask = 0x3FFFFFFFu;
// The vertex pairs of edges 0, 1 and 2.
constexpr int kEdgeVertices[3][2] = {{0, 1}, {0, 2}, {1, 2}};

int FindEdge(const uint32_t vertices[3], uint32_t a, uint32_t b) {
    for (int edge = 0; edge < 3; ++edge) {
        const uint32_t u = vertices[kEdgeVertices[edge][0]], v = vertices[kEdgeVertices[edge][1]];
        if ((u == a && v == b) || (u == b && v == a))
            return edge;
    }
    return -1;
}

// Whether the triangle runs from a to b along one of its edges A to B, C to A, B to C.
bool HasDirectedEdge(const uint32_t vertices[3], uint32_t a, uint32_t b) {
    return (vertices[0] == a && vertices[1] == b) || (vertices[2] == a && vertices[0] == b) ||
           (vertices[1] == a && vertices[2] == b);
}

uint32_t ThirdVertex(const uint32_t vertices[3], uint32_t a, uint32_t b) {
    for (int i = 0; i < 3; ++i)
        if (vertices[i] != a && vertices[i] != b)
            return vertices[i];
    return vertices[0];
}

} // namespace

bool TriangleStripBuilder::Init(const Input& input) {
    m_Initialized = false;
    const uint32_t count = input.triangleCount;
    m_Adjacency.assign(count, Adjacency{});
    std::vector<uint32_t> smaller, larger, triangles;
    smaller.reserve(3 * size_t(count));
    larger.reserve(3 * size_t(count));
    triangles.reserve(3 * size_t(count));
    for (uint32_t t = 0; t < count; ++t) {
        Adjacency& triangle = m_Adjacency[t];
        for (int i = 0; i < 3; ++i) {
            triangle.vertices[i] = input.indices16 != nullptr ? input.indices16[3 * size_t(t) + i]
                                                              : input.indices32[3 * size_t(t) + i];
            triangle.neighbours[i] = kNoNeighbour;
        }
        const uint32_t* v = triangle.vertices;
        // A repeated vertex makes two of its edges one; no neighbour rule can hold for it.
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
            return false;
        for (const auto& edge : kEdgeVertices) {
            smaller.push_back(std::min(v[edge[0]], v[edge[1]]));
            larger.push_back(std::max(v[edge[0]], v[edge[1]]));
            triangles.push_back(t);
        }
    }
    RankedRadixSort sorter;
    const auto edgeCount = static_cast<uint32_t>(triangles.size());
    sorter.Sort(triangles.data(), edgeCount, true);
    sorter.Sort(smaller.data(), edgeCount, true);
    sorter.Sort(larger.data(), edgeCount, true);
    m_Initialized = LinkEdges(smaller, larger, triangles, sorter.GetRanks());
    return m_Initialized;
}

bool TriangleStripBuilder::LinkEdges(const std::vector<uint32_t>& smaller, const std::vector<uint32_t>& larger,
                                     const std::vector<uint32_t>& triangles, const uint32_t* order) {
    const size_t edgeCount = triangles.size();
    for (size_t first = 0; first < edgeCount;) {
        const uint32_t s = smaller[order[first]], l = larger[order[first]];
        size_t end = first + 1;
        while (end < edgeCount && smaller[order[end]] == s && larger[order[end]] == l)
            ++end;
        if (end - first > 2)
            return false;
        if (end - first == 2) {
            const uint32_t t0 = triangles[order[first]], t1 = triangles[order[first + 1]];
            const int e0 = FindEdge(m_Adjacency[t0].vertices, s, l);
            const int e1 = FindEdge(m_Adjacency[t1].vertices, s, l);
            if (e0 < 0 || e1 < 0)
                return false;
            m_Adjacency[t0].neighbours[e0] = t1 | (uint32_t(e1) << 30);
            m_Adjacency[t1].neighbours[e1] = t0 | (uint32_t(e0) << 30);
        }
        first = end;
    }
    return true;
}

bool TriangleStripBuilder::Compute(Output& output) {
    if (!m_Initialized)
        return false;
    const auto count = static_cast<uint32_t>(m_Adjacency.size());
    m_Used.assign(count, 0);
    m_StripLengths.clear();
    m_StripIndices.clear();
    std::vector<uint32_t> neighbourCounts(count);
    for (uint32_t t = 0; t < count; ++t)
        neighbourCounts[t] = static_cast<uint32_t>(
            std::count_if(std::begin(m_Adjacency[t].neighbours), std::end(m_Adjacency[t].neighbours),
                          [](uint32_t n) { return n != kNoNeighbour; }));
    RankedRadixSort sorter;
    sorter.Sort(neighbourCounts.data(), count, false);
    for (uint32_t i = 0; i < count; ++i)
        if (m_Used[sorter.GetRanks()[i]] == 0)
            BuildBestStrip(sorter.GetRanks()[i]);
    JoinStrips();
    output.stripCount = 1;
    output.stripLengths = &m_JoinedLength;
    output.stripIndices = m_Joined.data();
    return true;
}

uint32_t TriangleStripBuilder::ExtendStrip(uint32_t triangle, uint32_t a, uint32_t b, bool winding,
                                           std::vector<uint8_t>& used, std::vector<uint32_t>& vertices,
                                           std::vector<uint32_t>& stripTriangles) const {
    const size_t start = vertices.size();
    vertices.push_back(a);
    vertices.push_back(b);
    for (;;) {
        const uint32_t* v = m_Adjacency[triangle].vertices;
        const uint32_t d = ThirdVertex(v, a, b);
        vertices.push_back(d);
        stripTriangles.push_back(triangle);
        used[triangle] = 1;
        const int edge = FindEdge(v, b, d);
        const uint32_t neighbour = m_Adjacency[triangle].neighbours[edge];
        if (neighbour == kNoNeighbour)
            break;
        const uint32_t next = neighbour & kTriangleMask;
        if (used[next] != 0)
            break;
        const uint32_t* nv = m_Adjacency[next].vertices;
        if (!(winding ? HasDirectedEdge(nv, b, d) : HasDirectedEdge(nv, d, b)))
            break;
        triangle = next;
        a = b;
        b = d;
        winding = !winding;
    }
    return static_cast<uint32_t>(vertices.size() - start);
}

uint32_t TriangleStripBuilder::BuildBestStrip(uint32_t triangle) {
    const uint32_t* v = m_Adjacency[triangle].vertices;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    std::vector<uint32_t> best, bestTriangles;
    uint32_t bestFirstRun = 0;
    for (const auto& start : starts) {
        std::vector<uint8_t> used = m_Used;
        std::vector<uint32_t> vertices, stripTriangles;
        const uint32_t f = ExtendStrip(triangle, start[0], start[1], false, used, vertices, stripTriangles);
        std::reverse(vertices.begin(), vertices.end());
        std::reverse(stripTriangles.begin(), stripTriangles.end());
        const uint32_t a = vertices[f - 3], b = vertices[f - 2];
        vertices.resize(f - 3);
        stripTriangles.resize(f - 3);
        ExtendStrip(triangle, a, b, true, used, vertices, stripTriangles);
        if (vertices.size() > best.size()) {
            best = std::move(vertices);
            bestTriangles = std::move(stripTriangles);
            bestFirstRun = f;
        }
    }
    for (uint32_t t : bestTriangles)
        m_Used[t] = 1;
    const auto length = static_cast<uint32_t>(best.size());
    if (bestFirstRun % 2 != 0) {
        if (length <= 4) {
            std::swap(best[1], best[2]);
        } else {
            std::reverse(best.begin(), best.end());
            if ((length - bestFirstRun) % 2 != 0)
                best.insert(best.begin(), best.front());
        }
    }
    m_StripIndices.insert(m_StripIndices.end(), best.begin(), best.end());
    m_StripLengths.push_back(static_cast<uint32_t>(best.size()));
    return length - 2;
}

void TriangleStripBuilder::JoinStrips() {
    m_Joined.clear();
    size_t offset = 0;
    for (size_t s = 0; s < m_StripLengths.size(); ++s) {
        const uint32_t* strip = m_StripIndices.data() + offset;
        uint32_t length = m_StripLengths[s];
        offset += length;
        if (s > 0) {
            const bool odd = m_Joined.size() % 2 != 0;
            m_Joined.push_back(m_Joined.back());
            m_Joined.push_back(strip[0]);
            if (odd) {
                // The winding needs one more vertex: a strip that starts with a repeat gives it up.
                if (length >= 2 && strip[0] == strip[1]) {
                    ++strip;
                    --length;
                } else {
                    m_Joined.push_back(strip[0]);
                }
            }
        }
        m_Joined.insert(m_Joined.end(), strip, strip + length);
    }
    m_JoinedLength = static_cast<uint32_t>(m_Joined.size());
}

} // namespace Orvex
