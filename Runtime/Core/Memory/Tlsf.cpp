// Runtime/Core/Memory/Tlsf.cpp
#include "Runtime/Core/Memory/Tlsf.h"

#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

namespace Orvex {
namespace {

constexpr uint32_t kAlignSize = 4;
constexpr uint32_t kSlIndexCountLog2 = 5;
constexpr uint32_t kSlIndexCount = 1u << kSlIndexCountLog2;
constexpr uint32_t kFlIndexShift = kSlIndexCountLog2 + 2;
constexpr uint32_t kFlIndexMax = 30;
constexpr uint32_t kFlIndexCount = kFlIndexMax - kFlIndexShift + 1;
constexpr uint32_t kSmallBlockSize = 1u << kFlIndexShift;

constexpr uint32_t kFreeBit = 1;
constexpr uint32_t kPrevFreeBit = 2;
constexpr uint32_t kFlagBits = kFreeBit | kPrevFreeBit;

// Offsets from the pool base instead of pointers keep every header four 32-bit words on a 64-bit target.
struct BlockHeader {
    uint32_t prevPhysical; // valid only while the previous block is free: it is that block's last user word
    uint32_t size;         // user bytes | kFreeBit | kPrevFreeBit
    uint32_t nextFree;     // free blocks only
    uint32_t prevFree;
};

struct Control {
    // At offset 0, so offset 0 ends every list and an all-zero control structure has every list empty.
    BlockHeader nullBlock;
    uint32_t flBitmap;
    uint32_t slBitmap[kFlIndexCount];
    uint32_t blocks[kFlIndexCount][kSlIndexCount];
};

constexpr uint32_t kNullBlock = offsetof(Control, nullBlock);
constexpr uint32_t kFlBitmap = offsetof(Control, flBitmap);
constexpr uint32_t kSlBitmaps = offsetof(Control, slBitmap);
constexpr uint32_t kListHeads = offsetof(Control, blocks);

constexpr uint32_t kPrevPhysicalField = offsetof(BlockHeader, prevPhysical);
constexpr uint32_t kSizeField = offsetof(BlockHeader, size);
constexpr uint32_t kNextFreeField = offsetof(BlockHeader, nextFree);
constexpr uint32_t kPrevFreeField = offsetof(BlockHeader, prevFree);

// Only the size word lies between physical neighbours; prevPhysical belongs to the previous block.
constexpr uint32_t kBlockHeaderOverhead = sizeof(uint32_t);
constexpr uint32_t kBlockStartOffset = kSizeField + sizeof(uint32_t);
constexpr uint32_t kBlockSizeMin = sizeof(BlockHeader) - sizeof(uint32_t);
constexpr uint32_t kBlockSizeMax = 1u << kFlIndexMax;
constexpr uint32_t kControlSize = sizeof(Control);
constexpr uint32_t kPoolOverhead = kControlSize + 2 * kBlockHeaderOverhead;
constexpr uint32_t kFirstBlock = kControlSize - kBlockHeaderOverhead;

static_assert(kControlSize == 3188 && kPoolOverhead == 3196 && kBlockSizeMin == 12);

uint32_t HighestBit(uint32_t value) {
    return 31 - static_cast<uint32_t>(__builtin_clz(value));
}

uint32_t LowestBit(uint32_t value) {
    return static_cast<uint32_t>(__builtin_ctz(value));
}

struct ListIndex {
    uint32_t fl;
    uint32_t sl;
    bool operator==(const ListIndex&) const = default;
};

// Class 23 ends just below 2^30; a block of exactly 2^30 (a whole maximal pool) has no class of its own
// and is filed in the last list, whose every other block is smaller.
ListIndex MapInsert(uint32_t size) {
    if (size < kSmallBlockSize)
        return {0, size / kAlignSize};
    if (size >= kBlockSizeMax)
        return {kFlIndexCount - 1, kSlIndexCount - 1};
    const uint32_t fl = HighestBit(size);
    return {fl - (kFlIndexShift - 1), (size >> (fl - kSlIndexCountLog2)) ^ kSlIndexCount};
}

// Rounds up to the next list boundary so that every block of the list found is large enough. Nothing when
// only a block of 2^30 bytes or more would do: no list guarantees one.
std::optional<ListIndex> MapSearch(uint32_t size) {
    if (size >= kSlIndexCount)
        size += (1u << (HighestBit(size) - kSlIndexCountLog2)) - 1;
    if (size >= kBlockSizeMax)
        return std::nullopt;
    return MapInsert(size);
}

// 0 for a request that must fail.
uint32_t AdjustRequest(size_t size) {
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    const uint32_t aligned = (static_cast<uint32_t>(size) + kAlignSize - 1) & ~(kAlignSize - 1);
    return std::max(aligned, kBlockSizeMin);
}

void PrintBlock(void* ptr, size_t size, int used, void*) {
    std::printf("\t%p %s size: %x (%p)\n", ptr, used ? "used" : "free", static_cast<unsigned>(size),
                static_cast<void*>(static_cast<unsigned char*>(ptr) - kBlockStartOffset));
}

// A view of one pool; blocks are named by their offset from the pool base.
class Heap {
public:
    explicit Heap(tlsf_t tlsf) : m_Base(static_cast<unsigned char*>(tlsf)) {}

