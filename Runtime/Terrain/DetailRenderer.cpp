/*
 * Draws a terrain's grass and detail patches for one camera at a time, from meshes cached per
 * patch and render mode. Render sets up the values of the call, VisitPatch finds or builds the
 * meshes through the detail database and flags those in distance and frustum, and Submit adds a
 * renderer to the camera for each flagged entry. The steps share the cache, the call counter and
 * the terrain size, so their order matters. The cached meshes and the mode materials are owned
 * here and destroyed when entries are dropped or in Cleanup.
 */
#include "Runtime/Terrain/DetailRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr size_t kDetailNodeBubbleSize = 32768;
constexpr float kDetailCutoff = 0.375f;

// Indexed by render mode, so the order must follow DetailRenderMode: billboard 0, vertex lit 1,
// grass 2.
constexpr const char* kModeShaderNames[DetailRenderer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

// Resolves the names to IDs when constructed, so the loop in Submit passes integers instead of
// strings.
struct DetailRendererProperties {
    int32_t cutoff = TerrainPropertyID("_Cutoff");
    int32_t mainTex = TerrainPropertyID("_MainTex");
    int32_t maxDistanceSqr = TerrainPropertyID("_maxDistanceSqr");
    int32_t cameraPosition = TerrainPropertyID("_CameraPosition");
    int32_t waveAndDistance = TerrainPropertyID("_WaveAndDistance");
    int32_t wavingTint = TerrainPropertyID("_WavingTint");
    int32_t cameraRight = TerrainPropertyID("_CameraRight");
    int32_t cameraUp = TerrainPropertyID("_CameraUp");
};

// Entered into the global list of pools, which owns it from then on; the static's guard makes a
// concurrent first use safe.
BlockPool& GetDetailNodePool() {
    static BlockPool* const s_Pool = [] {
        BlockPool* pool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "mempoolalloc",
                                    kMapNodeBlockSize<std::pair<const int32_t, DetailPatchRender>>,
                                    kDetailNodeBubbleSize, kMemPoolAlloc);
        pool->Register();
        return pool;
    }();
    return *s_Pool;
}

// A vector shorter than 0.00001 has no direction.
Vector3f NormalizeOrZero(const Vector3f& v) {
    return Magnitude(v) < 0.00001f ? Vector3f::zero : Normalize(v);
}

// Inclusive patch range around the camera, whose position is relative to the terrain's corner.
// With 16 patches over 1000 units, a camera at 500 and a view distance of 80, the center is 8 and
// the reach ceil(1.28) + 1 = 3, giving patches 5 to 11. It is a coarse square; VisitPatch tests
// the real distance.
DetailRenderer::PatchRange RangeAround(const Vector3f& rel, const Vector3f& size, int32_t patchCount,
                                       float viewDistance) {
    const double count = patchCount;
    const auto axis = [&](float position, float extent, int32_t& low, int32_t& high) {
        // Clamped as a double before the cast, so a camera far off the terrain cannot overflow
        // int32_t. It then selects patches at the nearest edge, which the distance test rejects.
        const double center = std::clamp(std::floor(double(position) * count / extent + 0.5), -1.0, count);
        const double reach = std::clamp(std::ceil(double(viewDistance) * count / extent) + 1, -1.0, count);
        low = int32_t(std::max(center - reach, 0.0));
        high = int32_t(std::min(center + reach, count - 1));
    };
    DetailRenderer::PatchRange range;
    axis(rel.x, size.x, range.minX, range.maxX);
    axis(rel.z, size.z, range.minY, range.maxY);
    return range;
}

// Clearing the pointer makes a second call on the same entry harmless.
void DestroyPatchMesh(DetailPatchRender& entry) {
    if (entry.mesh != nullptr)
        DestroySingleObject(entry.mesh);
    entry.mesh = nullptr;
}

} // namespace

// Values that stay the same for every patch of one Render call. The camera position in rel is
// relative to the terrain's corner, while the planes are in world space.
struct DetailRenderer::VisitRequest {
    DetailDatabase& database;
    PatchRange range;
    Vector3f rel;
    Plane planes[kPlaneCount];
    float viewDistanceSqr;
    float density;
    int32_t firstMode;
};

