#include "Runtime/ObjectModel/Serialize/IDCollectorFunctor.h"

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"

#include <algorithm>

namespace Orvex {

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) {
    if ((metaFlags & kMetaCollectReferences) == 0 || PPtr<Object>::Resolve(instanceID) == nullptr)
        return instanceID;
    if (m_InstanceIDs->insert(instanceID).second)
        m_Pending.push_back(instanceID);
    return instanceID;
}

void IDCollectorFunctor::WalkPending() {
    // One pass serves every object: its meta-flag stack is back at the bottom after each.
    RemapPPtrTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(this);
    while (!m_Pending.empty()) {
        const int32_t instanceID = m_Pending.back();
        m_Pending.erase(&m_Pending.back());
        Object* object = PPtr<Object>::Resolve(instanceID);
        if (object == nullptr)
            continue;
        const size_t firstTaken = m_Pending.size();
        object->TransferRemap(transfer);
        // The first reference found is walked first, as the transfer function lists them.
        std::reverse(m_Pending.begin() + firstTaken, m_Pending.end());
    }
}

} // namespace Orvex
