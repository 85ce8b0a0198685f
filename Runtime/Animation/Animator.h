// Runtime/Animation/Animator.h
#pragma once
// The component that plays a runtime animator controller on its game object and the hierarchy
// below it, optionally through an avatar. It builds and owns the evaluation objects of the
// animator runtime (all at once, freed together), follows the visibility of the renderers below it
// and joins one of the animator manager's update lists.
#include "Runtime/Animation/BackReferenceNode.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/AvatarPlayback.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Avatar;
class Renderer;
class Transform;
class RuntimeAnimatorController;
struct AnimatorBoundSet;
struct AnimatorStateInfo;
struct AvatarConstant;
struct AvatarEvalInput;
struct AvatarEvalOutput;
struct AvatarEvalWorkspace;
struct AvatarMemory;
struct AvatarTransformBinding;
struct ClipSamplingMemory;
struct ControllerBindingSet;
struct ControllerConstant;
struct SkeletonPose;

// The memory label of the animator runtime's labelled allocations.
extern MemLabelId g_AnimatorRuntimeLabel;

// What SetBoolParameter answers.
enum AnimatorParameterResult : int32_t {
    kParameterDone = 0,
    kParameterTypeMismatch = 1,
    kParameterMissing = 2,
    kParameterUnbound = 3,
    kParameterControlledByCurve = 4,
};

enum AnimatorUpdateMode : int32_t { kUpdateNormal = 0, kUpdateAnimatePhysics = 1, kUpdateUnscaledTime = 2 };
enum AnimatorCullingMode : int32_t { kCullAlwaysAnimate = 0, kCullBasedOnRenderers = 1 };

class Animator : public Behaviour {
public:
    static constexpr int32_t kClassID = 95;
    static constexpr int32_t kVersion = 3;
    static constexpr size_t kBlockAllocatorSize = 0x40000;

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Bits 1 position, 2 rotation, 8 scale of the game object's transform; only while bound.
    void OnTransformChanged(int32_t changeMask);

    // Binding: every evaluation object is built from the current avatar and controller, or none is.
    void Rebind();
    void ClearBindings();
    bool EnsureBindings();
    bool IsBound() const;

    bool HasController() const { return m_Controller.GetInstanceID() != 0; }
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    Avatar* GetAvatar() const;
    // Binds first when nothing is bound.
    const AvatarConstant* GetAvatarConstant();
    bool IsHuman() const;
    // Null until a second pass built the global pose of an animator without its own transforms.
    const SkeletonPose* GetSkeletonPoseOutput() const;
    // The transform the bindings are built on: the best match of the avatar's skeleton below this
    // game object, else its own transform.
    Transform* GetAvatarRoot() const;
    bool HasOnAnimatorMove() const;
    void SendOnAnimatorIK(int32_t layerIndex);

    // Culling by the renderers below the animator.
    void SetVisible(bool visible);
    void RebuildRenderers();
    void ClearRenderers();
    bool IsAnyRendererVisible() const;
    void OnComponentAdded(Component* component);

