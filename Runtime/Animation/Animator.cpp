// Runtime/Animation/Animator.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorStateInfo.h"
#include "Runtime/Animation/AnimatorUpdatePass.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/HumanBodyNames.h"
#include "Runtime/Animation/KinvarAnimation.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/Retargeting.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Orvex {

// Binds an avatar and a controller to the transforms below a game object and runs their
// evaluation. Rebind builds the evaluation objects from the two assets, ClearBindings drops them
// when an asset changes or the component is deactivated, and EnsureBindings builds them again on
// demand. Parameter and state requests from scripts are written into these bound objects, so they
// have no effect while the animator is unbound. UpdateAnimators drives the evaluation in up to two
// passes, and renderer events can trigger one extra update when a culled animator comes into view.
MemLabelId g_AnimatorRuntimeLabel = kMemAnimation;

namespace {

// The two bools whose type-tree nodes carry this flag.
constexpr uint32_t kAnimatorFlagMeta = 0x800000;
// The numbers these reports are known by.
constexpr int32_t kBindingFailedLine = 1;
constexpr int32_t kInvalidLayerLine = 2;
constexpr int32_t kStateNotFoundLine = 3;
constexpr int32_t kNoStateMachineLine = 4;
constexpr int32_t kSynchronizedLayerLine = 5;

// The caller chooses the fourth component: SetAvatarXFromTransform passes 0 for a position and 1
// for a scale.
float4 Float4Of(const Vector3f& v, float w) {
    return float4{v.x, v.y, v.z, w};
}

float4 Float4Of(const Quaternionf& q) {
    return float4{q.x, q.y, q.z, q.w};
}

// The cast relies on InitializeClass registering this handler under the animator's own class ID.
// The integer payload is the mask of changed transform parts.
void HandleTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Animator*>(receiver)->OnTransformChanged(payload.GetInt());
}

// Serves the controller, motion and avatar messages alike. It only drops the bindings; the rebuild
// waits until something calls EnsureBindings or Rebind.
void HandleAssetChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Animator*>(receiver)->ClearBindings();
}

void HandleComponentAdded(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Animator*>(receiver)->OnComponentAdded(payload.GetAddress<Component>());
}

// The index is that of a state machine, not of a layer: callers take it from the layer's
// m_StateMachineIndex and check its range first.
const StateMachineMemory* LayerMachineMemory(const ControllerMemory& memory, uint32_t machineIndex) {
    return memory.m_StateMachineMemory.Get()[machineIndex].Get();
}

} // namespace

Animator::Animator(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Recorder(label) {}

Animator::~Animator() {
    // Leaves the user lists of both assets and removes the renderer callbacks, which carry this
    // pointer, before the evaluation objects are freed.
    m_ControllerNode.Clear();
    m_AvatarNode.Clear();
    ClearRenderers();
    FreeEvaluationObjects();
    m_BlockAllocator.ReleaseAll();
}

// ---- serialization ----

template <class TransferFunction>
void Animator::TransferFields(TransferFunction& transfer) {
    // Reading, writing, remapping and the type tree all run this one sequence, so the order of the
    // calls is the serialized layout. Moving or inserting a field changes all four together.
    Behaviour::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorFlagMeta);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorFlagMeta);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

void Animator::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void Animator::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

void Animator::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferFields(transfer);
}

void Animator::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Animator", this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

void Animator::Reset() {
    Behaviour::Reset();
    m_CullingMode = kCullAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kUpdateNormal;
    m_HasTransformHierarchy = true;
}

// ---- life cycle and the manager ----

void Animator::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // A changed update mode leaves the animator in the list of the old mode. With
    // m_UpdateListIndex 3 and the mode now kUpdateAnimatePhysics, the fixed index is still -1, so
    // it is removed here and UpdateManagerMembership below adds it again.
    if (!IsInMatchingList())
        RemoveFromManager();
    Rebind();
    RebuildRenderers();
    UpdateManagerMembership();
}

