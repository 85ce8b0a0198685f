// Runtime/Meshes/RankedRadixSort.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

// Least-significant-byte radix sort that leaves an order (indices into the keys) rather than moving
// them. Each sort starts from the order the previous one left, so sorting several keys in turn
// orders by the last key, then the earlier ones.
class RankedRadixSort {
public:
    void Sort(const uint32_t* keys, uint32_t count, bool signedKeys);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    bool IsAlreadySorted(const uint32_t* keys, uint32_t count, bool signedKeys) const;

    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
};

} // namespace Orvex
