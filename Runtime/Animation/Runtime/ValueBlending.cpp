// Runtime/Animation/Runtime/ValueBlending.cpp
#include "Runtime/Animation/Runtime/ValueBlending.h"

#include "Runtime/Animation/Runtime/XForm.h"

namespace Orvex {

namespace {

using FlagArray = OffsetArray<uint8_t>;
// A pointer to one of ValueArray's array members. It lets a single template body pick the same
// kind out of the inputs, the defaults and the output.
template <class T>
using Kind = OffsetArray<T> ValueArray::*;

// The linear kinds (positions, scales, floats) share one body over float and float4.
float MulAdd(float a, float b, float w) {
    return a + b * w;
}
// The weight is spread over all four lanes, so the fourth lane is blended like the others.
float4 MulAdd(const float4& a, const float4& b, float w) {
    return Float4MulAdd(a, b, Float4Splat(w));
}

// f(element, k) for each element of `values` whose flag is set. The arrays and the count are read
// once, and so should f resolve the arrays it reads: a byte it stores may alias any of them.
template <class T, class F>
void EachMasked(const OffsetArray<T>& values, const FlagArray& flags, F f) {
    // The count comes from `values` and the flags are not checked against it, so there must be at
    // least one flag per value. Elements with a clear flag are not touched, which is how callers
    // keep earlier results in them.
    T* const elements = values.begin();
    const uint8_t* const set = flags.begin();
    const uint32_t count = values.size;
    for (uint32_t k = 0; k < count; ++k)
        if (set[k] != 0)
            f(elements[k], k);
}

// Borrowed pointers for the length of one ValueArrayBlend call. `inputs` and `weights` run in
// parallel and both hold `count` elements.
struct BlendInputs {
    const ValueArray* defaults;
    const ValueArray* const* inputs;
    const float* weights;
    uint32_t count;
    float rest; // 1 − the weights' sum; the defaults' share when positive and given

