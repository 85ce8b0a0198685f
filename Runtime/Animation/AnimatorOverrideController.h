// Runtime/Animation/AnimatorOverrideController.h
#pragma once
// Plays another controller (its base) with some of the base's clips replaced: it answers the base's
// constant and names, the base's clip list with the replacements applied, and its own binding set
// built from that list and cached until the base or one of its clips changes.
#include "Runtime/Animation/BackReferenceNode.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include <cstdint>

namespace Orvex {

struct AnimationClipOverride {
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static constexpr size_t kMinimumStoredSize = 16;
    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    static constexpr int32_t kClassID = 221;

    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    // Joins the base's users, then tells its own users it changed.
    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const ControllerConstant* GetControllerConstant() const override;
    const ControllerBindingSet* GetClipSet() override;
    // The base's clips, each replaced by the first entry for it whose override clip is alive.
    void GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& clips) const override;
    std::string StringFromID(uint32_t id) const override;
    // As the clip list, but an entry's override counts even when it is gone.
    void GetClipsToLink(DynamicArray<PPtr<AnimationClip>>& clips) const override;

    virtual void BuildBindingSet();
    virtual void ClearBindingSet();

    PPtr<RuntimeAnimatorController> GetController() const { return m_Controller; }
    void SetController(PPtr<RuntimeAnimatorController> controller) { m_Controller = controller; }
    DynamicArray<AnimationClipOverride>& GetClips() { return m_Clips; }

    static void InitializeClass();

private:
    RuntimeAnimatorController* ResolveBase() const;
    template <class Choose>
    void ApplyOverrides(DynamicArray<PPtr<AnimationClip>>& clips, Choose choose) const;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void ReadClipsFromResourceImage(BinaryTransferReader& transfer);

    PPtr<RuntimeAnimatorController> m_Controller;
    DynamicArray<AnimationClipOverride> m_Clips{kMemDynamicArray};
    ControllerBindingSet* m_BindingSet = nullptr;
    kinvar::memory::KinvarAllocator m_Allocator;
    BackReferenceNode m_BaseNode{this};
};

ORVEX_DECLARE_CLASS(AnimatorOverrideController)

} // namespace Orvex