    void Create(uint32_t blockSize);
    void* Allocate(size_t size);
    void Release(void* ptr);
    void* Resize(void* ptr, size_t size);
    int Verify() const;
    void Walk(tlsf_walker walker, void* user) const;
    // Where the pool's last header ends: the bytes before it are the pool's.
    uint32_t End() const;

private:
    // Headers and user pointers are only 4-aligned, so every word goes through memcpy.
    uint32_t Load(uint32_t offset) const {
        uint32_t value;
        std::memcpy(&value, m_Base + offset, sizeof(value));
        return value;
    }
    void Store(uint32_t offset, uint32_t value) { std::memcpy(m_Base + offset, &value, sizeof(value)); }
    // The list links and the previous-physical word lie in free memory, which stays poisoned.
    uint32_t LoadFreeWord(uint32_t offset) const {
        uint32_t value;
        CopyIgnoringPoison(&value, m_Base + offset, sizeof(value));
        return value;
    }
    void StoreFreeWord(uint32_t offset, uint32_t value) {
        CopyIgnoringPoison(m_Base + offset, &value, sizeof(value));
    }

    uint32_t ToBlock(const void* ptr) const {
        return static_cast<uint32_t>(static_cast<const unsigned char*>(ptr) - m_Base) - kBlockStartOffset;
    }
    void* ToPointer(uint32_t block) const { return m_Base + block + kBlockStartOffset; }

    uint32_t BlockSize(uint32_t block) const { return Load(block + kSizeField) & ~kFlagBits; }
    void SetBlockSize(uint32_t block, uint32_t size) {
        Store(block + kSizeField, size | (Load(block + kSizeField) & kFlagBits));
    }
    bool HasFlag(uint32_t block, uint32_t flag) const { return (Load(block + kSizeField) & flag) != 0; }
    void SetFlag(uint32_t block, uint32_t flag, bool set);
    bool IsLast(uint32_t block) const { return BlockSize(block) == 0; }
    uint32_t NextPhysical(uint32_t block) const { return block + kBlockHeaderOverhead + BlockSize(block); }

    void MarkFree(uint32_t block);
    void MarkUsed(uint32_t block);
    void Use(uint32_t block, uint32_t size);

    static uint32_t HeadOffset(ListIndex index) {
        return kListHeads + (index.fl * kSlIndexCount + index.sl) * sizeof(uint32_t);
    }
    static uint32_t SlBitmapOffset(uint32_t fl) { return kSlBitmaps + fl * sizeof(uint32_t); }
    uint32_t FindFree(ListIndex index) const;
    void InsertFree(uint32_t block);
    void RemoveFree(uint32_t block);

