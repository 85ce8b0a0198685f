// Assets/net/Wave/InsertionOrderedMap.h
#pragma once
#include "Assets/net/Wave/KeyPlaceTable.h"
#include "Assets/net/Wave/RecordEntries.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace Tovrel::Wave {

// The slots that a map's 16-bit keys stamp with the number of the check that reads their run for
// repeats: one table a thread for every map type, its stamps older than the current check's.
inline constexpr size_t kShortKeySlots = 4096;
inline constinit thread_local uint16_t t_ShortKeyStamps[kShortKeySlots] = {};
inline constinit thread_local uint16_t t_ShortKeyCheck = 0;

// The map of protocol records: entries stay in the order their keys were first stored, which is
// their wire order; storing under a present key replaces the value in place. Entries and index
// live in the record pool, so a decoded row's table costs no trip through the heap.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& from) : m_Entries(from.m_Entries) {
        if (from.Indexed())
            BuildIndex(m_Entries.size());
    }
    InsertionOrderedMap(InsertionOrderedMap&& from) noexcept
        : m_Entries(std::move(from.m_Entries)), m_Index(std::exchange(from.m_Index, nullptr)),
          m_Slots(std::exchange(from.m_Slots, 0)), m_Shift(std::exchange(from.m_Shift, 64)) {}
    InsertionOrderedMap& operator=(InsertionOrderedMap from) noexcept {
        std::swap(m_Entries, from.m_Entries);
        std::swap(m_Index, from.m_Index);
        std::swap(m_Slots, from.m_Slots);
        std::swap(m_Shift, from.m_Shift);
        return *this;
    }
    // Most maps never grow an index: theirs costs a test in place, in the row's own release.
    [[gnu::always_inline]] ~InsertionOrderedMap() {
        if (Indexed())
            DropIndex();
    }

    void Set(const K& key, V value) {
        const size_t place = PlaceOf(key);
        if (place < m_Entries.size()) {
            m_Entries[place].second = std::move(value);
            return;
        }
        m_Entries.emplace_back(key, std::move(value));
        if (Indexed())
            AddToIndex(place);
        else if (m_Entries.size() > kIndexedFrom)
            BuildIndex(m_Entries.size());
    }
    // Stores `count` entries that `read(key, value)` decodes one after another, as Set would store
    // them, and stops at the first that fails, keeping those stored before it. The entries grow
    // once for the whole run, which is read in place into their tail first; the keys read twice are
    // folded afterwards, so the reading loop does no key work.
    template <typename Read>
    bool SetEach(size_t count, Read read) {
        const size_t held = m_Entries.size();
        m_Entries.reserve(held + count);
        bool whole = true;
        // A small table read into an empty map with its keys ascending, as most are, needs no fold.
        bool ascending = held == 0 && count <= kIndexedFrom;
        K last{};
        for (size_t index = 0; index < count; ++index) {
            m_Entries.EmplaceReserved(held + index);
            Entry& entry = m_Entries[held + index];
            // Only whole entries are kept, never the one that failed or threw half read.
            try {
                whole = read(entry.first, entry.second);
            } catch (...) {
                m_Entries.resize(held + index);
                throw;
            }
            if (!whole) {
                m_Entries.resize(held + index);
                break;
            }
            ascending = ascending && (index == 0 || last < entry.first);
            last = entry.first;
        }
        if (!ascending)
            m_Entries.resize(FoldRepeatedKeys(held, m_Entries.size()));
        return whole;
    }
    // Stores `count` entries that `read(key, value)` gives one after another and that cannot fail,
    // as SetEach would store them, with no check an entry: numbers read in place from memory. The
    // keys' order is followed as they are copied, so a small table read into an empty map, as most
    // are, is walked once.
    template <typename Read>
    void SetAll(size_t count, Read read) {
        const size_t held = m_Entries.size();
        if (count == 0)
            return;
        m_Entries.reserve(held + count);
        Entry* const tail = m_Entries.data() + held;
        K key;
        V value;
        read(key, value);
        new (tail) Entry(key, value);
        bool ascending = true;
        for (size_t index = 1; index < count; ++index) {
            const K last = key;
            read(key, value);
            ascending &= last < key;
            new (tail + index) Entry(key, value);
        }
        m_Entries.SetSize(held + count);
        if (held == 0 && count <= kIndexedFrom && (ascending || KeysDistinct(tail, count)))
            return;
        m_Entries.resize(FoldRepeatedKeys(held, m_Entries.size()));
    }
    // Null when the key is absent.
    const V* Find(const K& key) const {
        const size_t place = PlaceOf(key);
        return place < m_Entries.size() ? &m_Entries[place].second : nullptr;
    }
    V* Find(const K& key) {
        const size_t place = PlaceOf(key);
        return place < m_Entries.size() ? &m_Entries[place].second : nullptr;
    }
    // The later entries keep their order; false when the key is absent.
    bool Remove(const K& key) {
        const size_t place = PlaceOf(key);
        if (place == m_Entries.size())
            return false;
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(place));
        if (Indexed())
            BuildIndex(m_Entries.size());
        return true;
    }
    void Clear() {
        m_Entries.clear();
        DropIndex();
    }
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    // Most tables hold a handful of properties and are searched in order; past this many entries
    // an index finds keys instead.
    static constexpr size_t kIndexedFrom = KeyPlaceTable<K>::kCapacity;
    static constexpr size_t kAbsent = SIZE_MAX;

    bool Indexed() const { return m_Index != nullptr; }

    // True when surely no key of the entries repeats; false sends the entries through the table.
    // 16-bit keys, which most tables have, stamp a slot of the thread's own with the check's number
    // on their way, with no branch a key, where the table's probes would mispredict a key of an
    // unordered run; two keys that share a slot, a multiple of 4096 apart, answer false. A check's
    // stamps are stale for the next, so nothing is cleared until the numbers wrap.
    static bool KeysDistinct(const Entry* entries, size_t count) {
        if constexpr (std::is_integral_v<K> && sizeof(K) == 2) {
            uint16_t* const stamps = t_ShortKeyStamps;
            uint16_t check = ++t_ShortKeyCheck;
            if (check == 0) {
                std::fill_n(stamps, kShortKeySlots, uint16_t(0));
                check = t_ShortKeyCheck = 1;
            }
            bool repeated = false;
            for (size_t place = 0; place < count; ++place) {
                uint16_t& stamp = stamps[static_cast<uint16_t>(entries[place].first) % kShortKeySlots];
                repeated |= stamp == check;
                stamp = check;
            }
            return !repeated;
        }
        return false;
    }
    // Count() when the key is absent.
    size_t PlaceOf(const K& key) const {
        if (!Indexed()) {
            for (size_t place = 0; place < m_Entries.size(); ++place) {
                if (m_Entries[place].first == key)
                    return place;
            }
            return m_Entries.size();
        }
        const size_t place = IndexedPlaceOf(key);
        return place == kAbsent ? m_Entries.size() : place;
    }
    // Folds the entries [held, end), read after the distinct keys [0, held), as Set would have
    // stored them one by one, and returns the count that stays. While the keys of a map read
    // whole arrive in ascending order, as tables mostly are written, each is new and stays where
    // it is; from the first that is not, keys are found through a table on the stack for a small
    // map, through the index for a large one.
    size_t FoldRepeatedKeys(size_t held, size_t end) {
        Entry* const entries = m_Entries.data();
        size_t size = held;
        if (held == 0 && end != 0) {
            size = 1;
            while (size < end && entries[size - 1].first < entries[size].first)
                ++size;
        }
        if (Indexed()) {
            for (size_t place = held; place < size; ++place)
                AddToIndex(place);
        } else if (size == end && end > kIndexedFrom) {
            BuildIndex(end);
        }
        if (size == end)
            return size;
        if (!Indexed() && end <= kIndexedFrom)
            return KeysDistinct(entries, end) ? end : FoldThroughTable(size, end);
        if (!Indexed())
            BuildIndex(size);
        for (size_t index = size; index < end; ++index) {
            const size_t place = IndexedPlaceOf(entries[index].first);
            if (place != kAbsent) {
                entries[place].second = std::move(entries[index].second);
                continue;
            }
            if (index != size)
                entries[size] = std::move(entries[index]);
            AddToIndex(size);
            ++size;
        }
        return size;
    }
    size_t FoldThroughTable(size_t size, size_t end) {
        Entry* const entries = m_Entries.data();
        KeyPlaceTable<K> places;
        for (size_t place = 0; place < size; ++place)
            places.FindOrAdd(entries[place].first, entries, place);
        for (size_t index = size; index < end; ++index) {
            // A new key is in the table already, at the place it is about to take.
            const size_t place = places.FindOrAdd(entries[index].first, entries, size);
            if (place < size) {
                entries[place].second = std::move(entries[index].second);
                continue;
            }
            if (index != size)
                entries[size] = std::move(entries[index]);
            ++size;
        }
        return size;
    }

    // The index: for each used slot the place of an entry plus one, 0 marking a free slot; slots
    // are a power of two, at least twice the entries, found by Fibonacci hashing of the key's hash
    // and probed linearly, so it takes one allocation for the whole map instead of a node a key.
    size_t SlotOf(const K& key) const {
        const uint64_t bits = static_cast<uint64_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(bits >> m_Shift);
    }
    size_t IndexedPlaceOf(const K& key) const {
        const size_t mask = m_Slots - 1;
        for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
            const uint32_t held = m_Index[slot];
            if (held == 0)
                return kAbsent;
            if (m_Entries[held - 1].first == key)
                return held - 1;
        }
    }
    // Indexes the entry at `place`, whose key is not indexed yet; the entries before it are.
    void AddToIndex(size_t place) {
        if (2 * (place + 1) > m_Slots) {
            BuildIndex(place + 1);
            return;
        }
        const size_t mask = m_Slots - 1;
        size_t slot = SlotOf(m_Entries[place].first);
        while (m_Index[slot] != 0)
            slot = (slot + 1) & mask;
        m_Index[slot] = static_cast<uint32_t>(place + 1);
    }
    // An index of the entries [0, count), whose keys are distinct.
    void BuildIndex(size_t count) {
        const size_t slots = std::bit_ceil(std::max<size_t>(2 * kIndexedFrom, 4 * count));
        if (slots != m_Slots) {
            DropIndex();
            m_Index = static_cast<uint32_t*>(RecordPool::Allocate(slots * sizeof(uint32_t)));
            m_Slots = static_cast<uint32_t>(slots);
        }
        std::fill_n(m_Index, slots, 0u);
        m_Shift = static_cast<uint32_t>(64 - std::countr_zero(slots));
        for (size_t place = 0; place < count; ++place)
            AddToIndex(place);
    }

    void DropIndex() {
        if (m_Index != nullptr)
            RecordPool::Deallocate(std::exchange(m_Index, nullptr), m_Slots * sizeof(uint32_t));
        m_Slots = 0;
    }

    RecordEntries<Entry> m_Entries;
    // Null below kIndexedFrom entries; a map is a row's largest part, so its index is a bare block.
    uint32_t* m_Index = nullptr;
    uint32_t m_Slots = 0;
    uint32_t m_Shift = 64;
};

} // namespace Tovrel::Wave
