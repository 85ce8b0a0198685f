// Runtime/ObjectModel/TransformMerge.h
#pragma once

namespace Orvex {

class Transform;

// Hands transform `from`'s place in the hierarchy and its children (and, with copyLocalValues, its
// local position, rotation and scale) to `into`; used when a game object keeps one transform of two.
void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues);

} // namespace Orvex
