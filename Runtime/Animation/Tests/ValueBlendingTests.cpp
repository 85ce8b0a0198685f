// Runtime/Animation/Tests/ValueBlendingTests.cpp
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ValueBlending.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// The records a test makes, freed with it.
class ValueRecords : public ::testing::Test {
protected:
    // Runs after each test. The constant goes last because the value arrays and masks were made
    // from it.
    void TearDown() override {
        for (ValueArray* values : made)
            ValueArrayDestroy(values, allocator);
        for (ValueArrayMask* mask : masks)
            ValueArrayMaskDestroy(mask, allocator);
        ValueArrayConstantDestroy(constant, allocator);
    }
    // Dereferences constant, so a derived SetUp must have created it first. The returned reference
    // stays good when the list grows, because the list holds pointers and not the records
    // themselves.
    ValueArray& NewValues() {
        made.push_back(ValueArrayCreate(*constant, allocator));
        return *made.back();
    }
    ValueArrayMask& NewMask() {
        masks.push_back(ValueArrayMaskCreate(*constant, allocator));
        return *masks.back();
    }

    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    ValueArrayConstant* constant = nullptr;
    std::vector<ValueArray*> made;
    std::vector<ValueArrayMask*> masks;
};

// One value of each blended kind and a bool, with a second float: slots in kind order.
class Values : public ValueRecords {
protected:
    // Runs before any record is made, because NewValues and NewMask take their layout from the
    // finished constant.
    void SetUp() override {
        const uint32_t kinds[] = {kPositionValueKind, kQuaternionValueKind, kScaleValueKind, kFloatValueKind,
                                  kFloatValueKind,    kIntValueKind,        kBoolValueKind};
        constant = ValueArrayConstantCreate(kFloatValueKind, 7, allocator);
        uint32_t used[16] = {};
        for (uint32_t k = 0; k < 7; ++k) {
            constant->m_ValueArray[k].m_ID = 100 + k;
            constant->m_ValueArray[k].m_Type = kinds[k];
            // m_Index counts within a kind, not across slots: slots 3 and 4 are both floats and
            // get 0 and 1, while every other kind has one slot at index 0.
            constant->m_ValueArray[k].m_Index = used[kinds[k]]++;
        }
    }
    // Gives each kind a value that tells its source apart: Make(3, 7) holds position (3, 6, 0, 0),
    // scale 3 in all four parts, floats 3 and -3, and int 7. The bool is 1 in every record, so a
    // test that watches it has to clear it first.
    ValueArray& Make(float f, int32_t i, float4 q = {0.0f, 0.0f, 0.0f, 1.0f}) {
        ValueArray* values = &NewValues();
        values->m_PositionValues[0] = {f, 2 * f, 0.0f, 0.0f};
        values->m_QuaternionValues[0] = q;
        values->m_ScaleValues[0] = {f, f, f, f};
        values->m_FloatValues[0] = f;
        values->m_FloatValues[1] = -f;
        values->m_IntValues[0] = i;
        values->m_BoolValues[0] = 1;
        return *values;
    }
    ValueArrayMask& Mask(uint8_t value) {
        ValueArrayMask& mask = NewMask();
        ValueArrayMaskFill(mask, value);
        return mask;
    }
};

// Ninety degrees about z: the sine and cosine of the half angle, 45 degrees, are both the square
// root of 0.5.
const float4 kQuarterTurn{0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)};

// A quaternion and its negation are the same rotation, so the expected one is flipped to the side
// of the actual one before the parts are compared.
void ExpectQuat(const float4& actual, const float4& expected) {
    const float sign = Float4Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x, sign * expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, sign * expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, sign * expected.z, 1e-6f);
    EXPECT_NEAR(actual.w, sign * expected.w, 1e-6f);
}

