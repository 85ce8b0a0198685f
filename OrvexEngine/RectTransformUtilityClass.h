// OrvexEngine/RectTransformUtilityClass.h
// OrvexEngine.RectTransformUtility in the engine assembly: the screen ray a UI projection starts
// from (a camera's own, or a straight ray into the screen without one), screen points projected
// onto a rect transform's plane, the native screen-point test and pixel snapping, layouts mirrored
// on an axis or with their axes swapped, and the transpose of a two-component value.
#pragma once
#include "OrvexEngine/Interop/BoundsCalls.h"

namespace Orvex {

class ManagedImage;

struct RectTransformUtilityMembers {
    // Without a camera the ray starts 100 units before the screen point, looking along +z.
    static RayLayout ScreenPointToRay(EngineObjectLayout* camera, Vector2Layout screenPosition);
    // A null rect transform raises the null-reference exception; a miss leaves the output zero.
    static bool ScreenPointToWorldPointInRectangle(EngineObjectLayout* rect, Vector2Layout screenPoint,
                                                   EngineObjectLayout* cam, Vector3Layout& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(EngineObjectLayout* rect, Vector2Layout screenPoint,
                                                   EngineObjectLayout* cam, Vector2Layout& localPoint);
    // Missing objects pass on as none: no rect transform contains every point.
    static bool RectangleContainsScreenPoint(EngineObjectLayout* rect, Vector2Layout screenPoint,
                                             EngineObjectLayout* cam);
    static Vector2Layout PixelAdjustPoint(Vector2Layout point, EngineObjectLayout* elementTransform,
                                          EngineObjectLayout* canvas);
    static void PixelAdjustPointInto(Vector2Layout point, EngineObjectLayout* elementTransform,
                                     EngineObjectLayout* canvas, Vector2Layout& output);
    static RectLayout PixelAdjustRect(EngineObjectLayout* rectTransform, EngineObjectLayout* canvas);
    // A null or destroyed rect transform is ignored. Recursive flips take the rect-transform children
    // first, each without keeping its positioning.
    static void FlipLayoutOnAxis(EngineObjectLayout* rect, int32_t axis, bool keepPositioning,
                                 bool recursive);
    static void FlipLayoutAxes(EngineObjectLayout* rect, bool keepPositioning, bool recursive);
    static Vector2Layout GetTransposed(Vector2Layout input) { return {input.y, input.x}; }
};

// After the Camera, Canvas and RectTransform classes and the geometry value types.
void DefineRectTransformUtilityClass(ManagedImage& image);

} // namespace Orvex
