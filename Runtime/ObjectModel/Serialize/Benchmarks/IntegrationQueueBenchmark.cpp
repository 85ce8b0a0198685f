// A batch of objects through the integration queue (queued, completed, then taken in order) against
// the same steps on std::list and std::map with the general allocator under a std::mutex.
#include "Runtime/ObjectModel/Serialize/IntegrationQueue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

// Offers the same Add, Complete and Take calls as IntegrationQueue, which is what lets QueueBatch
// be instantiated with either type.
class StandardQueue {
public:
    IntegrationEntry* Add(int32_t instanceID) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(IntegrationEntry{instanceID});
        // List nodes stay where they are while others are added or erased, so this iterator and
        // the pointer returned below hold until Take erases the entry.
        m_Index[instanceID] = std::prev(m_Entries.end());
        return &m_Entries.back();
    }
    void Complete(IntegrationEntry& entry, Object* object) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        entry.object = object;
        entry.threadAwakeCompleted = true;
    }
    Object* Take(int32_t instanceID) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Index.find(instanceID);
        // An unknown ID and an entry that is not yet completed both give null.
        if (found == m_Index.end() || !found->second->threadAwakeCompleted)
            return nullptr;
        Object* object = found->second->object;
        // The list node goes first because its iterator is read through found, which the map erase
        // below invalidates.
        m_Entries.erase(found->second);
        m_Index.erase(found);
        return object;
    }

private:
    std::mutex m_Mutex;
    std::list<IntegrationEntry> m_Entries;
    std::map<int32_t, std::list<IntegrationEntry>::iterator> m_Index;
};

template <class Queue>
void QueueBatch(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    Queue queue;
    std::vector<IntegrationEntry*> entries(static_cast<size_t>(count));
    for (auto _ : state) {
        // IDs are even and start at 2: a count of 64 gives 2, 4, up to 128.
        for (int32_t i = 0; i < count; ++i)
            entries[static_cast<size_t>(i)] = queue.Add(2 + 2 * i);
        for (IntegrationEntry* entry : entries)
            queue.Complete(*entry, nullptr);
        // Each entry has been completed by now, so StandardQueue finds them all and is empty again
        // before the next round reuses the same IDs.
        for (int32_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(queue.Take(2 + 2 * i));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_TEMPLATE(QueueBatch, IntegrationQueue)->Arg(64)->Arg(4096);
BENCHMARK_TEMPLATE(QueueBatch, StandardQueue)->Arg(64)->Arg(4096);

} // namespace
} // namespace Orvex