TEST_F(Values, CopiesWalkTheSmallerCountAndMasksLeaveTheBoolsAlone) {
    ValueArray& source = Make(3.0f, 7);
    ValueArray& destination = Make(0.0f, 0);
    // Cleared so that a bool copied from the source, which holds 1, would show.
    destination.m_BoolValues[0] = 0;
    ValueArrayMask& mask = Mask(0);
    // Only float 1 is flagged, so float 0 and the int must keep their 0 while float 1 takes -3.
    mask.m_FloatValues[1] = 1;
    ValueArrayCopyMasked(source, destination, mask);
    EXPECT_EQ(destination.m_FloatValues[0], 0.0f);
    EXPECT_EQ(destination.m_FloatValues[1], -3.0f);
    EXPECT_EQ(destination.m_IntValues[0], 0);

    ValueArrayMaskFill(mask, 1);
    ValueArrayCopyMasked(source, destination, mask);
    EXPECT_EQ(destination.m_FloatValues[0], 3.0f);
    EXPECT_EQ(destination.m_IntValues[0], 7);
    EXPECT_EQ(destination.m_ScaleValues[0].w, 3.0f);
    // A mask holds no bool flags: the copy reads none.
    EXPECT_EQ(destination.m_BoolValues[0], 0u);

    // With the destination's count cut to 1, the copy stops after float 0. Float 1 therefore keeps
    // the -3 of the earlier copy although the source now holds 9. This unmasked copy does carry
    // the bool over.
    destination.m_FloatValues.size = 1;
    destination.m_FloatValues[0] = 0.0f;
    source.m_FloatValues[1] = 9.0f;
    ValueArrayCopy(source, destination);
    EXPECT_EQ(destination.m_FloatValues[0], 3.0f);
    EXPECT_EQ(destination.m_FloatValues[1], -3.0f);
    EXPECT_EQ(destination.m_BoolValues[0], 1u);
}

TEST_F(Values, MapCopiesPairEntriesOfTheSameKindOnly) {
    ValueArray& source = Make(3.0f, 7);
    ValueArray& destination = Make(0.0f, 0);
    // Destination float 0 pulls source float 1; float 1 is unmapped; the int pulls a float: skipped.
    std::vector<int32_t> pull = {-1, -1, -1, 4, -1, 3, -1};
    // The map is indexed by destination slot and holds source slots, with -1 for none. Entry 3 is
    // 4, so the first float takes -3 from the source's second float.
    ValueArrayCopyByDestinationMap(*constant, source, *constant, destination, pull.data());
    EXPECT_EQ(destination.m_FloatValues[0], -3.0f);
    EXPECT_EQ(destination.m_FloatValues[1], -0.0f);
    EXPECT_EQ(destination.m_IntValues[0], 0);

    // Here the index is the source slot and the value the destination slot: entry 3 is 4, so
    // source float 0, holding 3, lands in destination float 1. Slot 5 maps to itself, int to int,
    // so this time the 7 arrives.
    std::vector<int32_t> push = {-1, 1, -1, 4, -1, 5, 6};
    ValueArrayCopyBySourceMap(*constant, source, *constant, destination, push.data());
    EXPECT_EQ(destination.m_FloatValues[1], 3.0f);
    EXPECT_EQ(destination.m_QuaternionValues[0].w, 1.0f);
    EXPECT_EQ(destination.m_IntValues[0], 7);
}

TEST_F(Values, MaskOperationsCombineFlagsByKind) {
    ValueArrayMask& mask = Mask(0);
    ValueArrayMask& other = Mask(0);
    mask.m_FloatValues[0] = 1;
    other.m_FloatValues[1] = 1;
    other.m_IntValues[0] = 1;
    // Both operands are the same record; the one set flag must survive and no other may appear.
    ValueArrayMaskOr(mask, mask);
    EXPECT_EQ(mask.m_FloatValues[0] + mask.m_FloatValues[1], 1);
    ValueArrayMaskOr(mask, other);
    EXPECT_EQ(mask.m_FloatValues[1] + mask.m_IntValues[0], 2);
    // Before this, both floats and the int are set. The other mask lacks float 0, so only float 1
    // and the int remain.
    ValueArrayMaskAnd(mask, other);
    EXPECT_EQ(mask.m_FloatValues[0], 0u);
    EXPECT_EQ(mask.m_FloatValues[1], 1u);
    // The position flag was never set, so inverting turns it on together with float 0, which makes
    // the sum 2.
    ValueArrayMaskInvert(mask);
    EXPECT_EQ(mask.m_FloatValues[0] + mask.m_PositionValues[0], 2);
    EXPECT_EQ(mask.m_IntValues[0], 0u);
    // A second inversion brings back float 1 and the int, with float 0 clear.
    ValueArrayMaskInvert(mask);
    ValueArrayMaskCopy(other, mask);
    EXPECT_EQ(other.m_FloatValues[1] + other.m_IntValues[0] + other.m_FloatValues[0], 2);
}

