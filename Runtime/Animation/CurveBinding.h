// Runtime/Animation/CurveBinding.h
#pragma once
// Binds the curve keys of a legacy animation to their targets below the animated transform: the
// transforms' local position, rotation and scale, game objects' active state, material
// properties, blend-shape weights, and float, boolean and object-reference fields found by name
// in the animated object's type tree.
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class CurveKeyLookup;
class GenericAnimationBindingCache;
class Object;
class Transform;

// Which transform channels any bound curve animates.
enum CurveChannelFlags : uint32_t { kPositionChannel = 1, kRotationChannel = 2, kScaleChannel = 8 };

// One record per key index; a key that finds no target keeps a record of kind 0. Transforms that
// receive a transform curve carry the animated mark; the animated transforms listed are the
// topmost marked ones. Fields are found through the cache's per-class tables.
bool BindCurveTargets(GenericAnimationBindingCache& cache, const CurveKeyLookup& lookup, Transform& root,
                      DynamicArray<CurveTarget>& targets, std::vector<Transform*>& animatedTransforms,
                      uint32_t& channelFlags);
// The per-class rules; false leaves the target unbound.
bool ResolveCurveTarget(GenericAnimationBindingCache& cache, int32_t classID, Object& object, const char* attribute,
                        CurveTarget& target);

} // namespace Orvex
