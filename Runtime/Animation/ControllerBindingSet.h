// Runtime/Animation/ControllerBindingSet.h
#pragma once
// The bindings of all the clips of a controller merged into one set: the transform, float and
// object-reference bindings in value order, the value layout the runtime evaluates into, per-clip
// maps from value to curve, per-layer masks, curve-driven parameters and the values of transform
// curves that are constant in every clip.
#include "Runtime/Animation/IAnimationBinding.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace kinvar::memory {
class Allocator;
}

namespace Orvex {

class AnimationClip;
struct ControllerClipSet;
struct ControllerConstant;

// A transform binding's kind is its curve's attribute.
enum TransformBindingKind : uint32_t { kTransformPosition = 1, kTransformRotation = 2, kTransformScale = 3 };

struct TransformBinding {
    uint32_t pathHash;
    uint32_t kind;
};

struct ControllerBindingSet {
    uint32_t floatBindingCount = 0;
    GenericBinding* floatBindings = nullptr;
    uint32_t objectReferenceBindingCount = 0;
    GenericBinding* objectReferenceBindings = nullptr;
    // Transform bindings below this index are animated by some clip; the rest are constant.
    uint32_t animatedTransformCount = 0;
    uint32_t transformBindingCount = 0;
    TransformBinding* transformBindings = nullptr;
    // The constant transform bindings' values in order: 3 floats a position or scale, 4 a rotation.
    uint32_t constantValueCount = 0;
    float* constantValues = nullptr;
    ControllerClipSet* clipTables = nullptr;
};

// Floats a transform binding of the kind holds: 4 for a rotation, 3 for a position or scale.
uint32_t ValueCountOfKind(uint32_t kind);

// Null for a null constant or when memory runs out. Missing clips and clips without a muscle clip
// keep their entry and take no part.
ControllerBindingSet* BuildControllerBindingSet(const ControllerConstant* controller,
                                                const DynamicArray<PPtr<AnimationClip>>& clips,
                                                kinvar::memory::Allocator& allocator);
void DestroyControllerBindingSet(ControllerBindingSet* set, kinvar::memory::Allocator& allocator);

} // namespace Orvex
