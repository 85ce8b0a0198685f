// OrvexEngine/Interop/TerrainCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Terrain, TerrainData and TerrainCollider,
// shared by the script side and the native bodies. Terrain's instance calls take the address of its
// native terrain instance after the receiver, which they ignore.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

// OrvexEngine.TreeInstance: a placed tree, its position 0 to 1 across the terrain.
struct TreeInstanceLayout {
    Vector3Layout m_Position;
    float m_WidthScale;
    float m_HeightScale;
    Color32Layout m_Color;
    Color32Layout m_LightmapColor;
    int32_t m_Index;
    float m_TemporaryDistance;
};

struct TerrainCalls {
    using MakeSureObjectIsAlive = void(EngineObjectLayout* self);
    using Construct = intptr_t(EngineObjectLayout* self);
    using Cleanup = void(EngineObjectLayout* self, intptr_t instance);
    template <typename Value>
    using Get = Value(EngineObjectLayout* self, intptr_t instance);
    template <typename Value>
    using Set = void(EngineObjectLayout* self, intptr_t instance, Value value);
    using Act = void(EngineObjectLayout* self, intptr_t instance);
    using INTERNAL_CALL_Internal_SampleHeight =
        float(EngineObjectLayout* self, intptr_t instance, const Vector3Layout* worldPosition);
    using INTERNAL_CALL_Internal_AddTreeInstance =
        void(EngineObjectLayout* self, intptr_t instance, const TreeInstanceLayout* tree);
    using Internal_SetNeighbors = void(EngineObjectLayout* self, intptr_t instance, intptr_t left, intptr_t top,
                                       intptr_t right, intptr_t bottom);
    using Internal_GetPosition = Vector3Layout(EngineObjectLayout* self, intptr_t instance);
    using INTERNAL_CALL_Internal_RemoveTrees = void(EngineObjectLayout* self, intptr_t instance,
                                                    const Vector2Layout* position, float radius,
                                                    int32_t prototypeIndex);
    using get_activeTerrain = EngineObjectLayout*();
    using get_activeTerrains = ManagedArray*();
};

struct TerrainDataCalls {
    using HasUser = bool(EngineObjectLayout* self, EngineObjectLayout* user);
};

struct TerrainColliderCalls {
    using set_terrainData = void(EngineObjectLayout* self, EngineObjectLayout* terrainData);
};

} // namespace Orvex
