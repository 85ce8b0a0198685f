// Tools/ContentBuilder/NavMesh/NavMeshTileWriter.cpp
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Turns a tile description into one flat byte vector, low byte first, with ByteWriter appending to
// a vector that its creator owns. WriteNavMeshTile computes its counts up front, because the
// header precedes the sections they describe; a change to a section's loop therefore needs the
// same change in its count. The bounds tree comes from boundsTreeOf, which quantizes a box per
// ground polygon and lets buildTree flatten them. MakeGridTile supplies ready sources, and
// NavMeshSetTileHandle the handles that WriteNavMeshSet stores beside finished tiles.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_Out(out) {}
    void u8(uint8_t v) { m_Out.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v) {
        // Copies the bit pattern rather than converting the value, so 1.0f is written as 00 00 80
        // 3F.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void f32x3(const float* v) {
        f32(v[0]);
        f32(v[1]);
        f32(v[2]);
    }
    void zeros(size_t count) { m_Out.insert(m_Out.end(), count, 0); }

private:
    std::vector<uint8_t>& m_Out;
};

struct BoundsNode {
    uint16_t minimum[3];
    uint16_t maximum[3];
    int32_t index;
};

struct PolyBox {
    uint16_t minimum[3];
    uint16_t maximum[3];
    int32_t poly;
};

uint16_t quantize(float value) {
    // The clamp has to come before the cast, since converting a float outside the target's range
    // is undefined.
    return uint16_t(std::clamp(value, 0.0f, 65535.0f));
}

// Depth first, each inner node followed by its subtree, whose size it keeps as its negated index.
void buildTree(std::vector<PolyBox>& boxes, size_t begin, size_t end, std::vector<BoundsNode>& nodes) {
    // The range must hold at least one box: an empty one would never reach the leaf case and would
    // recurse without end. boundsTreeOf checks this before the first call, and the split below
    // keeps it true.
    BoundsNode node{};
    for (int a = 0; a < 3; ++a) {
        node.minimum[a] = 0xFFFF;
        node.maximum[a] = 0;
    }
    for (size_t i = begin; i < end; ++i) {
        for (int a = 0; a < 3; ++a) {
            node.minimum[a] = std::min(node.minimum[a], boxes[i].minimum[a]);
            node.maximum[a] = std::max(node.maximum[a], boxes[i].maximum[a]);
        }
    }
    // Kept as a position, not a pointer, because the recursive calls grow the vector and may move
    // its nodes.
    const size_t at = nodes.size();
    if (end - begin == 1) {
        node.index = boxes[begin].poly;
        nodes.push_back(node);
        return;
    }
    nodes.push_back(node);
    int axis = 0;
    // Splits along the longest side of the node's box; on a tie the lower axis wins.
    for (int a = 1; a < 3; ++a)
        if (node.maximum[a] - node.minimum[a] > node.maximum[axis] - node.minimum[axis])
            axis = a;
    std::sort(boxes.begin() + long(begin), boxes.begin() + long(end),
              [axis](const PolyBox& l, const PolyBox& r) { return l.minimum[axis] < r.minimum[axis]; });
    // With two or more boxes neither half is empty; three boxes split into one and two.
    const size_t middle = begin + (end - begin) / 2;
    buildTree(boxes, begin, middle, nodes);
    buildTree(boxes, middle, end, nodes);
    // The size is known only once both halves are appended. Three leaves make five nodes, so the
    // root gets -5, the distance to skip its whole subtree. Leaves hold a polygon index of zero or
    // more, so the sign tells the two kinds apart.
    nodes[at].index = -int32_t(nodes.size() - at);
}

std::vector<BoundsNode> boundsTreeOf(const NavTileSource& source) {
    std::vector<PolyBox> boxes;
    // Only ground polygons get a box; connections stay out of the tree.
    for (size_t p = 0; p < source.polys.size(); ++p) {
        PolyBox box{};
        for (int a = 0; a < 3; ++a) {
            float low = 1e30f, high = -1e30f;
            for (uint16_t v : source.polys[p].verts) {
                low = std::min(low, source.verts[v * 3 + a]);
                high = std::max(high, source.verts[v * 3 + a]);
            }
            // Rounds the low side down and the high side up, so that quantizing does not shrink
            // the box. With factor 2 and a minimum of 0, the span 0.3 to 1.2 becomes 0 to 3.
            box.minimum[a] = quantize(std::floor(source.quantFactor * (low - source.boundsMin[a])));
            box.maximum[a] = quantize(std::ceil(source.quantFactor * (high - source.boundsMin[a])));
        }
        box.poly = int32_t(p);
        boxes.push_back(box);
    }
    std::vector<BoundsNode> nodes;
    if (!boxes.empty())
        buildTree(boxes, 0, boxes.size(), nodes);
    return nodes;
}

} // namespace

