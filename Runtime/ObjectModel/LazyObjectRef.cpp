#include "Runtime/ObjectModel/LazyObjectRef.h"

#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

int32_t LazyObjectRefBase::GetInstanceID() const {
    if (!IsResolved())
        return static_cast<int32_t>(static_cast<intptr_t>(m_Word & ~kUnresolvedBit));
    const Object* object = GetStoredObject();
    return object != nullptr ? object->GetInstanceID() : 0;
}

void LazyObjectRefBase::SetInstanceID(int32_t instanceID) {
    // Sign-extended, so negative run-time IDs come back unchanged.
    m_Word = instanceID == 0 ? 0 : static_cast<uintptr_t>(static_cast<intptr_t>(instanceID)) | kUnresolvedBit;
}

Object* LazyObjectRefBase::ResolveObject() const {
    return ResolvePPtr(GetInstanceID());
}

} // namespace Orvex
