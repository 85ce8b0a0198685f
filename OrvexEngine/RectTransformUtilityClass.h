// OrvexEngine/RectTransformUtilityClass.h
// OrvexEngine.RectTransformUtility in the engine assembly: the screen ray a UI projection starts
// from, a camera's own or a straight ray into the screen without one, and the transpose of a
// two-component value.
#pragma once
#include "OrvexEngine/Interop/BoundsCalls.h"

namespace Orvex {

class ManagedImage;

struct RectTransformUtilityMembers {
    // Without a camera the ray starts 100 units before the screen point, looking along +z.
    static RayLayout ScreenPointToRay(EngineObjectLayout* camera, Vector2Layout screenPosition);
    static Vector2Layout GetTransposed(Vector2Layout input) { return {input.y, input.x}; }
};

// After the Camera class and the geometry value types.
void DefineRectTransformUtilityClass(ManagedImage& image);

} // namespace Orvex