bool Animator::IsInMatchingList() const {
    // An index of -1 means that the animator is not in that list.
    return m_UpdateMode == kUpdateAnimatePhysics ? m_FixedUpdateListIndex != -1 : m_UpdateListIndex != -1;
}

void Animator::UpdateManagerMembership() {
    // Being in either list counts as listed, so this never moves an animator between the two
    // lists. A caller that changed the update mode has to remove it first, as OnLoaded does.
    const bool wanted = HasController() && IsActiveAndEnabled();
    const bool listed = m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1;
    if (wanted && !listed)
        AddToManager();
    else if (!wanted && listed)
        RemoveFromManager();
}

void Animator::Deactivate(int32_t deactivateMode) {
    Behaviour::Deactivate(deactivateMode);
    // Also takes the animator off the user lists of its assets, so an inactive one holds neither
    // bindings nor renderer callbacks.
    ClearBindings();
    ClearRenderers();
}

void Animator::AddToManager() {
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager() {
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

void Animator::OnTransformChanged(int32_t changeMask) {
    // Without bindings there may be no avatar memory to write to. Nothing is lost by ignoring the
    // change, since BindAvatar reads position, rotation and scale afresh.
    if (IsBound())
        SetAvatarXFromTransform(static_cast<uint32_t>(changeMask));
}

void Animator::SetAvatarXFromTransform(uint32_t changeMask) {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return;
    // Bit 1 stands for position, 2 for rotation and 8 for scale. A mask of 3 refreshes position
    // and rotation and leaves the stored scale alone.
    xform& avatarX = m_AvatarMemory->m_AvatarX;
    if ((changeMask & 1u) != 0)
        avatarX.t = Float4Of(transform->GetPosition(), 0.0f);
    if ((changeMask & 2u) != 0)
        avatarX.q = Float4Of(transform->GetRotation());
    if ((changeMask & 8u) != 0)
        avatarX.s = Float4Of(transform->GetWorldScaleLossy(), 1.0f);
}

// ---- assets ----

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const {
    return PPtr<RuntimeAnimatorController>::Resolve(m_Controller.GetInstanceID());
}

Avatar* Animator::GetAvatar() const {
    return PPtr<Avatar>::Resolve(m_Avatar.GetInstanceID());
}

const AvatarConstant* Animator::GetAvatarConstant() {
    // The test is on the avatar memory rather than on IsBound, because the avatar part can be
    // built without a controller. The result is still null when the game object is inactive or the
    // binding failed.
    if (m_AvatarMemory == nullptr)
        Rebind();
    return m_AvatarConstant;
}

bool Animator::IsHuman() const {
    const Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHuman();
}

const SkeletonPose* Animator::GetSkeletonPoseOutput() const {
    // SetVisible clears the ready flag before its catch-up update, so a pose from before the
    // culling is not handed out in the meantime.
    if (m_AvatarConstant == nullptr || m_AvatarMemory == nullptr || !m_AvatarMemory->m_SkeletonPoseOutputReady)
        return nullptr;
    return m_AvatarOutput->m_SkeletonPose;
}

// Falls back to the component's own transform when there is no avatar skeleton or the search finds
// nothing. The result is null only without a game object or transform.
Transform* Animator::GetAvatarRoot() const {
    Transform* own = GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
    const Avatar* avatar = GetAvatar();
    const AvatarConstant* constant = avatar != nullptr ? avatar->GetAsset() : nullptr;
    if (own == nullptr || constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return own;
    const Skeleton& skeleton = *constant->m_AvatarSkeleton;
    // Name IDs count only when there is one for every node.
    const OffsetArray<uint32_t>& names = constant->m_SkeletonNameIDArray;
    // A skeleton of 20 nodes with 18 name IDs gets null here, since indexing the IDs by node would
    // run past their end.
    const uint32_t* nameIDs = names.size >= skeleton.m_NodeCount ? names.data.Get() : nullptr;
    Transform* found = FindAvatarRoot(skeleton, nameIDs, *own, m_HasTransformHierarchy);
    return found != nullptr ? found : own;
}

bool Animator::HasOnAnimatorMove() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && (gameObject->GetMessageInterestMask() & kInterestAnimatorMove) != 0;
}

void Animator::SendOnAnimatorIK(int32_t layerIndex) {
    const GameObject* gameObject = GetGameObject();
    // The interest mask is tested first, so nothing is sent to a game object that does not handle
    // the message.
    if (gameObject != nullptr && (gameObject->GetMessageInterestMask() & kInterestAnimatorIK) != 0)
        SendMessage(kOnAnimatorIK, MessagePayload::Int(layerIndex));
}

// ---- binding ----

bool Animator::IsBound() const {
    // Bound means that the controller memory exists too. An animator with only an avatar has
    // avatar memory but does not count as bound, so the script operations reject it.
    return m_AvatarMemory != nullptr && !m_AvatarMemory->m_ControllerMemory.IsNull();
}

bool Animator::EnsureBindings() {
    if (IsBound())
        return true;
    Rebind();
    // Checked again because Rebind can leave the animator unbound, for instance when the game
    // object is inactive or no controller is assigned.
    return IsBound();
}

void Animator::Rebind() {
    const GameObject* gameObject = GetGameObject();
    // Returns before ClearBindings, so a call on an inactive object leaves the existing bindings
    // as they are.
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ClearBindings();
    const AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = GetAvatar()) {
        avatarConstant = avatar->GetAsset();
        // Attached before the binding is attempted; if that fails, ClearBindings below detaches
        // the node again.
        avatar->GetUsers().Attach(m_AvatarNode);
    }
    bool built = BindAvatar(avatarConstant);
    if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController()) {
        controller->GetUserList().Attach(m_ControllerNode);
        m_ControllerConstant = controller->GetControllerConstant();
        const ControllerBindingSet* clipBindings = controller->GetClipSet();
        // A controller without a constant or clip set is not a failure: built keeps the avatar's
        // result, no error is reported, and the animator merely stays unbound.
        if (built && clipBindings != nullptr && m_ControllerConstant != nullptr)
            built = BindController(*clipBindings);
    }
    if (!built) {
        // Nothing half-built stays behind: the next update tries again from nothing.
        ClearBindings();
        // ClearBindings has already freed everything, but the instance ID comes from the object
        // itself and still identifies it in the log.
        ReportError(kBindingFailedLine, "Animator: the controller and avatar could not be bound", GetInstanceID());
    }
}