DetailRenderer::DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int32_t lightmapIndex)
    : m_TerrainData(terrainData),
      m_LightmapIndex(lightmapIndex), m_Patches{PatchMap(PoolNodeAllocator<int32_t>(GetDetailNodePool())),
                                                PatchMap(PoolNodeAllocator<int32_t>(GetDetailNodePool())),
                                                PatchMap(PoolNodeAllocator<int32_t>(GetDetailNodePool()))},
      m_Position(position) {
    CreateMaterials();
}

DetailRenderer::~DetailRenderer() {
    Cleanup();
}

// A mode whose shader is not found falls back to Diffuse, and its slot stays null if that is not
// found either, so users of m_Materials check for null. Missing shaders are reported once after
// the loop, however many there are.
void DetailRenderer::CreateMaterials() {
    bool missing = false;
    for (int32_t mode = 0; mode < kModeCount; ++mode) {
        Shader* shader = Shader::Find(kModeShaderNames[mode]);
        if (shader == nullptr) {
            missing = true;
            shader = Shader::Find("Diffuse");
        }
        Material* material =
            shader != nullptr ? Material::CreateMaterial(*shader, kTerrainRuntimeHideFlags) : nullptr;
        if (material != nullptr)
            material->SetFloat(TerrainPropertyIDs<DetailRendererProperties>().cutoff, kDetailCutoff);
        m_Materials[size_t(mode)] = material;
    }
    if (missing)
        ReportMissingTerrainShaders();
}

// Resolved from the instance ID at each use rather than kept as a raw pointer; callers must handle
// null.
TerrainData* DetailRenderer::GetTerrainData() const {
    return PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
}

void DetailRenderer::Render(Camera& camera, float viewDistance, int32_t layer, float density,
                            bool collectDetailPatches) {
    density = std::clamp(density, 0.0f, 1.0f);
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    DetailDatabase& database = data->GetDetailDatabase();
    const TimeManager* time = GetTimeManager();
    // The phase advances once per Render call, before the early exit for an empty layout. A delta
    // time of 0.02 at strength 0.5 adds 0.0005.
    m_WavePhase +=
        (time != nullptr ? time->GetDeltaTime() : 0.0f) * database.GetWavingGrassStrength() * 0.05f;
    // Counts Render calls, and marks which entries this call has used. The terrain size set next
    // is what BuildMesh receives, so it must be current before any patch is visited.
    ++m_RenderFrame;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int32_t patchCount = database.GetPatchCount();
    // The negated comparisons also turn away NaN, which would otherwise reach the divisions in
    // RangeAround.
    if (patchCount <= 0 || !(m_TerrainSize.x > 0) || !(m_TerrainSize.z > 0) || !(viewDistance > 0))
        return;
    // Must come before the atlas is read and before meshes are built, as both depend on the
    // refreshed prototypes.
    database.RefreshPrototypesIfDirty();
    for (Material* material : m_Materials)
        if (material != nullptr &&
            material->HasProperty(TerrainPropertyIDs<DetailRendererProperties>().mainTex))
            material->SetTexture(TerrainPropertyIDs<DetailRendererProperties>().mainTex,
                                 database.GetAtlasTexture());

    const Vector3f cameraPosition = camera.GetPosition();
    VisitRequest request{database, {}, cameraPosition - m_Position, {}, viewDistance * viewDistance,
                         density,  0};
    request.range = RangeAround(request.rel, m_TerrainSize, patchCount, viewDistance);
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), request.planes);
    Material* billboard = m_Materials[kDetailGrassBillboard];
    const Shader* billboardShader = billboard != nullptr ? billboard->GetShader() : nullptr;
    // Without a supported billboard shader the visit starts at mode 1, so no billboard meshes are
    // built or flagged.
    request.firstMode = billboardShader != nullptr && billboardShader->IsSupported() ? 0 : 1;

    // Submit walks the whole cache, including entries this call does not visit, so flags left from
    // an earlier call must be cleared first.
    for (PatchMap& patches : m_Patches)
        for (auto& [key, entry] : patches)
            entry.isCulledVisible = false;
    const PatchRange all{0, patchCount - 1, 0, patchCount - 1};
    // When collecting, only patches near the camera are visited and the unused rest is dropped
    // below. Otherwise the whole grid is visited, so meshes are built for distant patches too and
    // stay cached.
    const PatchRange& visit = collectDetailPatches ? request.range : all;
    for (int32_t y = visit.minY; y <= visit.maxY; ++y)
        for (int32_t x = visit.minX; x <= visit.maxX; ++x)
            VisitPatch(x, y, request);

    Submit(camera, cameraPosition, viewDistance, layer, database);
    // Entries dropped here were not visited, so their flag is false and Submit has not handed out
    // their meshes in this call.
    if (collectDetailPatches)
        RemoveEntries(
            [frame = m_RenderFrame](const DetailPatchRender& entry) { return entry.lastUsed < frame; });
}

