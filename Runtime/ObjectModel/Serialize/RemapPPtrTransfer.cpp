// Runtime/ObjectModel/Serialize/RemapPPtrTransfer.cpp
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"

namespace Orvex {

RemapPPtrTransfer::RemapPPtrTransfer(uint32_t flags, bool readReferences)
    : m_Flags(flags), m_MetaFlagStack(kMemSerialization), m_ReadReferences(readReferences) {
    m_MetaFlagStack.push_back(kMetaNone);
}

void RemapPPtrTransfer::PushMetaFlag(uint32_t metaFlags) {
    m_MetaFlags |= metaFlags;
    m_MetaFlagStack.push_back(m_MetaFlags);
}

void RemapPPtrTransfer::PopMetaFlag() {
    if (m_MetaFlagStack.size() > 1)
        m_MetaFlagStack.erase(&m_MetaFlagStack.back());
    m_MetaFlags = m_MetaFlagStack.back();
}

int32_t RemapPPtrTransfer::TransferPPtr(int32_t instanceID) {
    return m_Functor != nullptr ? m_Functor->GenerateInstanceID(instanceID, m_MetaFlags) : instanceID;
}

} // namespace Orvex
