/*
 * Cuts contours into triangles with the GLU tessellator and, where convex pieces are wanted, joins
 * those triangles up again. GLU answers through callbacks that receive a pointer to state on
 * Triangulate's stack: vertices are appended to the caller's list, and an error sets a flag that
 * is read once the polygon has ended. DecomposeOddConvex starts from that list, gives equal
 * corners one index, turns the triangles counter-clockwise and merges them as lists of indices.
 */
#include "Platform/Tessellator/PolygonTessellator.h"

#include <GL/glu.h>

#include <array>
#include <deque>
#include <map>
#include <utility>

namespace Orvex {
namespace {

struct TessellationState {
    std::vector<PolygonTessellator::Point>* corners = nullptr;
    // Points the tessellator makes where edges cross; a deque keeps their addresses.
    std::deque<std::array<GLdouble, 3>> madePoints;
    bool failed = false;
};

void TessVertex(void* vertex, void* data) {
    const auto* point = static_cast<const GLdouble*>(vertex);
    static_cast<TessellationState*>(data)->corners->push_back(
        {static_cast<float>(point[0]), static_cast<float>(point[1])});
}

// The pointer stored in out comes back later as the vertex argument of TessVertex, so a made point
// needs the same layout as an input point: three doubles.
void TessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                 void* data) {
    auto* state = static_cast<TessellationState*>(data);
    state->madePoints.push_back({coords[0], coords[1], coords[2]});
    *out = state->madePoints.back().data();
}

// Only takes note: GLU carries on after the callback returns, so Triangulate has to look at the
// flag after the polygon's end.
void TessError(GLenum /*error*/, void* data) {
    static_cast<TessellationState*>(data)->failed = true;
}

// Registered only so that the tessellator gives separate triangles rather than fans and strips.
void TessEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}
void TessBegin(GLenum /*type*/, void* /*data*/) {}
void TessEnd(void* /*data*/) {}

using TessCallback = void (*)();
using Piece = std::vector<int>;

// Twice the signed area of the triangle o, a, b, positive when it turns counter-clockwise: (0,0),
// (2,0), (0,2) gives 2 * 2 - 0 * 0 = 4.
double Cross(const PolygonTessellator::Point& o, const PolygonTessellator::Point& a,
             const PolygonTessellator::Point& b) {
    return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}

bool IsConvex(const Piece& piece, const std::vector<PolygonTessellator::Point>& points) {
    const size_t n = piece.size();
    // Each corner is tested with the two after it, wrapping round. A zero turn passes, so corners
    // left in the middle of a straight side don't stop a merge.
    for (size_t i = 0; i < n; ++i)
        if (Cross(points[size_t(piece[i])], points[size_t(piece[(i + 1) % n])], points[size_t(piece[(i + 2) % n])]) <
            0.0)
            return false;
    return true;
}

// The union of two counter-clockwise pieces across an edge they share (a to b in the first, b to a
// in the second); empty when they share none.
Piece Joined(const Piece& first, const Piece& second) {
    const size_t n = first.size(), m = second.size();
    for (size_t i = 0; i < n; ++i) {
        const int a = first[i], b = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            if (second[j] != b || second[(j + 1) % m] != a)
                continue;
            // Starts at b, goes round the first piece to a, then adds the second's corners after
            // a, so a and b appear once. {0,1,2} and {0,2,3} share the edge 2 to 0 and give
            // {0,1,2,3}.
            Piece joined;
            for (size_t k = 0; k < n; ++k)
                joined.push_back(first[(i + 1 + k) % n]);
            for (size_t k = 2; k < m; ++k)
                joined.push_back(second[(j + k) % m]);
            return joined;
        }
    }
    return {};
}

// Greedy merging of neighbouring pieces while the union stays convex and small enough: a piece
// that grew looks at the later pieces again, and passes repeat until one merges nothing.
void MergePieces(std::vector<Piece>& pieces, const std::vector<PolygonTessellator::Point>& points,
                 size_t maxVertices) {
    // Ends because every merge leaves one piece fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size();) {
                Piece joined;
                // A union has the corners of both less the two shared ones: two triangles make 3 +
                // 3 - 2 = 4. Over the limit, joined stays empty and the pair is passed over like
                // one with no common edge.
                if (pieces[i].size() + pieces[j].size() - 2 <= maxVertices)
                    joined = Joined(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(joined, points)) {
                    ++j;
                    continue;
                }
                pieces[i] = std::move(joined);
                // The last piece fills the gap, so the order of pieces is not kept.
                pieces[j] = std::move(pieces.back());
                pieces.pop_back();
                merged = true;
                j = i + 1;
            }
    }
}