bool Animator::BindAvatar(const AvatarConstant* constant) {
    if (constant == nullptr) {
        // Without an avatar an empty constant is created, so the rest of the binding needs no
        // special case. Only this one belongs to the animator, and m_OwnsAvatarConstant records
        // that for FreeEvaluationObjects.
        m_AvatarConstant = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), m_Allocator);
        m_OwnsAvatarConstant = m_AvatarConstant != nullptr;
    } else {
        // This constant belongs to the avatar asset. The ownership flag stays false, so it is not
        // destroyed with the bindings.
        m_AvatarConstant = const_cast<AvatarConstant*>(constant);
    }
    Transform* root = GetAvatarRoot();
    // A human whose skeleton maps do not fit its skeleton would be written through bad indices.
    if (m_AvatarConstant == nullptr || root == nullptr || !HumanSkeletonIndicesMatch(*m_AvatarConstant))
        return false;
    m_AvatarMemory = CreateAvatarMemory(*m_AvatarConstant, m_Allocator);
    m_AvatarInput = CreateAvatarEvalInput(*m_AvatarConstant, m_Allocator);
    m_AvatarWorkspace = CreateAvatarEvalWorkspace(*m_AvatarConstant, m_Allocator);
    m_AvatarOutput = CreateAvatarEvalOutput(*m_AvatarConstant, m_HasTransformHierarchy, m_Allocator);
    // With a transform hierarchy the skeleton is bound to transforms below the root; without one
    // only the exposed transforms are bound. BindController makes the same choice, and the two
    // must agree.
    m_AvatarBindings = m_HasTransformHierarchy ? BindAvatarTransforms(*root, m_AvatarConstant, m_Allocator)
                                               : BindExposedTransforms(*root, m_AvatarConstant, m_Allocator);
    if (m_AvatarMemory == nullptr || m_AvatarInput == nullptr || m_AvatarWorkspace == nullptr ||
        m_AvatarOutput == nullptr || m_AvatarBindings == nullptr)
        return false;
    // All three parts are read here because the memory is new. Later changes arrive through
    // OnTransformChanged with only their own bits.
    SetAvatarXFromTransform(1u | 2u | 8u);
    return true;
}

