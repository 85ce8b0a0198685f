// OrvexEngine/Api/RectTransformUtility.h
#pragma once
// OrvexEngine.RectTransformUtility for compiled game code: the screen ray UI projections start from
// (the camera's, or straight into the screen without one), screen points on a rect transform's
// plane and inside its rectangle, pixel snapping under a canvas, mirrored and transposed layouts,
// and the transpose of a Vector2.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/RectTransformUtilityClass.h"

namespace OrvexEngine {

// Static calls only, with no state kept between them. Each method names itself and its parameter
// count in an EngineFrame, turns its handles into layout pointers with GetLayout, and leaves the
// geometry to the function of U it calls. The frame is declared first so that it is in scope for
// the whole call, GetLayout included. The count must follow the C++ signature, which is why the
// two PixelAdjustPoint overloads carry 3 and 4.
class RectTransformUtility {
public:
    static constexpr const char* kClassName = "RectTransformUtility";
    using U = Orvex::RectTransformUtilityMembers;

    // The camera comes first here but last in the three rectangle tests below. Its layout goes on
    // without a test in this method, so the case without a camera is settled in U.
    static Ray ScreenPointToRay(Camera camera, Orvex::Vector2Layout screenPosition) {
        EngineFrame<"RectTransformUtility", "ScreenPointToRay", 2> frame;
        return Ray(U::ScreenPointToRay(camera.GetLayout(), screenPosition));
    }
    // The bool and the point are separate results: the return value answers whether there was a
    // hit, and worldPoint is the caller's own variable, passed on by reference for U to write.
    // Read the bool before relying on the point.
    static bool ScreenPointToWorldPointInRectangle(RectTransform rect, Orvex::Vector2Layout screenPoint,
                                                   Camera cam, Orvex::Vector3Layout& worldPoint) {
        EngineFrame<"RectTransformUtility", "ScreenPointToWorldPointInRectangle", 4> frame;
        return U::ScreenPointToWorldPointInRectangle(rect.GetLayout(), screenPoint, cam.GetLayout(),
                                                     worldPoint);
    }
    // The result is a Vector2 where the world version gives a Vector3; otherwise the arguments and
    // the bool work the same way.
    static bool ScreenPointToLocalPointInRectangle(RectTransform rect, Orvex::Vector2Layout screenPoint,
                                                   Camera cam, Orvex::Vector2Layout& localPoint) {
        EngineFrame<"RectTransformUtility", "ScreenPointToLocalPointInRectangle", 4> frame;
        return U::ScreenPointToLocalPointInRectangle(rect.GetLayout(), screenPoint, cam.GetLayout(),
                                                     localPoint);
    }
    static bool RectangleContainsScreenPoint(RectTransform rect, Orvex::Vector2Layout screenPoint,
                                             Camera cam) {
        EngineFrame<"RectTransformUtility", "RectangleContainsScreenPoint", 3> frame;
        return U::RectangleContainsScreenPoint(rect.GetLayout(), screenPoint, cam.GetLayout());
    }
    // Takes the point by value and returns the adjusted one, so the caller's variable keeps its
    // old value unless the result is assigned to it.
    static Orvex::Vector2Layout PixelAdjustPoint(Orvex::Vector2Layout point, Transform elementTransform,
                                                 Canvas canvas) {
        EngineFrame<"RectTransformUtility", "PixelAdjustPoint", 3> frame;
        return U::PixelAdjustPoint(point, elementTransform.GetLayout(), canvas.GetLayout());
    }
    // The same name with a fourth parameter: the result goes into output and nothing is returned.
    // It calls PixelAdjustPointInto in U, yet its frame and its entry in the member list both say
    // PixelAdjustPoint.
    static void PixelAdjustPoint(Orvex::Vector2Layout point, Transform elementTransform, Canvas canvas,
                                 Orvex::Vector2Layout& output) {
        EngineFrame<"RectTransformUtility", "PixelAdjustPoint", 4> frame;
        U::PixelAdjustPointInto(point, elementTransform.GetLayout(), canvas.GetLayout(), output);
    }
    static Orvex::RectLayout PixelAdjustRect(RectTransform rectTransform, Canvas canvas) {
        EngineFrame<"RectTransformUtility", "PixelAdjustRect", 2> frame;
        return U::PixelAdjustRect(rectTransform.GetLayout(), canvas.GetLayout());
    }
    // The axis is passed on as a plain number with no range test here. keepPositioning and
    // recursive are neighbouring bools, so swapping them at a call still compiles and quietly
    // changes the meaning.
    static void FlipLayoutOnAxis(RectTransform rect, int32_t axis, bool keepPositioning, bool recursive) {
        EngineFrame<"RectTransformUtility", "FlipLayoutOnAxis", 4> frame;
        U::FlipLayoutOnAxis(rect.GetLayout(), axis, keepPositioning, recursive);
    }
    static void FlipLayoutAxes(RectTransform rect, bool keepPositioning, bool recursive) {
        EngineFrame<"RectTransformUtility", "FlipLayoutAxes", 3> frame;
        U::FlipLayoutAxes(rect.GetLayout(), keepPositioning, recursive);
    }
    // The one method here that needs no rect, transform, camera or canvas: it works on the value
    // alone.
    static Orvex::Vector2Layout GetTransposed(Orvex::Vector2Layout input) {
        EngineFrame<"RectTransformUtility", "GetTransposed", 1> frame;
        return U::GetTransposed(input);
    }
};

} // namespace OrvexEngine

// Ties each member name to the function that serves it. The address of an overloaded function is
// ambiguous by itself, so both PixelAdjustPoint entries spell out their full signature in Pick; a
// changed parameter list has to be changed there too.
ORVEX_API_MEMBERS(
    RectTransformUtility, Method<"ScreenPointToRay">(&RectTransformUtility::ScreenPointToRay),
    Method<"ScreenPointToWorldPointInRectangle">(&RectTransformUtility::ScreenPointToWorldPointInRectangle),
    Method<"ScreenPointToLocalPointInRectangle">(&RectTransformUtility::ScreenPointToLocalPointInRectangle),
    Method<"RectangleContainsScreenPoint">(&RectTransformUtility::RectangleContainsScreenPoint),
    Method<"PixelAdjustPoint">(Pick<Orvex::Vector2Layout(Orvex::Vector2Layout, Transform, Canvas)>(
        &RectTransformUtility::PixelAdjustPoint)),
    Method<"PixelAdjustPoint">(Pick<void(Orvex::Vector2Layout, Transform, Canvas, Orvex::Vector2Layout&)>(
        &RectTransformUtility::PixelAdjustPoint)),
    Method<"PixelAdjustRect">(&RectTransformUtility::PixelAdjustRect),
    Method<"FlipLayoutOnAxis">(&RectTransformUtility::FlipLayoutOnAxis),
    Method<"FlipLayoutAxes">(&RectTransformUtility::FlipLayoutAxes),
    Method<"GetTransposed">(&RectTransformUtility::GetTransposed))
