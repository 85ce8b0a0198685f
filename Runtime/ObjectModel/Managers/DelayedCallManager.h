// Runtime/ObjectModel/Managers/DelayedCallManager.h
#pragma once
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <set>
#include <unordered_map>
#include <vector>

namespace Orvex {

// The one queue of calls that are to run later on an object, at fixed points of the frame
// (manager-context slot 8). Each pass runs the due calls whose mode matches the pass's mask.
class DelayedCallManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 98;

    enum RunMode : int32_t {
        kRunFixedStep = 1,
        kRunAfterUpdate = 2,
        kRunStartOfFrame = 4,
        kWaitForNextFrame = 8,
        kRunAfterLevelLoad = 16,
        kRunEndOfFrame = 32,
    };

    using Callback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);
    // A call is cancelled when this answers 1.
    using ShouldCancelCall = int32_t (*)(void* userData, void* matchData);

    struct DelayedCall {
        float time;
        // The call may not run while the frame count is lower; -1 for no limit.
        int32_t frame;
        float repeatRate;
        bool repeat;
        void* userData;
        Callback callback;
        CleanupCallback cleanup;
        int32_t object;
        int32_t mode;
        // The pass counter when the call was queued: it never runs in that pass.
        int32_t timeStamp;
        // Set as the call is queued: its place in the queue among calls of one time, and in its
        // object's list of calls.
        uint64_t sequence = 0;
        mutable size_t placeInObject = 0;
    };

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    int32_t GetClassID() const override { return kClassID; }

    // A delay of exactly 0 counts as -1, so that it sorts with calls that were due a second ago.
    void CallDelayed(Callback callback, PPtr<Object> object, float delaySeconds, void* userData,
                     float repeatRate, CleanupCallback cleanup, int32_t mode);
    // A null match function cancels every call of that object with that callback.
    void CancelCallDelayed(PPtr<Object> object, Callback callback, ShouldCancelCall match, void* matchData);
    void CancelCallDelayedEither(PPtr<Object> object, Callback callbackA, Callback callbackB);
    // One pass over the queue with the given mode mask.
    virtual void Update(int32_t modeMask);
    // Every queued call's clean-up runs once and the queue is emptied.
    void ClearAll();

    size_t GetQueuedCallCount() const { return m_CallQueue.size(); }

    // The class start-up and clean-up: delayed destruction of objects is queued here.
    static void InitializeClass();
    static void CleanupClass();

private:
    // Queue entries come from one block pool, one entry a block.
    template <typename T>
    struct EntryAllocator {
        using value_type = T;

        EntryAllocator() = default;
        template <typename U>
        EntryAllocator(const EntryAllocator<U>&) {}

        T* allocate(size_t count) {
            void* memory = count == 1 ? AllocateEntry(sizeof(T)) : nullptr;
            // The queue cannot represent a failed allocation.
            if (memory == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(memory);
        }
        void deallocate(T* pointer, size_t) { FreeEntry(pointer); }

        template <typename U>
        bool operator==(const EntryAllocator<U>&) const {
            return true;
        }
    };

    // A NaN time sorts after every other time, so the order stays strict.
    struct EarlierTime {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const {
            return a.time < b.time || (std::isnan(b.time) && !std::isnan(a.time));
        }
    };

    using CallQueue = std::multiset<DelayedCall, EarlierTime, EntryAllocator<DelayedCall>>;

    static void* AllocateEntry(size_t size);
    static void FreeEntry(void* entry);

    void AddCall(const DelayedCall& call);
    // Moves m_NextIterator on first when it points at the entry.
    void RemoveCall(CallQueue::iterator call);
    void RunCall(CallQueue::iterator call, Object* object, int32_t frameCount);
    void RepeatCall(CallQueue::iterator call, int32_t frameCount);
    template <class Matches>
    void CancelMatching(int32_t instanceID, Matches&& matches);

    CallQueue m_CallQueue;
    CallQueue::iterator m_NextIterator;
    // The queued calls of each object that has any, in no order: a cancel (each behaviour's
    // destruction cancels its own, each coroutine's stop its wait) walks only its object's calls,
    // never the whole queue, and a call leaves its list in constant time, so that many calls, of
    // many objects or of one (a list's row clocks), cost in proportion to their number.
    std::unordered_map<int32_t, std::vector<CallQueue::iterator>> m_CallsOfObject;
    uint64_t m_NextSequence = 0;
    int32_t m_PassCounter = 0;
};

ORVEX_DECLARE_CLASS(DelayedCallManager)

} // namespace Orvex
