// Runtime/Animation/Motion.h
#pragma once
// The base of every asset an animation state can play. It keeps the list of the objects that
// depend on it (controllers, override controllers, animators) and tells them when it changes.
#include "Runtime/Animation/BackReferenceList.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

class MessageRecord;

class Motion : public NamedObject {
public:
    static constexpr int32_t kClassID = 207;

    Motion(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }

    // The user hears the motion's messages; each side can unlink itself.
    virtual bool RegisterUser(BackReferenceList& users);
    // Last user first; users may unlink themselves while they hear it.
    void NotifyUsers(const MessageRecord& message);

    const BackReferenceList& GetUsers() const { return m_Users; }

private:
    BackReferenceList m_Users;
};

ORVEX_DECLARE_CLASS(Motion)

} // namespace Orvex
