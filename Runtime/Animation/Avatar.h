// Runtime/Animation/Avatar.h
#pragma once
// The asset that carries one avatar constant for the animator runtime: animators read its rig and
// register as its users, and hear "OnDidModifyAvatar" after every load and before it goes. The
// constant and everything in it live in the avatar's own chained allocator.
#include "Runtime/Animation/BackReferenceList.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/NameTable.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

struct AvatarConstant;

class Avatar : public NamedObject {
public:
    static constexpr int32_t kClassID = 90;
    static constexpr size_t kAllocatorBlockSize = 4096;

    Avatar(MemLabelId label, ObjectCreationMode mode);
    ~Avatar() override;

    void OnLoaded(int32_t awakeMode) override;
    // Rebuilds the map from human skeleton nodes to avatar skeleton nodes when its length is stale.
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Null until the first read or write made one.
    AvatarConstant* GetAsset() const { return m_Avatar; }
    bool IsHuman() const;
    const NameTable& GetTOS() const { return m_TOS; }

    BackReferenceList& GetUsers() { return m_Users; }

private:
    // The constant, made from the reserved allocator when there is none; null without memory.
    AvatarConstant* EnsureConstant(size_t bytesLeft);
    template <class TransferFunction>
    void TransferSize(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferTOS(TransferFunction& transfer);

    kinvar::memory::ChainedAllocator m_Allocator{kAllocatorBlockSize};
    AvatarConstant* m_Avatar = nullptr;
    NameTable m_TOS;
    uint32_t m_AvatarSize = 0;
    BackReferenceList m_Users;
};

ORVEX_DECLARE_CLASS(Avatar)

} // namespace Orvex