// Sets the visibility flag of one patch in each mode in use. An empty patch returns before its
// entries are touched, so any old ones age out when collecting. A set flag implies a mesh, which
// Submit relies on.
void DetailRenderer::VisitPatch(int32_t x, int32_t y, const VisitRequest& request) {
    if (request.database.IsPatchEmpty(x, y))
        return;
    const bool inRange = request.range.Contains(x, y);
    for (int32_t mode = request.firstMode; mode < kModeCount; ++mode) {
        DetailPatchRender& entry = GetOrCreatePatch(x, y, mode, request.density);
        if (!inRange || entry.mesh == nullptr) {
            entry.isCulledVisible = false;
            continue;
        }
        const AABB& bounds = entry.mesh->GetLocalAABB();
        // Mesh bounds are relative to the terrain's corner, as is the camera in rel, so the
        // distance test needs no shift. The frustum planes are in world space, so the box is moved
        // by m_Position for that test.
        entry.isCulledVisible =
            SqrDistancePointAABB(request.rel, bounds) <= request.viewDistanceSqr &&
            IntersectAABBFrustum(AABB(bounds.m_Center + m_Position, bounds.m_Extent), request.planes);
    }
}

DetailPatchRender& DetailRenderer::GetOrCreatePatch(int32_t x, int32_t y, int32_t renderMode, float density) {
    PatchMap& patches = m_Patches[size_t(renderMode)];
    TerrainData* data = GetTerrainData();
    const int32_t patchCount = data != nullptr ? data->GetDetailDatabase().GetPatchCount() : 0;
    // Row-major key: in a grid of 16 patches a side, x 3 and y 2 give 35.
    DetailPatchRender& entry = patches[x + y * patchCount];
    // Built on first use only, so a changed density or patch shows once the entry has been
    // dropped. A null mesh is remembered as well, which saves calling BuildMesh again for a mode
    // with no instances in this patch.
    if (!entry.inited) {
        entry.mesh = data != nullptr
                         ? data->GetDetailDatabase().BuildMesh(x, y, m_TerrainSize, renderMode, density)
                         : nullptr;
        entry.isMeshNull = entry.mesh == nullptr;
        entry.x = x;
        entry.y = y;
        entry.inited = true;
    }
    // Keeps the entry through the collection at the end of this Render call.
    entry.lastUsed = m_RenderFrame;
    return entry;
}

