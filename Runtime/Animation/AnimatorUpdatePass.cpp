// Runtime/Animation/AnimatorUpdatePass.cpp
#include "Runtime/Animation/AnimatorUpdatePass.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/ControllerEvaluation.h"
#include "Runtime/Animation/Runtime/LayerCombination.h"
#include "Runtime/Animation/Runtime/Retargeting.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {

namespace {

Transform* OwnTransform(const Animator& animator) {
    const GameObject* gameObject = animator.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

bool HasRootSource(const AvatarConstant& avatar) {
    return AvatarIsHuman(avatar) || AvatarHasRootMotionBone(avatar);
}

// Animators a thread evaluates and writes in one batch of a quiet update with workers: enough to
// outweigh handing the batch to a job group, whose records and transforms stay in its cache until
// the batch is flushed.
constexpr size_t kQuietAnimatorsPerThread = 16;

// One share for each worker and one for the main thread, which takes jobs while it waits. Alone,
// the main thread has no hand-off to outweigh: it flushes each animator right after writing it,
// while the transforms it wrote are still in the first-level cache, which a batch of them is not.
size_t QuietBatchSize() {
    const JobScheduler* scheduler = GetJobScheduler();
    const int32_t workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    return workers > 0 ? kQuietAnimatorsPerThread * static_cast<size_t>(workers + 1) : 1;
}

float4 Multiply(const float4& a, const float4& b) {
    return float4{a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

void PrefetchForWrite(const void* begin, size_t bytes) {
    const auto* at = static_cast<const uint8_t*>(begin);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(at + offset, 1, 3);
}

template <class T>
void PrefetchForWrite(const OffsetArray<T>& values) {
    PrefetchForWrite(values.begin(), sizeof(T) * values.size);
}

// An evaluation's first stores go to the clip output and the value arrays, whose lines the other
// animators' evaluations have pushed out of the nearest caches since this one's last frame: asked
// for before the state machines run, they arrive while those read, instead of stalling the stores.
void PrefetchEvaluationWrites(const ClipSamplingMemory& clips, const ValueArray* values) {
    PrefetchForWrite(clips.m_Output->values, sizeof(float) * clips.m_OutputCount);
    if (values == nullptr)
        return;
    PrefetchForWrite(values->m_PositionValues);
    PrefetchForWrite(values->m_QuaternionValues);
    PrefetchForWrite(values->m_ScaleValues);
    PrefetchForWrite(values->m_FloatValues);
}

bool ControllerHasEventClips(const RuntimeAnimatorController& controller) {
    DynamicArray<PPtr<AnimationClip>> clips;
    controller.GetAnimationClips(clips);
    return std::any_of(clips.begin(), clips.end(), [](const PPtr<AnimationClip>& clip) {
        const AnimationClip* resolved = PPtr<AnimationClip>::Resolve(clip.GetInstanceID());
        return resolved != nullptr && resolved->HasAnimationEvents();
    });
}

} // namespace

AnimatorUpdatePass::AnimatorUpdatePass(Animator* const* animators, size_t count) : m_Animators(animators, animators + count) {}

void AnimatorUpdatePass::RunStage(const std::vector<Animator*>& animators, StageJob function) {
    JobScheduler* scheduler = GetJobScheduler();
    // Without a scheduler the stage runs here, with no job list to build for it.
    if (scheduler == nullptr) {
        for (Animator* animator : animators)
            if (animator->IsBound())
                function(animator);
        return;
    }
    std::vector<Job> jobs;
    jobs.reserve(animators.size());
    for (Animator* animator : animators)
        if (animator->IsBound())
            jobs.push_back(Job{function, animator, nullptr});
    if (jobs.empty())
        return;
    const int32_t count = static_cast<int32_t>(jobs.size());
    const int32_t group = scheduler->BeginGroup(count);
    // Without a free group (an update started from inside another one) the stage runs here.
    if (group == -1 || !scheduler->SubmitJobs(group, jobs.data(), count))
        for (const Job& job : jobs)
            job.function(job.userData);
    if (group != -1)
        scheduler->WaitForGroup(group);
}

// ---- first pass ----

void AnimatorUpdatePass::RunFirstPass(float deltaTime, float unscaledDeltaTime, bool secondPassFollows) {
    std::vector<Animator*> bound;
    bound.reserve(m_Animators.size());
    const bool playing = AnimatorManager::IsWorldPlaying();
    for (Animator* animator : m_Animators) {
        if (!animator->EnsureBindings())
            continue;
        const bool unscaled = animator->GetUpdateMode() == kUpdateUnscaledTime && playing;
        animator->m_AvatarInput->m_DeltaTime = (unscaled ? unscaledDeltaTime : deltaTime) * animator->m_Speed;
        bound.push_back(animator);
    }
    if (secondPassFollows && IsQuiet(bound)) {
        RunQuietPasses(bound, deltaTime);
        return;
    }
    RunStage(bound, &ControllerUpdateJob);
    for (Animator* animator : bound)
        if (animator->IsBound())
            FireAnimationEvents(*animator);
    for (Animator* animator : bound)
        if (animator->IsBound())
            ApplyOnAnimatorMove(*animator);
}

// Quiet: the main-thread steps of both passes call nothing outside the animators' own records and
// the transforms below them (no clip events, "OnAnimatorMove", root motion, root curves written
// into a transform, IK layers for the scripts or properties other than transforms), so nothing an
// animator reads can tell whether the others before it were written yet.
bool AnimatorUpdatePass::IsQuiet(const std::vector<Animator*>& bound) {
    int32_t askedID = 0;
    bool askedHasEvents = false;
    for (const Animator* animator : bound) {
        const AnimatorBoundSet& bindings = *animator->m_ControllerBindings;
        if (HasRootSource(*animator->m_AvatarConstant) || animator->HasOnAnimatorMove() ||
            HasRootTransformBinding(bindings) || bindings.floatCount != 0 || bindings.objectReferenceCount != 0)
            return false;
        const int32_t controllerID = animator->m_Controller.GetInstanceID();
        if (!animator->m_FireEvents || controllerID == 0)
            continue;
        // Animators mostly share their controller: it is resolved and asked once for a run of them.
        if (controllerID != askedID) {
            askedID = controllerID;
            const RuntimeAnimatorController* controller = animator->GetRuntimeAnimatorController();
            askedHasEvents = controller != nullptr && ControllerHasEventClips(*controller);
        }
        if (askedHasEvents)
            return false;
    }
    return true;
}

// What is left of a quiet animator's first pass on the main thread, reading its transform into the
// avatar, goes before the jobs (without a root source the evaluation neither reads nor moves the
// avatar). Then each batch of animators is evaluated, written and flushed while what it evaluated
// and the transforms it wrote are still in the cache, instead of a second walk over all of them.
void AnimatorUpdatePass::RunQuietPasses(const std::vector<Animator*>& bound, float deltaTime) {
    for (Animator* animator : bound)
        animator->SetAvatarXFromTransform(kChangedPosition | kChangedRotation);
    const size_t batchSize = QuietBatchSize();
    std::vector<Animator*> batch;
    batch.reserve(batchSize);
    // Grown one animator at a time, the list would be reallocated several times every frame.
    m_Finished.reserve(bound.size());
    for (size_t first = 0; first < bound.size(); first += batchSize) {
        batch.assign(bound.begin() + static_cast<ptrdiff_t>(first),
                     bound.begin() + static_cast<ptrdiff_t>(std::min(bound.size(), first + batchSize)));
        for (Animator* animator : batch)
            animator->m_AvatarWorkspace->m_ControllerWorkspace->m_WriteBackRequested = animator->m_Visible;
        RunStage(batch, &UpdateAndWriteJob);
        for (Animator* animator : batch) {
            if (!animator->m_Visible)
                continue;
            FinishWrite(*animator, deltaTime);
            m_Finished.push_back(animator);
        }
    }
}

void* AnimatorUpdatePass::UpdateAndWriteJob(void* animator) {
    ControllerUpdateJob(animator);
    return WriteJob(animator);
}

void* AnimatorUpdatePass::ControllerUpdateJob(void* data) {
    Animator& animator = *static_cast<Animator*>(data);
    animator.m_DeltaPosition = Vector3f();
    const AvatarConstant& avatar = *animator.m_AvatarConstant;
    PrefetchEvaluationWrites(*animator.m_ClipSamplingMemory, animator.m_AvatarOutput->m_Values);
    EvaluateStateMachines(avatar, *animator.m_AvatarInput, *animator.m_AvatarOutput, *animator.m_AvatarMemory,
                          *animator.m_AvatarWorkspace, animator.m_ControllerConstant,
                          *animator.m_ClipBindings->clipTables);
    EvaluateLayers(*animator.m_ControllerBindings->avatarValueBinding, *animator.m_AvatarInput,
                   *animator.m_AvatarOutput, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace,
                   *animator.m_ClipSamplingMemory);
    MotionOutput* motion = animator.m_AvatarOutput->m_Motion;
    if (motion == nullptr || !HasRootSource(avatar))
        return nullptr;
    const xform& avatarX = animator.m_AvatarMemory->m_AvatarX;
    float4 delta = Multiply(motion->m_DX.t, avatarX.s);
    if (AvatarIsHuman(avatar)) {
        const float scale = avatar.m_Human->m_Scale;
        motion->m_TargetX.t = Float4Scale(motion->m_TargetX.t, scale);
        delta = Float4Scale(delta, scale);
    }
    const float4 world = QuatRotate(QuatNormalize(avatarX.q), delta);
    animator.m_DeltaPosition = Vector3f(world.x, world.y, world.z);
    ApplyRootMotionToAvatarX(avatar, *animator.m_AvatarInput, *animator.m_AvatarOutput, *animator.m_AvatarMemory);
    return nullptr;
}

void AnimatorUpdatePass::FireAnimationEvents(Animator& animator) {
    RuntimeAnimatorController* controller = animator.GetRuntimeAnimatorController();
    if (!animator.m_FireEvents || controller == nullptr ||
        animator.m_AvatarWorkspace->m_ControllerWorkspace->m_EvaluatedClipCount == 0)
        return;
    DynamicArray<PPtr<AnimationClip>> clips;
    controller->GetAnimationClips(clips);
    // Handlers run script code: the animator may be unbound and the records gone after any event.
    for (int32_t i = 0; animator.IsBound(); ++i) {
        const ControllerEvalWorkspace& workspace = *animator.m_AvatarWorkspace->m_ControllerWorkspace;
        if (i >= workspace.m_EvaluatedClipCount)
            break;
        const EvaluatedClipRecord record = workspace.m_EvaluatedClips[i];
        if (record.m_ClipIndex < 0 || static_cast<size_t>(record.m_ClipIndex) >= clips.size())
            continue;
        AnimationClip* clip = PPtr<AnimationClip>::Resolve(clips[static_cast<size_t>(record.m_ClipIndex)].GetInstanceID());
        if (clip == nullptr || !clip->HasAnimationEvents())
            continue;
        if (record.m_Reverse)
            clip->FireAnimationEvents(record.m_Time, record.m_PreviousTime, animator);
        else
            clip->FireAnimationEvents(record.m_PreviousTime, record.m_Time, animator);
    }
}

void AnimatorUpdatePass::ApplyOnAnimatorMove(Animator& animator) {
    Transform* transform = OwnTransform(animator);
    if (transform == nullptr)
        return;
    if (animator.HasOnAnimatorMove()) {
        animator.SendMessage(kOnAnimatorMove, MessagePayload());
    } else if (!animator.m_ApplyRootMotion || !HasRootSource(*animator.m_AvatarConstant)) {
        if (HasRootTransformBinding(*animator.m_ControllerBindings))
            WriteRootTransformValues(*animator.m_ControllerBindings, *animator.m_AvatarOutput->m_Values, *transform);
    } else {
        ApplyBuiltinRootMotion(animator);
    }
    if (!animator.IsBound())
        return;
    xform& avatarX = animator.m_AvatarMemory->m_AvatarX;
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    avatarX.t = float4{position.x, position.y, position.z, 0.0f};
    avatarX.q = float4{rotation.x, rotation.y, rotation.z, rotation.w};
}

void AnimatorUpdatePass::ApplyBuiltinRootMotion(Animator& animator) {
    const float4 q = QuatNormalize(animator.m_AvatarMemory->m_AvatarX.q);
    RootMotionData data;
    data.deltaPosition = animator.m_DeltaPosition;
    data.targetRotation = Quaternionf(q.x, q.y, q.z, q.w);
    const MotionOutput* motion = animator.m_AvatarOutput->m_Motion;
    data.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
    data.didApply = false;
    animator.SendMessage(kOnAnimatorMoveBuiltin, MessagePayload::Address(kMessageParameterRootMotion, &data));
    if (data.didApply || !animator.IsBound())
        return;
    Transform* transform = OwnTransform(animator);
    const float4& t = animator.m_AvatarMemory->m_AvatarX.t;
    if (transform != nullptr)
        transform->SetPositionAndRotation(Vector3f(t.x, t.y, t.z), data.targetRotation);
}

// ---- second pass ----

void AnimatorUpdatePass::RunSecondPass(float deltaTime) {
    std::vector<Animator*> visible;
    std::vector<Animator*> humans;
    visible.reserve(m_Animators.size());
    humans.reserve(m_Animators.size());
    size_t layerCount = 0;
    // The animators finished by a quiet first pass come in the same order as in the list.
    size_t finished = 0;
    for (Animator* animator : m_Animators) {
        if (!animator->EnsureBindings() || !animator->m_Visible)
            continue;
        if (finished < m_Finished.size() && m_Finished[finished] == animator) {
            ++finished;
            continue;
        }
        visible.push_back(animator);
        animator->m_AvatarWorkspace->m_ControllerWorkspace->m_WriteBackRequested = true;
        layerCount = std::max<size_t>(layerCount, animator->m_ControllerConstant->m_LayerArray.size);
        if (AvatarIsHuman(*animator->m_AvatarConstant)) {
            humans.push_back(animator);
            animator->m_AvatarWorkspace->m_ControllerWorkspace->m_IKRequested = true;
        }
    }
    RunStage(humans, &RetargetJob);
    RunStage(humans, &IKJob);
    RunStage(humans, &WriteJob);
    SendIKLayers(humans, layerCount);
    RunStage(visible, &WriteJob);
    for (Animator* animator : visible)
        FinishWrite(*animator, deltaTime);
}

void AnimatorUpdatePass::SendIKLayers(const std::vector<Animator*>& humans, size_t layerCount) {
    for (size_t i = 0; i < layerCount; ++i) {
        for (Animator* animator : humans) {
            if (!animator->IsBound())
                continue;
            const OffsetPtrArray<LayerConstant>& layers = animator->m_ControllerConstant->m_LayerArray;
            const bool takesPart = i < layers.size && layers[static_cast<uint32_t>(i)]->m_IKPass != 0;
            if (takesPart)
                animator->SendOnAnimatorIK(static_cast<int32_t>(i));
            if (!animator->IsBound())
                continue;
            ControllerEvalWorkspace& workspace = *animator->m_AvatarWorkspace->m_ControllerWorkspace;
            workspace.m_IKRequested = takesPart;
            workspace.m_WriteBackRequested = takesPart;
        }
        RunStage(humans, &IKJob);
        RunStage(humans, &WriteJob);
    }
}

void* AnimatorUpdatePass::RetargetJob(void* data) {
    Animator& animator = *static_cast<Animator*>(data);
    RetargetHumanPose(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                      *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, animator.m_ControllerConstant);
    return nullptr;
}

void* AnimatorUpdatePass::IKJob(void* data) {
    Animator& animator = *static_cast<Animator*>(data);
    if (!animator.m_AvatarWorkspace->m_ControllerWorkspace->m_IKRequested)
        return nullptr;
    SolveHumanIK(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                 *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, animator.m_ControllerConstant);
    HumanSkeletonPoseToOutput(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                              *animator.m_AvatarMemory, *animator.m_AvatarWorkspace);
    return nullptr;
}

// Without transforms of its own the animator keeps a global pose of its skeleton.
void AnimatorUpdatePass::BuildSkeletonPoseOutput(Animator& animator) {
    const AvatarConstant& avatar = *animator.m_AvatarConstant;
    AvatarEvalOutput& output = *animator.m_AvatarOutput;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_NodeCount == 0 || output.m_SkeletonPose == nullptr ||
        avatar.m_DefaultPose.IsNull())
        return;
    const bool human = AvatarIsHuman(avatar);
    const AvatarValueBinding& context = *animator.m_ControllerBindings->avatarValueBinding;
    SkeletonPoseFromValues(*skeleton, *avatar.m_DefaultPose, *output.m_Values, context.nodeValueIndices,
                           *output.m_SkeletonPose, human ? avatar.m_HumanSkeletonReverseIndexArray.data.Get() : nullptr,
                           0);
    if (!human)
        output.m_SkeletonPose->m_X[0] = animator.m_AvatarMemory->m_AvatarX;
    SkeletonPoseComputeGlobal(*skeleton, *output.m_SkeletonPose, *output.m_SkeletonPose);
    animator.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

void* AnimatorUpdatePass::WriteJob(void* data) {
    Animator& animator = *static_cast<Animator*>(data);
    ControllerEvalWorkspace& workspace = *animator.m_AvatarWorkspace->m_ControllerWorkspace;
    if (!workspace.m_WriteBackRequested)
        return nullptr;
    workspace.m_WriteBackRequested = false;
    const AvatarEvalOutput& output = *animator.m_AvatarOutput;
    if (animator.m_HasTransformHierarchy) {
        if (AvatarIsHuman(*animator.m_AvatarConstant) && output.m_SkeletonPose != nullptr)
            WriteSkeletonLocalPose(*animator.m_AvatarBindings, *output.m_SkeletonPose);
        WriteTransformValues(*animator.m_ControllerBindings, *output.m_Values, OwnTransform(animator));
    } else {
        BuildSkeletonPoseOutput(animator);
    }
    return nullptr;
}

void AnimatorUpdatePass::FinishWrite(Animator& animator, float deltaTime) {
    const GameObject* gameObject = animator.GetGameObject();
    if (!animator.IsBound() || gameObject == nullptr || !gameObject->IsActive())
        return;
    const AvatarEvalOutput& output = *animator.m_AvatarOutput;
    if (animator.m_HasTransformHierarchy) {
        if (Transform* root = OwnTransform(animator))
            FlushTransformChanges(*root, *animator.m_ControllerBindings, *animator.m_AvatarBindings);
    } else if (animator.m_AvatarMemory->m_SkeletonPoseOutputReady && output.m_SkeletonPose != nullptr) {
        WriteExposedTransformPoses(*animator.m_AvatarBindings, *output.m_SkeletonPose);
    }
    WriteFloatValues(*animator.m_ControllerBindings, *output.m_Values);
    WriteObjectReferenceValues(*animator.m_ControllerBindings, *output.m_Values);
    AvatarMemory& memory = *animator.m_AvatarMemory;
    memory.m_FirstEval = memory.m_FirstEval && deltaTime == 0.0f;
}

} // namespace Orvex
