// OrvexEngine/Interop/GUILayerCalls.h
#pragma once
// The function type of OrvexEngine.GUILayer's hit test, shared by the script side and the native body.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct GUILayerCalls {
    // The GUI element under the screen position, or null.
    using INTERNAL_CALL_HitTest = EngineObjectLayout*(EngineObjectLayout* self,
                                                      const Vector3Layout* position);
};

} // namespace Orvex
