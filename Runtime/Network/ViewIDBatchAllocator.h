// Runtime/Network/ViewIDBatchAllocator.h
#pragma once
// Hands out allocated view IDs in batches of consecutive numbers. The server owns the ID space and
// remembers who owns each batch; a client keeps the batches it was given. Batch 0 is the server's
// and starts at 1, since ID 0 is never handed out.
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class ViewIDBatchAllocator {
public:
    // The highest number the compact form of an allocated ID carries.
    static constexpr uint32_t kMaxViewID = (1u << 29) - 1;

    void Configure(int32_t batchSize, int32_t minimum, int32_t serverPlayer, int32_t ownPlayer);
    // The new batch's index, or -1 when its IDs would pass kMaxViewID or the player already holds
    // maxBatchesPerPlayer batches (a negative cap allows any count).
    int32_t OpenBatch(int32_t player, int32_t maxBatchesPerPlayer = -1);
    void ReleaseServerBatch(int32_t batch);
    void AcceptBatch(int32_t batch);
    // The unassigned ID when no free ID is left.
    NetworkViewID TakeViewID();
    int32_t OwnerOf(const NetworkViewID& id) const;
    int32_t BatchesToRequest() const;

    int32_t GetBatchSize() const { return m_BatchSize; }
    void AddOutstanding(int32_t count) { m_Outstanding += count; }

private:
    struct FreeRange {
        uint32_t first;
        int32_t count;
    };
    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_ReceivedBatches;
    std::vector<FreeRange> m_FreeRanges;
    int32_t m_BatchSize = 50;
    int32_t m_Minimum = 100;
    int32_t m_Outstanding = 0;
    int32_t m_OwnPlayer = -1;
    int32_t m_ServerPlayer = 0;
};

} // namespace Orvex
