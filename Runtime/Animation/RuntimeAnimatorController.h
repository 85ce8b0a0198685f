// Runtime/Animation/RuntimeAnimatorController.h
#pragma once
// The base of the assets an animator plays: it hands out the controller constant, the controller's
// binding set and clip list, and keeps two lists: the users of the controller (told when it changes
// or goes) and the clips it uses (which tell it when they change).
#include "Runtime/Animation/BackReferenceList.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <string>

namespace Orvex {

class AnimationClip;
struct ControllerBindingSet;
struct ControllerConstant;
class MessageRecord;

class RuntimeAnimatorController : public NamedObject {
public:
    static constexpr int32_t kClassID = 93;

    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode);
    // Tells the users the controller goes, then releases both lists.
    ~RuntimeAnimatorController() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Null until there is a constant.
    virtual const ControllerConstant* GetControllerConstant() const = 0;
    // The controller's binding set; null when none can be had.
    virtual const ControllerBindingSet* GetClipSet() = 0;
    virtual void GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& clips) const = 0;
    // Empty for an unknown ID.
    virtual std::string StringFromID(uint32_t id) const = 0;
    // Links the controller to the clips GetClipsToLink names, so that their changes reach it.
    virtual void RelinkClips();
    virtual void GetClipsToLink(DynamicArray<PPtr<AnimationClip>>& clips) const = 0;

    // Last user first; a user may detach itself while it hears it.
    void NotifyUsers(const MessageRecord& message);
    BackReferenceList& GetUserList() { return m_UserList; }
    const BackReferenceList& GetClipLinks() const { return m_ClipLinks; }

private:
    BackReferenceList m_UserList;
    BackReferenceList m_ClipLinks;
};

ORVEX_DECLARE_CLASS(RuntimeAnimatorController)

} // namespace Orvex
