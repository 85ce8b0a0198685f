/*
 * Gives the script side and the native bodies one set of signatures for material calls, so both
 * agree on argument order and on what is passed by address. Most calls pick a shader property by
 * an integer nameID, while SetTextureVector takes the property's name as a string.
 */
#pragma once
// The function types of OrvexEngine.Material's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// The get_object, set_object, get_int and set_int types are named after the value they carry, so
// several properties can share each. A colour is returned by value but passed in by pointer.
struct MaterialCalls {
    using Internal_Create = void(EngineObjectLayout* self, EngineObjectLayout* from);
    using get_object = EngineObjectLayout*(EngineObjectLayout* self);
    using set_object = void(EngineObjectLayout* self, EngineObjectLayout* value);
    using GetColor = ColorLayout(EngineObjectLayout* self, int32_t nameID);
    using INTERNAL_CALL_SetColor = void(EngineObjectLayout* self, int32_t nameID, const ColorLayout* color);
    using GetTexture = EngineObjectLayout*(EngineObjectLayout* self, int32_t nameID);
    using SetTexture = void(EngineObjectLayout* self, int32_t nameID, EngineObjectLayout* texture);
    using SetFloat = void(EngineObjectLayout* self, int32_t nameID, float value);
    using HasProperty = bool(EngineObjectLayout* self, int32_t nameID);
    using get_int = int32_t(EngineObjectLayout* self);
    using set_int = void(EngineObjectLayout* self, int32_t value);
    using SetPass = bool(EngineObjectLayout* self, int32_t pass);
    using SetTextureVector = void(EngineObjectLayout* self, ManagedString* propertyName,
                                  const Vector2Layout* value);
    using CopyPropertiesFromMaterial = void(EngineObjectLayout* self, EngineObjectLayout* source);
};

} // namespace Orvex
