// Runtime/UI/RectTransformUtility.h
#pragma once
// What the UI library asks of a rect transform against the screen: whether a screen point falls on
// its rectangle, and points and rectangles snapped to the root canvas's pixel grid.
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Meshes/Vector2f.h"

namespace Orvex {

class Camera;
class Transform;

namespace UI {

class Canvas;
class RectTransform;

struct RectTransformUtility {
    // No rect transform counts as a hit. With a camera the camera's ray through the point is tested
    // against the world rectangle's two triangles; without one the point is tested in the x-y plane,
    // its edges included.
    static bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint,
                                             Camera* camera);
    // Unchanged without an element or canvas, for a world-space canvas, a scale factor of 0 or a
    // canvas without a rect transform.
    static Vector2f PixelAdjustPoint(const Vector2f& point, Transform* elementTransform, Canvas* canvas);
    static Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
};

} // namespace UI
} // namespace Orvex
