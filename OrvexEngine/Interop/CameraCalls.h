// OrvexEngine/Interop/CameraCalls.h
#pragma once
// The function types of OrvexEngine.Camera's internal calls that scripts read a camera's place in
// the pointer's path through, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct CameraCalls {
    using get_allCamerasCount = int32_t();
    // Of Camera; answers the number written.
    using GetAllCameras = int32_t(ManagedArray* cameras);
    using get_targetTexture = EngineObjectLayout*(EngineObjectLayout* self);
    // A null texture draws to the screen again.
    using set_targetTexture = void(EngineObjectLayout* self, EngineObjectLayout* texture);
    // Culls and draws the camera now, also while it is disabled, with the render state restored.
    using Render = void(EngineObjectLayout* self);
    using INTERNAL_get_pixelRect = void(EngineObjectLayout* self, RectLayout* value);
    using get_eventMask = int32_t(EngineObjectLayout* self);
    using get_cullingMask = int32_t(EngineObjectLayout* self);
    using get_clearFlags = int32_t(EngineObjectLayout* self);
    using get_nearClipPlane = float(EngineObjectLayout* self);
    using get_farClipPlane = float(EngineObjectLayout* self);
    using get_orthographicSize = float(EngineObjectLayout* self);
    using set_orthographicSize = void(EngineObjectLayout* self, float value);
    using set_farClipPlane = void(EngineObjectLayout* self, float value);
    using set_nearClipPlane = void(EngineObjectLayout* self, float value);
    using set_cullingMask = void(EngineObjectLayout* self, int32_t value);
    using set_clearFlags = void(EngineObjectLayout* self, int32_t value);
    // Also behind isOrthoGraphic.
    using get_orthographic = bool(EngineObjectLayout* self);
    using set_orthographic = void(EngineObjectLayout* self, bool value);
    using INTERNAL_get_backgroundColor = void(EngineObjectLayout* self, ColorLayout* value);
    using INTERNAL_set_backgroundColor = void(EngineObjectLayout* self, const ColorLayout* value);
    using get_depth = float(EngineObjectLayout* self);
    using set_depth = void(EngineObjectLayout* self, float value);
    // The first enabled camera tagged "MainCamera", or null.
    using get_main = EngineObjectLayout*();
    using get_fieldOfView = float(EngineObjectLayout* self);
    using set_fieldOfView = void(EngineObjectLayout* self, float value);
    using INTERNAL_CALL_ScreenPointToRay = void(EngineObjectLayout* self, const Vector3Layout* position,
                                                RayLayout* value);
    using INTERNAL_CALL_WorldToViewportPoint = void(EngineObjectLayout* self, const Vector3Layout* position,
                                                    Vector3Layout* value);
    using INTERNAL_CALL_WorldToScreenPoint = INTERNAL_CALL_WorldToViewportPoint;
    using INTERNAL_CALL_ViewportToWorldPoint = INTERNAL_CALL_WorldToViewportPoint;
    using INTERNAL_CALL_ScreenToWorldPoint = INTERNAL_CALL_WorldToViewportPoint;
    using INTERNAL_CALL_ScreenToViewportPoint = INTERNAL_CALL_WorldToViewportPoint;
    using set_eventMask = void(EngineObjectLayout* self, int32_t value);
    // Of TransparencySortMode, stored as given.
    using set_transparencySortMode = void(EngineObjectLayout* self, int32_t value);
    // Of DepthTextureMode, stored as given.
    using get_depthTextureMode = int32_t(EngineObjectLayout* self);
    using set_depthTextureMode = void(EngineObjectLayout* self, int32_t value);
    // The normalized viewport rectangle; setting it recomputes an implicit aspect.
    using INTERNAL_get_rect = void(EngineObjectLayout* self, RectLayout* value);
    using INTERNAL_set_rect = void(EngineObjectLayout* self, const RectLayout* value);
};

} // namespace Orvex
