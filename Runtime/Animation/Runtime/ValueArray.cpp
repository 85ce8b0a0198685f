// Runtime/Animation/Runtime/ValueArray.cpp
#include "Runtime/Animation/Runtime/ValueArray.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Orvex {

namespace {

// A record and its arrays share one allocation: offset pointers between separate heap blocks
// need not fit in 32 bits. Arrays are laid out behind the record, each aligned for its elements.
class RecordBlock {
public:
    // The size starts at the record's own bytes, so the first reserved array lands behind the
    // record and not on top of it.
    explicit RecordBlock(size_t recordSize) : m_Size(recordSize) {}

    // The offset of an array of `count` elements of T.
    template <class T>
    size_t Reserve(uint32_t count) {
        // The running end is rounded up before the offset is taken: from 52 bytes with an
        // alignment of 16, (52 + 15) / 16 * 16 gives 64, and the 12 bytes between are padding.
        const size_t alignment = OffsetArrayAlignment<T>();
        m_Size = (m_Size + alignment - 1) / alignment * alignment;
        const size_t at = m_Size;
        // A count of zero still yields an offset but adds no element bytes, so the next array may
        // get the same offset. Place stores null for an empty array, which keeps the two from
        // being confused.
        m_Size += sizeof(T) * count;
        return at;
    }
    // Every Reserve has to come before this call, because the block gets the size reached so far
    // and an offset handed out later would lie outside it. The caller must test the result for
    // null before it uses Place.
    void* Allocate(kinvar::memory::Allocator& allocator) { return m_Memory = allocator.Allocate(m_Size, 16); }
    // The array at its reserved offset, every element `initial`.
    template <class T>
    void Place(OffsetArray<T>& array, size_t at, uint32_t count, const T& initial) const {
        // The offset, T and count must be those of the matching Reserve call; nothing here checks
        // them against the size of the block.
        T* elements = reinterpret_cast<T*>(static_cast<uint8_t*>(m_Memory) + at);
        std::fill(elements, elements + count, initial);
        array.size = count;
        // The pointer is set on the array inside the record at its final address, since it is
        // stored as an offset. An empty array gets null instead of an address that may belong to
        // its neighbour or to the end of the block.
        array.data.Set(count != 0 ? elements : nullptr);
    }

private:
    // The end of the last reserved array in bytes, which becomes the size of the allocation.
    size_t m_Size;
    // There is no destructor to free this: once the record is returned, the block belongs to
    // whoever received it and goes back through the matching Destroy function.
    void* m_Memory = nullptr;
};

// Array sizes per storage array, not per kind: `bools` counts booleans and triggers together
// because they share one array.
struct KindCounts {
    uint32_t bools = 0, ints = 0, floats = 0, positions = 0, quaternions = 0, scales = 0;
};

// Entries of kinds float, trigger, bool and float give floats = 2 and bools = 2. m_Index is not
// looked at here, so an entry whose slot lies beyond its kind's count is caught later by the
// bounds tests in CopySlot and ValueArrayMaskFlag.
KindCounts CountKinds(const ValueArrayConstant& constant) {
    KindCounts counts;
    for (const ValueConstant& value : constant.m_ValueArray) {
        switch (value.m_Type) {
        // This grouping has to match the one in CopyValue, or a trigger's slot would refer to an
        // array that was not sized for it.
        case kBoolValueKind:
        case kTriggerValueKind: ++counts.bools; break;
        case kIntValueKind: ++counts.ints; break;
        case kFloatValueKind: ++counts.floats; break;
        case kPositionValueKind: ++counts.positions; break;
        case kQuaternionValueKind: ++counts.quaternions; break;
        case kScaleValueKind: ++counts.scales; break;
        // kNoValueKind and unknown kinds get no storage.
        default: break;
        }
    }
    return counts;
}

// The record with its six arrays sized by kind, each element at its initial value.
template <class Record, class Bool, class Int, class Float, class Vector>
Record* CreateByKind(const KindCounts& counts, Bool b, Int i, Float f, Vector position, Vector quaternion, Vector scale,
                     kinvar::memory::Allocator& allocator) {
    // Works in two passes: all offsets are reserved first, then one block is allocated and the
    // arrays are placed in it. Vector is float4 for a value array and uint8_t for a mask, which is
    // how both shapes come from the same code.
    RecordBlock block(sizeof(Record));
    // A braced list is evaluated from left to right, so the arrays lie in the order written here.
    // Three bools at offset 48 end at 51, and an int array aligned to 4 bytes then starts at 52.
    const size_t at[6] = {block.Reserve<Bool>(counts.bools),     block.Reserve<Int>(counts.ints),
                          block.Reserve<Float>(counts.floats),   block.Reserve<Vector>(counts.positions),
                          block.Reserve<Vector>(counts.quaternions), block.Reserve<Vector>(counts.scales)};
    void* memory = block.Allocate(allocator);
    if (memory == nullptr)
        return nullptr;
    // The record is constructed before any Place call, since those calls write into its array
    // members and construction afterwards would reset them.
    auto* record = new (memory) Record();
    // Index, element type and count of these six calls must stay in step with the Reserve list
    // above; a mismatch would write over a neighbouring array.
    block.Place(record->m_BoolValues, at[0], counts.bools, b);
    block.Place(record->m_IntValues, at[1], counts.ints, i);
    block.Place(record->m_FloatValues, at[2], counts.floats, f);
    block.Place(record->m_PositionValues, at[3], counts.positions, position);
    block.Place(record->m_QuaternionValues, at[4], counts.quaternions, quaternion);
    block.Place(record->m_ScaleValues, at[5], counts.scales, scale);
    return record;
}

// Shared by create and clone. The entries are default ValueConstants that the caller then fills
// in.
ValueArrayConstant* NewConstant(uint32_t count, kinvar::memory::Allocator& allocator) {
    RecordBlock block(sizeof(ValueArrayConstant));
    const size_t entries = block.Reserve<ValueConstant>(count);
    void* memory = block.Allocate(allocator);
    if (memory == nullptr)
        return nullptr;
    auto* constant = new (memory) ValueArrayConstant();
    block.Place(constant->m_ValueArray, entries, count, ValueConstant());
    return constant;
}

} // namespace