bool Animator::BindController(const ControllerBindingSet& clipBindings) {
    // Points into the controller's clip set without owning it. ClearBindings has to run when the
    // controller changes, before this pointer is used again.
    m_ClipBindings = &clipBindings;
    Transform* root = GetAvatarRoot();
    const ControllerConstant& controller = *m_ControllerConstant;
    m_ControllerBindings =
        m_HasTransformHierarchy
            ? BindAnimatorValues(clipBindings, *root, m_AvatarConstant, controller,
                                 m_AllowConstantClipSamplingOptimization, m_Allocator)
            : BindAnimatorValuesOptimized(clipBindings, *root, m_AvatarConstant, controller,
                                          m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (m_ControllerBindings == nullptr || m_ControllerBindings->avatarValueBinding == nullptr ||
        clipBindings.clipTables == nullptr)
        return false;
    const ControllerClipSet& clipSet = *clipBindings.clipTables;
    // The controller memory, the workspace and the output values are all created from this one
    // value layout, so that an index into it fits each of them.
    const ValueArrayConstant& values = *m_ControllerBindings->avatarValueBinding->valueConstant;
    ControllerMemory* memory = CreateControllerMemory(controller, *m_AvatarConstant, clipSet, values, m_Allocator);
    // Stored before the check at the end, so that when a later allocation fails Rebind's
    // ClearBindings finds and frees it. The pointers below are stored at once for the same reason.
    m_AvatarMemory->m_ControllerMemory.Set(memory);
    m_ClipSamplingMemory =
        CreateClipSamplingMemory(clipSet, m_ControllerBindings->constantsMatchDefaults, m_Allocator);
    m_AvatarWorkspace->m_ControllerWorkspace =
        CreateControllerEvalWorkspace(controller, *m_AvatarConstant, clipSet, values, m_Allocator);
    m_AvatarOutput->m_Values = ValueArrayCreate(values, m_Allocator);
    const uint32_t layerCount = controller.m_LayerArray.size;
    if (layerCount != 0) {
        // One request slot for each layer, which GotoState indexes by layer. The memory is raw, so
        // the slots are value-initialized before use.
        void* requests = m_Allocator.Allocate(sizeof(GotoStateInfo) * layerCount, alignof(GotoStateInfo));
        if (requests != nullptr) {
            m_AvatarInput->m_GotoStateInfos = static_cast<GotoStateInfo*>(requests);
            std::uninitialized_value_construct_n(m_AvatarInput->m_GotoStateInfos, layerCount);
        }
    }
    // A controller with no layers has no request slots, so their null pointer counts as a failure
    // only when there are layers.
    return memory != nullptr && m_ClipSamplingMemory != nullptr && m_AvatarWorkspace->m_ControllerWorkspace != nullptr &&
           m_AvatarOutput->m_Values != nullptr && (layerCount == 0 || m_AvatarInput->m_GotoStateInfos != nullptr);
}

void Animator::FreeEvaluationObjects() {
    DestroyClipSamplingMemory(m_ClipSamplingMemory, m_Allocator);
    DestroyAnimatorBoundSet(m_ControllerBindings, m_Allocator);
    DestroyAvatarTransformBinding(m_AvatarBindings, m_Allocator);
    // The controller workspace is reached through the avatar workspace and has to go first. The
    // controller memory below stands in the same relation to the avatar memory.
    if (m_AvatarWorkspace != nullptr)
        DestroyControllerEvalWorkspace(m_AvatarWorkspace->m_ControllerWorkspace, m_Allocator);
    DestroyAvatarEvalOutput(m_AvatarOutput, m_Allocator);
    DestroyAvatarEvalInput(m_AvatarInput, m_Allocator);
    if (m_AvatarMemory != nullptr)
        DestroyControllerMemory(m_AvatarMemory->m_ControllerMemory.Get(), m_Allocator);
    DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    DestroyAvatarEvalWorkspace(m_AvatarWorkspace, m_Allocator);
    // Destroyed only after the objects that were built from it, and only when BindAvatar created
    // it; otherwise it belongs to the avatar asset.
    if (m_OwnsAvatarConstant)
        DestroyAvatarConstant(m_AvatarConstant, m_Allocator);
    m_OwnsAvatarConstant = false;
    // Null pointers make IsBound false and let Rebind start from nothing. Without them a second
    // call would free the same objects twice.
    m_AvatarConstant = nullptr;
    m_AvatarInput = nullptr;
    m_AvatarOutput = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarWorkspace = nullptr;
    m_ControllerConstant = nullptr;
    m_ClipSamplingMemory = nullptr;
    m_ControllerBindings = nullptr;
    m_AvatarBindings = nullptr;
    m_ClipBindings = nullptr;
}

void Animator::ClearBindings() {
    // Raised before anything is freed, so listeners run while the evaluation objects still exist.
    InvokeEvent(kAnimatorEvent);
    FreeEvaluationObjects();
    m_ControllerNode.Clear();
    m_AvatarNode.Clear();
    // The blocks are released only after the Destroy calls above have finished with the objects.
    m_BlockAllocator.ReleaseAll();
}

// ---- culling ----

void Animator::RebuildRenderers() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // Clearing first keeps a renderer from being listed twice and from getting a second callback.
    ClearRenderers();
    // The other culling modes do not depend on renderers: the animator counts as visible and
    // registers no callbacks.
    if (m_CullingMode != kCullBasedOnRenderers) {
        m_Visible = true;
        return;
    }
    if (Transform* transform = gameObject->GetTransformComponent())
        CollectRenderers(*transform);
    // With no renderer no visibility event can arrive, so the flag is settled here.
    if (m_Renderers.empty())
        m_Visible = false;
}

