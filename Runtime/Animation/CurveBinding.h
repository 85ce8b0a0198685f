// Runtime/Animation/CurveBinding.h
#pragma once
// Binds the curve keys of a legacy animation to their targets below the animated transform: the
// transforms' local position, rotation and scale, and game objects' active state.
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class CurveKeyLookup;
class Object;
class Transform;

// Which transform channels any bound curve animates.
enum CurveChannelFlags : uint32_t { kPositionChannel = 1, kRotationChannel = 2, kScaleChannel = 8 };

// One record per key index; a key that finds no target keeps a record of kind 0. The animated
// transforms are the topmost ones that receive a transform curve.
bool BindCurveTargets(const CurveKeyLookup& lookup, Transform& root, DynamicArray<CurveTarget>& targets,
                      std::vector<Transform*>& animatedTransforms, uint32_t& channelFlags);
// The per-class rules; false leaves the target unbound.
bool ResolveCurveTarget(int32_t classID, Object& object, const char* attribute, CurveTarget& target);

} // namespace Orvex