// All entries have the same kind, so position and slot coincide: with a count of 3 the slots are
// 0, 1 and 2 of that kind's array. The IDs keep their default and are left for the caller to set.
ValueArrayConstant* ValueArrayConstantCreate(uint32_t kind, uint32_t count, kinvar::memory::Allocator& allocator) {
    ValueArrayConstant* constant = NewConstant(count, allocator);
    if (constant == nullptr)
        return nullptr;
    for (uint32_t k = 0; k < constant->m_ValueArray.size; ++k) {
        constant->m_ValueArray[k].m_Type = kind;
        constant->m_ValueArray[k].m_Index = k;
    }
    return constant;
}

// The count is cut to what the source holds: asking for 10 entries of a source with 4 gives a
// constant of 4. Slots are copied unchanged and not renumbered. Returns null when the allocation
// fails.
ValueArrayConstant* ValueArrayConstantClone(const ValueArrayConstant& source, uint32_t count,
                                            kinvar::memory::Allocator& allocator) {
    ValueArrayConstant* constant = NewConstant(std::min(count, source.m_ValueArray.size), allocator);
    if (constant != nullptr)
        std::copy(source.m_ValueArray.begin(), source.m_ValueArray.begin() + constant->m_ValueArray.size,
                  constant->m_ValueArray.begin());
    return constant;
}

// One call frees the entries too, as they lie in the record's own block. The allocator must be the
// one the constant was created with.
void ValueArrayConstantDestroy(ValueArrayConstant* constant, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(constant);
}

