// Runtime/Animation/Animator.h
#pragma once
// The component that plays a runtime animator controller on its game object and the hierarchy
// below it, optionally through an avatar. Its evaluation objects are built by the animator
// runtime; here it is made with its defaults and owns its allocators, user-list nodes and
// recorder.
#include "Runtime/Animation/BackReferenceNode.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/AvatarPlayback.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Avatar;
class Transform;
class RuntimeAnimatorController;
struct AnimatorBoundSet;
struct AvatarConstant;
struct AvatarEvalOutput;
struct AvatarMemory;
struct AvatarTransformBinding;
struct ControllerBindingSet;
struct ControllerConstant;
struct SkeletonPose;

// The memory label of the animator runtime's labelled allocations.
extern MemLabelId g_AnimatorRuntimeLabel;

class Animator : public Behaviour {
public:
    static constexpr int32_t kClassID = 95;
    static constexpr size_t kBlockAllocatorSize = 0x40000;

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    int32_t GetClassID() const override { return kClassID; }
    // The animator manager's update lists join these; until they exist the animator is in none.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    int32_t GetCullingMode() const { return m_CullingMode; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    int32_t GetUpdateListIndex() const { return m_UpdateListIndex; }
    int32_t GetFixedUpdateListIndex() const { return m_FixedUpdateListIndex; }
    bool IsVisible() const { return m_Visible; }
    const AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    // The avatar reference resolved; null for none.
    Avatar* GetAvatar() const;
    // The pose the last evaluation wrote, while the avatar memory says it is ready; else null.
    const SkeletonPose* GetSkeletonPoseOutput() const;
    // The transform the bindings are built on: the best match of the avatar's skeleton below this
    // game object, else its own transform.
    Transform* GetAvatarRoot() const;
    kinvar::memory::KinvarAllocator& GetAllocator() { return m_Allocator; }
    kinvar::memory::ChainedAllocator& GetBlockAllocator() { return m_BlockAllocator; }
    BackReferenceNode& GetAvatarNode() { return m_AvatarNode; }
    BackReferenceNode& GetControllerNode() { return m_ControllerNode; }

    // The class start-up and clean-up: the body model's name lists and the avatar's old field names.
    static void InitializeClass();
    static void CleanupClass();

private:
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = 0;
    int32_t m_UpdateMode = 0;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    int32_t m_UpdateListIndex = -1;
    int32_t m_FixedUpdateListIndex = -1;
    bool m_Visible = false;
    kinvar::memory::KinvarAllocator m_Allocator{g_AnimatorRuntimeLabel};
    AvatarConstant* m_AvatarConstant = nullptr;
    AvatarEvalOutput* m_AvatarOutput = nullptr;
    AvatarMemory* m_AvatarMemory = nullptr;
    const ControllerConstant* m_ControllerConstant = nullptr;
    AnimatorBoundSet* m_ControllerBindings = nullptr;
    AvatarTransformBinding* m_AvatarBindings = nullptr;
    const ControllerBindingSet* m_ClipBindings = nullptr;
    kinvar::memory::ChainedAllocator m_BlockAllocator{kBlockAllocatorSize};
    BackReferenceNode m_AvatarNode{this};
    BackReferenceNode m_ControllerNode{this};
    AvatarPlayback m_Recorder;
};

ORVEX_DECLARE_CLASS(Animator)

} // namespace Orvex
