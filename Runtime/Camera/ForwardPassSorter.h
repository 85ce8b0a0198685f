// Runtime/Camera/ForwardPassSorter.h
#pragma once
#include "Runtime/Camera/ForwardRenderLoop.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

// Puts forward pass entries in draw order. Each entry's sort fields are packed once into an
// integer key of one or two 64-bit words (shader and material IDs as their rank among the list's
// objects, each field only as wide as its values in this list need), so that a plain sort of keys
// replaces comparing the fields of the objects pair by pair. Kept by the render loop between
// renders so that its buffers are not allocated again.
class ForwardPassSorter {
public:
    ForwardPassSorter();
    ~ForwardPassSorter();

    void Sort(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list, bool opaque);

    // The high word first.
    struct WideKey {
        uint64_t high;
        uint64_t low;
        bool operator<(const WideKey& other) const {
            return high != other.high ? high < other.high : low < other.low;
        }
    };

private:
    // The order's fields of one entry, each an unsigned number that sorts as the field does.
    static constexpr size_t kFieldCount = 14;
    using Fields = std::array<uint32_t, kFieldCount>;

    // Where each field's values start in this list, and how many bits they span.
    struct Range {
        Fields lowest;
        Fields highest;
        Fields widths;
        uint32_t totalWidth = 0;
    };
    struct RankMap;
    void RankIDs(const RenderObjectList& list, int32_t RenderObject::*id, std::vector<uint32_t>& ranks);
    // Each entry's fields, and their range.
    Range MakeAllFields(const std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                        bool opaque);
    template <class Key>
    void SortByKeys(std::vector<ForwardPassEntry>& entries, const Range& range, std::vector<Key>& keys);
    // Keys of one word sort by their digits, least significant first, in time linear in their
    // count and width where a comparison sort grows with the count's logarithm.
    void SortKeys(std::vector<uint64_t>& keys, uint32_t width);
    void SortKeys(std::vector<WideKey>& keys, uint32_t width);

    std::unique_ptr<RankMap> m_RankMap;
    std::vector<int32_t> m_DistinctIDs;
    std::vector<uint32_t> m_ShaderRanks;
    std::vector<uint32_t> m_MaterialRanks;
    std::vector<Fields> m_Fields;
    std::vector<uint64_t> m_NarrowKeys;
    std::vector<uint64_t> m_RadixScratch;
    std::vector<WideKey> m_WideKeys;
    std::vector<ForwardPassEntry> m_Sorted;
};

// The same order by comparing the fields of each pair of entries; the sort falls back to it when
// the fields of a list need more than two words.
void SortForwardPassEntriesByComparison(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                                        bool opaque);

} // namespace Orvex
