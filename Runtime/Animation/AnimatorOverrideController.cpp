// Runtime/Animation/AnimatorOverrideController.cpp
#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstring>

namespace Orvex {

namespace {

// Stands in for a base controller by looking it up on each request and replacing clips in the list
// it returns. The binding set is built on the first GetClipSet call and kept; this handler drops
// it when a controller or motion change message arrives, and the next request builds it anew.
// Loading joins the base's user list and then notifies this controller's own users. All four
// transfer methods run through one template, which has a separate path for reading the override
// list from a resource image.
void ClearBindingSetOnChange(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<AnimatorOverrideController*>(receiver)->ClearBindingSet();
}

bool IsAlive(const PPtr<AnimationClip>& clip) {
    return PPtr<AnimationClip>::Resolve(clip.GetInstanceID()) != nullptr;
}

} // namespace

AnimatorOverrideController::AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(label) {}

AnimatorOverrideController::~AnimatorOverrideController() {
    // The set came from m_Allocator, so it has to go while that member still exists. Called from a
    // destructor, this virtual method runs this class's version, not one from a derived class.
    ClearBindingSet();
    m_BaseNode.Clear();
    m_Clips.clear();
}

void AnimatorOverrideController::OnLoaded(int32_t awakeMode) {
    RuntimeAnimatorController::OnLoaded(awakeMode);
    // Without a live base there is nothing to join, but the users below are still notified.
    if (RuntimeAnimatorController* base = ResolveBase())
        base->GetUserList().Attach(m_BaseNode);
    NotifyUsers(kOnDidModifyAnimatorController);
}

RuntimeAnimatorController* AnimatorOverrideController::ResolveBase() const {
    // The base is looked up by instance ID each time and no pointer is kept, so a base that has
    // gone gives null and callers must check for it.
    return PPtr<RuntimeAnimatorController>::Resolve(m_Controller.GetInstanceID());
}

const ControllerConstant* AnimatorOverrideController::GetControllerConstant() const {
    const RuntimeAnimatorController* base = ResolveBase();
    return base != nullptr ? base->GetControllerConstant() : nullptr;
}

const ControllerBindingSet* AnimatorOverrideController::GetClipSet() {
    // If the base has no constant, the set stays null and the next call tries again. A returned
    // set is valid only until ClearBindingSet runs.
    if (m_BindingSet == nullptr)
        BuildBindingSet();
    return m_BindingSet;
}

template <class Choose>
void AnimatorOverrideController::ApplyOverrides(DynamicArray<PPtr<AnimationClip>>& clips, Choose choose) const {
    clips.clear();
    const RuntimeAnimatorController* base = ResolveBase();
    if (base == nullptr)
        return;
    base->GetAnimationClips(clips);
    // Entries are replaced in place, so order and length stay those of the base's list. The update
    // pass relies on this when it looks up an evaluated clip's index in the list.
    for (PPtr<AnimationClip>& clip : clips) {
        for (const AnimationClipOverride& entry : m_Clips) {
            // Comparing instance IDs needs no live original clip.
            if (entry.m_OriginalClip.GetInstanceID() == clip.GetInstanceID()) {
                clip = choose(entry, clip);
                // Stopping at the first match also prevents chains: with entries 1 to 2 and 2 to
                // 3, clip 1 becomes 2, where going on would turn it into 3.
                break;
            }
        }
    }
}

void AnimatorOverrideController::GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& clips) const {
    ApplyOverrides(clips, [](const AnimationClipOverride& entry, const PPtr<AnimationClip>& original) {
        return IsAlive(entry.m_OverrideClip) ? entry.m_OverrideClip : original;
    });
}

void AnimatorOverrideController::GetClipsToLink(DynamicArray<PPtr<AnimationClip>>& clips) const {
    // An entry with an empty override therefore puts an empty reference in the list, where
    // GetAnimationClips would keep the original.
    ApplyOverrides(clips, [](const AnimationClipOverride& entry, const PPtr<AnimationClip>&) { return entry.m_OverrideClip; });
}

std::string AnimatorOverrideController::StringFromID(uint32_t id) const {
    const RuntimeAnimatorController* base = ResolveBase();
    return base != nullptr ? base->StringFromID(id) : std::string();
}

void AnimatorOverrideController::BuildBindingSet() {
    // The old set must be released before m_BindingSet is overwritten below, or its memory would
    // be lost to this class.
    ClearBindingSet();
    RuntimeAnimatorController* base = ResolveBase();
    const ControllerConstant* constant = base != nullptr ? base->GetControllerConstant() : nullptr;
    if (constant == nullptr) {
        m_Clips.clear();
        return;
    }
    RelinkClips();
    DynamicArray<PPtr<AnimationClip>> clips(kMemTempAlloc);
    GetAnimationClips(clips);
    m_BindingSet = BuildControllerBindingSet(constant, clips, m_Allocator);
}

void AnimatorOverrideController::ClearBindingSet() {
    DestroyControllerBindingSet(m_BindingSet, m_Allocator);
    // The null is what makes GetClipSet build again; without it the destroyed set would be handed
    // out.
    m_BindingSet = nullptr;
}

template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    // Only the binary reader has a cached reader to ask, so this branch is compiled for that
    // transfer alone.
    if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        // With an active image the stream holds a count and an offset in place of the entries, so
        // the ordinary list read below must not run as well.
        if (transfer.GetCachedReader().HasActiveResourceImage()) {
            ReadClipsFromResourceImage(transfer);
            return;
        }
    }
    transfer.Transfer(m_Clips, "m_Clips");
}

// The image holds the entries as pairs of 32-bit references; they are copied out, so the list
// never points into memory it does not own.
void AnimatorOverrideController::ReadClipsFromResourceImage(BinaryTransferReader& transfer) {
    CachedReader& reader = transfer.GetCachedReader();
    int32_t count = 0;
    uint32_t offset = 0;
    reader.ReadValue(count);
    reader.ReadValue(offset);
    m_Clips.clear();
    const uint8_t* words = nullptr;
    // Each entry is two 32-bit values, so 3 entries take 3 * 2 * 4 = 24 bytes. The count is
    // widened before multiplying, and a count of zero or less fetches nothing and leaves the list
    // empty.
    if (count > 0)
        words = reader.FetchResourceImageData(offset, static_cast<size_t>(count) * 2 * sizeof(int32_t));
    // Switched off before the early return, so the image is inactive afterwards on every path.
    reader.SetActiveResourceImage(-1);
    if (words == nullptr || !m_Clips.resize_uninitialized(static_cast<size_t>(count)))
        return;
    for (size_t i = 0; i < m_Clips.size(); ++i) {
        int32_t pair[2];
        // Copying bytes puts no alignment demand on the image data. Entry 2 comes from bytes 16 to
        // 23, the original's ID first and the override's second.
        std::memcpy(pair, words + i * sizeof(pair), sizeof(pair));
        m_Clips[i] = {PPtr<AnimationClip>(pair[0]), PPtr<AnimationClip>(pair[1])};
    }
}

void AnimatorOverrideController::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AnimatorOverrideController::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AnimatorOverrideController::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void AnimatorOverrideController::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AnimatorOverrideController", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void AnimatorOverrideController::InitializeClass() {
    // Registering under this class's ID is what lets the handler cast its receiver without a
    // check.
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &ClearBindingSetOnChange);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &ClearBindingSetOnChange);
}

ORVEX_IMPLEMENT_CLASS(AnimatorOverrideController, AnimatorOverrideController::kClassID,
                      RuntimeAnimatorController::kClassID, &AnimatorOverrideController::InitializeClass)

} // namespace Orvex
