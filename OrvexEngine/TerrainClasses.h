// OrvexEngine/TerrainClasses.h
// OrvexEngine.Terrain, TerrainData and TerrainCollider in the engine assembly, with the TreeInstance
// value type and the TerrainChangedFlags and TerrainRenderFlags enumerations. Terrain is a script
// component whose managed fields hold its settings; its native terrain instance is made on first use,
// filled from them, and put right from them whenever a getter finds it disagreeing.
#pragma once
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct TerrainDataLayout : EngineObjectLayout {};

struct TerrainLayout : ScriptBehaviourLayout {
    TerrainDataLayout* m_TerrainData;
    float m_TreeDistance;
    float m_TreeBillboardDistance;
    float m_TreeCrossFadeLength;
    int32_t m_TreeMaximumFullLODCount;
    float m_DetailObjectDistance;
    float m_DetailObjectDensity;
    float m_HeightmapPixelError;
    float m_SplatMapDistance;
    int32_t m_HeightmapMaximumLOD;
    bool m_CastShadows;
    int32_t m_LightmapIndex;
    int32_t m_LightmapSize;
    bool m_DrawTreesAndFoliage;
    bool m_CollectDetailPatches;
    EngineObjectLayout* m_MaterialTemplate;
    // The native terrain instance's address; 0 until first use, never stored.
    intptr_t m_TerrainInstance;
};

// After the behaviour, collider, material and game object classes.
void DefineTerrainClasses(ManagedImage& image);

} // namespace Orvex
