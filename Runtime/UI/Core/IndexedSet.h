// Runtime/UI/Core/IndexedSet.h
#pragma once
// A list with constant-time membership and removal: each element is mapped to its position, and
// removal moves the last element into the gap, so the order is that of insertion only until the
// first removal. The element type brings its own equality and hash.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace OrvexEngine::UI {

template <typename T, typename Hash = std::hash<T>>
class IndexedSet {
public:
    int32_t Count() const { return static_cast<int32_t>(m_List.size()); }
    bool IsReadOnly() const { return false; }
    const T& operator[](int32_t index) const { return m_List.at(static_cast<size_t>(index)); }

    // An element already present stays where it is.
    void Add(const T& item) {
        if (m_Dictionary.emplace(item, Count()).second)
            m_List.push_back(item);
    }
    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index) {
        const size_t at = static_cast<size_t>(index);
        m_Dictionary.erase(m_List.at(at));
        if (at + 1 != m_List.size()) {
            m_List[at] = m_List.back();
            m_Dictionary[m_List[at]] = index;
        }
        m_List.pop_back();
    }
    // The former last element lands at a removed position and is tested next.
    template <typename Predicate>
    void RemoveAll(Predicate match) {
        for (int32_t index = 0; index < Count();) {
            if (match(m_List[static_cast<size_t>(index)]))
                RemoveAt(index);
            else
                ++index;
        }
    }
    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }
    bool Contains(const T& item) const { return m_Dictionary.contains(item); }
    int32_t IndexOf(const T& item) const {
        const auto found = m_Dictionary.find(item);
        return found != m_Dictionary.end() ? found->second : -1;
    }
    // The comparison answers below 0, 0 or above 0, as a script's comparison does.
    template <typename Comparison>
    void Sort(Comparison comparison) {
        std::stable_sort(m_List.begin(), m_List.end(),
                         [&](const T& x, const T& y) { return comparison(x, y) < 0; });
        for (size_t index = 0; index < m_List.size(); ++index)
            m_Dictionary[m_List[index]] = static_cast<int32_t>(index);
    }

private:
    std::vector<T> m_List;
    std::unordered_map<T, int32_t, Hash> m_Dictionary;
};

} // namespace OrvexEngine::UI
