// Runtime/NavMesh/Core/dtNavMeshLinks.cpp
// How an inserted tile joins the polygon graph: links inside it, across its borders, and the landing
// of off-mesh connections; and how links into a leaving tile are taken back.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"

#include <cmath>

namespace Orvex {

namespace {

// The most polygons linkBorder links to a single border edge; facing polygons past this number get
// no link.
constexpr int32_t kMaxFacingPolys = 4;
// Serves both as the gap allowed between two borders and as the trim at each end of a span in
// spansMeet.
constexpr float kBorderTolerance = 0.01f;

// Pops the free list. The head marks an empty list with a negative number while links use
// kNullLink, so this and returnLink translate between the two.
uint32_t takeLink(dtMeshTile* tile) {
    if (tile->freeLinkHead < 0)
        return kNullLink;
    const uint32_t index = uint32_t(tile->freeLinkHead);
    const uint32_t next = tile->links[index].next;
    tile->freeLinkHead = next == kNullLink ? -1 : int32_t(next);
    return index;
}

// Overwrites the entry's next, so the caller must have unhooked it from its polygon chain first.
void returnLink(dtMeshTile* tile, uint32_t index) {
    tile->links[index].next = tile->freeLinkHead < 0 ? kNullLink : uint32_t(tile->freeLinkHead);
    tile->freeLinkHead = int32_t(index);
}

// Pushes a new link on the front of a polygon's chain; false when the tile has no free link.
bool pushLink(dtMeshTile* tile, TilePolygon& poly, dtPolyHandle target, uint8_t edge, uint8_t side) {
    const uint32_t index = takeLink(tile);
    if (index == kNullLink)
        return false;
    TileLink& link = tile->links[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    // Links inside a tile keep these zeros, which sharedEdgeOfPolys ignores for them; linkBorder
    // fills in real values for border links.
    link.spanStart = link.spanEnd = 0;
    link.next = poly.firstLink;
    poly.firstLink = index;
    return true;
}

// The coordinate a border on this side runs along: z for +x and -x, x for +z and -z; -1 diagonally.
int spanAxis(int32_t side) {
    side &= 7;
    return side == 0 || side == 4 ? 2 : (side == 2 || side == 6 ? 0 : -1);
}

// A border edge seen face on: element 0 is the position along the border, element 1 the height.
struct EdgeSpan {
    float minimum[2] = {};
    float maximum[2] = {};
};

// Orders the two ends by position along the border, so edges that run in opposite directions can
// be compared. A diagonal side yields an all-zero span.
EdgeSpan spanOf(const float* a, const float* b, int32_t side) {
    EdgeSpan span;
    const int axis = spanAxis(side);
    if (axis < 0)
        return span;
    const float* low = a[axis] < b[axis] ? a : b;
    const float* high = low == a ? b : a;
    span = {{low[axis], low[1]}, {high[axis], high[1]}};
    return span;
}

float heightOnSpan(const EdgeSpan& span, float u) {
    const float length = span.maximum[0] - span.minimum[0];
    // An edge with no length along the border would divide by zero below.
    if (length == 0.0f)
        return span.minimum[1];
    return span.minimum[1] + (span.maximum[1] - span.minimum[1]) * (u - span.minimum[0]) / length;
}

// Tells whether two border edges overlap along the border and come close enough in height for a
// step between them.
bool spansMeet(const EdgeSpan& a, const EdgeSpan& b, float climb) {
    // Trimming both spans rejects edges that share just a corner: 0 to 1 against 1 to 2 gives lo
    // 1.01 and hi 0.99.
    const float lo = std::fmax(a.minimum[0] + kBorderTolerance, b.minimum[0] + kBorderTolerance);
    const float hi = std::fmin(a.maximum[0] - kBorderTolerance, b.maximum[0] - kBorderTolerance);
    if (lo > hi)
        return false;
    const float dLo = heightOnSpan(a, lo) - heightOnSpan(b, lo);
    const float dHi = heightOnSpan(a, hi) - heightOnSpan(b, hi);
    const float reach = (2.0f * climb) * (2.0f * climb);
    // Opposite signs mean the edges cross in height somewhere in the overlap. Otherwise one end
    // must lie within twice the climb height: with a climb of 0.5, a difference of 1.0 still
    // passes.
    return (dLo * dHi < 0.0f) || dLo * dLo <= reach || dHi * dHi <= reach;
}

uint8_t spanByte(float t) {
    // The negated test sends NaN to 0 as well, before the cast to an integer.
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    return uint8_t(t * 255.0f);
}

// The index wraps, so edge k can be read as vertices k and k + 1 even for the last edge.
const float* polyVertex(const dtMeshTile* tile, const TilePolygon& poly, int k) {
    return &tile->verts[poly.verts[k % poly.vertCount] * 3];
}

} // namespace

// Resets the chain of every polygon, off-mesh ones included, so it has to run before border links
// or landings are added to the tile.
void dtNavMesh::linkInsideTile(dtMeshTile* tile) {
    const dtPolyHandle base = polyHandleBase(tile);
    for (int32_t i = 0; i < tile->header->polyCount; ++i) {
        TilePolygon& poly = tile->polys[i];
        poly.firstLink = kNullLink;
        if (poly.type() == kPolyTypeOffMesh)
            continue;
        // pushLink adds at the front, so walking the edges backwards leaves the chain in ascending
        // edge order.
        for (int j = poly.vertCount - 1; j >= 0; --j) {
            const uint16_t code = poly.neighbours[j];
            // Neighbour codes are polygon index plus one, with 0 for no neighbour: code 5 links to
            // polygon 4. External codes are left to linkBorder.
            if (code == 0 || (code & kExternalLink))
                continue;
            pushLink(tile, poly, base | dtPolyHandle(code - 1), uint8_t(j), kInsideTile);
        }
    }
}

// Collects the ground polygons of the target whose border edge on the given side meets edge a-b,
// with the overlap of each along the border. The side is the target's own, and a diagonal one
// finds nothing.
int32_t dtNavMesh::findFacingPolys(const float* a, const float* b, const dtMeshTile* target, int32_t side,
                                   dtPolyHandle* handles, float* spans, int32_t capacity) const {
    const int axis = spanAxis(side);
    if (axis < 0)
        return 0;
    const int fixedAxis = axis == 2 ? 0 : 2;
    const EdgeSpan edge = spanOf(a, b, side);
    const uint16_t wanted = uint16_t(kExternalLink | side);
    const dtPolyHandle base = polyHandleBase(target);
    int32_t count = 0;
    for (int32_t i = 0; i < target->header->offMeshBase && count < capacity; ++i) {
        const TilePolygon& poly = target->polys[i];
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.neighbours[k] != wanted)
                continue;
            const float* c = polyVertex(target, poly, k);
            const float* d = polyVertex(target, poly, k + 1);
            // Both edges run along the border, so one vertex of each is enough to compare their
            // positions across it.
            if (std::fabs(a[fixedAxis] - c[fixedAxis]) > kBorderTolerance)
                continue;
            const EdgeSpan facing = spanOf(c, d, side);
            if (!spansMeet(edge, facing, target->header->climbHeight))
                continue;
            handles[count] = base | dtPolyHandle(i);
            // The overlap is stored untrimmed; the tolerance only decides whether the edges meet.
            spans[count * 2] = std::fmax(edge.minimum[0], facing.minimum[0]);
            spans[count * 2 + 1] = std::fmin(edge.maximum[0], facing.maximum[0]);
            ++count;
            // A polygon is reported once, by its first matching edge.
            break;
        }
    }
    return count;
}