std::vector<uint8_t> WriteNavMeshTile(const NavTileSource& source) {
    const int32_t groundCount = int32_t(source.polys.size());
    const int32_t connectionCount = int32_t(source.connections.size());
    const int32_t vertCount = int32_t(source.verts.size() / 3) + 2 * connectionCount;
    int32_t edges = 0, triangles = 0;
    for (const NavTilePolygon& poly : source.polys) {
        edges += int32_t(poly.verts.size());
        // A fan over n vertices has n - 2 triangles, so each polygon needs at least three
        // vertices.
        triangles += int32_t(poly.verts.size()) - 2;
    }
    // A 2 x 2 grid of quads has 16 edges; one connection raises the capacity to 20.
    const int32_t linkCapacity = edges + 4 * connectionCount + source.extraLinks;
    const std::vector<BoundsNode> tree = source.boundsTree ? boundsTreeOf(source) : std::vector<BoundsNode>();

    std::vector<uint8_t> out;
    ByteWriter w(out);
    w.u32(0x444E4156u);
    w.i32(13);
    w.i32(source.x);
    w.i32(source.y);
    w.i32(source.layer);
    w.u32(source.userValue);
    w.i32(groundCount + connectionCount);
    w.i32(vertCount);
    w.i32(linkCapacity);
    w.i32(groundCount);
    // No detail vertices are stored, as the fans reuse the polygons' own corners.
    w.i32(0);
    w.i32(triangles);
    w.i32(int32_t(tree.size()));
    w.i32(connectionCount);
    // Connection polygons follow the ground ones, so the first of them has this index.
    w.i32(groundCount);
    w.u32(source.tileFlags);
    w.f32(source.agentHeight);
    w.f32(source.agentRadius);
    w.f32(source.climbHeight);
    w.f32x3(source.boundsMin);
    w.f32x3(source.boundsMax);
    w.f32(source.quantFactor);

    for (size_t i = 0; i < source.verts.size(); ++i)
        w.f32(source.verts[i]);
    for (const NavTileConnection& con : source.connections) {
        w.f32x3(con.start);
        w.f32x3(con.end);
    }
    auto writePoly = [&w](const std::vector<uint16_t>& verts, const std::vector<uint16_t>& neighbours,
                          uint32_t flags, uint8_t vertCount, uint8_t areaAndType) {
        w.u32(0);
        // Writes six slots whatever the polygon's size, zero filled, so that each record takes the
        // same 36 bytes.
        for (size_t k = 0; k < 6; ++k)
            w.u16(k < verts.size() ? verts[k] : 0);
        for (size_t k = 0; k < 6; ++k)
            w.u16(k < neighbours.size() ? neighbours[k] : 0);
        w.u32(flags);
        w.u8(vertCount);
        w.u8(areaAndType);
        w.u16(0);
    };
    // The low six bits hold the area and the bits above them the type, zero for ground. Area 3
    // without flags gives flags 8.
    for (const NavTilePolygon& poly : source.polys)
        writePoly(poly.verts, poly.neighbours, poly.flags != 0 ? poly.flags : 1u << poly.area,
                  uint8_t(poly.verts.size()), uint8_t(poly.area & 0x3F));
    // Matches the order in which the vertices went out: after nine ground vertices, connection 0
    // uses 9 and 10, connection 1 uses 11 and 12.
    const uint16_t firstConnectionVert = uint16_t(source.verts.size() / 3);
    for (int32_t c = 0; c < connectionCount; ++c) {
        const uint16_t v0 = uint16_t(firstConnectionVert + 2 * c);
        const uint8_t area = source.connections[size_t(c)].area;
        writePoly({v0, uint16_t(v0 + 1)}, {}, 1u << area, 2, uint8_t((area & 0x3F) | 0x40));
    }
    w.zeros(12 * size_t(linkCapacity));
    // Running start of each polygon's triangles in the shared list below; quads start at 0, 2, 4
    // and so on. Both loops must visit the polygons in the same order.
    uint32_t triangleBase = 0;
    for (const NavTilePolygon& poly : source.polys) {
        const uint16_t count = uint16_t(poly.verts.size() - 2);
        w.u32(0);
        w.u32(triangleBase);
        w.u16(0);
        w.u16(count);
        triangleBase += count;
    }
    for (const NavTilePolygon& poly : source.polys) {
        const size_t count = poly.verts.size() - 2;
        for (size_t i = 0; i < count; ++i) {
            w.u16(0);
            w.u16(uint16_t(i + 1));
            w.u16(uint16_t(i + 2));
            // Two bits per triangle edge, set where the edge lies on the polygon's outline. The
            // middle edge always does, the first only in the first triangle and the last only in
            // the last. A lone triangle gets 0x15; a quad's two get 0x05 and 0x14.
            w.u16(uint16_t(4 | (i == 0 ? 1 : 0) | (i + 1 == count ? 0x10 : 0)));
        }
    }
    for (const BoundsNode& node : tree) {
        for (uint16_t v : node.minimum)
            w.u16(v);
        for (uint16_t v : node.maximum)
            w.u16(v);
        w.i32(node.index);
    }
    for (int32_t c = 0; c < connectionCount; ++c) {
        const NavTileConnection& con = source.connections[size_t(c)];
        w.f32x3(con.start);
        w.f32x3(con.end);
        w.f32(con.radius);
        w.f32(con.costOverride);
        // Points at the polygon written for this connection above, after all ground polygons.
        w.u16(uint16_t(groundCount + c));
        w.u8(con.bothWays);
        w.u8(con.side);
        w.u32(con.userId);
    }
    return out;
}

