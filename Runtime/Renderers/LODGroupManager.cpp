/*
 * Keeps one record per LOD group in a flat array and turns a camera into a level mask and a
 * cross-fade value for each record. Adding or updating a group converts its levels' screen heights
 * into switch distances, so CalculateLODMasks only has to compare distances. A group's index is
 * its position in the array; removal fills the gap with the last record and must therefore
 * renumber the moved group and its renderers' scene nodes. One global manager is created and
 * destroyed through registered callbacks, and quality settings reach it through setters installed
 * at creation.
 */
#include "Runtime/Renderers/LODGroupManager.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex {

namespace {

constexpr float kMinTransitionHeight = 0.00001f;

LODGroupManager* g_LODGroupManager = nullptr;

// Entries hold eight distances and masks have eight bits, whatever a group lists.
int32_t UsableLevelCount(const LODGroupManager::LODGroupEntry& entry) {
    return std::min(entry.levelCount, LODGroupManager::kMaxLODLevels);
}

// The first level from the quality's maximum whose distance lies beyond the relative distance (for
// a perspective camera, both squared); -1 when none does.
int32_t SelectLevel(const LODGroupManager::LODGroupEntry& entry, int32_t firstLevel, float relative, bool squared) {
    // With distances 4, 10 and 30, a squared relative distance of 36 fails against 16 and passes
    // against 100, giving level 1. Levels before firstLevel are not tried, and a firstLevel at or
    // past the level count gives -1.
    for (int32_t level = firstLevel; level < UsableLevelCount(entry); ++level) {
        const float distance = entry.distances[level];
        if (relative < (squared ? distance * distance : distance))
            return level;
    }
    return -1;
}

RegisterRuntimeInitializeAndCleanup s_LODGroupManagerCallbacks(&CreateLODGroupManager, &DestroyLODGroupManager, 0);

} // namespace

void LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize) {
    const int32_t index = GetLODGroupCount();
    // The record has to exist before UpdateLODGroupParameters writes to it by index.
    m_Entries.emplace_back();
    group.SetLODGroupIndex(index);
    UpdateLODGroupParameters(index, group, worldReferencePoint, worldSize);
}

void LODGroupManager::RemoveLODGroup(LODGroup& group) {
    const int32_t index = group.GetLODGroupIndex();
    // The last record's group is renumbered before its record is copied down. If the group being
    // removed is itself the last, this step and the copy keep the same index and contents, and the
    // pop drops the record.
    SetLODGroupIndex(*m_Entries.back().group, index);
    m_Entries[static_cast<size_t>(index)] = m_Entries.back();
    m_Entries.pop_back();
    group.SetLODGroupIndex(-1);
}

void LODGroupManager::SetLODGroupIndex(LODGroup& group, int32_t index) {
    group.SetLODGroupIndex(index);
    RendererScene& scene = GetRendererScene();
    for (Renderer* renderer : group.GetBoundRenderers())
        if (renderer->GetSceneHandle() != -1)
            scene.GetNodeForUpdate(renderer->GetSceneHandle()).lodGroupIndex = static_cast<uint32_t>(index);
}

void LODGroupManager::UpdateLODGroupParameters(int32_t index, LODGroup& group, const Vector3f& worldReferencePoint,
                                               float worldSize) {
    LODGroupEntry& entry = m_Entries[static_cast<size_t>(index)];
    const std::vector<LOD>& lods = group.GetLODs();
    entry.position = worldReferencePoint;
    entry.group = &group;
    entry.levelCount = static_cast<int32_t>(lods.size());
    float maxDistance = 0.0f;
    for (int32_t level = 0; level < UsableLevelCount(entry); ++level) {
        // A height of 0 is an infinite distance: that level is shown however far away.
        entry.distances[level] = worldSize / lods[static_cast<size_t>(level)].screenRelativeHeight;
        maxDistance = std::max(maxDistance, entry.distances[level]);
    }
    // Squared to match the squared camera distance in CalculateLODMasks, which rejects far groups
    // without taking a root.
    entry.maxDistanceSqr = maxDistance * maxDistance;
    const float transition = group.GetScreenRelativeTransitionHeight();
    entry.fadeDistance = 0.0f;
    // With size 2, first height 0.5 and transition 0.1, the first switch is at 4 and the fade
    // distance is 2 / 0.4 - 2 / 0.5 = 1. It is derived from the first level but applied to
    // whichever level is selected.
    if (transition > kMinTransitionHeight && !lods.empty()) {
        const float height = lods.front().screenRelativeHeight;
        entry.fadeDistance = worldSize / (height - transition) - worldSize / height;
    }
}

float LODGroupManager::CalculateLODScale(const LODParameters& parameters) {
    if (parameters.isOrthographic)
        return 2.0f * parameters.orthoSize;
    return 2.0f * std::tan(parameters.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

void LODGroupManager::CalculateLODMasks(const LODParameters& parameters, uint8_t* masks, float* fades) const {
    // For a perspective camera, a bias of 2 halves the scale, so each switch happens at twice the
    // camera distance.
    const float scale = CalculateLODScale(parameters) / m_LODBias;
    masks[0] = 0;
    fades[0] = 0.0f;
    for (size_t e = 1; e < m_Entries.size(); ++e) {
        const LODGroupEntry& entry = m_Entries[e];
        masks[e] = 0;
        fades[e] = 0.0f;
        // Past the eighth level nothing can be selected.
        if (m_MaximumLODLevel < 0 || m_MaximumLODLevel >= kMaxLODLevels)
            continue;
        int32_t level;
        float relative;
        if (parameters.isOrthographic) {
            relative = scale;
            level = SelectLevel(entry, m_MaximumLODLevel, relative, false);
        } else {
            const float relativeSqr = scale * scale * SqrMagnitude(parameters.cameraPosition - entry.position);
            if (relativeSqr > entry.maxDistanceSqr)
                continue;
            level = SelectLevel(entry, m_MaximumLODLevel, relativeSqr, true);
            // Only the fade needs the unsquared distance. Without a fade the 0 stored here affects
            // neither mask nor fade value.
            relative = entry.fadeDistance != 0.0f ? std::sqrt(relativeSqr) : 0.0f;
        }
        if (level < 0)
            continue;
        const uint32_t bit = 1u << level;
        const float rest = entry.distances[level] - relative;
        // With a switch at 4 and a fade distance of 1, a relative distance of 3.25 leaves 0.75:
        // level 0 gives mask 3, showing levels 0 and 1 together, with fade 0.75.
        if (entry.fadeDistance != 0.0f && rest < entry.fadeDistance) {
            masks[e] = static_cast<uint8_t>(bit | (bit << 1));
            fades[e] = rest / entry.fadeDistance;
        } else {
            masks[e] = static_cast<uint8_t>(bit);
            fades[e] = 1.0f;
        }
    }
}

LODGroupManager& GetLODGroupManager() {
    return *g_LODGroupManager;
}

void CreateLODGroupManager() {
    if (g_LODGroupManager == nullptr)
        g_LODGroupManager = ORVEX_NEW(LODGroupManager, kMemRenderer);
    QualitySettings::Targets& targets = QualitySettings::GetTargets();
    // The setters look the manager up when they are called instead of holding a pointer to it.
    targets.setLODBias = [](float bias) { GetLODGroupManager().SetLODBias(bias); };
    targets.setMaximumLODLevel = [](int32_t level) { GetLODGroupManager().SetMaximumLODLevel(level); };
}

void DestroyLODGroupManager() {
    ORVEX_DELETE(g_LODGroupManager, kMemRenderer);
    g_LODGroupManager = nullptr;
}

} // namespace Orvex
