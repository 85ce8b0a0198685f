#include "Runtime/ObjectModel/LoadedObjectMap.h"

namespace Orvex {

namespace {

constexpr int32_t kRuntimeInstanceIDStep = 2;
constexpr int32_t kReservedRuntimeInstanceIDs = -10000;

bool IsMapKey(int32_t instanceID) {
    return instanceID == LoadedObjectMap::kEmptyKey || instanceID == LoadedObjectMap::kDeletedKey;
}

} // namespace

LoadedObjectMap::LoadedObjectMap() : m_Map(kInitialBucketCount) {
    m_Map.set_empty_key(kEmptyKey);
    m_Map.set_deleted_key(kDeletedKey);
    // Never shrunk: a screen that builds and destroys thousands of widgets a frame would otherwise
    // halve the table as they go and grow it again as the next ones come, copying it each time.
    m_Map.min_load_factor(0.0f);
}

Object* LoadedObjectMap::Find(int32_t instanceID) const {
    const auto found = m_Map.find(instanceID);
    return found != m_Map.end() ? found->second : nullptr;
}

bool LoadedObjectMap::Insert(int32_t instanceID, Object* object) {
    // The map's own keys would corrupt its table.
    if (IsMapKey(instanceID))
        return false;
    return m_Map.insert(std::make_pair(instanceID, object)).second;
}

void LoadedObjectMap::Erase(int32_t instanceID, const Object* object) {
    if (IsMapKey(instanceID))
        return;
    const auto found = m_Map.find(instanceID);
    if (found != m_Map.end() && found->second == object)
        m_Map.erase(found);
}

int32_t LoadedObjectMap::NextRuntimeInstanceID() {
    m_LowestRuntimeInstanceID -= kRuntimeInstanceIDStep;
    return m_LowestRuntimeInstanceID;
}

void LoadedObjectMap::ReserveRuntimeInstanceIDs() {
    if (m_LowestRuntimeInstanceID > kReservedRuntimeInstanceIDs)
        m_LowestRuntimeInstanceID = kReservedRuntimeInstanceIDs;
}

} // namespace Orvex