// Adds links to the first tile only; the way back needs a second call with the tiles swapped. A
// side of -1 takes border edges in every direction.
void dtNavMesh::linkBorder(dtMeshTile* tile, dtMeshTile* target, int32_t side) {
    for (int32_t i = 0; i < tile->header->offMeshBase; ++i) {
        TilePolygon& poly = tile->polys[i];
        for (int j = 0; j < poly.vertCount; ++j) {
            const uint16_t code = poly.neighbours[j];
            if (!(code & kExternalLink))
                continue;
            const int32_t direction = code & 0xFF;
            if (side != -1 && direction != side)
                continue;
            const float* va = polyVertex(tile, poly, j);
            const float* vb = polyVertex(tile, poly, j + 1);
            dtPolyHandle handles[kMaxFacingPolys];
            float spans[kMaxFacingPolys * 2];
            const int32_t found =
                findFacingPolys(va, vb, target, oppositeSide(direction), handles, spans, kMaxFacingPolys);
            const int axis = spanAxis(direction);
            for (int32_t k = 0; k < found; ++k) {
                if (!pushLink(tile, poly, handles[k], uint8_t(j), uint8_t(direction)))
                    continue;
                // pushLink has just put the new link at the head of the chain.
                TileLink& link = tile->links[poly.firstLink];
                // Turns the overlap into fractions of this edge. For an edge from 10 to 0 and an
                // overlap of 2 to 5 they come out as 0.8 and 0.5, are swapped, and are stored as
                // 127 and 204.
                float t0 = (spans[k * 2] - va[axis]) / (vb[axis] - va[axis]);
                float t1 = (spans[k * 2 + 1] - va[axis]) / (vb[axis] - va[axis]);
                if (t0 > t1) {
                    const float swap = t0;
                    t0 = t1;
                    t1 = swap;
                }
                link.spanStart = spanByte(t0);
                link.spanEnd = spanByte(t1);
            }
        }
    }
}

