// Platform/ManagedRuntime/ManagedAttributeObjects.cpp
#include "Platform/ManagedRuntime/ManagedAttributeObjects.h"

#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"

namespace Orvex {

ManagedAttributeObjects::~ManagedAttributeObjects() {
    for (uint32_t handle : m_Handles)
        GetManagedGCHandleTable().Free(handle);
}

void ManagedAttributeObjects::Add(ManagedObject* attribute) {
    m_Handles.push_back(GetManagedGCHandleTable().New(attribute));
}

void ManagedAttributeObjects::AddAll(const ManagedAttributeObjects& other) {
    for (size_t index = 0; index < other.GetCount(); ++index)
        Add(other.Get(index));
}

ManagedObject* ManagedAttributeObjects::Get(size_t index) const {
    return index < m_Handles.size() ? GetManagedGCHandleTable().GetTarget(m_Handles[index]) : nullptr;
}

} // namespace Orvex
