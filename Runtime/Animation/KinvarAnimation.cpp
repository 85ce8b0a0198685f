// Runtime/Animation/KinvarAnimation.cpp
#include "Runtime/Animation/KinvarAnimation.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <xmmintrin.h>

#include <string>

namespace Orvex {
namespace {

// Answers skinned meshes from an animator's skeleton: bone hashes become node indices once, and
// those indices later select matrices from a pose. The immediate path uses the animator's computed
// pose, or builds the avatar's default pose when there is none; the job path takes only a pose
// pointer obtained beforehand and goes on to skinning matrices. Both end in PoseMatrices. The
// single module object is held here and published through SetIAnimation.
KinvarAnimation* g_Module = nullptr;

// Compares the exact class ID, so an object with any other ID gives null and the callers below
// answer null or false.
Animator* AsAnimator(Object& object) {
    return object.GetClassID() == Animator::kClassID ? static_cast<Animator*>(&object) : nullptr;
}

// The reciprocal square root estimate refined by two Newton-Raphson steps; a rotation too short to
// have a direction becomes the identity rather than NaN.
Quaternionf NormalizedRotation(const float4& q) {
    const float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Written as a negated comparison so that a NaN length also takes the identity branch. The
    // limit on the squared length corresponds to a length of about 1e-15.
    if (!(squared > 1e-30f))
        return Quaternionf();
    float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(squared)));
    // The step settles where r is 1 / sqrt(squared): for squared = 4 and r = 0.5 the factor is 1.5
    // - 0.5 * 4 * 0.25 = 1, which leaves r unchanged.
    r = r * (1.5f - 0.5f * squared * r * r);
    r = r * (1.5f - 0.5f * squared * r * r);
    return Quaternionf(q.x * r, q.y * r, q.z * r, q.w * r);
}

Matrix4x4f NodeMatrix(const xform& x) {
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), NormalizedRotation(x.q), Vector3f(x.s.x, x.s.y, x.s.z));
    return matrix;
}

// The animator's own constant, else its avatar asset's.
const AvatarConstant* AvatarConstantOf(Animator& animator) {
    if (const AvatarConstant* own = animator.GetAvatarConstant())
        return own;
    const Avatar* avatar = animator.GetAvatar();
    return avatar != nullptr ? avatar->GetAsset() : nullptr;
}

} // namespace

const void* KinvarAnimation::GetPoseSource(Object& object) {
    Animator* animator = AsAnimator(object);
    return animator != nullptr ? animator->GetSkeletonPoseOutput() : nullptr;
}

bool KinvarAnimation::GetBoneWorldMatrices(Object& object, const int16_t* remap, int32_t count, Matrix4x4f* output) {
    Animator* animator = AsAnimator(object);
    if (animator == nullptr)
        return false;
    // A computed pose wins; the default pose below is built and freed again on each call that
    // finds none.
    if (const SkeletonPose* pose = animator->GetSkeletonPoseOutput()) {
        PoseMatrices(*pose, remap, count, output);
        return true;
    }
    const AvatarConstant* constant = AvatarConstantOf(*animator);
    const GameObject* gameObject = animator->GetGameObject();
    const Transform* placement = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return constant != nullptr && placement != nullptr &&
           DefaultPoseMatrices(*constant, *placement, remap, count, output);
}

bool KinvarAnimation::BindBoneHashes(Object& object, const uint32_t* hashes, int32_t count, int16_t* output) {
    Animator* animator = AsAnimator(object);
    // Bones map to skeleton nodes only while the animator has no transform hierarchy; otherwise
    // the bind is refused without an error message.
    if (animator == nullptr || animator->GetHasTransformHierarchy())
        return false;
    const AvatarConstant* constant = AvatarConstantOf(*animator);
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    // Without an avatar asset the constant is the animator's own: it names itself.
    const Avatar* avatar = animator->GetAvatar();
    // The error then carries the animator's instance ID and an empty avatar name.
    const Object& named = avatar != nullptr ? static_cast<const Object&>(*avatar) : *animator;
    const char* name = avatar != nullptr ? avatar->GetName() : "";
    return MapBonesToSkeleton(*constant->m_AvatarSkeleton, hashes, count, output, name, named.GetInstanceID());
}

