// Runtime/Animation/Runtime/ValueArray.h
#pragma once
// The animator's values besides the skeleton (controller parameters, curve-driven floats and
// references, bound transforms' positions, rotations and scales): the constant naming them (ID,
// kind, slot), the value array holding them by kind, and masks of one flag byte a value. Each
// record is one allocation with its arrays behind it.
#include "Runtime/Animation/ClipMuscleConstant.h"

#include <cstdint>

namespace Orvex {

// Value kinds as a ValueConstant's m_Type stores them.
enum AnimatorValueKind : uint32_t {
    kFloatValueKind = 1,
    kIntValueKind = 3,
    kBoolValueKind = 4,
    kPositionValueKind = 6,
    kQuaternionValueKind = 7,
    kScaleValueKind = 8,
    kTriggerValueKind = 9,
    kNoValueKind = 10,
};

struct ValueArray {
    OffsetArray<uint8_t> m_BoolValues;
    OffsetArray<int32_t> m_IntValues;
    OffsetArray<float> m_FloatValues;
    OffsetArray<float4> m_PositionValues;
    OffsetArray<float4> m_QuaternionValues;
    OffsetArray<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferCountedRecordArray(transfer, m_BoolValues.size, m_BoolValues.data, "m_BoolValues", 1, allocator,
                                   [&](uint8_t& value) { TransferFlag(transfer, value, "data"); });
        transfer.Align();
        TransferOffsetArray(transfer, m_IntValues, "m_IntValues", allocator);
        TransferOffsetArray(transfer, m_FloatValues, "m_FloatValues", allocator);
        TransferOffsetArray(transfer, m_PositionValues, "m_PositionValues", allocator);
        TransferOffsetArray(transfer, m_QuaternionValues, "m_QuaternionValues", allocator);
        TransferOffsetArray(transfer, m_ScaleValues, "m_ScaleValues", allocator);
    }
};

// The shape of a value array with one flag byte a value (1 set, 0 clear).
struct ValueArrayMask {
    OffsetArray<uint8_t> m_BoolValues;
    OffsetArray<uint8_t> m_IntValues;
    OffsetArray<uint8_t> m_FloatValues;
    OffsetArray<uint8_t> m_PositionValues;
    OffsetArray<uint8_t> m_QuaternionValues;
    OffsetArray<uint8_t> m_ScaleValues;
};

// `count` entries of the kind, entry k in slot k; null when no memory.
ValueArrayConstant* ValueArrayConstantCreate(uint32_t kind, uint32_t count, kinvar::memory::Allocator& allocator);
// The first `count` entries of the source, all four fields.
ValueArrayConstant* ValueArrayConstantClone(const ValueArrayConstant& source, uint32_t count,
                                            kinvar::memory::Allocator& allocator);
void ValueArrayConstantDestroy(ValueArrayConstant* constant, kinvar::memory::Allocator& allocator);
// The first entry with the ID; -1 for a null or empty constant or no such entry.
int32_t ValueArrayConstantFindIndex(const ValueArrayConstant* constant, uint32_t id);

// One slot a value of the constant, at each kind's initial value.
ValueArray* ValueArrayCreate(const ValueArrayConstant& constant, kinvar::memory::Allocator& allocator);
void ValueArrayDestroy(ValueArray* values, kinvar::memory::Allocator& allocator);

// Flags for the float, integer, position, quaternion and scale values, all clear; no bool flags.
ValueArrayMask* ValueArrayMaskCreate(const ValueArrayConstant& constant, kinvar::memory::Allocator& allocator);
void ValueArrayMaskDestroy(ValueArrayMask* mask, kinvar::memory::Allocator& allocator);
// Each controller parameter's default into the value its curve drives (parameterBindingIndex, one
// a parameter, -1 for none), where the two kinds match.
void CopyParameterDefaults(const ValueArrayConstant& parameters, const ValueArray& parameterDefaults,
                           const ValueArrayConstant& values, ValueArray& defaults, const int32_t* parameterBindingIndex);

// Per kind, the first min(source, destination) values.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// map[i] names the source entry destination entry i pulls from, or -1; entries of different kinds
// are skipped.
void ValueArrayCopyByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map);
// map[i] names the destination entry source entry i pushes to, or -1; kinds must agree.
void ValueArrayCopyBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map);
// Each value whose flag is set; a kind walks no further than the mask's flags of it, so the bools
// (masks have no bool flags) are left alone.
void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// The mask operations walk the flags of the mask they write, bools aside; the other mask has at
// least as many.
void ValueArrayMaskFill(ValueArrayMask& mask, uint8_t value);
void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskOr(ValueArrayMask& mask, const ValueArrayMask& other);
void ValueArrayMaskAnd(ValueArrayMask& mask, const ValueArrayMask& other);
void ValueArrayMaskInvert(ValueArrayMask& mask);

// The flag byte of a value of the constant in the mask, or null for a kind the mask has none of.
uint8_t* ValueArrayMaskFlag(ValueArrayMask& mask, const ValueConstant& value);

} // namespace Orvex