TEST_F(Values, BlendWeighsInputsFillsFromDefaultsAndTakesTheStrongestInteger) {
    // The same rotation as kQuarterTurn with every sign flipped. Summed at equal weights without
    // aligning signs, the two would cancel to zero, so the first blend shows that inputs are
    // brought to one side before they are added.
    const float4 turned{-kQuarterTurn.x, -kQuarterTurn.y, -kQuarterTurn.z, -kQuarterTurn.w};
    ValueArray& a = Make(2.0f, 1, kQuarterTurn);
    ValueArray& b = Make(4.0f, 2, turned);
    ValueArray& c = Make(8.0f, 3);
    ValueArray& defaults = Make(10.0f, 9);
    ValueArray& output = Make(0.0f, 0);
    const ValueArrayMask& all = Mask(1);

    const ValueArray* halves[] = {&a, &b};
    const float half[] = {0.5f, 0.5f};
    // Floats give 0.5 * 2 + 0.5 * 4 = 3, and position y, twice the float, gives 6. Integers are
    // not averaged: the weights tie, and the first input's 1 is taken.
    ValueArrayBlend(nullptr, output, halves, half, 2, all);
    ExpectQuat(output.m_QuaternionValues[0], kQuarterTurn);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 3.0f);
    EXPECT_FLOAT_EQ(output.m_PositionValues[0].y, 6.0f);
    EXPECT_EQ(output.m_IntValues[0], 1);

    const ValueArray* one[] = {&a};
    const float quarter[] = {0.25f};
    // The weights add up to 0.25, so the defaults supply the missing 0.75: 0.5 + 7.5 = 8.
    ValueArrayBlend(&defaults, output, one, quarter, 1, all);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 0.25f * 2.0f + 0.75f * 10.0f);
    // Without defaults nothing fills the gap, and floats and scale stay at 0.25 * 2 = 0.5. The
    // quaternion is still brought to unit length, so it comes out as the full quarter turn and not
    // a part of it.
    ValueArrayBlend(nullptr, output, one, quarter, 1, all);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 0.5f);
    EXPECT_FLOAT_EQ(output.m_ScaleValues[0].x, 0.5f);
    ExpectQuat(output.m_QuaternionValues[0], kQuarterTurn);

    const ValueArray* three[] = {&a, &b, &c};
    // The second and third inputs tie for the largest weight. The earlier one wins, so the integer
    // is 2, not the 3 of the last input.
    const float ties[] = {0.2f, 0.5f, 0.5f};
    ValueArrayBlend(nullptr, output, three, ties, 3, all);
    EXPECT_EQ(output.m_IntValues[0], 2);

    // All weights 0 and no defaults: a zero quaternion sum stays a rotation.
    const float none[] = {0.0f};
    ValueArrayBlend(nullptr, output, one, none, 1, all);
    ExpectQuat(output.m_QuaternionValues[0], {0.0f, 0.0f, 0.0f, 1.0f});
}

TEST_F(Values, LayersBlendFromTheDefaultsWhilePendingThenFromTheOutput) {
    ValueArray& defaults = Make(2.0f, 1);
    ValueArray& layer = Make(4.0f, 5, kQuarterTurn);
    // The 100s must not leak into the first blend: while a value's pending flag is set, its base
    // is the default and not what the output holds.
    ValueArray& output = Make(100.0f, 100);
    ValueArrayMask& layerMask = Mask(1);
    ValueArrayMask& pending = Mask(1);

    // From the default 2 halfway to the layer's 4 is 3. The call also clears the pending flags of
    // the values it wrote.
    ValueArrayLayerBlend(defaults, layer, layerMask, 0.5f, false, output, pending);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 3.0f);
    EXPECT_FLOAT_EQ(output.m_PositionValues[0].y, 6.0f);
    EXPECT_EQ(output.m_IntValues[0], 1); // exactly 0.5 keeps the base
    EXPECT_EQ(pending.m_FloatValues[0] + pending.m_IntValues[0] + pending.m_QuaternionValues[0], 0);
    // The same call now starts from the output, since nothing is pending any more: 3 + 0.5 * (4 -
    // 3) = 3.5.
    ValueArrayLayerBlend(defaults, layer, layerMask, 0.5f, false, output, pending);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 3.5f);

    ValueArrayMaskFill(pending, 1);
    // With the flag true the layer is added onto the base. At weight 0 it adds nothing, yet the
    // pending values are still filled from the defaults and their flags cleared, so the output
    // ends as the defaults.
    ValueArrayLayerBlend(defaults, layer, layerMask, 0.0f, true, output, pending);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 2.0f);
    EXPECT_FLOAT_EQ(output.m_PositionValues[0].x, 2.0f);
    ExpectQuat(output.m_QuaternionValues[0], {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(pending.m_FloatValues[0], 0u);

    // Float 1 is left out of the layer, so it keeps the -2 the previous call took from the
    // defaults instead of going to -4.
    layerMask.m_FloatValues[1] = 0;
    ValueArrayLayerBlend(defaults, layer, layerMask, 1.0f, false, output, pending);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 4.0f);
    EXPECT_FLOAT_EQ(output.m_FloatValues[1], -2.0f);
    EXPECT_EQ(output.m_IntValues[0], 5);
}

