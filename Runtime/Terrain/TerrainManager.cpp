/*
 * Keeps the enabled terrains and takes those whose layer the culling mask admits through four
 * passes for a camera: prepare, connect neighbours, restrict LOD differences, submit. A pass
 * finishes for all of these terrains before the next begins, because the middle two look across
 * terrain borders. Renderer sets are fetched from the terrain itself, and this class keeps plain
 * pointers without owning a terrain. Height queries and heightmap look-ups don't touch the lists;
 * they work straight from the data passed in.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cfloat>

namespace Orvex {

namespace {

bool DrawsHeightmap(const TerrainInstance& terrain) {
    return (terrain.editorRenderFlags & TerrainInstance::kRenderHeightmap) != 0;
}

// The distance is widened to double before the comparison, so a float of 0.001f, slightly above
// 0.001 as a double, still draws; zero and negative distances turn the trees off.
bool DrawsTrees(const TerrainInstance& terrain) {
    return (terrain.editorRenderFlags & TerrainInstance::kRenderTrees) != 0 && terrain.drawTreesAndFoliage &&
           double(terrain.treeDistance) > 0.001;
}

// Null stands for both no terrain and a terrain without a renderer set, so a neighbour pointer can
// be passed in unchecked.
TerrainRenderer* RendererOf(TerrainInstance* terrain) {
    TerrainInstance::CameraRenderers* set = terrain != nullptr ? terrain->GetRenderers() : nullptr;
    return set != nullptr ? set->terrain.get() : nullptr;
}

} // namespace

Kit::HeightField* TerrainManager::GetHeightField(Heightmap& heightmap) {
    return heightmap.GetHeightField();
}

int32_t TerrainManager::GetMaterialIndex(const Heightmap& heightmap) {
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap) {
    return heightmap.GetSize();
}

// Returns false and leaves height untouched when the object is not terrain data or the position
// lies outside it in x or z. Positions exactly on a border count as inside. The terrain's own y is
// added to the result.
bool TerrainManager::GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                           const Vector3f& worldPosition, float& height) {
    auto* data = dynamic_cast<TerrainData*>(const_cast<Object*>(terrainData));
    if (data == nullptr)
        return false;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    // With the terrain at x = 100 and 200 units wide, a world x of 150 gives u = 0.25.
    const float u = (worldPosition.x - terrainPosition.x) / size.x;
    const float v = (worldPosition.z - terrainPosition.z) / size.z;
    // The negated range test also rejects NaN, such as 0 / 0 from a zero-sized heightmap; testing
    // for u < 0 or u > 1 would let it through.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(uint32_t cullingMask) {
    m_CulledTerrains.clear();
    // Enabling or disabling from a handler changes the enabled list; the walk runs over a copy.
    const std::vector<TerrainInstance*> enabled = m_EnabledTerrains;
    for (TerrainInstance* terrain : enabled) {
        const GameObject* owner = terrain->GetOwner();
        // Each mask bit stands for one layer: layer 8 needs bit 0x100. Terrains without an owner
        // drop out here, and RenderTerrain relies on that when it reads the owner's layer.
        if (owner == nullptr || (cullingMask & (1u << owner->GetLayer())) == 0)
            continue;
        m_CulledTerrains.push_back(terrain);
        PrepareTerrain(*terrain);
    }
    // Links need the renderers PrepareTerrain fetched for all culled terrains; joined inside the
    // loop above, a terrain could miss a neighbour that comes later in the list.
    for (TerrainInstance* terrain : m_CulledTerrains)
        ConnectNeighbors(*terrain);
    // Has to follow LOD selection and linking for all terrains and precede any submission, because
    // restricting one terrain can split patches of its neighbour.
    for (TerrainInstance* terrain : m_CulledTerrains)
        if (TerrainRenderer* renderer = RendererOf(terrain); renderer != nullptr && DrawsHeightmap(*terrain))
            renderer->RestrictLODDifferences();
    for (TerrainInstance* terrain : m_CulledTerrains)
        RenderTerrain(*terrain);
}

void TerrainManager::PrepareTerrain(TerrainInstance& terrain) {
    const Vector3f position = terrain.GetPosition();
    // A renderer takes its position only at construction and builds it into its patch bounds, so a
    // move calls for Flush before the set is fetched below.
    if (position != terrain.GetLastPosition()) {
        terrain.SetLastPosition(position);
        terrain.Flush();
    }
    terrain.GarbageCollectRenderers();
    // Pending changes go in before LOD selection, which reads the patches' errors and bounds.
    terrain.ApplyPendingChanges();
    TerrainInstance::CameraRenderers* set = terrain.GetOrCreateRenderers();
    if (set == nullptr)
        return;
    // Patches beyond the basemap distance are drawn with the base map material, so the map is
    // brought up to date before anything is submitted.
    if (TerrainData* data = set->terrain->GetTerrainData())
        data->GetSplatDatabase().GenerateBaseMapIfDirty();
    if (!DrawsHeightmap(terrain))
        return;
    // With the heightmap flag alone, no patch falls back to the base map: SelectLODs squares
    // FLT_MAX to infinity, and any finite distance is below that.
    const float basemapDistance =
        terrain.editorRenderFlags == TerrainInstance::kRenderHeightmap ? FLT_MAX : terrain.basemapDistance;
    set->terrain->SelectLODs(*GetRenderManager().GetCurrentCamera(), terrain.heightmapMaximumLOD,
                             terrain.heightmapPixelError, basemapDistance);
}

// Links are renewed at each cull. A neighbour without a renderer set gives a null link, and the
// border to it is then treated as an open edge.
void TerrainManager::ConnectNeighbors(TerrainInstance& terrain) {
    TerrainRenderer* renderer = RendererOf(&terrain);
    if (renderer == nullptr || !DrawsHeightmap(terrain))
        return;
    renderer->SetNeighbors(RendererOf(terrain.GetLeftNeighbor()), RendererOf(terrain.GetTopNeighbor()),
                           RendererOf(terrain.GetRightNeighbor()), RendererOf(terrain.GetBottomNeighbor()));
}

void TerrainManager::RenderTerrain(TerrainInstance& terrain) {
    TerrainInstance::CameraRenderers* set = terrain.GetOrCreateRenderers();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (set == nullptr || camera == nullptr)
        return;
    const auto layer = int32_t(terrain.GetOwner()->GetLayer());
    std::vector<Light*> lights;
    // The directional lights for this layer are handed to the trees alone; the heightmap and
    // detail calls don't take them.
    GetLightManager().CollectLightsOfType(kLightDirectional, layer, lights);
    if (DrawsHeightmap(terrain)) {
        Material* material = PPtr<Material>::Resolve(terrain.materialTemplate.GetInstanceID());
        set->terrain->Render(*camera, layer, terrain.castShadows, material);
    }
    if ((terrain.editorRenderFlags & TerrainInstance::kRenderDetails) != 0 && terrain.drawTreesAndFoliage &&
        double(terrain.detailObjectDistance) > 0.001)
        set->details->Render(*camera, terrain.detailObjectDistance, layer, terrain.GetDetailObjectDensity(),
                             terrain.collectDetailPatches);
    if (DrawsTrees(terrain))
        set->trees->Render(*camera, lights, terrain.treeBillboardDistance, terrain.treeDistance,
                           terrain.treeCrossFadeLength, terrain.treeMaximumFullLODCount, layer);
}

// Goes through the enabled terrains, not the culled ones, so no layer mask applies here.
void TerrainManager::CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) {
    for (TerrainInstance* terrain : m_EnabledTerrains) {
        if (!DrawsTrees(*terrain))
            continue;
        TerrainInstance::CameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set != nullptr && set->trees != nullptr)
            set->trees->CollectTreeRenderers(nodes, bounds);
    }
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int32_t lightmapIndex) {
    for (TerrainInstance* terrain : m_EnabledTerrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

// Adding a terrain again keeps a single entry, since a second one would cull and draw it twice,
// but still makes it the active terrain.
void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain) {
    if (std::find(m_EnabledTerrains.begin(), m_EnabledTerrains.end(), terrain) == m_EnabledTerrains.end())
        m_EnabledTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

// Clears the terrain from both lists, so that no pointer to it stays behind in this class.
// Removing the active terrain leaves none active until the next AddTerrainAndSetActive.
void TerrainManager::RemoveTerrain(TerrainInstance* terrain) {
    std::erase(m_EnabledTerrains, terrain);
    std::erase(m_CulledTerrains, terrain);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::UnloadTerrainsFromGfxDevice() {
    for (TerrainInstance* terrain : m_EnabledTerrains)
        terrain->UnloadVBOs();
}

// The tables are function statics, built on the first call, so the returned reference stays valid
// after the function returns.
const ModuleAreaDoors& GetTerrainDoors() {
    static const ModuleDoor doors[] = {{"ITerrainManager", &IsModuleInterfaceInstalled<ITerrainManager>},
                                       {"world playing query", &HasTerrainWorldPlayingQuery}};
    static const ModuleAreaDoors area{"terrain", doors};
    return area;
}

} // namespace Orvex
