// Runtime/ObjectModel/PPtr.h
#pragma once
#include "Runtime/ObjectModel/Object.h"

#include <cstdint>

namespace Orvex {

// A reference to an engine object by instance ID, resolved (and loaded when needed) on use.
template <class T>
class PPtr {
public:
    PPtr() = default;
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}

    int32_t GetInstanceID() const { return m_InstanceID; }

    // Null when nothing of that ID exists or can be loaded, and when the object is not a T.
    static T* Resolve(int32_t instanceID) { return dynamic_cast<T*>(ResolvePPtr(instanceID)); }

private:
    int32_t m_InstanceID = 0;
};

} // namespace Orvex
