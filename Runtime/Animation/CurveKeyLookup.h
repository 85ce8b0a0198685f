// Runtime/Animation/CurveKeyLookup.h
#pragma once
// The unique curve keys of all clips of one component, each with its target index: indices run
// from 0 without gaps, in the order the keys were first inserted.
#include "Runtime/Animation/CurveKey.h"
#include "Runtime/Core/Memory/DenseHashAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Orvex {

class CurveKeyLookup {
public:
    CurveKeyLookup();

    // The index already held for an equal key, else the next index.
    int32_t Insert(const CurveKey& key);
    // -1 when the key was never inserted.
    int32_t Find(const CurveKey& key) const;
    size_t size() const { return m_Map.size(); }

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [key, index] : m_Map)
            visit(key, index);
    }

private:
    struct Hash {
        size_t operator()(const CurveKey& key) const { return key.hash; }
    };
    using Map = google::dense_hash_map<CurveKey, int32_t, Hash, std::equal_to<CurveKey>,
                                       DenseHashAllocator<std::pair<const CurveKey, int32_t>>>;
    Map m_Map;
};

} // namespace Orvex
