/*
 * Keeps calls that are to run later in a set sorted by due time, with a second index from object
 * ID to that object's entries, so a pass reads the queue from its front and a cancel reads one
 * short list. AddCall and RemoveCall keep the two in step, and other code changes them only
 * through that pair. Update walks the due entries through m_NextIterator, which RemoveCall moves
 * on, so callbacks may queue and cancel during the walk. Entries are copied before they are
 * removed, because callbacks and clean-ups run once their entry is gone.
 */
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"

#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

constexpr size_t kEntryBubbleSize = 32768;

struct Clock {
    double time;
    int32_t frameCount;
};

// Without a time manager the clock reads zero, so calls can be queued and passes run before that
// manager exists.
Clock ReadClock() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? Clock{time->GetCurTime(), time->GetFrameCount()} : Clock{0.0, 0};
}

// A call with null user data gets no clean-up, even when a clean-up function was given.
void RunCleanup(const DelayedCallManager::DelayedCall& call) {
    if (call.cleanup != nullptr && call.userData != nullptr)
        call.cleanup(call.userData);
}

// With kWaitForNextFrame a call queued in frame 100 gets limit 101, and Update skips it while the
// frame count is lower. The -1 lies below any count from zero up, so it never holds a call back.
int32_t FrameLimit(int32_t mode, int32_t frameCount) {
    return (mode & DelayedCallManager::kWaitForNextFrame) != 0 ? frameCount + 1 : -1;
}

void DestroyQueuedObject(Object* object, void*) {
    DestroyObjectHighLevel(object, false);
}

// Installed as the delayed-destruction hook. The rate of 0 makes it a one-shot call, and the two
// mode bits let whichever of the two passes first finds it due carry it out.
void QueueObjectDestruction(int32_t instanceID, float delaySeconds) {
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CallDelayed(&DestroyQueuedObject, PPtr<Object>(instanceID), delaySeconds, nullptr, 0.0f,
                           nullptr, DelayedCallManager::kRunFixedStep | DelayedCallManager::kRunAfterUpdate);
}

// Created once, sized for the queue's node, whose size only the container knows.
BlockPool* CreateEntryPool(size_t entrySize) {
    BlockPool* pool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "mempoolalloc", entrySize, kEntryBubbleSize,
                                kMemPoolAlloc);
    pool->Register();
    return pool;
}

// Only the first call's size counts, since the static pool is created once; later sizes are
// ignored.
BlockPool& GetEntryPool(size_t entrySize) {
    static BlockPool* const s_Pool = CreateEntryPool(entrySize);
    return *s_Pool;
}

} // namespace

// An entry larger than the pool's blocks gives null, which the queue's allocator turns into
// std::bad_alloc.
void* DelayedCallManager::AllocateEntry(size_t size) {
    BlockPool& pool = GetEntryPool(size);
    return size <= pool.GetBlockSize() ? pool.Allocate(size) : nullptr;
}

// The size 0 is never used to create the pool: an entry to free must have come from AllocateEntry,
// which created it.
void DelayedCallManager::FreeEntry(void* entry) {
    GetEntryPool(0).Deallocate(entry);
}

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_CallQueue.end()) {}

DelayedCallManager::~DelayedCallManager() {
    ClearAll();
}

void DelayedCallManager::CallDelayed(Callback callback, PPtr<Object> object, float delaySeconds,
                                     void* userData, float repeatRate, CleanupCallback cleanup,
                                     int32_t mode) {
    const Clock clock = ReadClock();
    // At time 10 a zero delay stores 9, which sorts ahead of a call due at 9.5; a delay of 0.5
    // stores 10.5.
    const double delay = delaySeconds == 0.0f ? -1.0 : static_cast<double>(delaySeconds);
    const DelayedCall call{static_cast<float>(clock.time + delay),
                           FrameLimit(mode, clock.frameCount),
                           repeatRate,
                           repeatRate != 0.0f,
                           userData,
                           callback,
                           cleanup,
                           object.GetInstanceID(),
                           mode,
                           m_PassCounter};
    AddCall(call);
}

// The multiset's iterators stay valid until their own entry is erased, which is why the object's
// list may hold them. The sequence number is fresh for each insertion, so a repeated call counts
// as newly queued.
void DelayedCallManager::AddCall(const DelayedCall& call) {
    DelayedCall queued = call;
    queued.sequence = m_NextSequence++;
    std::vector<CallQueue::iterator>& ofObject = m_CallsOfObject[call.object];
    queued.placeInObject = ofObject.size();
    ofObject.push_back(m_CallQueue.insert(queued));
}

// Takes the entry out of both structures. The walk's iterator moves on first, since erasing the
// entry would leave it dangling.
void DelayedCallManager::RemoveCall(CallQueue::iterator call) {
    if (m_NextIterator == call)
        ++m_NextIterator;
    const auto calls = m_CallsOfObject.find(call->object);
    std::vector<CallQueue::iterator>& ofObject = calls->second;
    const size_t place = call->placeInObject;
    // The last entry fills the gap. Removing A from [A, B, C] gives [C, B], with C's place set to
    // 0; when the entry is itself the last, the assignments change nothing and the pop removes it.
    // placeInObject is mutable because set elements are const, and it plays no part in the sort
    // order.
    ofObject[place] = ofObject.back();
    ofObject[place]->placeInObject = place;
    ofObject.pop_back();
    if (ofObject.empty())
        m_CallsOfObject.erase(calls);
    m_CallQueue.erase(call);
}