// A linear scan, so callers with many lookups do better to keep the result. The index returned is
// the entry's position in the constant, not its m_Index slot in a value array.
int32_t ValueArrayConstantFindIndex(const ValueArrayConstant* constant, uint32_t id) {
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.size; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

// Quaternions start at the identity (0, 0, 0, 1) and scales at one, so a transform value that
// nothing writes leaves its target unrotated and unscaled. Bools and triggers start at 0.
ValueArray* ValueArrayCreate(const ValueArrayConstant& constant, kinvar::memory::Allocator& allocator) {
    return CreateByKind<ValueArray>(CountKinds(constant), uint8_t(0), int32_t(0), 0.0f, float4{0.0f, 0.0f, 0.0f, 0.0f},
                                    float4{0.0f, 0.0f, 0.0f, 1.0f}, float4{1.0f, 1.0f, 1.0f, 1.0f}, allocator);
}

void ValueArrayDestroy(ValueArray* values, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(values);
}

// Sizes come from the same count as in ValueArrayCreate, so flag k of a kind belongs to slot k of
// a value array made from the same constant.
ValueArrayMask* ValueArrayMaskCreate(const ValueArrayConstant& constant, kinvar::memory::Allocator& allocator) {
    KindCounts counts = CountKinds(constant);
    // With no bool flags, ValueArrayCopyMasked finds a flag count of 0 for bools and copies none
    // of them.
    counts.bools = 0;
    const uint8_t clear = 0;
    return CreateByKind<ValueArrayMask>(counts, clear, clear, clear, clear, clear, clear, allocator);
}

void ValueArrayMaskDestroy(ValueArrayMask* mask, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(mask);
}

namespace {

// Copies slot `from` of the kind's array in `source` to slot `to` in `target`, when both exist.
template <class T>
void CopySlot(const OffsetArray<T>& source, uint32_t from, const OffsetArray<T>& target, uint32_t to) {
    // Both slots are tested because they come from two different constants; a slot out of range
    // skips the copy silently. The target is a const reference, yet its elements are writable:
    // const covers the offset array itself, not what it points at.
    if (from < source.size && to < target.size)
        target[to] = source[from];
}

// The kinds must be identical, not just stored together: a trigger is not copied to a bool
// although both live in m_BoolValues. No conversion takes place, for instance from int to float.
void CopyValue(const ValueArray& source, const ValueConstant& from, ValueArray& target, const ValueConstant& to) {
    if (from.m_Type != to.m_Type)
        return;
    switch (to.m_Type) {
    case kFloatValueKind: CopySlot(source.m_FloatValues, from.m_Index, target.m_FloatValues, to.m_Index); break;
    case kIntValueKind: CopySlot(source.m_IntValues, from.m_Index, target.m_IntValues, to.m_Index); break;
    case kBoolValueKind:
    case kTriggerValueKind: CopySlot(source.m_BoolValues, from.m_Index, target.m_BoolValues, to.m_Index); break;
    case kPositionValueKind:
        CopySlot(source.m_PositionValues, from.m_Index, target.m_PositionValues, to.m_Index);
        break;
    case kQuaternionValueKind:
        CopySlot(source.m_QuaternionValues, from.m_Index, target.m_QuaternionValues, to.m_Index);
        break;
    case kScaleValueKind: CopySlot(source.m_ScaleValues, from.m_Index, target.m_ScaleValues, to.m_Index); break;
    default: break;
    }
}

// The entry a map names on the other side, or null for -1 or one past the other side's entries.
const ValueConstant* MappedEntry(const ValueArrayConstant& other, int32_t mapped) {
    // The sign is tested before the cast, as -1 would otherwise turn into 4294967295. The pointer
    // returned refers into `other` and is valid as long as that constant is.
    return mapped >= 0 && static_cast<uint32_t>(mapped) < other.m_ValueArray.size
               ? &other.m_ValueArray[static_cast<uint32_t>(mapped)]
               : nullptr;
}

// The five flag arrays of the mask with those of the same kind in `other`, bools aside. Each
// operation walks the flags of `mask`, so the kinds it has none of are passed over.
template <class F>
void ForEachFlagArray(ValueArrayMask& mask, const ValueArrayMask& other, F each) {
    // Only the written mask's size is tested. The callbacks go on to read flags.size elements of
    // `with`, which therefore needs at least as many.
    const auto visit = [&each](OffsetArray<uint8_t>& flags, const OffsetArray<uint8_t>& with) {
        if (flags.size != 0)
            each(flags, with);
    };
    visit(mask.m_PositionValues, other.m_PositionValues);
    visit(mask.m_QuaternionValues, other.m_QuaternionValues);
    visit(mask.m_ScaleValues, other.m_ScaleValues);
    visit(mask.m_FloatValues, other.m_FloatValues);
    visit(mask.m_IntValues, other.m_IntValues);
}

using FlagArray = OffsetArray<uint8_t>;

// The arrays are resolved once: element stores of byte kinds may alias the offset pointers.
template <class T>
void CopyElements(const OffsetArray<T>& source, const OffsetArray<T>& target, const OffsetArray<uint8_t>* flags) {
    // The smallest of the two arrays and the flags decides: 12 source elements, 10 target elements
    // and 8 flags copy at most 8. Target elements beyond that keep their values.
    uint32_t count = std::min(source.size, target.size);
    if (flags != nullptr)
        count = std::min(count, flags->size);
    const T* const from = source.begin();
    T* const to = target.begin();
    const uint8_t* const set = flags != nullptr ? flags->begin() : nullptr;
    uint32_t k = 0;
    // A masked copy mostly meets long runs of clear flags (what is left pending after the layers):
    // eight of them are passed over at once.
    for (; set != nullptr && k + 8 <= count; k += 8) {
        uint64_t eight;
        // memcpy reads the eight bytes without asking for 8-byte alignment. The word is compared
        // with zero and nothing else, so byte order does not matter.
        std::memcpy(&eight, set + k, sizeof(eight));
        for (uint32_t j = k; eight != 0 && j < k + 8; ++j)
            if (set[j] != 0)
                to[j] = from[j];
    }
    // Takes the flags left over after the blocks: with a count of 19 the blocks cover 0 to 15 and
    // this loop 16 to 18. Without flags the loop above does not run, so k is still 0 and
    // everything is copied here.
    for (; k < count; ++k)
        if (set == nullptr || set[k] != 0)
            to[k] = from[k];
}

} // namespace

// The map runs from parameter to driven value, hence the copy by source map. A null map means no
// bindings and leaves the defaults as they are.
void CopyParameterDefaults(const ValueArrayConstant& parameters, const ValueArray& parameterDefaults,
                           const ValueArrayConstant& values, ValueArray& defaults, const int32_t* parameterBindingIndex) {
    if (parameterBindingIndex != nullptr)
        ValueArrayCopyBySourceMap(parameters, parameterDefaults, values, defaults, parameterBindingIndex);
}

// Elements are matched by slot alone, without looking at IDs, so both arrays should come from the
// same constant or from constants with the same slot order.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination) {
    CopyElements(source.m_BoolValues, destination.m_BoolValues, nullptr);
    CopyElements(source.m_IntValues, destination.m_IntValues, nullptr);
    CopyElements(source.m_FloatValues, destination.m_FloatValues, nullptr);
    CopyElements(source.m_PositionValues, destination.m_PositionValues, nullptr);
    CopyElements(source.m_QuaternionValues, destination.m_QuaternionValues, nullptr);
    CopyElements(source.m_ScaleValues, destination.m_ScaleValues, nullptr);
}

