/*
 * Sorts forward pass entries into draw order by packing the order's fields into integer keys. Sort
 * ranks the shader and material IDs, writes the unsigned fields of each entry, measures how many
 * bits each field spans, and from the total picks one-word keys, two-word keys or the comparison
 * sort. The lowest bits of a key hold the entry's position, from which the sorted entries are
 * gathered. The member vectors are scratch space refilled along the way, so one sorter cannot run
 * two sorts at once.
 */
#include "Runtime/Camera/ForwardPassSorter.h"

#include <sparsehash/dense_hash_map>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace Orvex {

namespace {

// The order's fields: sorting layer, sorting order and queue; then for opaque entries the state
// (first pass first, lightmap, static batch descending, material index while unbatched, shader,
// material, pass) before the distance (nearest first) and distance sorting order (descending), for
// transparent ones the distance (farthest first) and distance sorting order before the state; then
// the object index, and last the entry's position, which only tells the sorted keys apart.
constexpr size_t kObjectField = 12;
// Has to stay the last field, so that it lands in the lowest bits of the key, where SortByKeys
// reads it back.
constexpr size_t kPositionField = 13;

// Flipping the sign bit makes unsigned order follow signed order: −1 becomes 0x7FFF and 0 becomes
// 0x8000.
uint32_t SignedField(int16_t value) {
    return static_cast<uint16_t>(value) ^ 0x8000u;
}

uint32_t SignedField(int32_t value) {
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

// Ascending with the distance; -0 is 0, and NaN, which has no place among distances, is the
// farthest, so that both sorts see one strict order.
uint32_t DistanceField(float distance) {
    if (std::isnan(distance))
        distance = -std::numeric_limits<float>::infinity();
    // Adding +0 turns −0 into +0. Negative numbers then have all bits inverted and the others get
    // the top bit set: −1 (0xBF800000) becomes 0x407FFFFF, 1 (0x3F800000) becomes 0xBF800000.
    const uint32_t bits = std::bit_cast<uint32_t>(distance + 0.0f);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

template <class Fields>
void MakeFields(const ForwardPassEntry& entry, const RenderObject& object, uint32_t shaderRank,
                uint32_t materialRank, uint32_t objectField, uint32_t position, bool opaque, Fields& fields) {
    constexpr size_t kStateFields = 7;
    // Opaque entries have the state in fields 3 to 9 and the distance in 10 and 11; transparent
    // ones have the distance in 3 and 4 and the state in 5 to 11. Both fill everything below
    // kObjectField without a gap.
    const size_t state = opaque ? 3 : 5;
    const size_t distance = opaque ? 3 + kStateFields : 3;
    fields[0] = SignedField(object.sortingLayer);
    fields[1] = SignedField(object.sortingOrder);
    fields[2] = SignedField(object.queue);
    fields[state] = (entry.key & kForwardFirstPassBit) != 0 ? 0u : 1u;
    fields[state + 1] = object.lightmapIndex;
    fields[state + 2] = ~SignedField(object.staticBatchId);
    // Within a static batch the material index is held at 0, so that it does not separate the
    // batch's entries; shader and material decide next.
    fields[state + 3] = object.staticBatchId == 0 ? object.materialIndex : 0u;
    fields[state + 4] = shaderRank;
    fields[state + 5] = materialRank;
    fields[state + 6] = entry.key & 0xFFu;
    const uint32_t distanceField = DistanceField(object.sortDistance);
    fields[distance] = opaque ? ~distanceField : distanceField;
    fields[distance + 1] = opaque ? 0xFFFFu - object.distanceSortingOrder : object.distanceSortingOrder;
    fields[kObjectField] = objectField;
    fields[kPositionField] = position;
}

void Append(uint64_t& key, uint32_t value, uint32_t width) {
    if (width != 0)
        key = (key << width) | value;
}

void Append(ForwardPassSorter::WideKey& key, uint32_t value, uint32_t width) {
    if (width == 0)
        return;
    // The high word takes the bits that the low word is about to lose, so it must be updated
    // first. A width of 0 has to return earlier, because shifting a 64-bit word by 64 is
    // undefined.
    key.high = (key.high << width) | (key.low >> (64 - width));
    key.low = (key.low << width) | value;
}

uint64_t LowWord(uint64_t key) {
    return key;
}

uint64_t LowWord(const ForwardPassSorter::WideKey& key) {
    return key.low;
}

template <class Key>
int Compare(Key a, Key b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Keys shared by both orders after the distance keys: first-pass bit, lightmap, static batch, then
// material index (unbatched), shader, material and pass.
int CompareState(const RenderObject& a, uint32_t keyA, const RenderObject& b, uint32_t keyB) {
    // The arguments are swapped so that an entry with the bit set comes first; the static batch
    // below is swapped to sort descending.
    if (const int c = Compare(keyB & kForwardFirstPassBit, keyA & kForwardFirstPassBit))
        return c;
    if (const int c = Compare(a.lightmapIndex, b.lightmapIndex))
        return c;
    if (const int c = Compare(b.staticBatchId, a.staticBatchId))
        return c;
    if (a.staticBatchId == 0 && b.staticBatchId == 0)
        if (const int c = Compare(a.materialIndex, b.materialIndex))
            return c;
    if (const int c = Compare(a.shaderID, b.shaderID))
        return c;
    if (const int c = Compare(a.materialID, b.materialID))
        return c;
    return Compare(keyA & 0xFF, keyB & 0xFF);
}

int CompareLayerAndQueue(const RenderObject& a, const RenderObject& b) {
    if (const int c = Compare(a.sortingLayer, b.sortingLayer))
        return c;
    if (const int c = Compare(a.sortingOrder, b.sortingOrder))
        return c;
    return Compare(a.queue, b.queue);
}

int CompareDistance(const RenderObject& a, const RenderObject& b) {
    if (const int c = Compare(DistanceField(a.sortDistance), DistanceField(b.sortDistance)))
        return c;
    return Compare(a.distanceSortingOrder, b.distanceSortingOrder);
}

} // namespace

struct ForwardPassSorter::RankMap {
    // Wider than the IDs, so that every ID can be a key.
    google::dense_hash_map<int64_t, uint32_t> map;
    // The map needs its empty key before the first insertion, and that key may never be inserted
    // itself; this value lies outside the int32_t range of the IDs.
    RankMap() { map.set_empty_key(std::numeric_limits<int64_t>::min()); }
};

ForwardPassSorter::ForwardPassSorter() : m_RankMap(std::make_unique<RankMap>()) {}

ForwardPassSorter::~ForwardPassSorter() = default;

// Replaces each object's ID by its place among the distinct IDs, which keeps the order in fewer
// bits: 70, 12, 70, 900 become 1, 0, 1, 2, so 2 bits do where the raw span of 888 takes 10.
void ForwardPassSorter::RankIDs(const RenderObjectList& list, int32_t RenderObject::*id,
                                std::vector<uint32_t>& ranks) {
    auto& map = m_RankMap->map;
    map.clear_no_resize();
    m_DistinctIDs.clear();
    // Neighbouring objects mostly share their shader and material.
    for (size_t i = 0; i < list.size(); ++i)
        if ((i == 0 || list[i].*id != list[i - 1].*id) && map.insert({list[i].*id, 0}).second)
            m_DistinctIDs.push_back(list[i].*id);
    std::sort(m_DistinctIDs.begin(), m_DistinctIDs.end());
    for (size_t rank = 0; rank < m_DistinctIDs.size(); ++rank)
        map.find(m_DistinctIDs[rank])->second = static_cast<uint32_t>(rank);
    ranks.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        ranks[i] = i != 0 && list[i].*id == list[i - 1].*id ? ranks[i - 1] : map.find(list[i].*id)->second;
}

ForwardPassSorter::Range ForwardPassSorter::MakeAllFields(const std::vector<ForwardPassEntry>& entries,
                                                           const RenderObjectList& list, bool opaque) {
    // Entries in list order tell equal keys apart by position as well as by object index.
    const bool listOrder = std::is_sorted(entries.begin(), entries.end(),
                                          [](const ForwardPassEntry& a, const ForwardPassEntry& b) {
                                              return a.objectIndex < b.objectIndex;
                                          });
    m_Fields.resize(entries.size());
    Range range;
    // Start values that the first entry replaces on both sides. With no entries, highest − lowest
    // would wrap around; Sort returns early for such lists.
    range.lowest.fill(std::numeric_limits<uint32_t>::max());
    range.highest.fill(0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ForwardPassEntry& entry = entries[i];
        const size_t object = static_cast<size_t>(entry.objectIndex);
        MakeFields(entry, list[object], m_ShaderRanks[object], m_MaterialRanks[object],
                   listOrder ? 0u : SignedField(entry.objectIndex), static_cast<uint32_t>(i), opaque,
                   m_Fields[i]);
        for (size_t f = 0; f < kFieldCount; ++f) {
            range.lowest[f] = std::min(range.lowest[f], m_Fields[i][f]);
            range.highest[f] = std::max(range.highest[f], m_Fields[i][f]);
        }
    }
    for (size_t f = 0; f < kFieldCount; ++f) {
        // A field with one value throughout gets width 0 and drops out of the key. Queues from
        // 2000 to 3000 span 1000 and take 10 bits.
        range.widths[f] = static_cast<uint32_t>(std::bit_width(range.highest[f] - range.lowest[f]));
        range.totalWidth += range.widths[f];
    }
    return range;
}

// Each field is stored relative to its lowest value and shifted in from the most important down,
// so comparing two keys compares the fields in order.
template <class Key>
void ForwardPassSorter::SortByKeys(std::vector<ForwardPassEntry>& entries, const Range& range,
                                   std::vector<Key>& keys) {
    keys.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Key key{};
        for (size_t f = 0; f < kFieldCount; ++f)
            Append(key, m_Fields[i][f] - range.lowest[f], range.widths[f]);
        keys[i] = key;
    }
    SortKeys(keys, range.totalWidth);
    // Positions start at 0, so the masked bits are directly the index into entries as it was
    // before the sort.
    const uint64_t positionMask = (uint64_t{1} << range.widths[kPositionField]) - 1;
    m_Sorted.resize(entries.size());
    for (size_t i = 0; i < keys.size(); ++i)
        m_Sorted[i] = entries[static_cast<size_t>(LowWord(keys[i]) & positionMask)];
    std::copy(m_Sorted.begin(), m_Sorted.end(), entries.begin());
}

void ForwardPassSorter::SortKeys(std::vector<uint64_t>& keys, uint32_t width) {
    constexpr uint32_t kDigitBits = 11;
    constexpr size_t kDigits = size_t{1} << kDigitBits;
    // Below this a comparison sort is the quicker.
    constexpr size_t kFewestKeys = 256;
    if (keys.size() < kFewestKeys) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::array<uint32_t, kDigits> starts;
    m_RadixScratch.resize(keys.size());
    // One pass per 11 bits, from the lowest digit up: a 30-bit key takes 3 passes, a full 64-bit
    // key 6.
    for (uint32_t shift = 0; shift < width; shift += kDigitBits) {
        starts.fill(0);
        for (const uint64_t key : keys)
            ++starts[(key >> shift) & (kDigits - 1)];
        uint32_t start = 0;
        // Turns the counts into start offsets: 3, 0, 2 become 0, 3, 3.
        for (uint32_t& count : starts)
            start += std::exchange(count, start);
        // Taking the keys in their current order keeps equal digits as the earlier passes left
        // them; without that the lower digits' order would be lost.
        for (const uint64_t key : keys)
            m_RadixScratch[starts[(key >> shift) & (kDigits - 1)]++] = key;
        keys.swap(m_RadixScratch);
    }
}

void ForwardPassSorter::SortKeys(std::vector<WideKey>& keys, uint32_t) {
    std::sort(keys.begin(), keys.end());
}

void ForwardPassSorter::Sort(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                             bool opaque) {
    if (entries.size() < 2)
        return;
    RankIDs(list, &RenderObject::shaderID, m_ShaderRanks);
    RankIDs(list, &RenderObject::materialID, m_MaterialRanks);
    const Range range = MakeAllFields(entries, list, opaque);
    if (range.totalWidth <= 64)
        SortByKeys(entries, range, m_NarrowKeys);
    else if (range.totalWidth <= 128)
        SortByKeys(entries, range, m_WideKeys);
    else
        SortForwardPassEntriesByComparison(entries, list, opaque);
}

// The order here must match the fields in MakeFields, or a list would be drawn differently once
// its keys grow past 128 bits.
void SortForwardPassEntriesByComparison(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                                        bool opaque) {
    const auto opaqueOrder = [&list](const ForwardPassEntry& x, const ForwardPassEntry& y) {
        const RenderObject& a = list[static_cast<size_t>(x.objectIndex)];
        const RenderObject& b = list[static_cast<size_t>(y.objectIndex)];
        if (const int c = CompareLayerAndQueue(a, b))
            return c < 0;
        if (const int c = CompareState(a, x.key, b, y.key))
            return c < 0;
        // Swapped arguments make this descending, nearest first; the transparent order passes them
        // unswapped and starts with the farthest.
        if (const int c = CompareDistance(b, a))
            return c < 0;
        // std::sort does not keep the order of equal elements, so the object index settles ties
        // between objects.
        return x.objectIndex < y.objectIndex;
    };
    const auto transparentOrder = [&list](const ForwardPassEntry& x, const ForwardPassEntry& y) {
        const RenderObject& a = list[static_cast<size_t>(x.objectIndex)];
        const RenderObject& b = list[static_cast<size_t>(y.objectIndex)];
        if (const int c = CompareLayerAndQueue(a, b))
            return c < 0;
        if (const int c = CompareDistance(a, b))
            return c < 0;
        if (const int c = CompareState(a, x.key, b, y.key))
            return c < 0;
        return x.objectIndex < y.objectIndex;
    };
    if (opaque)
        std::sort(entries.begin(), entries.end(), opaqueOrder);
    else
        std::sort(entries.begin(), entries.end(), transparentOrder);
}

} // namespace Orvex