// Ties the connections stored in this tile to the ground polygons near their ends. An end in
// another tile is left to landOffMeshConnections.
void dtNavMesh::landOwnOffMeshConnections(dtMeshTile* tile) {
    const dtPolyHandle base = polyHandleBase(tile);
    for (int32_t i = 0; i < tile->header->offMeshConCount; ++i) {
        const TileOffMeshConnection& con = tile->offMeshCons[i];
        TilePolygon& conPoly = tile->polys[con.poly];
        for (int end = 0; end < 2; ++end) {
            if (end == 1 && con.side != kInsideTile)
                continue;
            const float* point = end == 0 ? con.start : con.end;
            const float extents[3] = {con.radius, tile->header->climbHeight, con.radius};
            float nearest[3];
            const dtPolyHandle landed = findNearestPolyInTile(tile, point, extents, nearest);
            // The search box is square, so a point found in its corner can still lie outside the
            // radius.
            if (landed == 0 || navDistSqrXZ(nearest, point) > con.radius * con.radius)
                continue;
            // Moves the connection's vertex onto the ground; sharedEdgeOfPolys later reads the
            // crossing point from it.
            navCopy(&tile->verts[conPoly.verts[end] * 3], nearest);
            if (!pushLink(tile, conPoly, landed, uint8_t(end), kInsideTile))
                continue;
            // The start can always be entered from the ground, the end only when the connection
            // works both ways. The edge 0xFF is no vertex index: the crossing point comes from the
            // connection's own link.
            if (end == 0 || (con.flags & kOffMeshBothWays))
                pushLink(tile, tile->polys[polyIndexOf(landed)], base | con.poly, 0xFF, kInsideTile);
        }
    }
}

// Lands the far ends of the target's connections on this tile. The side points from this tile to
// the target, so the connections wanted carry the opposite one.
void dtNavMesh::landOffMeshConnections(dtMeshTile* tile, dtMeshTile* target, int32_t side) {
    const uint8_t carried = side == -1 ? kInsideTile : uint8_t(oppositeSide(side));
    const dtPolyHandle targetBase = polyHandleBase(target);
    for (int32_t i = 0; i < target->header->offMeshConCount; ++i) {
        const TileOffMeshConnection& con = target->offMeshCons[i];
        if (con.side != carried)
            continue;
        const float extents[3] = {con.radius, target->header->climbHeight, con.radius};
        float nearest[3];
        const dtPolyHandle landed = findNearestPolyInTile(tile, con.end, extents, nearest);
        if (landed == 0 || navDistSqrXZ(nearest, con.end) > con.radius * con.radius)
            continue;
        TilePolygon& conPoly = target->polys[con.poly];
        navCopy(&target->verts[conPoly.verts[1] * 3], nearest);
        pushLink(target, conPoly, landed, 1, carried);
        if (con.flags & kOffMeshBothWays)
            pushLink(tile, tile->polys[polyIndexOf(landed) & 0xFFFF], targetBase | con.poly, 0xFF, uint8_t(side));
    }
}

// Frees the tile's links into the target, which must be an element of m_Tiles because its index
// comes from pointer arithmetic.
void dtNavMesh::unlinkTile(dtMeshTile* tile, const dtMeshTile* target) {
    const uint32_t targetIndex = uint32_t(target - m_Tiles);
    for (int32_t i = 0; i < tile->header->polyCount; ++i) {
        TilePolygon& poly = tile->polys[i];
        // Points at the field that refers to the current link, so the head and later entries are
        // unhooked in the same way.
        uint32_t* link = &poly.firstLink;
        while (*link != kNullLink) {
            const uint32_t index = *link;
            TileLink& current = tile->links[index];
            if (current.side != kInsideTile && tileIndexOf(current.target) == targetIndex) {
                *link = current.next;
                returnLink(tile, index);
            } else {
                link = &current.next;
            }
        }
    }
}

} // namespace Orvex
