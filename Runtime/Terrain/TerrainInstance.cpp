/*
 * Keeps a set of terrain, tree and detail renderers for each camera that looks at one terrain, and
 * keeps those sets in step with the terrain data. GetOrCreateRenderers finds or builds the current
 * camera's set and stamps it with the frame, and GarbageCollectRenderers drops sets by that stamp.
 * Changes arrive through OnTerrainChanged, which either drops all sets at once or collects flags
 * in m_PendingChanges until ApplyPendingChanges acts on them. The editing calls change the shared
 * data first and then update each set.
 */
#include "Runtime/Terrain/TerrainInstance.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>

namespace Orvex {

namespace {

// Without a time manager every stamp and every comparison uses 0, so no renderer set grows old.
int32_t CurrentFrame() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

} // namespace

TerrainInstance::TerrainInstance(GameObject* owner) : m_Owner(owner) {}

// Defined here, where the renderer headers are included, because destroying a unique_ptr needs the
// complete type.
TerrainInstance::~TerrainInstance() = default;

void TerrainInstance::OnEnable() {
    if (TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID()); data != nullptr && m_Owner)
        data->AddUser(*m_Owner);
}

// Removes the owner from the data that m_TerrainData names now, so it must still be the data
// OnEnable registered with.
void TerrainInstance::OnDisable() {
    if (TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID()); data != nullptr && m_Owner)
        data->RemoveUser(*m_Owner);
}

Vector3f TerrainInstance::GetPosition() const {
    return m_Owner != nullptr ? m_Owner->GetTransformComponent()->GetPosition() : Vector3f::zero;
}

void TerrainInstance::Flush() {
    m_Renderers.clear();
}

// The layer selects one bit of the camera's mask: an owner on layer 8 is seen when bit 0x100 is
// set.
bool TerrainInstance::SeesOwner() const {
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    return camera != nullptr && m_Owner != nullptr && (camera->GetCullingMask() & (1u << m_Owner->GetLayer())) != 0;
}

// Null means either that the camera does not see the owner or that it has no set yet. A lookup
// here does not renew the set's frame stamp.
TerrainInstance::CameraRenderers* TerrainInstance::GetRenderers() {
    if (!SeesOwner())
        return nullptr;
    const int32_t cameraID = GetRenderManager().GetCurrentCamera()->GetInstanceID();
    for (CameraRenderers& set : m_Renderers)
        if (set.cameraID == cameraID)
            return &set;
    return nullptr;
}

// The result points into m_Renderers, so it holds only until a set is next added or removed.
TerrainInstance::CameraRenderers* TerrainInstance::GetOrCreateRenderers() {
    if (!SeesOwner())
        return nullptr;
    if (CameraRenderers* set = GetRenderers()) {
        if (set->terrain->GetTerrainData() != nullptr) {
            set->lastUsedFrame = CurrentFrame();
            return set;
        }
        // The set's terrain data is gone, so every camera's set is dropped; the pointer found
        // above is dead from here on.
        Flush();
    }
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    if (data == nullptr)
        return nullptr;
    CameraRenderers set;
    set.cameraID = GetRenderManager().GetCurrentCamera()->GetInstanceID();
    set.terrain = std::make_unique<TerrainRenderer>(m_TerrainData, GetPosition(), m_LightmapIndex);
    set.trees = std::make_unique<TreeRenderer>(data->GetTreeDatabase(), GetPosition(), m_LightmapIndex);
    set.details = std::make_unique<DetailRenderer>(m_TerrainData, GetPosition(), m_LightmapIndex);
    set.lastUsedFrame = CurrentFrame();
    m_Renderers.push_back(std::move(set));
    return &m_Renderers.back();
}

void TerrainInstance::GarbageCollectRenderers() {
    const int32_t frame = CurrentFrame();
    // The unsigned difference also drops sets stamped later than the current frame: a stamp of 100
    // at frame 5 gives -95, which becomes 4294967201. A set exactly kUnusedFramesKept frames old
    // is still kept.
    std::erase_if(m_Renderers, [frame](const CameraRenderers& set) {
        return PPtr<Camera>::Resolve(set.cameraID) == nullptr ||
               uint32_t(frame - set.lastUsedFrame) > kUnusedFramesKept;
    });
}