TEST_F(Values, AReferenceSubtractedThenAddedBackGivesTheValues) {
    const float4 tilted = QuatNormalize({0.3f, 0.1f, 0.2f, 0.9f});
    ValueArray& reference = Make(2.0f, 1, kQuarterTurn);
    ValueArray& values = Make(5.0f, 4, tilted);
    ValueArray& output = Make(0.0f, 0);
    const ValueArrayMask& all = Mask(1);
    ValueArrayMask& pending = Mask(1);
    // Works in place: 5 - 2 leaves a difference of 3. Integers have no difference taken and stay
    // as they were.
    ValueArraySubtractReference(reference, values, all);
    EXPECT_FLOAT_EQ(values.m_FloatValues[0], 3.0f);
    EXPECT_EQ(values.m_IntValues[0], 4);
    // All values are pending, so the base is the reference and not the zeros in output: 2 + 1 * 3
    // = 5. The rotation difference has to be composed back on the side it was taken from, or the
    // tilt would not return.
    ValueArrayLayerBlend(reference, values, all, 1.0f, true, output, pending);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 5.0f);
    EXPECT_FLOAT_EQ(output.m_ScaleValues[0].z, 5.0f);
    ExpectQuat(output.m_QuaternionValues[0], tilted);

    // Half the difference from the reference to the tilt, added onto the reference.
    ValueArray& a = Make(5.0f, 0, tilted);
    ValueArray& b = Make(2.0f, 0, kQuarterTurn);
    ValueArray& base = Make(2.0f, 0, kQuarterTurn);
    // Adds to what base already holds: 2 + 0.5 * (5 - 2) = 3.5, and for the second float -2 + 0.5
    // * (-5 + 2) = -3.5.
    ValueArrayAddWeightedDifference(a, b, base, 0.5f, all);
    EXPECT_FLOAT_EQ(base.m_FloatValues[0], 3.5f);
    EXPECT_FLOAT_EQ(base.m_FloatValues[1], -3.5f);
    // Starts equal to b, so adding the whole difference from b to a must land on a: position y
    // goes 4 + (10 - 4) = 10.
    ValueArray& whole = Make(2.0f, 0, kQuarterTurn);
    ValueArrayAddWeightedDifference(a, b, whole, 1.0f, all);
    ExpectQuat(whole.m_QuaternionValues[0], tilted);
    EXPECT_FLOAT_EQ(whole.m_PositionValues[0].y, 10.0f);
}

// Twenty floats: more than a vector or a word of flags, with a partial one at the end.
class ManyFloats : public ValueRecords {
protected:
    // Flags take one byte each, so 20 of them fill two 8-byte words, 0 to 7 and 8 to 15, and leave
    // a tail of four. The pair 7 and 8 in kFlagSets sits on either side of a word border.
    static constexpr uint32_t kCount = 20;

    // No retyping loop as in Values: the constant is used as created, with every slot a float.
    void SetUp() override { constant = ValueArrayConstantCreate(kFloatValueKind, kCount, allocator); }
    // Float k holds base + k.
    ValueArray& Make(float base) {
        ValueArray& values = NewValues();
        for (uint32_t k = 0; k < kCount; ++k)
            values.m_FloatValues[k] = base + static_cast<float>(k);
        return values;
    }
    ValueArrayMask& Mask(const std::vector<uint32_t>& set) {
        // Only the listed flags are written, so this counts on a new mask starting with all flags
        // clear.
        ValueArrayMask& mask = NewMask();
        for (uint32_t k : set)
            mask.m_FloatValues[k] = 1;
        return mask;
    }
    // Collects indices in ascending order, so a result can be compared directly with the sorted
    // lists in kFlagSets.
    static std::vector<uint32_t> Set(const OffsetArray<uint8_t>& flags) {
        std::vector<uint32_t> set;
        for (uint32_t k = 0; k < flags.size; ++k)
            if (flags[k] != 0)
                set.push_back(k);
        return set;
    }
    // The indices whose value came from `from` (base 100) rather than staying at base 0.
    static std::vector<uint32_t> Taken(const ValueArray& values) {
        // Exact comparison works because these small whole numbers have exact float forms, and 100
        // to 119 cannot be mistaken for the 0 to 19 of an untouched record.
        std::vector<uint32_t> taken;
        for (uint32_t k = 0; k < kCount; ++k)
            if (values.m_FloatValues[k] == 100.0f + static_cast<float>(k))
                taken.push_back(k);
        return taken;
    }