// The map needs one element for each destination entry. Several destination entries may pull from
// the same source entry; one mapped to -1 keeps its value.
void ValueArrayCopyByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map) {
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.size; ++i)
        if (const ValueConstant* from = MappedEntry(sourceConstant, map[i]))
            CopyValue(source, *from, destination, destinationConstant.m_ValueArray[i]);
}

// Here the map needs one element for each source entry. If two source entries name the same
// destination, the later one wins.
void ValueArrayCopyBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map) {
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.size; ++i)
        if (const ValueConstant* to = MappedEntry(destinationConstant, map[i]))
            CopyValue(source, sourceConstant.m_ValueArray[i], destination, *to);
}

void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask) {
    CopyElements(source.m_PositionValues, destination.m_PositionValues, &mask.m_PositionValues);
    CopyElements(source.m_QuaternionValues, destination.m_QuaternionValues, &mask.m_QuaternionValues);
    CopyElements(source.m_ScaleValues, destination.m_ScaleValues, &mask.m_ScaleValues);
    CopyElements(source.m_FloatValues, destination.m_FloatValues, &mask.m_FloatValues);
    CopyElements(source.m_IntValues, destination.m_IntValues, &mask.m_IntValues);
    CopyElements(source.m_BoolValues, destination.m_BoolValues, &mask.m_BoolValues);
}

