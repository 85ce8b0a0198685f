#include "Assets/net/Wave/RecordPool.h"

#include "Assets/net/Wave/RecordArena.h"
#include "Assets/net/Wave/RecordChunks.h"
#include "Assets/net/Wave/ThreadEndHook.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Tovrel::Wave {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = RecordPool::kLargestBlock / kGranule;
// A thread's list of one class holds about this many bytes; a full one moves to the depot whole.
constexpr size_t kListBytes = 32 * 1024;

constexpr size_t ClassOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }
constexpr size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

constexpr std::array<uint32_t, kClassCount> kListCaps = [] {
    std::array<uint32_t, kClassCount> caps{};
    for (size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        caps[sizeClass] = static_cast<uint32_t>(std::max<size_t>(8, kListBytes / ClassBytes(sizeClass)));
    return caps;
}();

// A waiting block's first word links it to the next of its list; the block itself is poisoned.
void* NextOf(void* block) {
    void* next = nullptr;
    Orvex::CopyIgnoringPoison(&next, block, sizeof(next));
    return next;
}
void Link(void* block, void* next) { Orvex::CopyIgnoringPoison(block, &next, sizeof(next)); }

// Blocks of one class linked from the head, the last to null.
struct Run {
    void* head = nullptr;
    uint32_t count = 0;

    void Push(void* block) {
        Link(block, head);
        head = block;
        ++count;
    }
    // The next block's line is fetched as this one goes: a list's blocks lie far apart once the
    // rows of an answer have been released, and its pops come one row apart.
    void* Pop() {
        void* block = head;
        head = NextOf(block);
        __builtin_prefetch(head, 1);
        --count;
        return block;
    }
};

// The shared runs, whole lists moved in and out without walking them, under one lock, but for the
// counts, read without it so that a class with no runs is passed over.
class Depot {
public:
    void Give(size_t sizeClass, Run run) {
        if (run.count == 0)
            return;
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Runs[sizeClass].push_back(run);
        m_RunCounts[sizeClass].store(m_Runs[sizeClass].size(), std::memory_order_relaxed);
    }
    // A run of the class; empty when the depot has none.
    Run Take(size_t sizeClass) {
        if (m_RunCounts[sizeClass].load(std::memory_order_relaxed) == 0)
            return Run();
        std::lock_guard<std::mutex> hold(m_Lock);
        std::vector<Run>& runs = m_Runs[sizeClass];
        if (runs.empty())
            return Run();
        const Run run = runs.back();
        runs.pop_back();
        m_RunCounts[sizeClass].store(runs.size(), std::memory_order_relaxed);
        return run;
    }
private:
    std::mutex m_Lock;
    std::vector<Run> m_Runs[kClassCount];
    std::atomic<size_t> m_RunCounts[kClassCount] = {};
};

// Never destroyed: threads and static destructors release records after every other clean-up.
Depot& GetDepot() {
    static Depot* const depot = new Depot;
    return *depot;
}

// A thread's two lists a class (a full current list becomes the spare, so that a thread freeing and
// making blocks across the cap does not trade runs with the depot every time) and the rest of its
// chunk. Plain data, reached with no guard; the thread's end hook gives the lists to the depot when
// the thread ends, after which the thread's blocks go through the depot one by one.
struct ClassLists {
    Run current;
    Run spare;
};
struct ThreadLists {
    ClassLists classes[kClassCount];
    char* next;
    char* end;
    bool registered;
    bool retired;
};
constinit thread_local ThreadLists t_Lists = {};

void RetireLists() {
    for (size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
        GetDepot().Give(sizeClass, std::exchange(t_Lists.classes[sizeClass].current, Run()));
        GetDepot().Give(sizeClass, std::exchange(t_Lists.classes[sizeClass].spare, Run()));
    }
    t_Lists.retired = true;
}
thread_local ThreadEndHook t_Retirer(&RetireLists);

void Arm(ThreadLists& lists) {
    if (!lists.registered) {
        lists.registered = true;
        t_Retirer.Arm();
    }
}

// A new block of the class from the thread's chunk, or null when memory runs out.
void* Carve(ThreadLists& lists, size_t sizeClass) {
    const size_t bytes = ClassBytes(sizeClass);
    if (static_cast<size_t>(lists.end - lists.next) < bytes) {
        char* chunk = RecordChunks::Take(nullptr);
        if (chunk == nullptr)
            return nullptr;
        lists.next = chunk + RecordChunks::kHeaderBytes;
        lists.end = chunk + RecordChunks::kChunkBytes;
    }
    void* block = lists.next;
    lists.next += bytes;
    return block;
}

void* TakeSlow(ThreadLists& lists, size_t sizeClass) {
    if (lists.retired) {
        Run run = GetDepot().Take(sizeClass);
        if (run.count == 0)
            return nullptr;
        void* block = run.Pop();
        GetDepot().Give(sizeClass, run);
        return block;
    }
    Arm(lists);
    ClassLists& classLists = lists.classes[sizeClass];
    if (classLists.spare.count != 0)
        classLists.current = std::exchange(classLists.spare, Run());
    else
        classLists.current = GetDepot().Take(sizeClass);
    return classLists.current.count != 0 ? classLists.current.Pop() : nullptr;
}

} // namespace

void* RecordPool::AllocateOutsideArena(size_t bytes) {
    if (bytes > kLargestBlock)
        return ::operator new(bytes);
    // The open arena's memory ran out.
    if (RecordArena::Current() != nullptr)
        throw std::bad_alloc();
    const size_t sizeClass = ClassOf(bytes);
    ThreadLists& lists = t_Lists;
    Run& current = lists.classes[sizeClass].current;
    void* block = current.count != 0 ? current.Pop() : TakeSlow(lists, sizeClass);
    if (block == nullptr) {
        // The retired thread's chunk is its own still: only the thread itself carves from it.
        block = Carve(lists, sizeClass);
        if (block == nullptr)
            throw std::bad_alloc();
    }
    Orvex::UnpoisonMemoryRegion(block, bytes);
    return block;
}

void RecordPool::DeallocateOutsideArena(void* block, size_t bytes) {
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    RecordArena::HandOverReleases();
    const size_t sizeClass = ClassOf(bytes);
    Orvex::PoisonMemoryRegion(block, ClassBytes(sizeClass));
    ThreadLists& lists = t_Lists;
    if (lists.retired) {
        Run run;
        run.Push(block);
        GetDepot().Give(sizeClass, run);
        return;
    }
    ClassLists& classLists = lists.classes[sizeClass];
    if (classLists.current.count == kListCaps[sizeClass])
        GetDepot().Give(sizeClass, std::exchange(classLists.spare, std::exchange(classLists.current, Run())));
    classLists.current.Push(block);
    Arm(lists);
}

} // namespace Tovrel::Wave
