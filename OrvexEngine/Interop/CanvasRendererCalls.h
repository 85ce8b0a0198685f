#pragma once
// The function types of OrvexEngine.CanvasRenderer's internal calls, shared by the script side and
// the native bodies; the vertices cross as UIVertex records.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct CanvasRendererCalls {
    using INTERNAL_CALL_SetColor = void(EngineObjectLayout* self, const ColorLayout* color);
    using GetColor = ColorLayout(EngineObjectLayout* self);
    using set_isMask = void(EngineObjectLayout* self, bool value);
    using SetMaterial = void(EngineObjectLayout* self, EngineObjectLayout* material, EngineObjectLayout* texture);
    using SetVerticesInternal = void(EngineObjectLayout* self, ManagedObject* vertices);
    using SetVerticesInternalArray = void(EngineObjectLayout* self, ManagedArray* vertices, int32_t size);
    using Clear = void(EngineObjectLayout* self);
    using get_absoluteDepth = int32_t(EngineObjectLayout* self);
};

} // namespace Orvex
