// Runtime/NavMesh/Crowd/SearchSnapshot.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

class dtNavMeshQuery;

// The nodes one path search explored, with their parents, kept for looking at a search afterwards.
struct SearchSnapshot {
    int32_t member = 0;
    dtPolyHandle startPoly = 0;
    dtPolyHandle endPoly = 0;
    float startPos[3] = {};
    float endPos[3] = {};
    int32_t* parents = nullptr;
    float* positions = nullptr;
    int32_t nodeCount = 0;
};

// Owns at most one snapshot.
class SnapshotHolder {
public:
    SnapshotHolder() = default;
    ~SnapshotHolder() { clear(); }
    SnapshotHolder(const SnapshotHolder&) = delete;
    SnapshotHolder& operator=(const SnapshotHolder&) = delete;

    void clear();
    // Records the nodes of the query's main pool as its last search left them.
    void capture(dtPolyHandle startPoly, dtPolyHandle endPoly, const float* startPos, const float* endPos,
                 const dtNavMeshQuery& query);
    void setMember(int32_t member);
    void copyFrom(const SnapshotHolder& other);
    const SearchSnapshot* snapshot() const { return m_Snapshot; }

private:
    SearchSnapshot* m_Snapshot = nullptr;
};

SnapshotHolder* newSnapshotHolder();
void deleteSnapshotHolder(SnapshotHolder* holder);

} // namespace Orvex
