// Runtime/UI/RectTransformUtility.cpp
#include "Runtime/UI/RectTransformUtility.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Orvex::UI {
namespace {

// Bottom-left, top-left, top-right, bottom-right of the rectangle, in world space.
void GetWorldCorners(RectTransform& rect, Vector3f corners[4]) {
    const Rectf r = rect.GetRect();
    // Neighbours in this order share an edge, which both the edge loop in DistancePointToQuad and
    // the split into two triangles depend on.
    const Vector3f local[4] = {{r.x, r.y, 0.0f},
                               {r.x, r.y + r.height, 0.0f},
                               {r.x + r.width, r.y + r.height, 0.0f},
                               {r.x + r.width, r.y, 0.0f}};
    for (int i = 0; i < 4; ++i)
        corners[i] = rect.TransformPoint(local[i]);
}

float DistancePointToSegment(const Vector3f& p, const Vector3f& a, const Vector3f& b) {
    const float lengthSquared = SqrMagnitude(b - a);
    // A rectangle without width or height has edges of length zero, which would divide by zero
    // below.
    if (lengthSquared == 0.0f)
        return Magnitude(p - a);
    // How far along the segment the nearest point lies, 0 at a and 1 at b. For a = (0,0), b =
    // (10,0) and p = (4,3), t is 40 / 100 = 0.4, the foot is (4,0) and the distance 3. Outside 0
    // to 1 the nearer end counts.
    const float t = Dot(p - a, b - a) / lengthSquared;
    if (t < 0.0f)
        return Magnitude(p - a);
    if (t > 1.0f)
        return Magnitude(p - b);
    return Magnitude(p - (a + t * (b - a)));
}

// 0 inside the quadrilateral of the corners' x and y (even-odd crossings), else the distance to
// its nearest edge.
float DistancePointToQuad(const Vector3f corners[4], float x, float y) {
    bool inside = false;
    // The previous index trails by one, starting at 3 so that the closing edge is included.
    for (int i = 0, previous = 3; i < 4; previous = i++) {
        const Vector3f& a = corners[previous];
        const Vector3f& b = corners[i];
        // Counts edges crossed to the right of the point. The uneven comparison counts a shared
        // corner once and skips level edges, so b.y - a.y is never 0 here. In a box from (0,0) to
        // (20,10), the point (5,5) crosses only the edge at x = 20 and is inside.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside)
        return 0.0f;
    const Vector3f point(x, y, 0.0f);
    float distance = DistancePointToSegment(point, corners[3], corners[0]);
    for (int i = 0; i < 3; ++i)
        distance = std::min(distance, DistancePointToSegment(point, corners[i], corners[i + 1]));
    return distance;
}

// The point through the full matrix, divided by w; a w of almost 0 gives the origin.
Vector3f MultiplyPointProjective(const Matrix4x4f& m, const Vector3f& p) {
    // The matrix's bottom row gives w; for an affine matrix it is 1 and the division changes
    // nothing.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return m.MultiplyPoint3(p) / w;
}

// What rounding the element's ancestors' positions to the pixel grid moves it by, the element and
// the canvas themselves not counted.
Vector3f GetPixelRoundingOffset(const Transform& element, const Transform* canvasTransform, float scale) {
    Vector3f offset(0.0f, 0.0f, 0.0f);
    for (const Transform* t = element.GetParent(); t != nullptr && t != canvasTransform; t = t->GetParent()) {
        const float gx = scale * t->GetLocalPosition().x;
        const float gy = scale * t->GetLocalPosition().y;
        // With scale 2 and a local x of 10.3, 20.6 rounds to 21 and adds 0.4, or 0.2 after the
        // final division. Using 0.4999 sends exact halves down: 20.5 becomes 20.
        offset.x += std::floor(gx + 0.4999f) - gx;
        offset.y += std::floor(gy + 0.4999f) - gy;
    }
    // The constructor has already turned away a scale of 0.
    return offset / scale;
}

// The snapping of one element under one canvas, or nothing where the points stay as they are.
class PixelGrid {
public:
    PixelGrid(Transform* element, Canvas* canvas) {
        if (element == nullptr || canvas == nullptr || canvas->GetRenderMode() == Canvas::kWorldSpace)
            return;
        m_Scale = canvas->GetScaleFactor();
        RectTransform* canvasRect = canvas->GetRectTransform();
        if (m_Scale == 0.0f || canvasRect == nullptr)
            return;
        m_ToCanvas = canvasRect->GetWorldToLocalMatrix();
        // Takes a point from the element's space through world space into the canvas's; the
        // inverse below brings the snapped point back.
        m_ToCanvas.MultiplyBy(element->GetLocalToWorldMatrix());
        InvertMatrix4x4Full(m_ToCanvas, m_FromCanvas);
        const Rectf canvasArea = canvasRect->GetRect();
        m_GridX = canvasArea.x;
        m_GridY = canvasArea.y;
        m_Offset = GetPixelRoundingOffset(*element, canvasRect, m_Scale);
        // Set last, so every early return above leaves the grid off.
        m_Snaps = true;
    }

    bool Snaps() const { return m_Snaps; }

    Vector2f Adjust(float x, float y) const {
        const Vector3f q = MultiplyPointProjective(m_ToCanvas, {x + m_Offset.x, y + m_Offset.y, m_Offset.z});
        // Rounds the scaled coordinate to whole steps counted from the grid origin. With scale 2,
        // origin -100.5 and q.x = 3.3, floor(6.6 + 100.5 + 0.5) = 107, which gives 6.5 / 2 = 3.25.
        // The depth is kept for the way back.
        const Vector3f snapped((m_GridX + std::floor(m_Scale * q.x - m_GridX + 0.5f)) / m_Scale,
                               (m_GridY + std::floor(m_Scale * q.y - m_GridY + 0.5f)) / m_Scale, q.z);
        const Vector3f back = MultiplyPointProjective(m_FromCanvas, snapped);
        return {back.x, back.y};
    }

private:
    bool m_Snaps = false;
    float m_Scale = 0.0f;
    float m_GridX = 0.0f;
    float m_GridY = 0.0f;
    Vector3f m_Offset{0.0f, 0.0f, 0.0f};
    Matrix4x4f m_ToCanvas{};
    Matrix4x4f m_FromCanvas{};
};

} // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint,
                                                        Camera* camera) {
    if (rect == nullptr)
        return true;
    Vector3f corners[4];
    GetWorldCorners(*rect, corners);
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay(screenPoint.x, screenPoint.y);
        // The triangles share the diagonal from corner 0 to corner 2 and together cover the
        // rectangle.
        return IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
               IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
    }
    // Without a camera, world x and y are compared directly with the screen point.
    return DistancePointToQuad(corners, screenPoint.x, screenPoint.y) == 0.0f;
}

Vector2f RectTransformUtility::PixelAdjustPoint(const Vector2f& point, Transform* elementTransform,
                                                Canvas* canvas) {
    const PixelGrid grid(elementTransform, canvas);
    return grid.Snaps() ? grid.Adjust(point.x, point.y) : point;
}

Rectf RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas) {
    if (rectTransform == nullptr)
        return Rectf{};
    const Rectf r = rectTransform->GetRect();
    const PixelGrid grid(rectTransform, canvas);
    if (!grid.Snaps())
        return r;
    // Each edge is snapped through its midpoint, and only the coordinate across that edge is used.
    // The size follows from the snapped edges instead of being rounded itself: at scale 1 with the
    // origin at 0 and no other transform, x = 0.4 and width 10.3 give edges 0 and 11, so the width
    // becomes 11.
    const Vector2f left = grid.Adjust(r.x, r.y + r.height / 2.0f);
    const Vector2f bottom = grid.Adjust(r.x + r.width / 2.0f, r.y);
    const Vector2f right = grid.Adjust(r.x + r.width, r.y + r.height / 2.0f);
    const Vector2f top = grid.Adjust(r.x + r.width / 2.0f, r.y + r.height);
    return Rectf{left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

} // namespace Orvex::UI