// One pass serves all the flags gathered since the last call. Pending flags of 5, for example, are
// 1 and 4: the errors are refreshed, then trees, details and terrain are reloaded. Bits with no
// branch here are simply cleared.
void TerrainInstance::ApplyPendingChanges() {
    for (CameraRenderers& set : m_Renderers) {
        if (m_PendingChanges & kTerrainDelayedHeightmapUpdate)
            set.terrain->RefreshErrors();
        if (m_PendingChanges & (kTerrainHeightmap | kTerrainTreeInstances))
            set.trees->ReloadTrees();
        if (m_PendingChanges & kTerrainHeightmap) {
            set.details->ReloadAllDetails();
            set.terrain->ReloadAll();
        }
    }
    m_PendingChanges = 0;
}

void TerrainInstance::SetLightmapIndex(int32_t index) {
    // Stored as well as passed on, so that sets built later start with the same index.
    m_LightmapIndex = index;
    for (CameraRenderers& set : m_Renderers) {
        set.terrain->SetLightmapIndex(index);
        set.details->SetLightmapIndex(index);
    }
}

void TerrainInstance::UnloadVBOs() {
    for (CameraRenderers& set : m_Renderers)
        set.terrain->UnloadVBOs();
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom) {
    // The neighbours are plain pointers that this object does not own, and the link is one-way:
    // the other terrains are not told.
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
}

void TerrainInstance::OnTerrainChanged(int32_t flags) {
    // Dirty details come first because a flush in the same call destroys the renderers and
    // returns.
    if (flags & kTerrainRemoveDirtyDetailsImmediately)
        for (CameraRenderers& set : m_Renderers)
            set.details->ReloadDirtyDetails();
    // The other flags of this call are not recorded, as new sets are built from the current data.
    // With flags of 9 the sets go and bit 1 is not left pending.
    if (flags & kTerrainFlushEverythingImmediately) {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}

void TerrainInstance::ApplyDelayedHeightmapModification() {
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    // The recompute happens inside the condition, so it runs even when there are no renderers. An
    // empty result means no patch was invalid, and nothing else needs refreshing.
    if (data == nullptr || data->GetHeightmap().RecomputeInvalidPatches().empty())
        return;
    data->GetTreeDatabase().RecalculateTreePositions();
    for (CameraRenderers& set : m_Renderers) {
        set.terrain->RefreshErrors();
        set.terrain->RefreshBounds();
        set.details->ReloadAllDetails();
    }
}

// Logs the given text as an error against the owner, or against ID 0 without one. Callers still
// have to handle the null.
TerrainData* TerrainInstance::RequireTerrainData(const char* what) const {
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    if (data == nullptr)
        ReportLogMessage(what, 0, __FILE__, __LINE__, kLogError, m_Owner != nullptr ? m_Owner->GetInstanceID() : 0, 0);
    return data;
}

float TerrainInstance::SampleHeight(const Vector3f& worldPosition) const {
    TerrainData* data = RequireTerrainData("The terrain has no terrain data to sample");
    if (data == nullptr)
        return 0;
    const Vector3f position = GetPosition();
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    // Turns the world position into fractions of the terrain's size: with the terrain at x 100 and
    // 500 wide, a world x of 225 becomes 0.25. The terrain's own y is not added to the result.
    return heightmap.GetInterpolatedHeight((worldPosition.x - position.x) / size.x,
                                           (worldPosition.z - position.z) / size.z);
}

void TerrainInstance::SetDetailObjectDensity(float density) {
    // Clamping before the comparison avoids needless reloads: 1.5 followed by 2 stores 1 both
    // times, and the second call returns early.
    const float stored = density < 0 ? 0.0f : std::min(density, 1.0f);
    if (stored == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = stored;
    for (CameraRenderers& set : m_Renderers)
        set.details->ReloadAllDetails();
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree) {
    TerrainData* data = RequireTerrainData("The terrain has no terrain data to add trees to");
    if (data == nullptr)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    // Must be read before AddTree, which would make the list non-empty. The first tree gets each
    // set a newly built tree renderer, while later ones are injected into the existing renderer.
    const bool first = trees.GetInstances().empty();
    if (!trees.AddTree(tree))
        return;
    for (CameraRenderers& set : m_Renderers) {
        if (first)
            set.trees = std::make_unique<TreeRenderer>(trees, GetPosition(), m_LightmapIndex);
        else
            set.trees->InjectTree();
    }
}

void TerrainInstance::RemoveTrees(float x, float z, float radius, int32_t prototypeIndex) {
    TerrainData* data = RequireTerrainData("The terrain has no terrain data to remove trees from");
    // The removal itself happens in this condition; when no tree matched, the renderers are left
    // alone.
    if (data == nullptr || data->GetTreeDatabase().RemoveTrees(x, z, radius, prototypeIndex) == 0)
        return;
    for (CameraRenderers& set : m_Renderers)
        set.trees->ReloadTrees();
}

} // namespace Orvex
