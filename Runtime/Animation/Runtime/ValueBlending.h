// Runtime/Animation/Runtime/ValueBlending.h
#pragma once
// Mixing value arrays: blend-tree leaves by weight, layers over the layers below them, and the
// differences of additive layers. Positions, rotations, scales, floats and integers take part
// where their mask flag is set; booleans and triggers are never blended. Nothing allocates.
#include "Runtime/Animation/Runtime/ValueArray.h"

#include <cstdint>

namespace Orvex {

// Output = the inputs weighted; where the weights sum below 1 the defaults (when given) make up the
// rest. An integer comes from the input of largest weight, the first of equals. `count` >= 1.
void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask);
// The layer's masked values laid over the output with the weight, additively or overriding. An
// element still flagged in `pending` blends from the defaults instead of the output, and its flag
// is cleared.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, float weight, bool additive, ValueArray& output,
                          ValueArrayMask& pending);
// Values become their differences against the reference; integers stay.
void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// Values receive weight·(a − b); integers stay.
void ValueArrayAddWeightedDifference(const ValueArray& a, const ValueArray& b, ValueArray& values,
                                     float weight, const ValueArrayMask& mask);

} // namespace Orvex