void Animator::CollectRenderers(Transform& transform) {
    if (const GameObject* gameObject = transform.GetGameObject()) {
        // Takes at most one renderer from each game object, then goes on depth first through the
        // children, so the list covers the whole subtree.
        if (Component* found = gameObject->QueryComponentDerivedFrom(Renderer::kClassID)) {
            Renderer* renderer = static_cast<Renderer*>(found);
            m_Renderers.push_back(renderer);
            renderer->AddEvent(&Animator::OnRendererEvent, this);
        }
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child);
}

void Animator::OnRendererEvent(void* userData, Object* sender, int32_t eventCode) {
    Animator& animator = *static_cast<Animator*>(userData);
    if (eventCode == kBecameVisibleEvent) {
        // One visible renderer is enough, so the others need no check.
        animator.SetVisible(true);
    } else if (eventCode == kBecameInvisibleEvent) {
        // Another renderer may still be in view. With three renderers, two of them visible, losing
        // one leaves the animator visible.
        animator.SetVisible(animator.IsAnyRendererVisible());
    } else if (eventCode == kWillDestroyEvent) {
        std::vector<Renderer*>& renderers = animator.m_Renderers;
        // The renderer being destroyed leaves the list before visibility is worked out, so its
        // state no longer counts. The last entry takes its place, as the order of the list does
        // not matter.
        const auto found = std::find(renderers.begin(), renderers.end(), sender);
        if (found != renderers.end()) {
            *found = renderers.back();
            renderers.pop_back();
        }
        animator.SetVisible(animator.IsAnyRendererVisible());
    }
}