// The value is stored as given. It should be 0 or 1, since ValueArrayMaskInvert flips just the
// lowest bit.
void ValueArrayMaskFill(ValueArrayMask& mask, uint8_t value) {
    ForEachFlagArray(mask, mask,
                     [&](FlagArray& flags, const FlagArray&) { std::fill(flags.begin(), flags.end(), value); });
}

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source) {
    ForEachFlagArray(destination, source, [](FlagArray& flags, const FlagArray& from) {
        std::copy(from.begin(), from.begin() + flags.size, flags.begin());
    });
}

// A flag already set becomes 1 and a clear one takes the other mask's byte, so 0 with 1 gives 1
// and 0 with 0 gives 0.
void ValueArrayMaskOr(ValueArrayMask& mask, const ValueArrayMask& other) {
    ForEachFlagArray(mask, other, [](FlagArray& flags, const FlagArray& with) {
        // Two masks never share their flags, and each flag of both is read whatever its value, so
        // the loop runs on whole vectors of them.
        uint8_t* __restrict const set = flags.begin();
        const uint8_t* __restrict const from = with.begin();
        for (uint32_t k = 0, count = flags.size; k < count; ++k) {
            const uint8_t other = from[k];
            set[k] = static_cast<uint8_t>(set[k] != 0 ? 1u : other);
        }
    });
}

void ValueArrayMaskAnd(ValueArrayMask& mask, const ValueArrayMask& other) {
    ForEachFlagArray(mask, other, [](FlagArray& flags, const FlagArray& with) {
        uint8_t* const set = flags.begin();
        const uint8_t* const from = with.begin();
        // The own flag is widened to 0xFF or 0 and selects the other mask's byte without a branch:
        // 1 with 1 gives 1 & 0xFF = 1, and 0 with 1 gives 1 & 0 = 0.
        for (uint32_t k = 0, count = flags.size; k < count; ++k)
            set[k] = static_cast<uint8_t>(from[k] & (set[k] != 0 ? 0xFFu : 0u));
    });
}

void ValueArrayMaskInvert(ValueArrayMask& mask) {
    ForEachFlagArray(mask, mask, [](FlagArray& flags, const FlagArray&) {
        // Relies on flags being exactly 0 or 1; a flag of 2 would turn into 3 and still count as
        // set.
        for (uint8_t& flag : flags)
            flag ^= 1;
    });
}

// The pointer refers into the mask's own block, so writing through it changes the mask, and it
// must not be kept after the mask is destroyed. A slot beyond the kind's flags also gives null, so
// callers have to test the result.
uint8_t* ValueArrayMaskFlag(ValueArrayMask& mask, const ValueConstant& value) {
    OffsetArray<uint8_t>* flags = nullptr;
    switch (value.m_Type) {
    case kIntValueKind: flags = &mask.m_IntValues; break;
    case kFloatValueKind: flags = &mask.m_FloatValues; break;
    case kPositionValueKind: flags = &mask.m_PositionValues; break;
    case kQuaternionValueKind: flags = &mask.m_QuaternionValues; break;
    case kScaleValueKind: flags = &mask.m_ScaleValues; break;
    default: return nullptr;
    }
    return value.m_Index < flags->size ? &(*flags)[value.m_Index] : nullptr;
}

} // namespace Orvex
