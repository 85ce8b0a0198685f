// Runtime/Animation/Avatar.cpp
#include "Runtime/Animation/Avatar.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <new>

namespace Orvex {

Avatar::Avatar(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, kMemDynamicArray) {}

// Users hear the message first, while the constant and the name table still exist. The allocator
// goes last because the constant and all its arrays lie in its blocks; no destructor is run for
// them.
Avatar::~Avatar() {
    m_Users.SendMessageToAll(kOnDidModifyAvatar);
    m_Users.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.ReleaseAll();
}

void Avatar::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    m_Users.SendMessageToAll(kOnDidModifyAvatar);
}

// Each offset pointer is tested before it is followed, so an avatar with no constant, no human or
// an empty human skeleton answers false.
bool Avatar::IsHuman() const {
    return m_Avatar != nullptr && !m_Avatar->m_Human.IsNull() && !m_Avatar->m_Human->m_Skeleton.IsNull() &&
           m_Avatar->m_Human->m_Skeleton->m_NodeCount > 0;
}

void Avatar::CheckConsistency() {
    NamedObject::CheckConsistency();
    if (!IsHuman() || m_Avatar->m_AvatarSkeleton.IsNull())
        return;
    const Skeleton& humanSkeleton = *m_Avatar->m_Human->m_Skeleton;
    OffsetArray<int32_t>& indices = m_Avatar->m_HumanSkeletonIndexArray;
    // The length alone is not enough: a map of the right size with no data is rebuilt as well.
    // With 25 human nodes and 20 stored entries, 25 new ones are made.
    if (indices.size == humanSkeleton.m_NodeCount && !indices.data.IsNull())
        return;
    // The map has to come from this allocator, since the offset pointer that will name it reaches
    // only within one arena. The old array is not freed here.
    void* memory = m_Allocator.Allocate(sizeof(int32_t) * humanSkeleton.m_NodeCount, alignof(int32_t));
    if (memory == nullptr) {
        ReportError(__LINE__, "No memory to rebuild an avatar's human skeleton index", GetInstanceID());
        // The old map and its length stay as they were.
        return;
    }
    auto* rebuilt = static_cast<int32_t*>(memory);
    SkeletonBuildIndexArray(rebuilt, humanSkeleton, *m_Avatar->m_AvatarSkeleton);
    indices.data.Set(rebuilt);
    indices.size = humanSkeleton.m_NodeCount;
}

// A constant that exists is used again, so a later read fills the same one. Call TransferSize
// first: the reservation is sized by m_AvatarSize, which a read has just taken from the stream.
AvatarConstant* Avatar::EnsureConstant(size_t bytesLeft) {
    if (m_Avatar != nullptr)
        return m_Avatar;
    m_Allocator.Reserve(m_AvatarSize, bytesLeft);
    void* memory = m_Allocator.Allocate(sizeof(AvatarConstant), alignof(AvatarConstant));
    if (memory == nullptr) {
        ReportError(__LINE__, "No memory for an avatar's constant", GetInstanceID());
        return nullptr;
    }
    m_Avatar = new (memory) AvatarConstant();
    return m_Avatar;
}

template <class TransferFunction>
void Avatar::TransferSize(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
}

template <class TransferFunction>
void Avatar::TransferTOS(TransferFunction& transfer) {
    TransferNameTable(transfer, m_TOS, "m_TOS");
    transfer.Align();
}

void Avatar::TransferWrite(BinaryTransferWriter& transfer) {
    TransferSize(transfer);
    if (AvatarConstant* constant = EnsureConstant(m_AvatarSize))
        constant->Transfer(transfer, m_Allocator);
    TransferTOS(transfer);
}

// The order is the stream's layout and must match TransferWrite and TransferTypeTree: base fields
// and size, then the constant, then the name table with its alignment.
void Avatar::TransferRead(BinaryTransferReader& transfer) {
    TransferSize(transfer);
    if (AvatarConstant* constant = EnsureConstant(transfer.GetCachedReader().GetBytesLeft()))
        constant->Transfer(transfer, m_Allocator);
    TransferTOS(transfer);
}

// Only the base fields and the size are visited; the constant and the name table are not walked.
void Avatar::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferSize(transfer);
    if (m_Avatar == nullptr)
        m_Allocator.Reserve(m_AvatarSize, m_AvatarSize);
}

void Avatar::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Avatar", this, kMetaNone);
    TransferSize(transfer);
    if (m_Avatar == nullptr)
        m_Allocator.Reserve(m_AvatarSize, m_AvatarSize);
    // The shape is described over default structures of a scratch arena: offset pointers reach
    // only within one.
    kinvar::memory::ChainedAllocator scratch(kAllocatorBlockSize);
    if (void* memory = scratch.Allocate(sizeof(AvatarConstant), alignof(AvatarConstant)))
        TransferAllocatedRecord(transfer, *new (memory) AvatarConstant(), "m_Avatar", scratch);
    // The default structures are needed only while the shape is described, so they go before the
    // name table follows.
    scratch.ReleaseAll();
    TransferTOS(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Avatar, Avatar::kClassID, NamedObject::kClassID)

} // namespace Orvex
