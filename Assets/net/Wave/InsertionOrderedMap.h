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
    // once for the whole run; a map small enough to go unindexed reads each entry in its place.
    // While the keys arrive in ascending order, as tables mostly are written, a key greater than
    // the last is new; from the first that is not, keys are found through a table on the stack
    // instead of a search.
    template <typename Read>
    bool SetEach(size_t count, Read read) {
        if (!m_Index.empty() || m_Entries.size() + count > kIndexedFrom) {
            m_Entries.reserve(m_Entries.size() + count);
            return SetEachIndexed(count, read);
        }
        size_t size = m_Entries.size();
        // Whatever way the run ends, only the entries stored stay, never one half read.
        struct Trim {
            std::vector<Entry>& entries;
            const size_t& size;
            ~Trim() {
                if (entries.size() != size)
                    entries.resize(size);
            }
        } trim{m_Entries, size};
        m_Entries.resize(size + count);
        Entry* const entries = m_Entries.data();
        KeyPlaceTable<K> places;
        // The entries [0, tabled) are in the table; none are while the keys stored ascend.
        size_t tabled = 0;
        const auto placeOf = [&](const K& key) {
            if (tabled == 0 && (size == 0 || entries[size - 1].first < key))
                return size;
            for (; tabled < size; ++tabled)
                places.FindOrAdd(entries[tabled].first, entries, tabled);
            const size_t place = places.FindOrAdd(key, entries, size);
            // A new key is in the table already, at the place it is about to take.
            tabled = place == size ? size + 1 : size;
            return place;
        };
        // Keys held before may be in any order: they all go into the table.
        if (size != 0)
            placeOf(entries[size - 1].first);
        for (size_t index = 0; index < count; ++index) {
            Entry& next = entries[size];
            if (!read(next.first, next.second))
                return false;
            const size_t place = placeOf(next.first);
            if (place < size)
                entries[place].second = std::move(next.second);
            else
                ++size;
        }
        return true;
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