void Animator::ClearRenderers() {
    // The callbacks carry this pointer, so each has to be removed before the list forgets its
    // renderer.
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

bool Animator::IsAnyRendererVisible() const {
    // An empty list gives false, so losing the last renderer makes the animator invisible.
    return std::any_of(m_Renderers.begin(), m_Renderers.end(),
                       [](const Renderer* renderer) { return renderer->GetIsVisible(); });
}

void Animator::SetVisible(bool visible) {
    // Only the change from hidden to visible leads to an update. The flag itself is stored before
    // the early return, so it is right even when no update follows.
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    const AnimatorManager* manager = GetAnimatorManager();
    const float deltaTime = AnimatorManager::GetFrameDeltaTime();
    // EnsureBindings stands last because it may build everything; the cheaper tests rule out most
    // calls. Past this point the avatar memory is known to exist.
    if (!becameVisible || manager == nullptr || !AnimatorManager::IsWorldPlaying() || deltaTime == 0.0f ||
        (m_UpdateListIndex == -1 && m_FixedUpdateListIndex == -1) || !EnsureBindings())
        return;
    // Catch the pose up at once, so the first visible frame does not show the culled one.
    const bool firstEval = m_AvatarMemory->m_FirstEval;
    m_AvatarMemory->m_FirstEval = true;
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    // The first pass runs only if the first-evaluation flag was already set before this call;
    // otherwise the second pass alone refreshes the pose. The unscaled delta is 0.
    UpdateAnimators(&self, 1, deltaTime, firstEval, true, 0.0f);
}

void Animator::OnComponentAdded(Component* component) {
    // Any added component sends this message, but only one derived from Renderer can change the
    // list, which is then collected anew.
    if (component != nullptr && Object::IsDerivedFrom(component->GetClassID(), Renderer::kClassID))
        RebuildRenderers();
}

// ---- script operations ----

uint32_t Animator::StringToHash(const char* name) {
    // A null name gives 0, the hash that GotoState takes together with layer -1 to mean layer 0.
    return name != nullptr ? ComputeAnimationCRC32(name) : 0u;
}

// Writes the value straight into the controller memory and tells through the result why it could
// not. Triggers share the bool storage, so this serves both kinds.
int32_t Animator::SetBoolParameter(uint32_t hash, uint8_t value) {
    if (!IsBound())
        return kParameterUnbound;
    const ValueArrayConstant* parameters = m_ControllerConstant->m_Values.Get();
    const int32_t index = ValueArrayConstantFindIndex(parameters, hash);
    if (index < 0)
        return kParameterMissing;
    const ControllerClipSet* clipSet = m_ControllerBindings->avatarValueBinding->clipTables;
    // A binding index other than -1 means that a curve drives the parameter. This is tested before
    // the type, so a curve-driven float reports the curve and not a type mismatch.
    if (clipSet != nullptr && clipSet->m_ParameterBindingIndex != nullptr &&
        clipSet->m_ParameterBindingIndex[index] != -1)
        return kParameterControlledByCurve;
    const ValueConstant& parameter = parameters->m_ValueArray[static_cast<uint32_t>(index)];
    if (parameter.m_Type != kBoolValueKind && parameter.m_Type != kTriggerValueKind)
        return kParameterTypeMismatch;
    // The index found above is the position among all parameters, while m_Index is the position
    // within the bool values. The two differ as soon as other kinds are mixed in.
    m_AvatarMemory->m_ControllerMemory->m_Values->m_BoolValues[parameter.m_Index] = value;
    return kParameterDone;
}

void Animator::ReportParameterResult(const char* name, int32_t result) const {
    // Done and unbound have no text, so setting a parameter on an unbound animator gives no
    // warning.
    const char* format = result == kParameterControlledByCurve ? "Parameter '%s' is controlled by a curve."
                         : result == kParameterMissing         ? "Parameter '%s' does not exist."
                         : result == kParameterTypeMismatch    ? "Parameter type '%s' does not match."
                                                               : nullptr;
    if (format == nullptr)
        return;
    char text[512];
    // A long name is cut to fit the buffer, and the text stays terminated.
    std::snprintf(text, sizeof(text), format, name != nullptr ? name : "");
    ReportLogMessage(text, 0, "", 0, kLogWarning, GetInstanceID(), 0);
}

void Animator::SetBoolString(const char* name, bool value) {
    // The result is reported here because the name is still at hand; the hash alone could not
    // identify the parameter in the warning.
    ReportParameterResult(name, SetBool(StringToHash(name), value));
}

void Animator::SetTriggerString(const char* name) {
    ReportParameterResult(name, SetTrigger(StringToHash(name)));
}

void Animator::ResetTriggerString(const char* name) {
    ReportParameterResult(name, ResetTrigger(StringToHash(name)));
}

// An unbound animator gives false without a report, while a bad index is reported. A true result
// lets callers use m_ControllerConstant and index its layers unchecked.
bool Animator::CheckLayer(int32_t layer) const {
    if (!IsBound())
        return false;
    if (layer < 0 || static_cast<uint32_t>(layer) >= m_ControllerConstant->m_LayerArray.size) {
        ReportError(kInvalidLayerLine, "Invalid Layer Index");
        return false;
    }
    return true;
}

bool Animator::FindStateLayer(const ControllerConstant& controller, uint32_t stateHash, int32_t& layer,
                              int32_t& stateIndex) {
    for (uint32_t l = 0; l < controller.m_LayerArray.size; ++l) {
        const LayerConstant& constant = *controller.m_LayerArray[l];
        // Layers with a motion set index other than 0 are synchronized and cannot take a request
        // of their own, so the search skips them, as it does layers without a valid state machine.
        if (constant.m_StateMachineMotionSetIndex != 0 || constant.m_StateMachineIndex == LayerConstant::kNoStateMachine ||
            constant.m_StateMachineIndex >= controller.m_StateMachineArray.size)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[constant.m_StateMachineIndex];
        for (uint32_t s = 0; s < machine.m_StateConstantArray.size; ++s) {
            const StateConstant& state = *machine.m_StateConstantArray[s];
            // Either the path hash or the name hash matches. Layers are searched in order, so a
            // name found in layers 1 and 2 gives layer 1.
            if (state.m_PathID == stateHash || state.m_NameID == stateHash) {
                layer = static_cast<int32_t>(l);
                stateIndex = static_cast<int32_t>(s);
                return true;
            }
        }
    }
    return false;
}

void Animator::GotoState(int32_t layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                         float transitionTime) {
    if (!IsBound())
        return;
    const ControllerConstant& controller = *m_ControllerConstant;
    // Without a layer or a state the request goes to layer 0. A layer of -1 with a hash searches
    // for the first layer that has the state.
    if (layer == -1 && stateHash == 0) {
        layer = 0;
    } else if (layer == -1) {
        int32_t stateIndex = -1;
        // When the search fails the layer stays -1, and CheckLayer below stops the call.
        if (!FindStateLayer(controller, stateHash, layer, stateIndex))
            ReportError(kStateNotFoundLine, "Animator.GotoState: State could not be found");
    }
    if (!CheckLayer(layer))
        return;
    const LayerConstant& layerConstant = *controller.m_LayerArray[static_cast<uint32_t>(layer)];
    if (layerConstant.m_StateMachineIndex == LayerConstant::kNoStateMachine)
        return;
    if (layerConstant.m_StateMachineIndex >= controller.m_StateMachineArray.size) {
        ReportError(kNoStateMachineLine, "Animator.GotoState: Cannot find statemachine");
        return;
    }
    if (layerConstant.m_StateMachineMotionSetIndex != 0) {
        ReportError(kSynchronizedLayerLine, "Calling Animator.GotoState on Synchronize layer");
        return;
    }
    // Negative infinity asks for the state to start only if it is not already the current one. If
    // it is, nothing happens; otherwise the state starts at time 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        AnimatorStateInfo current;
        if (GetAnimatorStateInfo(layer, 1, current) &&
            (current.m_PathHash == stateHash || current.m_NameHash == stateHash))
            return;
        normalizedTime = 0.0f;
    }
    ControllerMemory& memory = *m_AvatarMemory->m_ControllerMemory;
    // The flag belongs to the state machine and the request to the layer, so they are indexed
    // differently: layer 2 using machine 1 sets flag 1 and fills slot 2.
    memory.m_StateMachineMemory.Get()[layerConstant.m_StateMachineIndex]->m_ActiveGotoState = true;
    // There is one slot per layer, so a second call before the slot is consumed replaces the
    // first.
    GotoStateInfo& request = m_AvatarInput->m_GotoStateInfos[layer];
    request.m_StateID = stateHash;
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = transitionTime;
}