std::vector<uint8_t> WriteNavMeshSet(const NavMeshSetParams& params, const std::vector<NavMeshSetEntry>& entries) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    w.u32(0x4D534554u);
    w.i32(1);
    w.i32(int32_t(entries.size()));
    w.f32x3(params.origin);
    w.f32(params.tileWidth);
    w.f32(params.tileHeight);
    w.i32(params.tileCapacity);
    w.i32(params.polysPerTile);
    for (const NavMeshSetEntry& entry : entries) {
        w.u32(entry.handle);
        // The length goes before the data, so an empty entry takes just eight bytes and the next
        // one follows without padding.
        w.u32(uint32_t(entry.data.size()));
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

NavTileSource MakeGridTile(int32_t tx, int32_t ty, int32_t cells, float tileSize, float y) {
    NavTileSource tile;
    tile.x = tx;
    tile.y = ty;
    const float cell = tileSize / float(cells);
    const float x0 = float(tx) * tileSize, z0 = float(ty) * tileSize;
    tile.boundsMin[0] = x0;
    tile.boundsMin[1] = y - 1.0f;
    tile.boundsMin[2] = z0;
    tile.boundsMax[0] = x0 + tileSize;
    tile.boundsMax[1] = y + 1.0f;
    tile.boundsMax[2] = z0 + tileSize;
    // Gives four quantized steps per cell: a tile of size 4 with 2 cells has cells of 2, a factor
    // of 2 and spans 8 steps.
    tile.quantFactor = 1.0f / (cell * 0.25f);
    auto vertexIndex = [cells](int32_t i, int32_t j) { return uint16_t(j * (cells + 1) + i); };
    for (int32_t j = 0; j <= cells; ++j) {
        for (int32_t i = 0; i <= cells; ++i) {
            tile.verts.push_back(x0 + float(i) * cell);
            tile.verts.push_back(y);
            tile.verts.push_back(z0 + float(j) * cell);
        }
    }
    // Neighbours are stored as index + 1 below the 0x8000 border bit, which limits a tile to 181
    // cells a side.
    auto polyIndex = [cells](int32_t i, int32_t j) { return uint16_t(j * cells + i); };
    for (int32_t j = 0; j < cells; ++j) {
        for (int32_t i = 0; i < cells; ++i) {
            NavTilePolygon poly;
            // Edges: -x side, +z side, +x side, -z side; the interior lies to their right.
            poly.verts = {vertexIndex(i, j), vertexIndex(i, j + 1), vertexIndex(i + 1, j + 1), vertexIndex(i + 1, j)};
            // Must keep the edge order of the vertices above. Cell (0, 0) of a 2 x 2 tile gets
            // 0x8004, 3, 2, 0x8006.
            poly.neighbours = {
                i > 0 ? uint16_t(polyIndex(i - 1, j) + 1) : uint16_t(0x8000 | 4),
                j + 1 < cells ? uint16_t(polyIndex(i, j + 1) + 1) : uint16_t(0x8000 | 2),
                i + 1 < cells ? uint16_t(polyIndex(i + 1, j) + 1) : uint16_t(0x8000 | 0),
                j > 0 ? uint16_t(polyIndex(i, j - 1) + 1) : uint16_t(0x8000 | 6),
            };
            tile.polys.push_back(poly);
        }
    }
    return tile;
}

uint32_t NavMeshSetTileHandle(const NavMeshSetParams& params, uint32_t slot) {
    // Smallest width whose power of two reaches the count: 8 gives 3, and so does 5.
    auto bits = [](int32_t count) {
        uint32_t b = 0;
        while (b < 31 && (int64_t(1) << b) < count)
            ++b;
        return b;
    };
    const uint32_t tileBits = params.tileCapacity > 1 ? bits(params.tileCapacity) : 0;
    const uint32_t polyBits = params.polysPerTile > 1 ? bits(params.polysPerTile) : 0;
    // The salt sits above the slot, and the slot above the polygon bits. Capacities 2 and 8 give 1
    // and 3 bits, so slot 1 becomes 0x18. A slot at or beyond the capacity's power of two would
    // run into the salt.
    return (1u << (tileBits + polyBits)) | (slot << polyBits);
}

} // namespace Orvex
