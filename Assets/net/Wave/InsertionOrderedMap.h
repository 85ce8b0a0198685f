// Assets/net/Wave/InsertionOrderedMap.h
#pragma once
#include "Assets/net/Wave/KeyPlaceTable.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tovrel::Wave {

// The map of protocol records: entries stay in the order their keys were first stored, which is
// their wire order; storing under a present key replaces the value in place.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    void Set(const K& key, V value) {
        const size_t place = PlaceOf(key);
        if (place < m_Entries.size()) {
            m_Entries[place].second = std::move(value);
            return;
        }
        m_Entries.emplace_back(key, std::move(value));
        if (!m_Index.empty())
            m_Index.emplace(key, place);
        else if (m_Entries.size() > kIndexedFrom)
            BuildIndex();
    }
    // Stores `count` entries that `read(key, value)` decodes one after another, as Set would store
    // them, and stops at the first that fails, keeping those stored before it. The entries grow
    // once for the whole run; a map small enough to go unindexed reads the whole run into its
    // tail first and then folds the keys read twice, so the reading loop does no key work.
    template <typename Read>
    bool SetEach(size_t count, Read read) {
        if (!m_Index.empty() || m_Entries.size() + count > kIndexedFrom) {
            m_Entries.reserve(m_Entries.size() + count);
            return SetEachIndexed(count, read);
        }
        const size_t held = m_Entries.size();
        m_Entries.reserve(held + count);
        bool whole = true;
        for (size_t index = 0; index < count && whole; ++index) {
            K key{};
            V value{};
            // Only whole entries are stored, never the one that failed half read.
            whole = read(key, value);
            if (whole)
                m_Entries.emplace_back(key, std::move(value));
        }
        m_Entries.resize(FoldRepeatedKeys(held, m_Entries.size()));
        return whole;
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
        if (!m_Index.empty()) {
            m_Index.clear();
            BuildIndex();
        }
        return true;
    }
    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    // Most tables hold a handful of properties and are searched in order, which costs no
    // allocation per entry; past this many entries an index finds keys instead.
    static constexpr size_t kIndexedFrom = KeyPlaceTable<K>::kCapacity;

    // Count() when the key is absent.
    size_t PlaceOf(const K& key) const {
        if (m_Index.empty()) {
            for (size_t place = 0; place < m_Entries.size(); ++place) {
                if (m_Entries[place].first == key)
                    return place;
            }
            return m_Entries.size();
        }
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? m_Entries.size() : found->second;
    }
    // Folds the entries [held, end), read after the distinct keys [0, held), as Set would have
    // stored them one by one, and returns the count that stays. While the keys of a map read
    // whole arrive in ascending order, as tables mostly are written, each is new and stays where
    // it is; from the first that is not, keys are found through a table on the stack instead of a
    // search.
    size_t FoldRepeatedKeys(size_t held, size_t end) {
        Entry* const entries = m_Entries.data();
        size_t size = held;
        if (held == 0 && end != 0) {
            size = 1;
            while (size < end && entries[size - 1].first < entries[size].first)
                ++size;
        }
        if (size == end)
            return size;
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
    template <typename Read>
    bool SetEachIndexed(size_t count, Read& read) {
        for (size_t index = 0; index < count; ++index) {
            K key{};
            V value{};
            if (!read(key, value))
                return false;
            Set(key, std::move(value));
        }
        return true;
    }
    void BuildIndex() {
        for (size_t place = 0; place < m_Entries.size(); ++place)
            m_Index.emplace(m_Entries[place].first, place);
    }

    std::vector<Entry> m_Entries;
    std::unordered_map<K, size_t> m_Index;
};

} // namespace Tovrel::Wave