// A which of 1 asks for the current state; any other value asks for the next one, which exists
// only during a transition. When the result is false, info is left untouched.
bool Animator::GetAnimatorStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) {
    if (!CheckLayer(layer))
        return false;
    const ControllerConstant& controller = *m_ControllerConstant;
    const uint32_t machineIndex = controller.m_LayerArray[static_cast<uint32_t>(layer)]->m_StateMachineIndex;
    if (machineIndex == LayerConstant::kNoStateMachine || machineIndex >= controller.m_StateMachineArray.size)
        return false;
    const StateMachineMemory& memory = *LayerMachineMemory(*m_AvatarMemory->m_ControllerMemory, machineIndex);
    const bool current = which == 1;
    if (!current && !memory.m_InTransition)
        return false;
    const uint32_t stateIndex = current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    const StateMachineConstant& machine = *controller.m_StateMachineArray[machineIndex];
    // The index comes from runtime memory, so it is checked against the constant before use.
    if (stateIndex >= machine.m_StateConstantArray.size)
        return false;
    const StateConstant& state = *machine.m_StateConstantArray[stateIndex];
    info.m_NameHash = state.m_NameID;
    info.m_PathHash = state.m_PathID;
    // Times and lengths come from the memory, since they change while playing; the hashes and the
    // loop flag come from the constant.
    info.m_NormalizedTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    info.m_Length = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    info.m_TagHash = state.m_TagID;
    info.m_Loop = state.m_Loop != 0 ? 1 : 0;
    return true;
}

