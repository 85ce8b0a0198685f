// Runtime/Core/Utilities/IAnimation.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

class Object;

// What skinned meshes ask of the animator runtime, reached through GetIAnimation(). This base
// answers nothing: no pose, no matrices, no job, no binding; the animator module installs its own.
class IAnimation {
public:
    // One animator skeleton's skinning matrices, built on a worker: the world matrix of skeleton
    // node remap[i] from the pose, then root × (that × bind pose i) into output i.
    struct BoneMatrixJob {
        const void* poseSource = nullptr;
        const int16_t* boneRemap = nullptr;
        Matrix4x4f rootMatrix;
        int32_t boneCount = 0;
        const Matrix4x4f* bindPoses = nullptr;
        Matrix4x4f* output = nullptr;
    };
    using BoneMatrixJobFunction = void* (*)(void* job);

    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;
    virtual ~IAnimation() = default;

    // Null while the animator has no evaluated skeleton pose.
    virtual const void* GetPoseSource(Object& /*animator*/) { return nullptr; }
    // The world matrices of the skeleton nodes the remap names.
    virtual bool GetBoneWorldMatrices(Object& /*animator*/, const int16_t* /*remap*/, int32_t /*count*/,
                                      Matrix4x4f* /*output*/) {
        return false;
    }
    virtual BoneMatrixJobFunction GetBoneMatrixJobFunction() { return nullptr; }
    // Each bone name hash found in the avatar's skeleton; false, with the animator's own report, on
    // a miss or without a skeleton.
    virtual bool BindBoneHashes(Object& /*animator*/, const uint32_t* /*hashes*/, int32_t /*count*/,
                                int16_t* /*output*/) {
        return false;
    }
};

} // namespace Orvex