template <class Function>
TessCallback AsCallback(Function function) {
    // GLU takes every callback as one plain function type and calls it with the signature its enum
    // stands for, so each function must match the enum it is registered under.
    return reinterpret_cast<TessCallback>(function);
}

} // namespace

bool PolygonTessellator::Triangulate(const std::vector<std::vector<Point>>& contours, Winding winding,
                                     std::vector<Point>& corners) {
    corners.clear();
    GLUtesselator* tessellator = gluNewTess();
    if (tessellator == nullptr)
        return false;
    TessellationState state;
    state.corners = &corners;
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, AsCallback(&TessVertex));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, AsCallback(&TessCombine));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, AsCallback(&TessError));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, AsCallback(&TessEdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, AsCallback(&TessBegin));
    gluTessCallback(tessellator, GLU_TESS_END_DATA, AsCallback(&TessEnd));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE,
                    winding == Winding::kOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    // A given normal makes GLU work in the xy plane instead of deriving a plane from the vertices.
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);

    // GLU keeps the vertex pointers until the polygon ends, so this list is filled completely
    // first; growing it later would move the points.
    std::vector<std::array<GLdouble, 3>> coordinates;
    for (const std::vector<Point>& contour : contours)
        for (const Point& point : contour)
            coordinates.push_back({point.x, point.y, 0.0});
    gluTessBeginPolygon(tessellator, &state);
    // Runs through coordinates in the order they were filled. A skipped empty contour added none,
    // so the two stay in step.
    size_t next = 0;
    for (const std::vector<Point>& contour : contours) {
        if (contour.empty())
            continue;
        gluTessBeginContour(tessellator);
        for (size_t n = 0; n < contour.size(); ++n, ++next)
            gluTessVertex(tessellator, coordinates[next].data(), coordinates[next].data());
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    gluDeleteTess(tessellator);
    // Triangles gathered before an error must not reach the caller, so the output is emptied on
    // failure.
    if (state.failed || corners.size() % 3 != 0) {
        corners.clear();
        return false;
    }
    return true;
}

bool PolygonTessellator::DecomposeOddConvex(const std::vector<std::vector<Point>>& contours, size_t maxVertices,
                                            std::vector<std::vector<Point>>& pieces) {
    pieces.clear();
    std::vector<Point> corners;
    if (!Triangulate(contours, Winding::kOdd, corners))
        return false;
    // Corners shared by triangles are one point, so that neighbours are found by their indices.
    std::map<std::pair<float, float>, int> indexOf;
    std::vector<Point> points;
    std::vector<Piece> triangles;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        Piece triangle;
        for (size_t k = 0; k < 3; ++k) {
            // The next free index is offered, and try_emplace keeps the old one when the corner is
            // already known. The match is exact, with no tolerance.
            const auto [at, added] = indexOf.try_emplace({corners[i + k].x, corners[i + k].y}, int(points.size()));
            if (added)
                points.push_back(corners[i + k]);
            triangle.push_back(at->second);
        }
        const double area = Cross(points[size_t(triangle[0])], points[size_t(triangle[1])], points[size_t(triangle[2])]);
        // Flat triangles cover nothing and have no turning direction: (0,0), (1,1), (2,2) gives 1
        // * 2 - 1 * 2 = 0.
        if (area == 0.0)
            continue;
        // Joined finds a shared edge only when the two pieces run along it in opposite directions,
        // and IsConvex takes negative turns as dents; both need counter-clockwise triangles.
        if (area < 0.0)
            std::swap(triangle[1], triangle[2]);
        triangles.push_back(std::move(triangle));
    }
    if (maxVertices >= 3)
        MergePieces(triangles, points, maxVertices);
    for (const Piece& piece : triangles) {
        std::vector<Point>& out = pieces.emplace_back();
        for (int index : piece)
            out.push_back(points[size_t(index)]);
    }
    return true;
}

} // namespace Orvex
