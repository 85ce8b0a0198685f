// Runtime/Animation/Motion.cpp
#include "Runtime/Animation/Motion.h"

namespace Orvex {

// Keeps the users in a back-reference list owned by the motion; registration links both lists, and
// a notification goes out through that same list.
Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, kMemDynamicArray) {}

bool Motion::RegisterUser(BackReferenceList& users) {
    return BackReferenceList::LinkMutually(users, m_Users);
}

void Motion::NotifyUsers(const MessageRecord& message) {
    m_Users.SendMessageToAll(message);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Motion, Motion::kClassID, NamedObject::kClassID)

} // namespace Orvex
