// Platform/ManagedRuntime/ManagedAttributeObjects.h
#pragma once
// The attributes with values that a class or a field carries, kept alive with their owner.
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct ManagedObject;

class ManagedAttributeObjects {
public:
    ManagedAttributeObjects() = default;
    ~ManagedAttributeObjects();
    ManagedAttributeObjects(const ManagedAttributeObjects&) = delete;
    ManagedAttributeObjects& operator=(const ManagedAttributeObjects&) = delete;

    void Add(ManagedObject* attribute);
    // The other owner's objects, held by handles of this one's, so that either may be freed first.
    void AddAll(const ManagedAttributeObjects& other);
    size_t GetCount() const { return m_Handles.size(); }
    // Null past the end.
    ManagedObject* Get(size_t index) const;

private:
    ManagedMetadataVector<uint32_t> m_Handles;
};

} // namespace Orvex
