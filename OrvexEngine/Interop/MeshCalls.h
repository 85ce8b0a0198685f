// OrvexEngine/Interop/MeshCalls.h
#pragma once
// The function types of OrvexEngine.Mesh's and OrvexEngine.MeshFilter's internal calls, shared by the script
// side and the native bodies. Arrays cross in place; a null array counts as an empty one.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct MeshCalls {
    using Internal_Create = void(EngineObjectLayout* mono);
    using Clear = void(EngineObjectLayout* self, bool keepVertexLayout);
    using SetArray = void(EngineObjectLayout* self, ManagedArray* values);
    using get_uv = ManagedArray*(EngineObjectLayout* self);
    using RecalculateBounds = void(EngineObjectLayout* self);
    using get_vertexCount = int32_t(EngineObjectLayout* self);
    using MarkDynamic = void(EngineObjectLayout* self);
};

struct MeshFilterCalls {
    using get_mesh = EngineObjectLayout*(EngineObjectLayout* self);
    using set_mesh = void(EngineObjectLayout* self, EngineObjectLayout* mesh);
};

} // namespace Orvex
