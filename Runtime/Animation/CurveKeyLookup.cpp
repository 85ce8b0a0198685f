// Runtime/Animation/CurveKeyLookup.cpp
#include "Runtime/Animation/CurveKeyLookup.h"

namespace Orvex {

namespace {

constexpr size_t kInitialKeys = 1024;

// The hashes 0 and 1 cannot come from ComputeHash, so a marker does not equal a key built by the
// full constructor.
CurveKey MarkerKey(uint32_t hash) {
    CurveKey key;
    key.classID = -1;
    key.hash = hash;
    return key;
}

} // namespace

CurveKeyLookup::CurveKeyLookup() : m_Map(kInitialKeys) {
    m_Map.set_empty_key(MarkerKey(0));
    m_Map.set_deleted_key(MarkerKey(1));
}

int32_t CurveKeyLookup::Insert(const CurveKey& key) {
    // The size is read before the insertion and nothing is erased, so it is the next free index.
    const auto [entry, inserted] = m_Map.insert({key, static_cast<int32_t>(m_Map.size())});
    (void)inserted;
    return entry->second;
}

int32_t CurveKeyLookup::Find(const CurveKey& key) const {
    const auto entry = m_Map.find(key);
    return entry != m_Map.end() ? entry->second : -1;
}

} // namespace Orvex
