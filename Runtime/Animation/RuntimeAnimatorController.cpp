// Runtime/Animation/RuntimeAnimatorController.cpp
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_UserList(this, kMemDynamicArray), m_ClipLinks(this, kMemDynamicArray) {}

RuntimeAnimatorController::~RuntimeAnimatorController() {
    // Must come before the lists are cleared, since afterwards no user could be reached. The
    // derived part of the object is already gone here, so a user that hears this must not call the
    // controller's pure virtual getters.
    NotifyUsers(kOnDidModifyAnimatorController);
    m_ClipLinks.Clear();
    m_UserList.Clear();
}

// Only the base class's data is stored. The user list and clip links are runtime state, and
// RelinkClips builds the latter again from the clip references.
void RuntimeAnimatorController::TransferWrite(BinaryTransferWriter& transfer) {
    NamedObject::Transfer(transfer);
}

void RuntimeAnimatorController::TransferRead(BinaryTransferReader& transfer) {
    NamedObject::Transfer(transfer);
}

void RuntimeAnimatorController::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void RuntimeAnimatorController::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The base fields are transferred between BeginField and EndField so that they become children
    // of this node.
    transfer.BeginField("Base", "RuntimeAnimatorController", this, kMetaNone);
    NamedObject::Transfer(transfer);
    transfer.EndField();
}

void RuntimeAnimatorController::RelinkClips() {
    DynamicArray<PPtr<AnimationClip>> clips(kMemTempAlloc);
    GetClipsToLink(clips);
    // Dropping the old links first means a clip no longer in the list stops reporting to this
    // controller, and calling this again does not pile up links.
    m_ClipLinks.Clear();
    m_ClipLinks.Reserve(clips.size());
    // A reference that resolves to no clip is skipped, so fewer links than references may result.
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = PPtr<AnimationClip>::Resolve(reference.GetInstanceID()))
            clip->RegisterUser(m_ClipLinks);
}

void RuntimeAnimatorController::NotifyUsers(const MessageRecord& message) {
    m_UserList.SendMessageToAll(message);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(RuntimeAnimatorController, RuntimeAnimatorController::kClassID, NamedObject::kClassID)

} // namespace Orvex
