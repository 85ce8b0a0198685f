// Runtime/Animation/AnimatorBindings.h
#pragma once
// Connects a controller binding set's value layout to the objects below one animator: each path
// hash finds its transform, transform, float and reference bindings find their targets, avatar
// skeleton nodes find transforms and value slots, the targets' current values become the default
// values, and evaluated values are written back. A target destroyed while bound is cleared.
// With a transform hierarchy every animated transform is bound; without one (an optimized
// hierarchy) only the root's children that stand for skeleton nodes are.
#include "Runtime/Animation/IAnimationBinding.h"
#include "Runtime/Animation/Runtime/Skeleton.h"

#include <cstdint>
#include <vector>

namespace kinvar::memory {
class Allocator;
}

namespace Orvex {

class Transform;
struct AvatarConstant;
struct ControllerBindingSet;
struct ControllerClipSet;
struct ControllerConstant;
struct ValueArray;
struct ValueArrayConstant;

struct TransformPathEntry {
    uint32_t pathHash;
    Transform* transform;
    int32_t skeletonIndex;
};

// How a path's skeleton node is found: by the name IDs of the avatar (an optimized hierarchy) or
// by the avatar skeleton's node IDs.
enum TransformPathMode { kPathsByNameID = 0, kPathsBySkeleton = 1 };

// The transform and everything below it, depth first in child order; `crc` is the running path
// hash of the transform (0 for the root).
void CollectTransformPaths(Transform& transform, uint32_t crc, std::vector<TransformPathEntry>& out,
                           const AvatarConstant* avatar, TransformPathMode mode);

struct AvatarValueBinding {
    // The first N values of the set: those bound, without the trailing constant transforms.
    ValueArrayConstant* valueConstant = nullptr;
    ValueArray* defaultValues = nullptr;
    // One triple a node of the avatar skeleton; null without a skeleton.
    SkeletonNodeValueIndices* nodeValueIndices = nullptr;
    uint32_t nodeCount = 0;
    // One byte a controller layer.
    uint8_t* layerUsesRootMotionBone = nullptr;
    uint32_t layerCount = 0;
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    const ControllerClipSet* clipTables = nullptr;
};

struct AnimatorBoundSet {
    uint32_t transformCount = 0;
    // Kind 1 position, 2 rotation, 3 scale; targetObject the transform, or null when unbound.
    BoundCurve* transformTargets = nullptr;
    uint32_t floatCount = 0;
    BoundCurve* floatTargets = nullptr;
    uint32_t objectReferenceCount = 0;
    BoundCurve* objectReferenceTargets = nullptr;
    uint32_t changeMask = 0;
    bool hasRectTransform = false;
    AvatarValueBinding* avatarValueBinding = nullptr;
    bool constantsMatchDefaults = false;
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
};

struct ExposedTransform {
    Transform* transform;
    int32_t skeletonIndex;
    int32_t poseIndex;
};

struct AvatarTransformBinding {
    // The hierarchy form: one transform a skeleton node, null where none.
    uint32_t nodeCount = 0;
    Transform** nodeTransforms = nullptr;
    uint32_t mask = 0;
    // The optimized form.
    uint32_t exposedCount = 0;
    ExposedTransform* exposed = nullptr;
};

AvatarTransformBinding* BindAvatarTransforms(Transform& root, const AvatarConstant* avatar,
                                             kinvar::memory::Allocator& allocator);
AvatarTransformBinding* BindExposedTransforms(Transform& root, const AvatarConstant* avatar,
                                              kinvar::memory::Allocator& allocator);
void DestroyAvatarTransformBinding(AvatarTransformBinding* binding, kinvar::memory::Allocator& allocator);

AnimatorBoundSet* BindAnimatorValues(const ControllerBindingSet& set, Transform& root, const AvatarConstant* avatar,
                                     const ControllerConstant& controller, bool allowConstantOptimization,
                                     kinvar::memory::Allocator& allocator);
AnimatorBoundSet* BindAnimatorValuesOptimized(const ControllerBindingSet& set, Transform& root,
                                              const AvatarConstant* avatar, const ControllerConstant& controller,
                                              bool allowConstantOptimization, kinvar::memory::Allocator& allocator);
void DestroyAnimatorBoundSet(AnimatorBoundSet* boundSet, kinvar::memory::Allocator& allocator);

bool HasRootTransformBinding(const AnimatorBoundSet& boundSet);

// Every bound transform but `excluded` (the animator's own).
void WriteTransformValues(const AnimatorBoundSet& boundSet, const ValueArray& values, const Transform* excluded);
// The root's own values, then the root hierarchy's pending changes are sent.
void WriteRootTransformValues(const AnimatorBoundSet& boundSet, const ValueArray& values, Transform& root);
void WriteFloatValues(const AnimatorBoundSet& boundSet, const ValueArray& values);
void WriteObjectReferenceValues(const AnimatorBoundSet& boundSet, const ValueArray& values);
void FlushTransformChanges(Transform& root, const AnimatorBoundSet& boundSet, const AvatarTransformBinding& binding);
void WriteSkeletonLocalPose(const AvatarTransformBinding& binding, const SkeletonPose& pose);
void WriteExposedTransformPoses(const AvatarTransformBinding& binding, const SkeletonPose& pose);

} // namespace Orvex