    // Weights that sum to 1 or more leave the defaults out. The linear kinds are not rescaled in
    // that case.
    bool UsesDefaults() const { return defaults != nullptr && rest > 0.0f; }
};

template <class T>
void BlendLinear(const BlendInputs& in, Kind<T> kind, ValueArray& output, const FlagArray& flags) {
    EachMasked(output.*kind, flags, [&](T& out, uint32_t k) {
        // With values 2 and 4 at weights 0.5 and 0.25 the sum is 1 + 1 = 2. The rest is 0.25, so a
        // default of 8 adds 2 and the result is 4; without defaults it stays at 2.
        T sum{};
        for (uint32_t i = 0; i < in.count; ++i)
            sum = MulAdd(sum, (in.inputs[i]->*kind)[k], in.weights[i]);
        out = in.UsesDefaults() ? MulAdd(sum, (in.defaults->*kind)[k], in.rest) : sum;
    });
}

// A weighted sum of unit quaternions is in general not of unit length, so the result is normalized
// at the end. This also cancels the total weight: where missing weight shrinks a position, it does
// not shrink a rotation.
void BlendQuaternions(const BlendInputs& in, ValueArray& output, const FlagArray& flags) {
    EachMasked(output.m_QuaternionValues, flags, [&](float4& out, uint32_t k) {
        float4 sum = Float4Zero();
        for (uint32_t i = 0; i < in.count; ++i)
            sum = QuatAddSigned(sum, in.inputs[i]->m_QuaternionValues[k], in.weights[i]);
        if (in.UsesDefaults())
            sum = QuatAddSigned(sum, in.defaults->m_QuaternionValues[k], in.rest);
        out = QuatNormalize(sum);
    });
}

uint32_t StrongestInput(const float* weights, uint32_t count) {
    uint32_t strongest = 0;
    // The strict comparison keeps the earlier input on a tie: weights 0.4, 0.4 and 0.2 give index
    // 0. An empty list gives 0 as well, which is why the caller needs at least one input.
    for (uint32_t i = 1; i < count; ++i)
        if (weights[i] > weights[strongest])
            strongest = i;
    return strongest;
}

// The layer's flagged elements of one kind over the output, each from its base: the default while
// pending, else what the layers below wrote.
template <class T, class Op>
void LayerBlendKind(Kind<T> kind, FlagArray ValueArrayMask::*flags, const ValueArray& defaults,
                    const ValueArray& layer, const ValueArrayMask& layerMask, ValueArray& output,
                    ValueArrayMask& pending, Op op) {
    // The pointers are fetched once before the loop, because the loop stores flag bytes that the
    // compiler must assume could overlap the offset pointers.
    uint8_t* const pendingFlags = (pending.*flags).begin();
    const T* const defaultValues = (defaults.*kind).begin();
    T* const outputValues = (output.*kind).begin();
    EachMasked(layer.*kind, layerMask.*flags, [&](const T& value, uint32_t k) {
        // For a default of 10 and two overriding layers of 20 and 30 at weight 0.5, the first
        // layer blends from 10 and writes 15, and the second blends from 15 and writes 22.5.
        const T& base = pendingFlags[k] != 0 ? defaultValues[k] : outputValues[k];
        outputValues[k] = op(base, value);
        // Clearing the flag makes the next layer build on this result instead of starting from the
        // default again. Flags still set after the last layer mark elements that no layer wrote.
        pendingFlags[k] = 0;
    });
}

// At full weight an overriding layer's flagged elements replace the output's, whatever lies below.
template <class T>
void LayerOverrideKind(Kind<T> kind, FlagArray ValueArrayMask::*flags, const ValueArray& layer,
                       const ValueArrayMask& layerMask, ValueArray& output, ValueArrayMask& pending) {
    // The defaults are not needed here as nothing of the base survives, but the pending flags must
    // still be cleared so that a later layer blends over this value.
    uint8_t* const pendingFlags = (pending.*flags).begin();
    T* const outputValues = (output.*kind).begin();
    EachMasked(layer.*kind, layerMask.*flags, [&](const T& value, uint32_t k) {
        outputValues[k] = value;
        pendingFlags[k] = 0;
    });
}

// Covers the same five kinds as the weighted path in ValueArrayLayerBlend; a kind added to one has
// to be added to the other.
void LayerOverride(const ValueArray& layer, const ValueArrayMask& layerMask, ValueArray& output,
                   ValueArrayMask& pending) {
    LayerOverrideKind<float4>(&ValueArray::m_PositionValues, &ValueArrayMask::m_PositionValues, layer, layerMask,
                              output, pending);
    LayerOverrideKind<float4>(&ValueArray::m_QuaternionValues, &ValueArrayMask::m_QuaternionValues, layer,
                              layerMask, output, pending);
    LayerOverrideKind<float4>(&ValueArray::m_ScaleValues, &ValueArrayMask::m_ScaleValues, layer, layerMask, output,
                              pending);
    LayerOverrideKind<float>(&ValueArray::m_FloatValues, &ValueArrayMask::m_FloatValues, layer, layerMask, output,
                             pending);
    LayerOverrideKind<int32_t>(&ValueArray::m_IntValues, &ValueArrayMask::m_IntValues, layer, layerMask, output,
                               pending);
}

} // namespace

void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask) {
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // The rest is computed once for all kinds: weights 0.5 and 0.3 leave about 0.2 for the
    // defaults.
    const BlendInputs in{defaults, inputs, weights, count, 1.0f - sum};
    BlendLinear<float4>(in, &ValueArray::m_PositionValues, output, mask.m_PositionValues);
    BlendQuaternions(in, output, mask.m_QuaternionValues);
    BlendLinear<float4>(in, &ValueArray::m_ScaleValues, output, mask.m_ScaleValues);
    BlendLinear<float>(in, &ValueArray::m_FloatValues, output, mask.m_FloatValues);
    // One input supplies all the masked integers. The reference is taken even when no integer flag
    // is set, so `inputs` must hold at least one valid pointer.
    const ValueArray& strongest = *inputs[StrongestInput(weights, count)];
    EachMasked(output.m_IntValues, mask.m_IntValues,
               [&](int32_t& out, uint32_t k) { out = strongest.m_IntValues[k]; });
}

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, float weight, bool additive, ValueArray& output,
                          ValueArrayMask& pending) {
    // An additive layer at full weight still needs the base and so cannot take this path.
    // Overriding weights above 1 end here too and act as 1, where the interpolation below would
    // overshoot the layer's value.
    if (!additive && weight >= 1.0f) {
        LayerOverride(layer, layerMask, output, pending);
        return;
    }
    // Used for positions and scales alike: an additive scale is added, not multiplied, which fits
    // the differences ValueArraySubtractReference makes.
    const auto vector = [&](const float4& base, const float4& value) {
        return additive ? MulAdd(base, value, weight) : Float4Lerp(base, value, Float4Splat(weight));
    };
    LayerBlendKind<float4>(&ValueArray::m_PositionValues, &ValueArrayMask::m_PositionValues, defaults, layer,
                           layerMask, output, pending, vector);
    LayerBlendKind<float4>(&ValueArray::m_QuaternionValues, &ValueArrayMask::m_QuaternionValues, defaults,
                           layer, layerMask, output, pending, [&](const float4& base, const float4& value) {
                               // The weighted difference goes on the right of the base, matching
                               // the conj(reference) * value form of the additive differences.
                               // Quaternion products do not commute, so swapping the operands
                               // would change the rotation.
                               return additive ? QuatMul(base, QuatWeight(value, weight))
                                               : QuatBlend(base, value, weight);
                           });
    LayerBlendKind<float4>(&ValueArray::m_ScaleValues, &ValueArrayMask::m_ScaleValues, defaults, layer,
                           layerMask, output, pending, vector);
    LayerBlendKind<float>(&ValueArray::m_FloatValues, &ValueArrayMask::m_FloatValues, defaults, layer,
                          layerMask, output, pending, [&](float base, float value) {
                              // With base 10, value 4 and weight 0.5 the additive result is 10 + 2
                              // = 12 and the overriding one 2 + 5 = 7.
                              return additive ? base + value * weight
                                              : value * weight + (1.0f - weight) * base;
                          });
    // Integers are chosen, not mixed, and additive layers are treated the same way. At exactly 0.5
    // the base stays. A pending element is written even then: it receives its default and its flag
    // is cleared.
    LayerBlendKind<int32_t>(&ValueArray::m_IntValues, &ValueArrayMask::m_IntValues, defaults, layer,
                            layerMask, output, pending,
                            [&](int32_t base, int32_t value) { return weight > 0.5f ? value : base; });
}