    // Flags in one word, across two, in the partial tail, and all of them (last).
    const std::vector<std::vector<uint32_t>> kFlagSets = {
        {}, {0}, {7, 8}, {2, 11, 19}, {16, 17, 18, 19},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};
};

TEST_F(ManyFloats, MaskedCopiesTakeExactlyTheFlaggedValues) {
    for (const std::vector<uint32_t>& set : kFlagSets) {
        ValueArray& copied = Make(0.0f);
        // Comparing the whole list checks both directions: a flagged value that was missed and an
        // unflagged one that was overwritten both make it differ.
        ValueArrayCopyMasked(Make(100.0f), copied, Mask(set));
        EXPECT_EQ(Taken(copied), set);
    }
}

TEST_F(ManyFloats, AFullWeightLayerOverridesExactlyItsFlaggedValuesAndClearsTheirPending) {
    for (const std::vector<uint32_t>& set : kFlagSets) {
        ValueArray& output = Make(0.0f);
        // The last set holds every index, so all values start out pending.
        ValueArrayMask& pending = Mask(kFlagSets.back());
        ValueArrayLayerBlend(Make(-50.0f), Make(100.0f), Mask(set), 1.0f, false, output, pending);
        EXPECT_EQ(Taken(output), set);
        // The layer should clear exactly the flags in set and leave the others at 1. Inverted, the
        // cleared ones become the set ones, and the result can be compared with set itself.
        ValueArrayMaskInvert(pending);
        EXPECT_EQ(Set(pending.m_FloatValues), set);
    }
}

TEST_F(ManyFloats, OrSetsTheFlagsOfEither) {
    // Index 9 is in both masks, 15 and 16 lie on either side of a word border, and 19 is in the
    // tail.
    ValueArrayMask& mask = Mask({0, 9, 15});
    ValueArrayMaskOr(mask, Mask({9, 16, 19}));
    EXPECT_EQ(Set(mask.m_FloatValues), (std::vector<uint32_t>{0, 9, 15, 16, 19}));
}

TEST(XForm, WeightAndBlendMoveBetweenTransformsOnTheShorterArc) {
    xform x;
    x.t = {1.0f, 2.0f, 3.0f, 0.0f};
    x.q = kQuarterTurn;
    x.s = {2.0f, 2.0f, 2.0f, 2.0f};
    // Weight 0 gives the identity transform, which means a scale of 1 and not 0.
    const xform none = XFormWeight(x, Float4Splat(0.0f));
    EXPECT_EQ(none.t.z, 0.0f);
    ExpectQuat(none.q, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(none.s.x, 1.0f);

    xform flipped = x;
    // Same rotation, opposite sign: a plain average would cancel to zero, while the blend has to
    // return the quarter turn. Translation x is halfway between 1 and 3.
    flipped.q = Float4Scale(kQuarterTurn, -1.0f);
    flipped.t = {3.0f, 2.0f, 1.0f, 0.0f};
    const xform mid = XFormBlend(x, flipped, Float4Splat(0.5f));
    ExpectQuat(mid.q, kQuarterTurn);
    EXPECT_EQ(mid.t.x, 2.0f);
    EXPECT_EQ(mid.s.y, 2.0f);

    // The squared length, 1e-40, is below the smallest normal float, so the result is expected to
    // be the identity rather than a division by that length.
    const float4 q = QuatNormalize({1e-20f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(q.w, 1.0f);
    // Two quarter turns about z make a half turn: z = 0.5 + 0.5 = 1 and w = 0.5 - 0.5 = 0.
    ExpectQuat(QuatMul(kQuarterTurn, kQuarterTurn), {0.0f, 0.0f, 1.0f, 0.0f});
}

} // namespace
} // namespace Orvex
