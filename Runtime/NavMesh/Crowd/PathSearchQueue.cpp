// Runtime/NavMesh/Crowd/PathSearchQueue.cpp
#include "Runtime/NavMesh/Crowd/PathSearchQueue.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {
// Runs path searches for many callers through one query, a limited number of iterations at a time.
// submit fills a free slot and returns its handle, advance works on the slots in turn, and the
// caller polls statusOf until it can fetch the path with takeResult. Handle 0 marks a free slot,
// and status 0 in a used slot means its search has not begun. A finished result that nobody takes
// is discarded after a few visits.
constexpr int32_t kDiscardAfterSteps = 2;

bool isFinished(dtResult status) { return navFailed(status) || navSucceeded(status); }
} // namespace

PathSearchQueue::~PathSearchQueue() {
    releaseAll();
    for (SearchSlot& slot : m_Slots)
        slot.snapshot.clear();
}

void PathSearchQueue::releaseAll() {
    deleteNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (SearchSlot& slot : m_Slots) {
        navFree(slot.path);
        slot.path = nullptr;
    }
}

// May be called again: the old query and path buffers are released first. After a failure, what
// was already allocated stays until the next releaseAll.
bool PathSearchQueue::configure(int32_t pathCapacity, int32_t nodeCapacity, const dtNavMesh* mesh) {
    releaseAll();
    m_Query = newNavMeshQuery(mesh, nodeCapacity);
    if (m_Query == nullptr || pathCapacity <= 0)
        return false;
    m_PathCapacity = pathCapacity;
    for (SearchSlot& slot : m_Slots) {
        slot.handle = 0;
        slot.status = 0;
        slot.path = static_cast<dtPolyHandle*>(navAlloc(sizeof(dtPolyHandle) * size_t(pathCapacity)));
        if (slot.path == nullptr)
            return false;
    }
    m_Head = 0;
    return true;
}

uint32_t PathSearchQueue::submit(dtPolyHandle startPoly, dtPolyHandle endPoly, const float* startPos,
                                 const float* endPos, const dtQueryFilter& filter, bool snapshotWanted) {
    // Returns 0 when all slots are taken, which leaves the caller to try again later.
    SearchSlot* slot = findSlot(0);
    if (slot == nullptr)
        return 0;
    const uint32_t handle = m_NextHandle;
    m_NextHandle = nextSearchHandle(handle);
    slot->handle = handle;
    navCopy(slot->startPos, startPos);
    navCopy(slot->endPos, endPos);
    slot->startPoly = startPoly;
    slot->endPoly = endPoly;
    slot->pathCount = 0;
    slot->status = 0;
    slot->filter = filter;
    slot->keepAlive = 0;
    slot->snapshotWanted = snapshotWanted ? 1 : 0;
    slot->snapshot.clear();
    return handle;
}

// The checks follow one another without else, so a short search can begin, run and end in one
// call. Returns the budget left over.
int32_t PathSearchQueue::work(SearchSlot& slot, int32_t budget) {
    if (slot.status == 0) {
        slot.status = m_Query->beginPathSearch(slot.startPoly, slot.endPoly, slot.startPos, slot.endPos, &slot.filter);
        // Records the mesh state the search started on, not the one it finished on.
        slot.stamp = m_Query->navMesh()->changeCounter();
    }
    if (navInProgress(slot.status)) {
        int32_t done = 0;
        slot.status = m_Query->continuePathSearch(budget, &done);
        budget -= done;
    }
    if (navSucceeded(slot.status)) {
        slot.status = m_Query->endPathSearch(slot.path, &slot.pathCount, m_PathCapacity);
        if (slot.snapshotWanted)
            slot.snapshot.capture(slot.startPoly, slot.endPoly, slot.startPos, slot.endPos, *m_Query);
    }
    return budget;
}

void PathSearchQueue::advance(int32_t budget) {
    if (m_Query == nullptr)
        return;
    for (int32_t visit = 0; visit < kSlotCount; ++visit) {
        SearchSlot& slot = m_Slots[m_Head % kSlotCount];
        if (slot.handle != 0 && isFinished(slot.status)) {
            // A result finished in one pass is counted on the next two visits and its slot freed
            // on the third.
            if (slot.keepAlive >= kDiscardAfterSteps) {
                slot.handle = 0;
                slot.status = 0;
            }
            ++slot.keepAlive;
        } else if (slot.handle != 0) {
            budget = work(slot, budget);
            // The head stays on this slot, so the next call resumes the same search. Moving on
            // would begin another search in the query that still holds this one.
            if (budget <= 0)
                return;
        }
        ++m_Head;
    }
}

void PathSearchQueue::setHeightSource(const dtHeightQuery* source) {
    if (m_Query != nullptr)
        m_Query->setHeightSource(source);
}

SearchSlot* PathSearchQueue::findSlot(uint32_t handle) {
    for (SearchSlot& slot : m_Slots)
        if (slot.handle == handle)
            return &slot;
    return nullptr;
}

const SearchSlot* PathSearchQueue::findSlot(uint32_t handle) const {
    return const_cast<PathSearchQueue*>(this)->findSlot(handle);
}

dtResult PathSearchQueue::statusOf(uint32_t handle) const {
    const SearchSlot* slot = handle != 0 ? findSlot(handle) : nullptr;
    return slot != nullptr ? slot->status : kNavFailure;
}

dtResult PathSearchQueue::takeResult(uint32_t handle, dtPolyHandle* path, int32_t* count, uint32_t* stamp,
                                     SnapshotHolder* holder, int32_t capacity) {
    SearchSlot* slot = handle != 0 ? findSlot(handle) : nullptr;
    if (slot == nullptr)
        return kNavFailure;
    // Frees the slot at once, so a handle gives its result only once. The path stays readable
    // below because only a later submit and search overwrite it.
    slot->handle = 0;
    slot->status = 0;
    *count = std::max(0, std::min(slot->pathCount, capacity));
    if (*count > 0)
        std::memcpy(path, slot->path, sizeof(dtPolyHandle) * size_t(*count));
    *stamp = slot->stamp;
    if (holder != nullptr) {
        holder->copyFrom(slot->snapshot);
        slot->snapshot.clear();
    }
    return kNavSuccess;
}

void PathSearchQueue::markOutdated(uint32_t handle) {
    SearchSlot* slot = handle != 0 ? findSlot(handle) : nullptr;
    // The search runs on, but its result is handed out with stamp 0; a search that has not begun
    // needs no mark, as it takes its stamp at the start.
    if (slot != nullptr && navInProgress(slot->status))
        slot->stamp = 0;
}

} // namespace Orvex
