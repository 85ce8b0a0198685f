#pragma once
// The function types of OrvexEngine.RectTransformUtility's internal calls, shared by the script side
// and the native bodies; a missing rect transform, transform, camera or canvas passes as null.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct RectTransformUtilityCalls {
    using INTERNAL_CALL_RectangleContainsScreenPoint = bool(EngineObjectLayout* rect,
                                                            Vector2Layout* screenPoint,
                                                            EngineObjectLayout* cam);
    using INTERNAL_CALL_PixelAdjustPoint = void(Vector2Layout* point, EngineObjectLayout* elementTransform,
                                                EngineObjectLayout* canvas, Vector2Layout* output);
    using PixelAdjustRect = RectLayout(EngineObjectLayout* rectTransform, EngineObjectLayout* canvas);
};

} // namespace Orvex