// Works in place, so a second call would subtract the reference twice. The reference is read at
// the same slots without a size check and must hold as many values of each kind.
void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values,
                                 const ValueArrayMask& mask) {
    const auto subtract = [](Kind<float4> kind, const ValueArray& from, ValueArray& into,
                             const FlagArray& flags) {
        EachMasked(into.*kind, flags, [&](float4& v, uint32_t k) { v = Float4Sub(v, (from.*kind)[k]); });
    };
    subtract(&ValueArray::m_PositionValues, reference, values, mask.m_PositionValues);
    EachMasked(values.m_QuaternionValues, mask.m_QuaternionValues, [&](float4& v, uint32_t k) {
        // For unit quaternions this is the rotation that leads from the reference to the value:
        // multiplying the reference by it on the right gives the value back.
        v = QuatNormalize(QuatMul(QuatConj(reference.m_QuaternionValues[k]), v));
    });
    subtract(&ValueArray::m_ScaleValues, reference, values, mask.m_ScaleValues);
    EachMasked(values.m_FloatValues, mask.m_FloatValues,
               [&](float& v, uint32_t k) { v -= reference.m_FloatValues[k]; });
}

// Adds to what `values` already holds, so it can be called repeatedly to accumulate several
// differences. `a` and `b` are read at the same slots as `values`.
void ValueArrayAddWeightedDifference(const ValueArray& a, const ValueArray& b, ValueArray& values,
                                     float weight, const ValueArrayMask& mask) {
    const auto add = [&](Kind<float4> kind, const FlagArray& flags) {
        EachMasked(values.*kind, flags, [&](float4& v, uint32_t k) {
            v = Float4AddScaledDifference(v, (a.*kind)[k], (b.*kind)[k], Float4Splat(weight));
        });
    };
    add(&ValueArray::m_PositionValues, mask.m_PositionValues);
    EachMasked(values.m_QuaternionValues, mask.m_QuaternionValues, [&](float4& v, uint32_t k) {
        // The rotation from b to a, built like the one in ValueArraySubtractReference. It is
        // weighted before it is applied on the right of the current value, and the product is
        // normalized so that repeated calls do not drift from unit length.
        const float4 difference = QuatMul(QuatConj(b.m_QuaternionValues[k]), a.m_QuaternionValues[k]);
        v = QuatNormalize(QuatMul(v, QuatWeight(difference, weight)));
    });
    add(&ValueArray::m_ScaleValues, mask.m_ScaleValues);
    // A value of 1 with a = 5, b = 3 and weight 0.5 becomes 1 + 2 * 0.5 = 2.
    EachMasked(values.m_FloatValues, mask.m_FloatValues,
               [&](float& v, uint32_t k) { v += (a.m_FloatValues[k] - b.m_FloatValues[k]) * weight; });
}

} // namespace Orvex
