// Runtime/Meshes/TriangleStripBuilder.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

// Turns an indexed triangle list into one triangle strip: neighbours across shared edges, strips
// grown greedily from the triangles with the fewest neighbours, every triangle's winding kept, and
// the strips joined with repeated vertices between them.
class TriangleStripBuilder {
public:
    struct Input {
        uint32_t triangleCount = 0;
        const uint32_t* indices32 = nullptr;
        // Used instead of the 32-bit indices when given.
        const uint16_t* indices16 = nullptr;
    };
    struct Output {
        uint32_t stripCount = 0;
        const uint32_t* stripLengths = nullptr;
        const uint32_t* stripIndices = nullptr;
    };

    // False for an edge shared by three or more triangles, or a triangle that repeats a vertex.
    bool Init(const Input& input);
    // One joined strip; false unless Init succeeded.
    bool Compute(Output& output);

private:
    static constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;
    // Edges 0 {A, B}, 1 {A, C}, 2 {B, C}; a neighbour word holds the triangle in bits 0-29 and the
    // shared edge's number within it in bits 30-31.
    struct Adjacency {
        uint32_t vertices[3];
        uint32_t neighbours[3];
    };

    bool LinkEdges(const std::vector<uint32_t>& smaller, const std::vector<uint32_t>& larger,
                   const std::vector<uint32_t>& triangles, const uint32_t* order);
    uint32_t BuildBestStrip(uint32_t triangle);
    uint32_t ExtendStrip(uint32_t triangle, uint32_t a, uint32_t b, bool winding, std::vector<uint8_t>& used,
                         std::vector<uint32_t>& vertices, std::vector<uint32_t>& stripTriangles) const;
    void JoinStrips();

    std::vector<Adjacency> m_Adjacency;
    std::vector<uint8_t> m_Used;
    bool m_Initialized = false;
    std::vector<uint32_t> m_StripLengths;
    std::vector<uint32_t> m_StripIndices;
    std::vector<uint32_t> m_Joined;
    uint32_t m_JoinedLength = 0;
};

} // namespace Orvex