    // Script operations: names are CRC-32 hashes of their UTF-8 bytes (0 for null).
    static uint32_t StringToHash(const char* name);
    int32_t SetBoolParameter(uint32_t hash, uint8_t value);
    int32_t SetBool(uint32_t hash, bool value) { return SetBoolParameter(hash, value ? 1 : 0); }
    int32_t SetTrigger(uint32_t hash) { return SetBoolParameter(hash, 1); }
    int32_t ResetTrigger(uint32_t hash) { return SetBoolParameter(hash, 0); }
    // The script side's calls by name: a failure is logged as a warning naming the parameter.
    void SetBoolString(const char* name, bool value);
    void SetTriggerString(const char* name);
    void ResetTriggerString(const char* name);
    // Layer -1 finds the layer of the state; a negative infinite time keeps a state already playing.
    void GotoState(int32_t layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                   float transitionTime);
    void Play(uint32_t stateHash, int32_t layer, float normalizedTime) { GotoState(layer, stateHash, normalizedTime, 0.0f, 0.0f); }
    // which: 1 the current state, 0 the state being blended into.
    bool GetAnimatorStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info);
    static bool FindStateLayer(const ControllerConstant& controller, uint32_t stateHash, int32_t& layer,
                               int32_t& stateIndex);
    using Behaviour::Update;
    // Both passes for this animator alone, advanced by deltaTime whatever its update mode.
    void Update(float deltaTime);
    void StopPlayback() { m_RecorderMode = 0; }

    // Both passes, or one, over the animators; unscaledDeltaTime drives unscaled-time animators
    // while the world plays.
    static void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstPass,
                                bool secondPass, float unscaledDeltaTime);

    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode) { m_CullingMode = mode; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }
    void SetController(PPtr<RuntimeAnimatorController> controller) { m_Controller = controller; }
    void SetAvatar(PPtr<Avatar> avatar) { m_Avatar = avatar; }
    int32_t GetUpdateListIndex() const { return m_UpdateListIndex; }
    int32_t GetFixedUpdateListIndex() const { return m_FixedUpdateListIndex; }
    void SetUpdateListIndex(int32_t index) { m_UpdateListIndex = index; }
    void SetFixedUpdateListIndex(int32_t index) { m_FixedUpdateListIndex = index; }
    bool IsVisible() const { return m_Visible; }
    int32_t GetRecorderMode() const { return m_RecorderMode; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    size_t GetRendererCount() const { return m_Renderers.size(); }
    kinvar::memory::KinvarAllocator& GetAllocator() { return m_Allocator; }
    kinvar::memory::ChainedAllocator& GetBlockAllocator() { return m_BlockAllocator; }
    BackReferenceNode& GetAvatarNode() { return m_AvatarNode; }
    BackReferenceNode& GetControllerNode() { return m_ControllerNode; }
    AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    AvatarEvalInput* GetAvatarInput() const { return m_AvatarInput; }
    AvatarEvalOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    AvatarEvalWorkspace* GetAvatarWorkspace() const { return m_AvatarWorkspace; }
    const ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    const AnimatorBoundSet* GetControllerBindings() const { return m_ControllerBindings; }

    // The class start-up and clean-up: message handlers, the manager, name tables.
    static void InitializeClass();
    static void CleanupClass();

private:
    friend class AnimatorUpdatePass;

    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    bool BindAvatar(const AvatarConstant* constant);
    bool BindController(const ControllerBindingSet& clipBindings);
    void FreeEvaluationObjects();
    void UpdateManagerMembership();
    bool IsInMatchingList() const;
    void CollectRenderers(Transform& transform);
    void SetAvatarXFromTransform(uint32_t changeMask);
    // Fails quietly when unbound, with "Invalid Layer Index" for a layer outside the controller.
    bool CheckLayer(int32_t layer) const;
    void ReportParameterResult(const char* name, int32_t result) const;
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);

    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kCullAlwaysAnimate;
    int32_t m_UpdateMode = kUpdateNormal;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    int32_t m_UpdateListIndex = -1;
    int32_t m_FixedUpdateListIndex = -1;
    bool m_Visible = false;
    kinvar::memory::KinvarAllocator m_Allocator{g_AnimatorRuntimeLabel};
    AvatarConstant* m_AvatarConstant = nullptr;
    AvatarEvalInput* m_AvatarInput = nullptr;
    AvatarEvalOutput* m_AvatarOutput = nullptr;
    AvatarMemory* m_AvatarMemory = nullptr;
    AvatarEvalWorkspace* m_AvatarWorkspace = nullptr;
    const ControllerConstant* m_ControllerConstant = nullptr;
    ClipSamplingMemory* m_ClipSamplingMemory = nullptr;
    AnimatorBoundSet* m_ControllerBindings = nullptr;
    AvatarTransformBinding* m_AvatarBindings = nullptr;
    const ControllerBindingSet* m_ClipBindings = nullptr;
    bool m_OwnsAvatarConstant = false;
    kinvar::memory::ChainedAllocator m_BlockAllocator{kBlockAllocatorSize};
    Vector3f m_DeltaPosition;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    std::vector<Renderer*> m_Renderers;
    BackReferenceNode m_AvatarNode{this};
    BackReferenceNode m_ControllerNode{this};
    AvatarPlayback m_Recorder;
    int32_t m_RecorderMode = 0;
};

ORVEX_DECLARE_CLASS(Animator)

} // namespace Orvex
