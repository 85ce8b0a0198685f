// Runtime/NavMesh/Crowd/SearchSnapshot.cpp
#include "Runtime/NavMesh/Crowd/SearchSnapshot.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

#include <cstring>
#include <new>

namespace Orvex {

namespace {

// Copies what a path search explored into memory of its own, so that it can be read after the
// query has moved on to another search. A snapshot is built in two stages, first the end points
// and then the node arrays, and running out of memory in the second leaves a snapshot without
// nodes. Parents are stored as indices into the snapshot's own arrays, which lets copyFrom
// duplicate them byte for byte.
SearchSnapshot* makeSnapshot(int32_t member, dtPolyHandle startPoly, dtPolyHandle endPoly, const float* startPos,
                             const float* endPos) {
    SearchSnapshot* snapshot = new (std::nothrow) SearchSnapshot;
    if (snapshot == nullptr)
        return nullptr;
    snapshot->member = member;
    snapshot->startPoly = startPoly;
    snapshot->endPoly = endPoly;
    navCopy(snapshot->startPos, startPos);
    navCopy(snapshot->endPos, endPos);
    return snapshot;
}

// Node arrays of `count` entries; false (and none) when memory runs out.
bool allocateNodes(SearchSnapshot& snapshot, int32_t count) {
    snapshot.parents = static_cast<int32_t*>(navAlloc(sizeof(int32_t) * size_t(count)));
    snapshot.positions = static_cast<float*>(navAlloc(sizeof(float) * 3 * size_t(count)));
    // Either both arrays exist or neither does, and nodeCount is set on success alone, so a count
    // above 0 promises both.
    if (snapshot.parents == nullptr || snapshot.positions == nullptr) {
        navFree(snapshot.parents);
        navFree(snapshot.positions);
        snapshot.parents = nullptr;
        snapshot.positions = nullptr;
        return false;
    }
    snapshot.nodeCount = count;
    return true;
}

} // namespace

void SnapshotHolder::clear() {
    if (m_Snapshot == nullptr)
        return;
    // SearchSnapshot has no destructor that frees its arrays, so they go before it does.
    navFree(m_Snapshot->parents);
    navFree(m_Snapshot->positions);
    delete m_Snapshot;
    m_Snapshot = nullptr;
}

void SnapshotHolder::capture(dtPolyHandle startPoly, dtPolyHandle endPoly, const float* startPos, const float* endPos,
                             const dtNavMeshQuery& query) {
    // Read before clear deletes the old snapshot, so the member number survives repeated captures.
    const int32_t member = m_Snapshot != nullptr ? m_Snapshot->member : 0;
    clear();
    m_Snapshot = makeSnapshot(member, startPoly, endPoly, startPos, endPos);
    const SearchNodePool* pool = query.mainNodePool();
    if (m_Snapshot == nullptr || pool == nullptr || pool->count() == 0)
        return;
    const SearchNode** nodes = static_cast<const SearchNode**>(navAlloc(sizeof(SearchNode*) * size_t(pool->count())));
    if (nodes == nullptr)
        return;
    const int32_t count = pool->collectInBucketOrder(nodes, pool->count());
    if (count > 0 && allocateNodes(*m_Snapshot, count)) {
        for (int32_t i = 0; i < count; ++i) {
            navCopy(&m_Snapshot->positions[i * 3], nodes[i]->position);
            // Turns the pool's parent index into a position in `nodes`: if the parent of node 0
            // was collected fourth, parents[0] becomes 3. A node without a parent, or whose parent
            // was not collected, keeps -1. The search is linear for each node, so the cost grows
            // with the square of the count.
            const SearchNode* parent = pool->nodeAtParentIndex(nodes[i]->parent());
            m_Snapshot->parents[i] = -1;
            for (int32_t k = 0; parent != nullptr && k < count; ++k)
                if (nodes[k] == parent)
                    m_Snapshot->parents[i] = k;
        }
    }
    navFree(nodes);
}

// Without a snapshot the number is dropped, so this has to come after capture or copyFrom.
void SnapshotHolder::setMember(int32_t member) {
    if (m_Snapshot != nullptr)
        m_Snapshot->member = member;
}

void SnapshotHolder::copyFrom(const SnapshotHolder& other) {
    // Clearing first would destroy the source when both are the same holder.
    if (&other == this)
        return;
    clear();
    const SearchSnapshot* source = other.m_Snapshot;
    if (source == nullptr)
        return;
    m_Snapshot = makeSnapshot(source->member, source->startPoly, source->endPoly, source->startPos, source->endPos);
    if (m_Snapshot == nullptr || source->nodeCount == 0 || !allocateNodes(*m_Snapshot, source->nodeCount))
        return;
    std::memcpy(m_Snapshot->parents, source->parents, sizeof(int32_t) * size_t(source->nodeCount));
    std::memcpy(m_Snapshot->positions, source->positions, sizeof(float) * 3 * size_t(source->nodeCount));
}

// Null when memory runs out.
SnapshotHolder* newSnapshotHolder() { return new (std::nothrow) SnapshotHolder; }

void deleteSnapshotHolder(SnapshotHolder* holder) { delete holder; }

} // namespace Orvex
