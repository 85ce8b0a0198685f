#include "Platform/Tessellator/PolygonTessellator.h"

#include <GL/glu.h>

#include <array>
#include <deque>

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

void TessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                 void* data) {
    auto* state = static_cast<TessellationState*>(data);
    state->madePoints.push_back({coords[0], coords[1], coords[2]});
    *out = state->madePoints.back().data();
}

void TessError(GLenum /*error*/, void* data) {
    static_cast<TessellationState*>(data)->failed = true;
}

// Registered only so that the tessellator gives separate triangles rather than fans and strips.
void TessEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}
void TessBegin(GLenum /*type*/, void* /*data*/) {}
void TessEnd(void* /*data*/) {}

using TessCallback = void (*)();

template <class Function>
TessCallback AsCallback(Function function) {
    return reinterpret_cast<TessCallback>(function);
}

} // namespace

bool PolygonTessellator::TriangulateNonZero(const std::vector<std::vector<Point>>& contours,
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
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);

    std::vector<std::array<GLdouble, 3>> coordinates;
    for (const std::vector<Point>& contour : contours)
        for (const Point& point : contour)
            coordinates.push_back({point.x, point.y, 0.0});
    gluTessBeginPolygon(tessellator, &state);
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
    if (state.failed || corners.size() % 3 != 0) {
        corners.clear();
        return false;
    }
    return true;
}

} // namespace Orvex