void Animator::Update(float deltaTime) {
    // The delta given stands for the unscaled one too, so an unscaled-time animator advances by it.
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, true, true, deltaTime);
}

void Animator::UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstPass,
                               bool secondPass, float unscaledDeltaTime) {
    AnimatorUpdatePass pass(animators, count);
    // One pass object serves both halves, so they work on the same set of animators. The first
    // half is told whether the second will follow.
    if (firstPass)
        pass.RunFirstPass(deltaTime, unscaledDeltaTime, secondPass);
    if (secondPass)
        pass.RunSecondPass(deltaTime);
}

// ---- class ----

void Animator::InitializeClass() {
    CreateHumanBodyNames();
    BuildCurveNameTable();
    RegisterAvatarConstantRenames();
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParameterInt);
    // Each of these changes can leave bindings pointing at data the asset no longer has, so all
    // three lead to ClearBindings.
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &HandleAssetChanged);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &HandleAssetChanged);
    RegisterMessageHandler(kClassID, kOnDidModifyAvatar, &HandleAssetChanged);
    // The payload type is given so that the handler can read the address as a Component.
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &HandleComponentAdded, Component::kClassID);
    InitializeAnimatorManager();
    InstallAnimationModuleInterface();
}

void Animator::CleanupClass() {
    // Undoes the setup in reverse: the module interface goes before the manager, and the body
    // names go last.
    RemoveAnimationModuleInterface();
    CleanupAnimatorManager();
    DestroyHumanBodyNames();
}

ORVEX_IMPLEMENT_CLASS(Animator, Animator::kClassID, Behaviour::kClassID, &Animator::InitializeClass, nullptr,
                      &Animator::CleanupClass)

} // namespace Orvex
