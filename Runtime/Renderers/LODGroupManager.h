// Runtime/Renderers/LODGroupManager.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class LODGroup;

// A camera's input to level selection.
struct LODParameters {
    Vector3f cameraPosition;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float orthoSize = 5.0f;
    bool isOrthographic = false;
};

// The engine-wide registry of enabled LOD groups: a compact entry per group with its reference
// point and switch distances, so that a camera's level selection is one pass over plain records
// giving a level mask (bit i for level i) and a cross-fade per group index. Entry 0 is reserved:
// groups start at 1, and index 0 always selects nothing.
class LODGroupManager {
public:
    static constexpr int32_t kMaxLODLevels = 8;

    struct LODGroupEntry {
        Vector3f position;
        float maxDistanceSqr = 0.0f;
        float distances[kMaxLODLevels] = {};
        int32_t levelCount = 0;
        float fadeDistance = 0.0f;
        LODGroup* group = nullptr;
    };

    LODGroupManager() : m_Entries(1) {}

    // Appends the group's entry and gives the group its index.
    void AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // Moves the last entry into the group's place (renumbering that group's renderers); the group's
    // index becomes -1.
    void RemoveLODGroup(LODGroup& group);
    void SetLODGroupIndex(LODGroup& group, int32_t index);
    void UpdateLODGroupParameters(int32_t index, LODGroup& group, const Vector3f& worldReferencePoint,
                                  float worldSize);
    void UpdateLODGroupPosition(int32_t index, const Vector3f& worldReferencePoint) {
        m_Entries[static_cast<size_t>(index)].position = worldReferencePoint;
    }
    // Fills masks and fades, each sized to GetLODGroupCount().
    void CalculateLODMasks(const LODParameters& parameters, uint8_t* masks, float* fades) const;
    static float CalculateLODScale(const LODParameters& parameters);

    // Entries, the reserved one included.
    int32_t GetLODGroupCount() const { return static_cast<int32_t>(m_Entries.size()); }
    const LODGroupEntry& GetEntry(int32_t index) const { return m_Entries[static_cast<size_t>(index)]; }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }

private:
    std::vector<LODGroupEntry> m_Entries;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLODLevel = 0;
};

// Made by an engine start-up callback and gone at clean-up.
LODGroupManager& GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();

} // namespace Orvex