// Entries are sorted by time, so the walk ends at the first one not yet due. Mode, pass and frame
// limits only skip an entry, which stays queued for a later pass.
void DelayedCallManager::Update(int32_t modeMask) {
    const Clock clock = ReadClock();
    const float now = static_cast<float>(clock.time);
    // Advanced before the walk, so calls queued by earlier passes or between passes differ from
    // it, while those queued by this pass's callbacks match it and wait.
    ++m_PassCounter;
    for (CallQueue::iterator call = m_CallQueue.begin(); call != m_CallQueue.end(); call = m_NextIterator) {
        // Written so that a NaN time, which sorts last, is never due.
        if (!(call->time <= now))
            return;
        // Set before anything runs, so that removing the current entry leaves the walk a valid
        // place to go on from.
        m_NextIterator = std::next(call);
        if ((call->mode & modeMask) == 0 || call->timeStamp == m_PassCounter ||
            call->frame > clock.frameCount)
            continue;
        // Only what is loaded counts: a pass never loads an object.
        Object* object = FindObjectInIDMapLocked(call->object);
        // The call is dropped for good, repeating or not, but its clean-up still runs so that the
        // user data can be released.
        if (object == nullptr) {
            const DelayedCall dropped = *call;
            RemoveCall(call);
            RunCleanup(dropped);
            continue;
        }
        RunCall(call, object, clock.frameCount);
    }
}

// The entry leaves the queue before the callback runs, so the callback may cancel or queue anything.
void DelayedCallManager::RunCall(CallQueue::iterator call, Object* object, int32_t frameCount) {
    const DelayedCall ran = *call;
    if (ran.repeat) {
        // The next run is queued before the callback, so the callback can cancel it like any other
        // call. No clean-up runs here, because the queued copy still carries the same user data.
        RepeatCall(call, frameCount);
        ran.callback(object, ran.userData);
        return;
    }
    RemoveCall(call);
    ran.callback(object, ran.userData);
    RunCleanup(ran);
}

void DelayedCallManager::RepeatCall(CallQueue::iterator call, int32_t frameCount) {
    DelayedCall copy = *call;
    // The rate is added to the due time, not to the current time: a call due at 9.5 with rate 2
    // that runs at 10 is next due at 11.5, so late passes do not add up.
    copy.time = call->time + call->repeatRate;
    // The copy waits for the next pass: a rate that leaves it due (one below the float spacing at
    // this time leaves the time as it was) would otherwise run it again and again within this one.
    copy.timeStamp = m_PassCounter;
    if ((copy.mode & kWaitForNextFrame) != 0)
        copy.frame = frameCount + 1;
    // Adding before removing keeps the object's list from becoming empty, so its map entry is not
    // erased and built again.
    AddCall(copy);
    RemoveCall(call);
}

// Clean-ups run after the walk, in queue order: one of them may cancel or queue calls itself. Among
// calls of one time the queue keeps the order they were queued in, so time, then sequence, is the
// queue's order.
template <class Matches>
void DelayedCallManager::CancelMatching(int32_t instanceID, Matches&& matches) {
    const auto calls = m_CallsOfObject.find(instanceID);
    if (calls == m_CallsOfObject.end())
        return;
    // Matches are gathered first because RemoveCall reorders the list being walked and erases it
    // with its last call. The match test must not queue or cancel calls for the same reason.
    DynamicArray<CallQueue::iterator> matched(kMemTempAlloc);
    for (CallQueue::iterator call : calls->second) {
        if (matches(*call))
            matched.push_back(call);
    }
    if (matched.empty())
        return;
    std::sort(matched.begin(), matched.end(), [](CallQueue::iterator a, CallQueue::iterator b) {
        const EarlierTime earlier;
        return earlier(*a, *b) || (!earlier(*b, *a) && a->sequence < b->sequence);
    });
    DynamicArray<DelayedCall> removed(kMemTempAlloc);
    for (CallQueue::iterator call : matched) {
        removed.push_back(*call);
        RemoveCall(call);
    }
    for (const DelayedCall& call : removed)
        RunCleanup(call);
}

void DelayedCallManager::CancelCallDelayed(PPtr<Object> object, Callback callback, ShouldCancelCall match,
                                           void* matchData) {
    CancelMatching(object.GetInstanceID(), [&](const DelayedCall& call) {
        // Only an answer of exactly 1 cancels; other non-zero answers keep the call.
        return call.callback == callback && (match == nullptr || match(call.userData, matchData) == 1);
    });
}

void DelayedCallManager::CancelCallDelayedEither(PPtr<Object> object, Callback callbackA,
                                                 Callback callbackB) {
    CancelMatching(object.GetInstanceID(), [&](const DelayedCall& call) {
        return call.callback == callbackA || call.callback == callbackB;
    });
}

// Each entry leaves before its clean-up runs, so a clean-up that cancels others never runs one twice.
void DelayedCallManager::ClearAll() {
    while (!m_CallQueue.empty()) {
        const DelayedCall call = *m_CallQueue.begin();
        RemoveCall(m_CallQueue.begin());
        RunCleanup(call);
    }
    m_NextIterator = m_CallQueue.end();
}

// From here until CleanupClass, delayed destruction requests go through the queue of whichever
// manager is in the context slot at the time.
void DelayedCallManager::InitializeClass() {
    SetDestroyObjectDelayedHook(&QueueObjectDestruction);
}

void DelayedCallManager::CleanupClass() {
    SetDestroyObjectDelayedHook(nullptr);
}

ORVEX_IMPLEMENT_CLASS(DelayedCallManager, DelayedCallManager::kClassID, GlobalGameManager::kClassID,
                      &DelayedCallManager::InitializeClass, nullptr, &DelayedCallManager::CleanupClass)

} // namespace Orvex