    bool CanSplit(uint32_t block, uint32_t size) const {
        return BlockSize(block) >= sizeof(BlockHeader) + size;
    }
    uint32_t SplitTail(uint32_t block, uint32_t size);
    void Absorb(uint32_t block, uint32_t next);
    uint32_t MergePrev(uint32_t block);
    uint32_t MergeNext(uint32_t block);
    void TrimUsed(uint32_t block, uint32_t size);
    void* Move(void* ptr, uint32_t currentSize, size_t size);

    int VerifyPhysical() const;
    int VerifyLists() const;
    int VerifyList(ListIndex index, bool listed) const;
    int VerifyFreeBlock(uint32_t block, ListIndex index) const;

    unsigned char* m_Base;
};

void Heap::Create(uint32_t blockSize) {
    std::memset(m_Base, 0, kControlSize);
    Store(kFirstBlock + kSizeField, blockSize);
    Store(NextPhysical(kFirstBlock) + kSizeField, 0); // the sentinel: a used block of size 0
    MarkFree(kFirstBlock);
    InsertFree(kFirstBlock);
    PoisonMemoryRegion(ToPointer(kFirstBlock), blockSize);
}

void* Heap::Allocate(size_t size) {
    const uint32_t adjusted = AdjustRequest(size);
    const std::optional<ListIndex> index = adjusted == 0 ? std::nullopt : MapSearch(adjusted);
    if (!index)
        return nullptr;
    const uint32_t block = FindFree(*index);
    if (block == kNullBlock)
        return nullptr;
    RemoveFree(block);
    Use(block, adjusted);
    return ToPointer(block);
}

void Heap::Release(void* ptr) {
    const uint32_t block = ToBlock(ptr);
    PoisonMemoryRegion(ptr, BlockSize(block));
    MarkFree(block);
    InsertFree(MergeNext(MergePrev(block)));
}

void* Heap::Resize(void* ptr, size_t size) {
    if (ptr != nullptr && size == 0) {
        Release(ptr);
        return nullptr;
    }
    if (ptr == nullptr)
        return Allocate(size);
    const uint32_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    const uint32_t block = ToBlock(ptr);
    const uint32_t current = BlockSize(block);
    if (adjusted > current) {
        const uint32_t next = NextPhysical(block);
        if (!HasFlag(next, kFreeBit) || adjusted > current + BlockSize(next) + kBlockHeaderOverhead)
            return Move(ptr, current, size);
        MergeNext(block);
        Use(block, adjusted);
        return ptr;
    }
    TrimUsed(block, adjusted);
    return ptr;
}

void Heap::SetFlag(uint32_t block, uint32_t flag, bool set) {
    const uint32_t word = Load(block + kSizeField);
    Store(block + kSizeField, set ? word | flag : word & ~flag);
}

void Heap::MarkFree(uint32_t block) {
    const uint32_t next = NextPhysical(block);
    SetFlag(block, kFreeBit, true);
    StoreFreeWord(next + kPrevPhysicalField, block);
    SetFlag(next, kPrevFreeBit, true);
}

void Heap::MarkUsed(uint32_t block) {
    SetFlag(block, kFreeBit, false);
    SetFlag(NextPhysical(block), kPrevFreeBit, false);
}

// Hands out `size` bytes of a block that is off the lists, or grown over its free neighbour, splitting
// off a rest large enough. Only what becomes used turns addressable, with the header that follows it, so
// taking a small block from a large one costs no more than the small one.
void Heap::Use(uint32_t block, uint32_t size) {
    const bool split = CanSplit(block, size);
    UnpoisonMemoryRegion(ToPointer(block), (split ? size : BlockSize(block)) + kBlockHeaderOverhead);
    if (split)
        InsertFree(SplitTail(block, size));
    MarkUsed(block);
}

uint32_t Heap::FindFree(ListIndex index) const {
    uint32_t fl = index.fl;
    uint32_t slMap = Load(SlBitmapOffset(fl)) & (~0u << index.sl);
    if (slMap == 0) {
        const uint32_t flMap = Load(kFlBitmap) & (~0u << (fl + 1));
        if (flMap == 0)
            return kNullBlock;
        fl = LowestBit(flMap);
        slMap = Load(SlBitmapOffset(fl));
    }
    return Load(HeadOffset({fl, LowestBit(slMap)}));
}

void Heap::InsertFree(uint32_t block) {
    const ListIndex index = MapInsert(BlockSize(block));
    const uint32_t head = Load(HeadOffset(index));
    StoreFreeWord(block + kNextFreeField, head);
    StoreFreeWord(block + kPrevFreeField, kNullBlock);
    if (head != kNullBlock)
        StoreFreeWord(head + kPrevFreeField, block);
    Store(HeadOffset(index), block);
    Store(kFlBitmap, Load(kFlBitmap) | (1u << index.fl));
    Store(SlBitmapOffset(index.fl), Load(SlBitmapOffset(index.fl)) | (1u << index.sl));
}

// The null block's own links are never rewritten, so they keep pointing at itself.
void Heap::RemoveFree(uint32_t block) {
    const ListIndex index = MapInsert(BlockSize(block));
    const uint32_t prev = LoadFreeWord(block + kPrevFreeField);
    const uint32_t next = LoadFreeWord(block + kNextFreeField);
    if (next != kNullBlock)
        StoreFreeWord(next + kPrevFreeField, prev);
    if (prev != kNullBlock) {
        StoreFreeWord(prev + kNextFreeField, next);
        return;
    }
    Store(HeadOffset(index), next);
    if (next != kNullBlock)
        return;
    const uint32_t slMap = Load(SlBitmapOffset(index.fl)) & ~(1u << index.sl);
    Store(SlBitmapOffset(index.fl), slMap);
    if (slMap == 0)
        Store(kFlBitmap, Load(kFlBitmap) & ~(1u << index.fl));
}

// The tail becomes a free block that is in no list yet; the block keeps `size` bytes and is, or is about
// to be, used, so the tail's previous-free bit stays clear.
uint32_t Heap::SplitTail(uint32_t block, uint32_t size) {
    const uint32_t tail = block + kBlockHeaderOverhead + size;
    Store(tail + kSizeField, BlockSize(block) - size - kBlockHeaderOverhead);
    SetBlockSize(block, size);
    MarkFree(tail);
    return tail;
}

// The words between the two (the first one's last word, the second one's header) become free space.
void Heap::Absorb(uint32_t block, uint32_t next) {
    SetBlockSize(block, BlockSize(block) + BlockSize(next) + kBlockHeaderOverhead);
    StoreFreeWord(NextPhysical(block) + kPrevPhysicalField, block);
    PoisonMemoryRegion(m_Base + next, kBlockStartOffset);
}

uint32_t Heap::MergePrev(uint32_t block) {
    if (!HasFlag(block, kPrevFreeBit))
        return block;
    const uint32_t prev = LoadFreeWord(block + kPrevPhysicalField);
    RemoveFree(prev);
    Absorb(prev, block);
    return prev;
}

uint32_t Heap::MergeNext(uint32_t block) {
    const uint32_t next = NextPhysical(block);
    if (!HasFlag(next, kFreeBit))
        return block;
    RemoveFree(next);
    Absorb(block, next);
    return block;
}

void Heap::TrimUsed(uint32_t block, uint32_t size) {
    if (!CanSplit(block, size))
        return;
    const uint32_t tail = SplitTail(block, size);
    PoisonMemoryRegion(ToPointer(tail), BlockSize(tail));
    InsertFree(MergeNext(tail));
}

void* Heap::Move(void* ptr, uint32_t currentSize, size_t size) {
    void* moved = Allocate(size);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, ptr, std::min<size_t>(currentSize, size));
    Release(ptr);
    return moved;
}

int Heap::Verify() const {
    return VerifyPhysical() + VerifyLists();
}

int Heap::VerifyPhysical() const {
    int status = 0;
    bool prevFree = false;
    for (uint32_t block = kFirstBlock;; block = NextPhysical(block)) {
        status -= HasFlag(block, kPrevFreeBit) != prevFree;
        if (IsLast(block))
            return status;
        prevFree = HasFlag(block, kFreeBit);
    }
}

int Heap::VerifyLists() const {
    int status = 0;
    const uint32_t flMap = Load(kFlBitmap);
    for (uint32_t fl = 0; fl < kFlIndexCount; ++fl) {
        const uint32_t slMap = Load(SlBitmapOffset(fl));
        status -= ((flMap >> fl) & 1) != (slMap != 0);
        for (uint32_t sl = 0; sl < kSlIndexCount; ++sl)
            status += VerifyList({fl, sl}, ((slMap >> sl) & 1) != 0);
    }
    return status;
}

int Heap::VerifyList(ListIndex index, bool listed) const {
    const uint32_t head = Load(HeadOffset(index));
    if (!listed)
        return head == kNullBlock ? 0 : -1;
    int status = head == kNullBlock ? -1 : 0;
    for (uint32_t block = head; block != kNullBlock; block = LoadFreeWord(block + kNextFreeField))
        status += VerifyFreeBlock(block, index);
    return status;
}

int Heap::VerifyFreeBlock(uint32_t block, ListIndex index) const {
    const uint32_t next = NextPhysical(block);
    const bool checks[] = {
        HasFlag(block, kFreeBit),    !HasFlag(block, kPrevFreeBit),     !HasFlag(next, kFreeBit),
        HasFlag(next, kPrevFreeBit), BlockSize(block) >= kBlockSizeMin, MapInsert(BlockSize(block)) == index,
    };
    return -static_cast<int>(std::count(std::begin(checks), std::end(checks), false));
}

void Heap::Walk(tlsf_walker walker, void* user) const {
    for (uint32_t block = kFirstBlock; !IsLast(block); block = NextPhysical(block))
        walker(ToPointer(block), BlockSize(block), HasFlag(block, kFreeBit) ? 0 : 1, user);
}

uint32_t Heap::End() const {
    uint32_t block = kFirstBlock;
    while (!IsLast(block))
        block = NextPhysical(block);
    return block + kBlockStartOffset;
}

} // namespace

