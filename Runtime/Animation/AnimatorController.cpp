// Runtime/Animation/AnimatorController.cpp
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstring>
#include <new>

namespace Orvex {

namespace {

// Passes a motion's change on to whatever uses the controller, as the controller's own change
// message; the payload is not needed. The cast relies on InitializeClass registering this handler
// under this class's ID.
void NotifyUsersOfMotionChange(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<AnimatorController*>(receiver)->NotifyUsers(kOnDidModifyAnimatorController);
}

} // namespace

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode) {}

// Users are told first, while the binding set and constant still exist. Both pointers are cleared
// before ReleaseAll, since the memory behind them comes from that one allocator.
AnimatorController::~AnimatorController() {
    NotifyUsers(kOnDidModifyAnimatorController);
    m_TOS.clear();
    m_ClipSet = nullptr;
    m_Controller = nullptr;
    m_ConstantAllocator.ReleaseAll();
    m_AnimationClips.clear();
}

void AnimatorController::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &NotifyUsersOfMotionChange);
    // Old controller data names a state's path ID as its ID.
    RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
    RegisterControllerConstantRenames();
}

// Builds the binding set once for each constant: a second call finds m_ClipSet set and returns,
// and a controller whose constant was refused or never read has nothing to build from.
void AnimatorController::OnLoaded(int32_t awakeMode) {
    RuntimeAnimatorController::OnLoaded(awakeMode);
    if (m_ClipSet != nullptr || m_Controller == nullptr)
        return;
    RelinkClips();
    DynamicArray<PPtr<AnimationClip>> clips(kMemTempAlloc);
    GetAnimationClips(clips);
    m_ClipSet = BuildControllerBindingSet(m_Controller, clips, m_ConstantAllocator);
}

// Replaces what the caller's array held. Order, duplicates and null references are kept, so an
// index in the result equals the index in m_AnimationClips.
void AnimatorController::GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& clips) const {
    clips.clear();
    for (const PPtr<AnimationClip>& clip : m_AnimationClips)
        clips.push_back(clip);
}

// An ID that is not in the table gives an empty string, not an error.
std::string AnimatorController::StringFromID(uint32_t id) const {
    const auto found = m_TOS.find(id);
    return found != m_TOS.end() ? std::string(found->second.c_str()) : std::string();
}

// Returns the present constant or makes a zeroed one, or null after reporting when memory runs
// out. m_ControllerSize must already be transferred, because the reservation uses it: with a size
// of 4096 and 3000 bytes left to read, the call is Reserve(4096, 3000), while a write passes 4096
// twice.
ControllerConstant* AnimatorController::EnsureConstant(size_t bytesLeft) {
    if (m_Controller != nullptr)
        return m_Controller;
    m_ConstantAllocator.Reserve(m_ControllerSize, bytesLeft);
    void* memory = m_ConstantAllocator.Allocate(sizeof(ControllerConstant), 4);
    if (memory == nullptr) {
        ReportError(__LINE__, "No memory for an animator controller's constant", GetInstanceID());
        return nullptr;
    }
    std::memset(memory, 0, sizeof(ControllerConstant));
    m_Controller = new (memory) ControllerConstant();
    return m_Controller;
}

// Does nothing, and sends no message, without a constant. Clearing m_ClipSet is what lets the next
// OnLoaded build a new set.
void AnimatorController::ReleaseConstant() {
    if (m_Controller == nullptr)
        return;
    NotifyUsers(kOnDidModifyAnimatorController);
    m_ClipSet = nullptr;
    m_Controller = nullptr;
    m_ConstantAllocator.ReleaseAll();
}

// Comes before the constant in the stream, because a read needs the size before it can reserve
// memory.
template <class TransferFunction>
void AnimatorController::TransferHead(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
}

template <class TransferFunction>
void AnimatorController::TransferTail(TransferFunction& transfer) {
    TransferNameTable(transfer, m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
}

// A controller without a constant gets a zeroed one here, so that the constant's fields still
// stand between head and tail.
void AnimatorController::TransferWrite(BinaryTransferWriter& transfer) {
    TransferHead(transfer);
    if (ControllerConstant* constant = EnsureConstant(m_ControllerSize))
        constant->Transfer(transfer, m_ConstantAllocator);
    TransferTail(transfer);
}

// A read replaces what an earlier one left: bindings built from the old constant would describe
// it, not the new one, so both go and the next after-load step builds them again.
void AnimatorController::TransferRead(BinaryTransferReader& transfer) {
    ReleaseConstant();
    TransferHead(transfer);
    // Stays true if no constant could be made; m_Controller is then null, so the check below adds
    // no second report to the one from EnsureConstant.
    bool refused = true;
    if (ControllerConstant* constant = EnsureConstant(transfer.GetCachedReader().GetBytesLeft())) {
        constant->Transfer(transfer, m_ConstantAllocator);
        // The validity check runs only if the transfer succeeded, so it does not walk a partly
        // read constant.
        refused = transfer.HasFailed() || !ControllerConstantIsValid(*constant);
    }
    // Read even when the constant is refused, so the names and clips are still loaded.
    TransferTail(transfer);
    if (refused && m_Controller != nullptr) {
        ReportErrorFormat(__LINE__, "The animator controller \"%s\" holds a malformed constant; it was not loaded",
                          GetName());
        ReleaseConstant();
    }
}

// Visits head and tail only; the clip references are in the tail, and the constant is passed over.
void AnimatorController::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferHead(transfer);
    if (m_Controller == nullptr)
        m_ConstantAllocator.Reserve(m_ControllerSize, m_ControllerSize);
    TransferTail(transfer);
}

void AnimatorController::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AnimatorController", this, kMetaNone);
    transfer.SetVersion(kVersion);
    TransferHead(transfer);
    if (m_Controller == nullptr)
        m_ConstantAllocator.Reserve(m_ControllerSize, m_ControllerSize);
    // An all-zero constant of the controller's allocator: the records it describes are made there,
    // and offset pointers reach only within one allocator.
    if (void* memory = m_ConstantAllocator.Allocate(sizeof(ControllerConstant), 4)) {
        // This constant is not stored in m_Controller, so a loaded one stays current.
        std::memset(memory, 0, sizeof(ControllerConstant));
        TransferAllocatedRecord(transfer, *new (memory) ControllerConstant(), "m_Controller", m_ConstantAllocator);
    }
    TransferTail(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(AnimatorController, AnimatorController::kClassID, RuntimeAnimatorController::kClassID,
                      &AnimatorController::InitializeClass)

} // namespace Orvex