bool KinvarAnimation::MapBonesToSkeleton(const Skeleton& skeleton, const uint32_t* hashes, int32_t count,
                                         int16_t* output, const char* avatarName, int32_t avatarInstanceID) {
    if (count <= 0)
        return true;
    // A skeleton that is too large skips the loop, leaves the output untouched and ends in the
    // same error as a missing bone.
    bool found = skeleton.m_NodeCount < kMaxSkinnedNodeCount;
    for (int32_t i = 0; found && i < count; ++i) {
        const int32_t node = skeleton.FindNodeIndex(hashes[i]);
        // Indices above 32767 turn negative here and keep their bits: 40000 is stored as -25536. A
        // missing node's -1 is stored as 0xFFFF, and the entries after it are not written.
        output[i] = static_cast<int16_t>(node);
        found = node >= 0;
    }
    if (found)
        return true;
    const std::string message = std::string("The input bones do not match the skeleton of the Avatar(") + avatarName +
                                ").\nPlease check if the Avatar is generated in optimized mode, or if the Avatar is "
                                "valid for the attached SkinnedMeshRenderer.";
    ReportError(__LINE__, message.c_str(), avatarInstanceID);
    return false;
}

void KinvarAnimation::PoseMatrices(const SkeletonPose& pose, const int16_t* nodes, int32_t count, Matrix4x4f* output) {
    for (int32_t i = 0; i < count; ++i) {
        // Undoes the narrowing done when bones were mapped: -25536 is 40000 again, and -1 becomes
        // 65535.
        const uint16_t node = static_cast<uint16_t>(nodes[i]);
        if (node < pose.m_X.size)
            output[i] = NodeMatrix(pose.m_X[node]);
        else
            output[i].SetIdentity();
    }
}

bool KinvarAnimation::DefaultPoseMatrices(const AvatarConstant& constant, const Transform& placement,
                                          const int16_t* nodes, int32_t count, Matrix4x4f* output) {
    if (constant.m_AvatarSkeleton.IsNull() || constant.m_DefaultPose.IsNull())
        return false;
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    kinvar::memory::KinvarAllocator allocator(g_AnimatorRuntimeLabel);
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    // The root is written at index 0 below, so an empty pose must be refused as well as a failed
    // creation.
    const bool made = local != nullptr && global != nullptr && local->m_X.size > 0;
    if (made) {
        SkeletonPoseCopy(*constant.m_DefaultPose, *local);
        const Vector3f position = placement.GetPosition();
        const Quaternionf rotation = placement.GetRotation();
        const Vector3f scale = placement.GetWorldScaleLossy();
        // Replaces the default pose's own root transform, and must come before the global pass,
        // which carries the placement down to the other nodes.
        local->m_X[0] = xform{{position.x, position.y, position.z, 0.0f},
                              {rotation.x, rotation.y, rotation.z, rotation.w},
                              {scale.x, scale.y, scale.z, 1.0f}};
        SkeletonPoseComputeGlobal(skeleton, *local, *global);
        PoseMatrices(*global, nodes, count, output);
    }
    // Both poses are temporary and go back to the allocator that made them; the matrices have
    // already been copied to the output.
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
    return made;
}

void* KinvarAnimation::SkinMatricesJob(void* data) {
    BoneMatrixJob& job = *static_cast<BoneMatrixJob*>(data);
    const auto* pose = static_cast<const SkeletonPose*>(job.poseSource);
    // Without a pose or bones the job leaves its output as it was.
    if (pose == nullptr || job.boneCount <= 0)
        return nullptr;
    PoseMatrices(*pose, job.boneRemap, job.boneCount, job.output);
    // The output array is also the input: each node matrix is replaced by its skinning matrix, so
    // no second buffer is needed.
    MultiplyMatrixArrayWithBase4x4(job.rootMatrix, job.output, job.bindPoses, job.output,
                                   static_cast<size_t>(job.boneCount));
    return nullptr;
}

void InstallAnimationModuleInterface() {
    // A repeated install keeps the existing module instead of leaking it.
    if (g_Module != nullptr)
        return;
    g_Module = new KinvarAnimation();
    SetIAnimation(g_Module);
}

void RemoveAnimationModuleInterface() {
    // Withdrawn before it is deleted, so the interface never points at a freed module; clearing
    // the pointer afterwards lets a later install create a new one.
    SetIAnimation(nullptr);
    delete g_Module;
    g_Module = nullptr;
}

} // namespace Orvex