void DetailRenderer::Submit(Camera& camera, const Vector3f& cameraPosition, float viewDistance, int32_t layer,
                            const DetailDatabase& database) {
    // Up is the world up projected onto the image plane; right is the image's horizontal axis in it.
    const Transform& view = *camera.GetGameObject()->GetTransformComponent();
    Vector3f localUp = view.InverseTransformDirection(Vector3f(0, 1, 0));
    // Dropping the view-space depth leaves the part of world up that lies in the image plane. For
    // a camera looking straight down nothing remains, and both up and right become zero vectors
    // instead of a division by zero.
    localUp.z = 0;
    const Vector3f up = NormalizeOrZero(view.TransformDirection(localUp));
    const Vector3f back = view.TransformDirection(Vector3f(0, 0, -1));
    const Vector3f right = NormalizeOrZero(Cross(back, up));

    const float distanceSqr = viewDistance * viewDistance;
    const Vector3f rel = cameraPosition - m_Position;
    // The camera is given relative to the terrain's corner, like the mesh positions. A view
    // distance of 80 gives 1 / 6400 in the last component.
    const float cameraValues[4] = {rel.x, rel.y, rel.z, 1.0f / distanceSqr};
    const float rightValues[4] = {right.x, right.y, right.z, 0};
    const float upValues[4] = {up.x, up.y, up.z, 0};
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const DetailRendererProperties& names = TerrainPropertyIDs<DetailRendererProperties>();
    for (int32_t mode = 0; mode < kModeCount; ++mode) {
        // Vertex-lit details get a wave amount of zero; the other modes get 3 for an amount of
        // 0.5.
        const float waveValues[4] = {m_WavePhase, database.GetWavingGrassSpeed() * 0.4f,
                                     mode == kDetailVertexLit ? 0.0f : database.GetWavingGrassAmount() * 6.0f,
                                     distanceSqr};
        const PPtr<Material> material(
            m_Materials[size_t(mode)] != nullptr ? m_Materials[size_t(mode)]->GetInstanceID() : 0);
        for (const auto& [key, entry] : m_Patches[size_t(mode)]) {
            if (!entry.isCulledVisible)
                continue;
            MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
                matrix, entry.mesh, material, layer, false, true, 0, &camera.GetIntermediateRenderers());
            if (renderer == nullptr)
                continue;
            PropertyBlock& block = renderer->GetEmbeddedProperties();
            block.AddFloat(names.maxDistanceSqr, distanceSqr);
            block.AddVector(names.cameraPosition, cameraValues);
            block.AddVector(names.waveAndDistance, waveValues);
            block.AddColor(names.wavingTint, database.GetWavingGrassTint());
            block.AddVector(names.cameraRight, rightValues);
            block.AddVector(names.cameraUp, upValues);
            // The block is filled before it is set and hashed; values added later would come after
            // the hash was updated.
            renderer->SetCustomProperties(&block);
            renderer->UpdateCustomPropertiesHash();
            // Keeps the low 8 bits, so an index of -1 becomes 255.
            renderer->SetLightmapIndex(m_LightmapIndex & 0xff);
        }
    }
}

// Destroys the mesh before erasing its entry, since the entry holds the pointer to it. Continuing
// from the iterator erase returns keeps the walk valid.
template <typename Predicate>
void DetailRenderer::RemoveEntries(Predicate remove) {
    for (PatchMap& patches : m_Patches)
        for (auto it = patches.begin(); it != patches.end();) {
            if (!remove(it->second)) {
                ++it;
                continue;
            }
            DestroyPatchMesh(it->second);
            it = patches.erase(it);
        }
}

// Empties the cache; later Render calls rebuild the patches they visit.
void DetailRenderer::ReloadAllDetails() {
    RemoveEntries([](const DetailPatchRender&) { return true; });
}

// Looks patches up by the coordinates stored in the entry, not by its key. The dirty flags are
// only read here, not cleared.
void DetailRenderer::ReloadDirtyDetails() {
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    const DetailDatabase& database = data->GetDetailDatabase();
    RemoveEntries([&](const DetailPatchRender& entry) { return database.IsPatchDirty(entry.x, entry.y); });
}

// Can run more than once, because destroyed pointers are nulled. Entries stay in the maps but are
// marked uninitialized, so GetOrCreatePatch would build their meshes again.
void DetailRenderer::Cleanup() {
    for (Material*& material : m_Materials) {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
    for (PatchMap& patches : m_Patches)
        for (auto& [key, entry] : patches) {
            DestroyPatchMesh(entry);
            entry.inited = false;
        }
}

} // namespace Orvex
