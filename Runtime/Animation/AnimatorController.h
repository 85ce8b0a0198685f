// Runtime/Animation/AnimatorController.h
#pragma once
// The controller asset: it owns a stored controller constant, its names by hash and its clips, and
// builds its clip bindings once after loading. Constant and bindings live in the controller's own
// chained allocator and go with it. A stored constant whose counts, indices or pairs do not hold
// is refused as a whole: the controller then has no constant and its animators stay unbound.
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/NameTable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include <cstdint>
#include <string>

namespace Orvex {

class AnimatorController : public RuntimeAnimatorController {
public:
    static constexpr int32_t kClassID = 91;
    static constexpr int32_t kVersion = 2;
    static constexpr size_t kAllocatorBlockSize = 4096;

    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    // Tells the users while the constant, bindings and clips still hold.
    ~AnimatorController() override;
    static void InitializeClass();

    // Links the clips and builds the clip bindings, once.
    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const ControllerConstant* GetControllerConstant() const override { return m_Controller; }
    const ControllerBindingSet* GetClipSet() override { return m_ClipSet; }
    void GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& clips) const override;
    std::string StringFromID(uint32_t id) const override;
    void GetClipsToLink(DynamicArray<PPtr<AnimationClip>>& clips) const override { GetAnimationClips(clips); }

    // What the content builder fills: the clips, the names, and the constant (made empty when
    // there is none) with the allocator every record of it must come from.
    DynamicArray<PPtr<AnimationClip>>& GetClips() { return m_AnimationClips; }
    NameTable& GetTOS() { return m_TOS; }
    ControllerConstant* EditControllerConstant() { return EnsureConstant(m_ControllerSize); }
    kinvar::memory::ChainedAllocator& GetConstantAllocator() { return m_ConstantAllocator; }

private:
    // The constant, made from the reserved allocator when there is none; null without memory.
    ControllerConstant* EnsureConstant(size_t bytesLeft);
    // Tells the users, then drops the constant and the bindings built from it.
    void ReleaseConstant();
    template <class TransferFunction>
    void TransferHead(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferTail(TransferFunction& transfer);

    DynamicArray<PPtr<AnimationClip>> m_AnimationClips;
    kinvar::memory::ChainedAllocator m_ConstantAllocator{kAllocatorBlockSize};
    ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    ControllerBindingSet* m_ClipSet = nullptr;
    NameTable m_TOS;
};

ORVEX_DECLARE_CLASS(AnimatorController)

} // namespace Orvex