tlsf_t tlsf_create(void* memory, size_t bytes) {
    const size_t poolBytes = bytes < kPoolOverhead ? 0 : (bytes - kPoolOverhead) & ~size_t{kAlignSize - 1};
    if (poolBytes < kBlockSizeMin || poolBytes > kBlockSizeMax) {
        std::printf("tlsf_create: Pool size must be between %u and %u bytes.\n",
                    kPoolOverhead + kBlockSizeMin, kPoolOverhead + kBlockSizeMax);
        return nullptr;
    }
    Heap(memory).Create(static_cast<uint32_t>(poolBytes));
    return memory;
}

tlsf_t tlsf_discard(tlsf_t tlsf) {
    if constexpr (kPoisonsMemory)
        UnpoisonMemoryRegion(tlsf, Heap(tlsf).End());
    return tlsf;
}

void* tlsf_allocate(tlsf_t tlsf, size_t size) {
    return Heap(tlsf).Allocate(size);
}

void tlsf_release(tlsf_t tlsf, void* ptr) {
    if (ptr != nullptr)
        Heap(tlsf).Release(ptr);
}

void* tlsf_resize(tlsf_t tlsf, void* ptr, size_t size) {
    return Heap(tlsf).Resize(ptr, size);
}

int tlsf_verify(tlsf_t tlsf) {
    return Heap(tlsf).Verify();
}

void tlsf_walk(tlsf_t tlsf, tlsf_walker walker, void* user) {
    Heap(tlsf).Walk(walker != nullptr ? walker : PrintBlock, user);
}

} // namespace Orvex
