/*
 * Keeps free view IDs as ranges and maps an ID back to its player by dividing it by the batch
 * size. OpenBatch only records an owner; the IDs become available to TakeViewID through
 * ReleaseServerBatch or AcceptBatch. Configure comes first, since it drops all batches and changes
 * the divisor.
 */
#include "Runtime/Network/ViewIDBatchAllocator.h"

#include <algorithm>

namespace Orvex {

void ViewIDBatchAllocator::Configure(int32_t batchSize, int32_t minimum, int32_t serverPlayer, int32_t ownPlayer) {
    m_BatchSize = batchSize;
    m_Minimum = minimum;
    m_ServerPlayer = serverPlayer;
    m_OwnPlayer = ownPlayer;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_FreeRanges.clear();
    m_Outstanding = 0;
}

int32_t ViewIDBatchAllocator::OpenBatch(int32_t player, int32_t maxBatchesPerPlayer) {
    const uint64_t batch = m_BatchOwners.size();
    // Tests the batch's last ID, in 64 bits so that the product cannot wrap. With batches of 50
    // the last index allowed is 10737417.
    if ((batch + 1) * static_cast<uint64_t>(m_BatchSize) - 1 > kMaxViewID)
        return -1;
    if (maxBatchesPerPlayer >= 0 &&
        std::count(m_BatchOwners.begin(), m_BatchOwners.end(), player) >= maxBatchesPerPlayer)
        return -1;
    m_BatchOwners.push_back(player);
    return static_cast<int32_t>(batch);
}

void ViewIDBatchAllocator::ReleaseServerBatch(int32_t batch) {
    // ID 0 is left out, so a batch of 50 gives 1 to 49.
    if (batch == 0)
        m_FreeRanges.push_back({1, m_BatchSize - 1});
    else
        m_FreeRanges.push_back({static_cast<uint32_t>(batch) * static_cast<uint32_t>(m_BatchSize), m_BatchSize});
}

void ViewIDBatchAllocator::AcceptBatch(int32_t batch) {
    m_ReceivedBatches.push_back(batch);
    m_FreeRanges.push_back({static_cast<uint32_t>(batch) * static_cast<uint32_t>(m_BatchSize), m_BatchSize});
}

NetworkViewID ViewIDBatchAllocator::TakeViewID() {
    if (m_FreeRanges.empty())
        return NetworkViewID();
    FreeRange& range = m_FreeRanges.front();
    const NetworkViewID id = NetworkViewID::MakeAllocatedID(range.first);
    ++range.first;
    if (--range.count <= 0)
        m_FreeRanges.erase(m_FreeRanges.begin());
    return id;
}

int32_t ViewIDBatchAllocator::OwnerOf(const NetworkViewID& id) const {
    if (id.m_Type != 0)
        return m_ServerPlayer;
    if (m_BatchSize <= 0)
        return -1;
    const uint32_t batch = id.m_ID / static_cast<uint32_t>(m_BatchSize);
    // Having received a batch marks a client, which can only tell its own batches and counts the
    // rest as the server's.
    if (m_ReceivedBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool mine = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), static_cast<int32_t>(batch)) !=
                      m_ReceivedBatches.end();
    return mine ? m_OwnPlayer : m_ServerPlayer;
}

int32_t ViewIDBatchAllocator::BatchesToRequest() const {
    int64_t stock = static_cast<int64_t>(m_BatchSize) * m_Outstanding;
    for (const FreeRange& range : m_FreeRanges)
        stock += range.count;
    if (stock >= m_Minimum || m_BatchSize <= 0)
        return 0;
    // Division rounded up: a minimum of 100, a stock of 30 and batches of 50 give 69 / 50 + 1 = 2.
    return static_cast<int32_t>((m_Minimum - stock - 1) / m_BatchSize + 1);
}

} // namespace Orvex
