// Runtime/Animation/Animation.h
#pragma once
// The legacy animation component: a list of clips with one state each, played, cross-faded and
// queued by name, and blended every frame by layer into the transforms and properties of its game
// object's hierarchy. While it plays it sits in one of the legacy animation manager's lists.
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class AnimationClip;
class AnimationState;
class BinaryTransferReader;
class BinaryTransferWriter;
class CurveKeyLookup;
class RemapPPtrTransfer;
class Renderer;
class Transform;
class TypeTreeTransfer;

// Whether the world plays; components join the manager only then. Installed by the player; none
// answers false.
using AnimationWorldPlayingQuery = bool (*)();
void SetAnimationWorldPlayingQuery(AnimationWorldPlayingQuery query);
bool IsAnimationWorldPlaying();

class Animation : public Behaviour {
public:
    static constexpr int32_t kClassID = 111;
    static constexpr int32_t kVersion = 3;
    static constexpr size_t kMaxActiveStates = 32;
    enum PlayMode : int32_t { kStopSameLayer = 0, kPlayQueued = 1, kStopAll = 4 };
    enum QueueMode : int32_t { kCompleteOthers = 0, kPlayNow = 2 };
    enum CullingType : int32_t { kAnimateAlways = 0, kAnimateWhenVisible = 1 };
    enum DirtyMask : int32_t { kRebindDirty = 1, kLayersDirty = 2 };

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Deactivate(int32_t deactivateMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass();

    // Playback.
    void BuildStates();
    AnimationState* GetState(const char* name);
    AnimationState* FindStateByClip(const AnimationClip* clip);
    size_t GetStateCount();
    AnimationState* GetStateAtIndex(size_t index);
    // Does not build the states.
    bool IsPlaying() const;
    // The state, or a clone queued behind it.
    bool IsPlaying(const char* name);
    // Always true; an unknown name is reported.
    bool Play(const char* name, int32_t mode);
    bool PlayDefaultAnimation(int32_t mode);
    void CrossFade(const char* name, float fadeLength, int32_t mode);
    AnimationState* CrossFadeQueued(const char* name, float fadeLength, int32_t queueMode, int32_t mode);
    AnimationState* QueueCrossFadeState(AnimationState* state, float fadeLength, int32_t queueMode, int32_t mode);
    void CrossFadeState(AnimationState* target, float fadeLength, int32_t mode, bool clearQueue);
    AnimationState* CloneState(AnimationState* state);
    void Stop();
    // Poses the hierarchy at the states' current times without advancing them.
    void Sample();

    // The manager's per-frame entry.
    void UpdateAnimation(double globalTime);

    // Culling by the visibility of the hierarchy's renderers.
    void SetVisible(bool visible);
    void RecomputeVisibility();
    void ClearCullingCallbacks();
    void RecomputeCulling();
    void SendTransformChanged();

    BehaviourListNode& GetManagerNode() { return m_ManagerNode; }
    const DynamicArray<CurveTarget>& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Transform*>& GetAffectedRootTransforms() const { return m_AffectedRootTransforms; }

    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kAnimateAlways;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    // Layers whose states are synchronised before each update.
    std::vector<int32_t> m_SyncedLayers;

private:
    struct QueuedAnimation {
        int32_t mode;
        float fadeLength;
        AnimationState* state;
    };

    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);
    void CollectRenderers(Transform& transform);
    void ReportNotFound(const char* name);
    void ReportNotAttached(const AnimationState& state);
    bool OwnsState(const AnimationState* state) const;
    void StopQueuedOnLayer(int32_t layer, bool allLayers);
    void DeleteState(size_t index);

    void SyncLayer(int32_t layer);
    void ProcessQueue(bool& needSample);
    void SampleInternal();
    void ValidateBoundCurves();
    void ReleaseBoundCurves();
    void RebuildBoundCurves();
    void SortStates();
    bool RebuildActiveStates();
    void BlendActiveStates();
    void BlendAllStates();
    template <class TakesPart>
    void BlendTargets(AnimationState* const* states, size_t count, TakesPart takesPart);
    void AddAdditiveStates();

    bool m_IsVisible = false;
    std::vector<Transform*> m_AffectedRootTransforms;
    uint32_t m_AffectedTransformMask = 0;
    std::vector<Renderer*> m_CachedRenderers;
    DynamicArray<CurveTarget> m_BoundCurves;
    std::vector<AnimationState*> m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int32_t m_ActiveStateCount = 0;
    int32_t m_DirtyMask = 0;
    // The loaded-object map's removal count when the bound targets were last found alive.
    uint64_t m_ValidatedRemovals = UINT64_MAX;
    BehaviourListNode m_ManagerNode{this};
    std::vector<QueuedAnimation> m_Queue;
};

// One weight per state for one target, by the layer rules: states are in sort order (highest layer
// first), takesPart[i] says whether state i animates the target; a layer group's weights use up
// its share of the influence and leave the rest to the layers below.
void ComputeLayerWeights(AnimationState* const* states, const bool* takesPart, size_t count, float* weights);

ORVEX_DECLARE_CLASS(Animation)

} // namespace Orvex
