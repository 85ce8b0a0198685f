// Runtime/Animation/Animation.cpp
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveBinding.h"
#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex {

namespace {

// Plays legacy clips on a game object by turning the clip list into AnimationState objects on
// first demand and writing their blended curve values straight into the animated objects. Play and
// cross-fade calls only change state weights, enabled flags and the queue; UpdateAnimation then
// advances time, starts queued clones and samples. The states, the bound targets and the dirty
// mask are shared by nearly all methods: index j of m_BoundCurves is also index j of a state's
// curve array, and the mask puts off rebinding and sorting until SampleInternal. That method must
// validate, rebind and sort before it blends, and additive states come after the blend.
constexpr uint32_t kClipReferenceFlags = 2048;
// Weights at or below this count as silent; it also guards the divisions by a total weight in
// ComputeLayerWeights and SyncLayer.
constexpr float kAudibleWeight = 0.0001f;
// Fades of this length or shorter are applied at once instead of over time.
constexpr float kNoFadeLength = 0.001f;
constexpr uint32_t kAnimatePhysicsChangeFlag = 16;
constexpr const char* kCloneSuffix = " - Queued Clone";

// While no query is set, the world counts as not playing, so nothing is linked to the manager or
// started automatically.
AnimationWorldPlayingQuery g_WorldPlaying = nullptr;

bool WorldPlaying() {
    return g_WorldPlaying != nullptr && g_WorldPlaying();
}

double CurrentTime() {
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

bool IsAudible(const AnimationState& state) {
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kAudibleWeight;
}

// Scratch of the blend: on the stack up to 1984 bytes, else on the heap.
template <class T>
class Scratch {
public:
    // Holds 496 floats or 1984 bools inline. Inline elements start uninitialised while heap ones
    // start zeroed, so callers must write an element before reading it.
    explicit Scratch(size_t count) {
        if (count > kInline) {
            m_Heap = std::make_unique<T[]>(count);
            m_Data = m_Heap.get();
        }
    }
    T& operator[](size_t index) { return m_Data[index]; }
    T* data() { return m_Data; }

private:
    static constexpr size_t kInline = 1984 / sizeof(T);
    T m_Inline[kInline];
    std::unique_ptr<T[]> m_Heap;
    T* m_Data = m_Inline;
};

std::string_view NameOf(const AnimationState& state) {
    return std::string_view(state.GetName().data(), state.GetName().size());
}

// Higher layer first; on one layer, names in descending byte order.
bool SortsBefore(const AnimationState* a, const AnimationState* b) {
    // ComputeLayerWeights relies on this order: states of one layer lie side by side, and higher
    // layers take their share of the weight first.
    if (a->m_Layer != b->m_Layer)
        return a->m_Layer > b->m_Layer;
    return NameOf(*a) > NameOf(*b);
}

void ReportFor(const std::string& message, uint32_t mode, int32_t instanceID) {
    ReportLogMessage(message.c_str(), 0, "", 0, mode, instanceID, 0);
}

// The curve array stores pointers with their type erased, so the caller must pick Curve from the
// target's kind: vector for position and scale, quaternion for rotation, plain curve for the rest.
template <class Curve>
Curve* CurveAt(const AnimationState& state, size_t target) {
    return reinterpret_cast<Curve*>(state.GetCurveArray()[target]);
}

// Weighted rotations can cancel out to almost nothing; dividing by such a length would give
// garbage, so identity stands in.
Quaternionf NormalizedOrIdentity(const Quaternionf& q) {
    return Magnitude(q) >= 0.00001f ? Normalize(q) : Quaternionf::identity;
}

// Each curve of the clip with its key: rotations, positions, scales, then floats.
template <class Visit>
void VisitCurveKeys(AnimationClip& clip, Visit&& visit) {
    // RebuildBoundCurves runs this twice, first to insert keys and then to find them, so both
    // passes must build the very same key for a curve.
    for (QuaternionCurve& record : clip.m_RotationCurves)
        visit(record.curve, CurveKey(record.path.c_str(), Transform::kClassID, "m_LocalRotation"));
    for (Vector3Curve& record : clip.m_PositionCurves)
        visit(record.curve, CurveKey(record.path.c_str(), Transform::kClassID, "m_LocalPosition"));
    for (Vector3Curve& record : clip.m_ScaleCurves)
        visit(record.curve, CurveKey(record.path.c_str(), Transform::kClassID, "m_LocalScale"));
    for (FloatCurve& record : clip.m_FloatCurves)
        visit(record.curve, CurveKey(record.path.c_str(), record.classID, record.attribute.c_str(), record.script));
}

} // namespace

void SetAnimationWorldPlayingQuery(AnimationWorldPlayingQuery query) {
    g_WorldPlaying = query;
}

bool IsAnimationWorldPlaying() {
    return WorldPlaying();
}

// Turns raw state weights into shares that add up to 1. Say a state on layer 1 has weight 0.25 and
// two on layer 0 have 1 each, all taking part: the upper one keeps 0.25 and leaves 0.75, which the
// lower two split into 0.375 each. The states must come in SortStates order.
void ComputeLayerWeights(AnimationState* const* states, const bool* takesPart, size_t count, float* weights) {
    Scratch<int32_t> groupOf(count);
    Scratch<float> sums(count + 1);
    size_t group = 0;
    sums[0] = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (takesPart[i] && i > 0 && states[i]->m_Layer != states[i - 1]->m_Layer)
            sums[++group] = 0.0f;
        groupOf[i] = static_cast<int32_t>(group);
        // A state that takes no part gets weight 0, so it adds nothing to its group's sum and
        // stays 0 through both scalings below.
        weights[i] = takesPart[i] ? states[i]->GetWeight() : 0.0f;
        sums[group] += weights[i];
    }
    float remaining = 1.0f;
    for (size_t g = 0; g <= group; ++g) {
        const float sum = sums[g];
        // A group whose sum is below 1 keeps its weights and passes the rest down; above 1 it is
        // scaled to fit what remains. A sum of 2 with 0.75 remaining gives the factor 0.375 and
        // leaves nothing for lower groups.
        sums[g] = remaining / std::max(sum, 1.0f);
        remaining = std::max(0.0f, remaining - remaining * sum);
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        weights[i] *= sums[static_cast<size_t>(groupOf[i])];
        total += weights[i];
    }
    // Spreads an unused rest over those taking part: a lone state at weight 0.5 ends at 1, so it
    // shows its full pose instead of half of it. With almost no total, all weights become 0.
    const float normalize = total > kAudibleWeight ? 1.0f / total : 0.0f;
    for (size_t i = 0; i < count; ++i)
        weights[i] *= normalize;
}

Animation::Animation(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_BoundCurves(label) {}

// Renderers hold this object as callback data and the manager links its node, so both ties are cut
// before the states go. Queue entries point at states owned by m_States and need no delete of
// their own.
Animation::~Animation() {
    RemoveFromManager();
    ClearCullingCallbacks();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_Queue.clear();
}

void Animation::InitializeClass() {
    // The callback is global to the class and stays set until CleanupClass clears it.
    SetAnimationClipChangedCallback(&AnimationState::OnClipChanged);
    InitializeAnimationManager();
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass() {
    SetAnimationClipChangedCallback(nullptr);
    CleanupAnimationManager();
}

// One field list serves writing, reading, remapping and type trees, so these calls and their order
// define the layout of the stored data for all four.
template <class TransferFunction>
void Animation::TransferFields(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Animation, "m_Animation", kClipReferenceFlags);
    transfer.Transfer(m_Animations, "m_Animations", kClipReferenceFlags);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kClipReferenceFlags);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // Pads after the flags so that the next field starts aligned; reader and writer agree because
    // both come through here.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
}

void Animation::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void Animation::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
    // Older culling types all meant culling by visibility.
    if (m_CullingType == 2 || m_CullingType == 3)
        m_CullingType = kAnimateWhenVisible;
}

void Animation::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferFields(transfer);
}

void Animation::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Animation", this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

void Animation::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    ClearCullingCallbacks();
    // Without states there is nothing to cull yet; BuildStates does this step itself once it has
    // made them.
    if (m_CullingType == kAnimateWhenVisible && !m_States.empty())
        RecomputeCulling();
    const GameObject* gameObject = GetGameObject();
    // Automatic playback needs one of these mode bits; a call with mode 0, such as BlendTargets
    // makes after writing fields, does not restart the default clip.
    if (m_PlayAutomatically && (awakeMode & (1 | 4 | 8)) != 0 && gameObject != nullptr && gameObject->IsActive() &&
        WorldPlaying())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(int32_t deactivateMode) {
    Behaviour::Deactivate(deactivateMode);
    if (deactivateMode == 1)
        return;
    Stop();
    // The bindings hold raw pointers to other objects, so they are not kept while inactive. The
    // dirty bit must go with the release: with an empty list and no bit, SampleInternal would
    // return early and nothing would animate after reactivation.
    if (!m_BoundCurves.empty()) {
        ReleaseBoundCurves();
        m_DirtyMask |= kRebindDirty;
    }
}

// Unlinks first and links again only if all conditions hold, so it can be called after any change:
// an object that no longer qualifies drops out, and one whose m_AnimatePhysics changed moves to
// the other list.
void Animation::AddToManager() {
    RemoveFromManager();
    AnimationManager* manager = GetAnimationManager();
    const GameObject* gameObject = GetGameObject();
    if (manager == nullptr || !WorldPlaying() || !GetEnabled() || gameObject == nullptr || !gameObject->IsActive())
        return;
    // Hidden objects cost no updates unless they are set to animate always. BuildStates calls back
    // here once there are states.
    if ((!m_IsVisible && m_CullingType != kAnimateAlways) || m_States.empty())
        return;
    manager->GetList(m_AnimatePhysics).Append(m_ManagerNode);
}

void Animation::RemoveFromManager() {
    m_ManagerNode.Unlink();
}

void Animation::SetVisible(bool visible) {
    m_IsVisible = visible;
    if (!WorldPlaying())
        return;
    // Has to be read before AddToManager, which unlinks the node in any case.
    const bool wasLinked = m_ManagerNode.IsLinked();
    AddToManager();
    // An object that has just come back into the lists is updated at once, so it does not stay in
    // the pose it had when it was culled.
    if (!wasLinked && m_ManagerNode.IsLinked())
        UpdateAnimation(CurrentTime());
}

void Animation::RecomputeVisibility() {
    // One visible renderer is enough. With no renderers at all the result is false, so an object
    // culled by visibility is then not updated.
    bool visible = false;
    for (const Renderer* renderer : m_CachedRenderers)
        visible = visible || renderer->GetIsVisible();
    SetVisible(visible);
}

void Animation::ClearCullingCallbacks() {
    // The callbacks carry this object as user data, so each renderer must drop the registration
    // before the cache forgets it.
    for (Renderer* renderer : m_CachedRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_CachedRenderers.clear();
}

void Animation::RecomputeCulling() {
    ClearCullingCallbacks();
    if (const GameObject* gameObject = GetGameObject())
        if (Transform* transform = gameObject->GetTransformComponent())
            CollectRenderers(*transform);
    RecomputeVisibility();
}

// Walks the whole hierarchy below the transform and takes one renderer per game object. The cache
// is a snapshot: children added later are not watched until RecomputeCulling runs again.
void Animation::CollectRenderers(Transform& transform) {
    if (const GameObject* gameObject = transform.GetGameObject()) {
        if (Component* found = gameObject->QueryComponentDerivedFrom(Renderer::kClassID)) {
            Renderer* renderer = static_cast<Renderer*>(found);
            m_CachedRenderers.push_back(renderer);
            renderer->AddEvent(&Animation::OnRendererEvent, this);
        }
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child);
}

void Animation::OnRendererEvent(void* userData, Object* sender, int32_t eventCode) {
    Animation& animation = *static_cast<Animation*>(userData);
    if (eventCode == kBecameVisibleEvent) {
        // One renderer coming into view settles the question, while one going out of view needs a
        // look at all the others.
        animation.SetVisible(true);
    } else if (eventCode == kBecameInvisibleEvent) {
        animation.RecomputeVisibility();
    } else if (eventCode == kWillDestroyEvent) {
        std::vector<Renderer*>& renderers = animation.m_CachedRenderers;
        const auto found = std::find(renderers.begin(), renderers.end(), sender);
        // The order of the cache has no meaning, so the last entry fills the gap. The pointer has
        // to go now, as later visibility checks would read a destroyed renderer.
        if (found != renderers.end()) {
            *found = renderers.back();
            renderers.pop_back();
        }
    }
}

void Animation::SendTransformChanged() {
    const uint32_t mask = m_AffectedTransformMask | (m_AnimatePhysics ? kAnimatePhysicsChangeFlag : 0u);
    // The blend writes transform values directly through their addresses, so the change has to be
    // announced here by hand.
    for (Transform* transform : m_AffectedRootTransforms)
        transform->SendTransformChanged(mask);
}

// Playback.

void Animation::BuildStates() {
    // States are made once, on first demand; while any exist, this returns at once and later
    // changes to the clip list are not picked up here.
    if (!m_States.empty() || m_Animations.empty())
        return;
    const double now = CurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations) {
        AnimationClip* clip = PPtr<AnimationClip>::Resolve(reference.GetInstanceID());
        if (clip == nullptr)
            continue;
        if (clip->m_AnimationType != AnimationClip::kLegacy) {
            ReportFor(std::string("The AnimationClip '") + clip->GetName() + "' used by the Animation component '" +
                          GetName() + "' must be marked as Legacy.",
                      kLogWarning, clip->GetInstanceID());
            continue;
        }
        AnimationState* state = new AnimationState();
        // The clip's own wrap mode wins; the component's applies only where the clip has 0.
        state->Init(EngineString(clip->GetName()), clip, now, clip->m_WrapMode != 0 ? clip->m_WrapMode : m_WrapMode,
                    false);
        m_States.push_back(state);
    }
    // Culling is worked out once the states are in place, because AddToManager reads the
    // visibility it finds and refuses an empty state list.
    if (m_CullingType == kAnimateWhenVisible)
        RecomputeCulling();
    m_DirtyMask |= kRebindDirty;
    AddToManager();
}

AnimationState* Animation::GetState(const char* name) {
    BuildStates();
    // The name must not be null. The comparison is exact and by bytes, and the first match in the
    // current order of m_States is returned.
    const std::string_view wanted(name);
    for (AnimationState* state : m_States)
        if (NameOf(*state) == wanted)
            return state;
    return nullptr;
}

AnimationState* Animation::FindStateByClip(const AnimationClip* clip) {
    BuildStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

size_t Animation::GetStateCount() {
    BuildStates();
    return m_States.size();
}

AnimationState* Animation::GetStateAtIndex(size_t index) {
    BuildStates();
    // An index is a position in m_States, which SortStates and DeleteState change, so it should
    // not be kept across updates.
    return index < m_States.size() ? m_States[index] : nullptr;
}

// Does not build states: if none were made yet, none can be playing.
bool Animation::IsPlaying() const {
    return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState* s) { return s->IsEnabled(); });
}

bool Animation::IsPlaying(const char* name) {
    if (const AnimationState* state = GetState(name); state != nullptr && state->IsEnabled())
        return true;
    // Queued clones carry their own name but remember the original's, so a running "Walk - Queued
    // Clone" still makes "Walk" count as playing.
    const std::string_view wanted(name);
    return std::any_of(m_States.begin(), m_States.end(), [&](const AnimationState* s) {
        return s->IsEnabled() && std::string_view(s->m_ParentName.data(), s->m_ParentName.size()) == wanted;
    });
}

bool Animation::Play(const char* name, int32_t mode) {
    // Playing is a cross-fade of length 0. The queued mode goes through a clone that waits for the
    // other states on its layer to finish.
    if (mode == kPlayQueued)
        CrossFadeQueued(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, mode);
    return true;
}

bool Animation::PlayDefaultAnimation(int32_t mode) {
    const AnimationClip* clip = PPtr<AnimationClip>::Resolve(m_Animation.GetInstanceID());
    if (clip == nullptr)
        return false;
    // The default clip has to be in the clip list too, since only listed clips get a state.
    AnimationState* state = FindStateByClip(clip);
    if (state == nullptr) {
        ReportFor("Default clip could not be found in attached animations list.", kLogMessage, GetInstanceID());
        return false;
    }
    if (mode == kPlayQueued)
        QueueCrossFadeState(state, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFadeState(state, 0.0f, mode, true);
    return true;
}

void Animation::ReportNotFound(const char* name) {
    ReportFor(std::string("The animation state ") + name +
                  " could not be played because it couldn't be found!\nPlease attach an animation clip with the "
                  "name '" +
                  name + "' or call this function only for existing animations.",
              kLogError, GetInstanceID());
}

void Animation::ReportNotAttached(const AnimationState& state) {
    ReportFor(std::string("The animation state ") + std::string(NameOf(state)) +
                  " could not be played because it is not attached to the animation component!\nYou have to "
                  "provide an animation state that is attached to the same animation component.",
              kLogError, GetInstanceID());
}

void Animation::CrossFade(const char* name, float fadeLength, int32_t mode) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        ReportNotFound(name);
        return;
    }
    CrossFadeState(state, fadeLength, mode, true);
}

AnimationState* Animation::CrossFadeQueued(const char* name, float fadeLength, int32_t queueMode, int32_t mode) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        ReportNotFound(name);
        return nullptr;
    }
    return QueueCrossFadeState(state, fadeLength, queueMode, mode);
}

AnimationState* Animation::QueueCrossFadeState(AnimationState* state, float fadeLength, int32_t queueMode,
                                               int32_t mode) {
    // A clone is queued, not the state itself, so the original can keep playing and the same state
    // can be queued several times.
    AnimationState* clone = CloneState(state);
    if (clone == nullptr) {
        if (state != nullptr)
            ReportNotAttached(*state);
        return nullptr;
    }
    clone->SetAutoCleanup();
    // Only kCompleteOthers waits in the queue; with other queue modes the clone starts now and
    // clears queued entries as a direct cross-fade would.
    if (queueMode != kCompleteOthers)
        CrossFadeState(clone, fadeLength, mode, true);
    else
        m_Queue.push_back({mode, fadeLength, clone});
    // The clone belongs to m_States and is freed by DeleteState once its cleanup is pending, so a
    // caller must not hold on to the pointer beyond that.
    return clone;
}

bool Animation::OwnsState(const AnimationState* state) const {
    return state != nullptr && std::find(m_States.begin(), m_States.end(), state) != m_States.end();
}

AnimationState* Animation::CloneState(AnimationState* state) {
    if (!OwnsState(state))
        return nullptr;
    AnimationState* clone = new AnimationState();
    EngineString name = state->GetName();
    name += kCloneSuffix;
    clone->Init(name, state->GetClip(), CurrentTime(), state->GetWrapMode(), true);
    clone->m_ParentName = state->GetName();
    clone->m_Layer = state->m_Layer;
    // The clone plays the same clip, so it can use the original's curve array as it is and needs
    // no new binding.
    clone->ShareCurveArray(*state);
    // The result is dropped on purpose: flags raised while setting up the clone would otherwise
    // reach m_DirtyMask and could ask for work that the shared array makes needless. Sorting is
    // requested below instead.
    clone->TakeDirtyMask();
    m_States.push_back(clone);
    m_DirtyMask |= kLayersDirty;
    return clone;
}

void Animation::CrossFadeState(AnimationState* target, float fadeLength, int32_t mode, bool clearQueue) {
    if (target == nullptr)
        return;
    // Without kStopAll the change stays within the target's layer, and states on other layers keep
    // playing.
    const bool allLayers = (mode & kStopAll) != 0;
    bool found = false;
    for (AnimationState* state : m_States) {
        if (!allLayers && state->m_Layer != target->m_Layer)
            continue;
        if (state == target) {
            state->SetEnabled(true);
            // A fade of 0.3 seconds moves the weights gradually, while 0 sets the target to 1 and
            // stops the others at once.
            if (fadeLength > kNoFadeLength)
                state->FadeTo(1.0f, fadeLength, false);
            else
                state->SetWeightImmediate(1.0f);
            state->SetEndFadeLength(fadeLength);
            found = true;
        } else if (fadeLength > kNoFadeLength) {
            state->FadeTo(0.0f, fadeLength, true);
        } else {
            state->Stop();
            state->SetWeightImmediate(0.0f);
        }
    }
    // ProcessQueue passes false here because it is walking m_Queue itself, and erasing entries
    // under it would upset its index.
    if (clearQueue)
        StopQueuedOnLayer(target->m_Layer, allLayers);
    if (!found)
        ReportNotAttached(*target);
}

void Animation::StopQueuedOnLayer(int32_t layer, bool allLayers) {
    std::erase_if(m_Queue, [&](const QueuedAnimation& entry) {
        if (!allLayers && entry.state->m_Layer != layer)
            return false;
        // The state is only marked, not deleted, because callers may be holding pointers into
        // m_States. UpdateAnimation frees it later, and its queue entry is gone by then.
        entry.state->Stop();
        entry.state->SetAutoCleanup();
        entry.state->SetCleanupPending();
        return true;
    });
}

void Animation::Stop() {
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
}

void Animation::Sample() {
    bool audible = false;
    for (AnimationState* state : m_States) {
        // The loop runs through all states even after an audible one is found, since
        // SampleInternal needs the dirty flags of every state. Time is not advanced here.
        m_DirtyMask |= state->TakeDirtyMask();
        audible = audible || IsAudible(*state);
    }
    if (audible)
        SampleInternal();
}

// Update.

void Animation::UpdateAnimation(double globalTime) {
    // Synced layers are lined up first, so that the time step below starts from common positions.
    for (int32_t layer : m_SyncedLayers)
        SyncLayer(layer);
    // Collects states whose time update returned true, for one more sample below. Those with
    // pending cleanup are left out, because the loop deletes them and the pointers would dangle.
    std::vector<AnimationState*> stopped;
    bool needSample = false;
    // By index: events run scripts, which may queue more states.
    for (size_t i = 0; i < m_States.size();) {
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && state->UpdateTime(globalTime, *this) && !state->IsCleanupPending())
            stopped.push_back(state);
        needSample = needSample || IsAudible(*state);
        m_DirtyMask |= state->TakeDirtyMask();
        // The dirty flags and audibility have been read by now, so the state may go. The index
        // stays put because erasing moves the next state into its place.
        if (state->IsCleanupPending()) {
            DeleteState(i);
            continue;
        }
        ++i;
    }
    // Comes after the time step so that the remaining times are current, and before sampling so
    // that a clone started now shows in this update.
    ProcessQueue(needSample);
    if (!stopped.empty()) {
        // SampleInternal blends only enabled states with enough weight, so states that have just
        // stopped are bracketed by these calls for their last sample.
        for (AnimationState* state : stopped)
            state->BeginFinalSample();
        SampleInternal();
        for (AnimationState* state : stopped)
            state->EndFinalSample();
    } else if (needSample) {
        SampleInternal();
    }
}

void Animation::DeleteState(size_t index) {
    delete m_States[index];
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
    m_DirtyMask |= kLayersDirty;
    // The active list may still hold the freed pointer, and a new state could even get the same
    // address. A count of 0 makes RebuildActiveStates recompute the masks instead of trusting the
    // comparison.
    m_ActiveStateCount = 0;
}

// Brings the enabled states of a layer to one weighted phase and pace. With equal weights, speed
// 1, lengths 2 and 1 and times 1 and 0.25, the phase is 0.375 and the pace 0.75 per second; the
// states get times 0.75 and 0.375 and speeds 1.5 and 0.75.
void Animation::SyncLayer(int32_t layer) {
    float totalWeight = 0.0f;
    float speed = 0.0f;
    float time = 0.0f;
    for (const AnimationState* state : m_States) {
        if (!state->IsEnabled() || state->m_Layer != layer)
            continue;
        const float weight = std::max(state->GetWeight(), 0.0f);
        const float length = state->GetLength();
        totalWeight += weight;
        speed += weight * state->GetSpeed() / length;
        time += weight * static_cast<float>(state->GetTime()) / length;
    }
    // With next to no weight there is no meaningful average, so the times are left alone and the
    // divisions below are avoided.
    if (totalWeight <= kAudibleWeight)
        return;
    for (AnimationState* state : m_States) {
        if (!state->IsEnabled() || state->m_Layer != layer)
            continue;
        const float length = state->GetLength();
        state->m_SyncedSpeed = length * speed / totalWeight;
        state->SetTime(length * time / totalWeight);
    }
}

void Animation::ProcessQueue(bool& needSample) {
    // Works as a marker for "not computed" because real remaining times are never below 0.
    constexpr float kUnknown = -1.0f;
    float layerRemaining = kUnknown;
    float allRemaining = kUnknown;
    bool remembered = false;
    int32_t rememberedLayer = 0;
    const auto computeRemaining = [&](int32_t layer) {
        layerRemaining = allRemaining = 0.0f;
        for (const AnimationState* state : m_States) {
            if (!state->IsEnabled())
                continue;
            const int32_t wrap = state->GetWrapMode();
            // States that do not end by themselves count as infinite, so an entry waiting for them
            // starts only after they are disabled. With no enabled state the maximum stays 0 and
            // the entry can start at once.
            const float remaining = wrap == AnimationState::kDefault || wrap == AnimationState::kOnce
                                        ? state->GetLength() - static_cast<float>(state->GetTime())
                                        : std::numeric_limits<float>::infinity();
            allRemaining = std::max(allRemaining, remaining);
            if (state->m_Layer == layer)
                layerRemaining = std::max(layerRemaining, remaining);
        }
        remembered = true;
        rememberedLayer = layer;
    };
    for (size_t i = 0; i < m_Queue.size();) {
        const QueuedAnimation entry = m_Queue[i];
        const int32_t layer = entry.state->m_Layer;
        float remaining = 0.0f;
        if ((entry.mode & kStopAll) != 0) {
            // The overall figure holds for every layer and can be reused freely; the per-layer one
            // below is good only for the layer it was computed for.
            if (allRemaining == kUnknown)
                computeRemaining(layer);
            remaining = allRemaining;
        } else {
            if (!remembered || layer != rememberedLayer || layerRemaining == kUnknown)
                computeRemaining(layer);
            remaining = layerRemaining;
        }
        // The entry starts early enough to overlap the end of what plays: with length 2 and time
        // 1.8 there is 0.2 left, so a 0.3 fade begins now and a 0.1 fade waits.
        if (remaining > entry.fadeLength) {
            ++i;
            continue;
        }
        CrossFadeState(entry.state, entry.fadeLength, entry.mode, false);
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
        needSample = true;
        // The clone just started is now enabled too, so the old figures no longer hold. A second
        // entry on the layer measures against this clone and normally waits for it instead of
        // starting in the same pass.
        layerRemaining = allRemaining = kUnknown;
    }
}

void Animation::SampleInternal() {
    // Has to come first, as it may request the rebind tested next.
    ValidateBoundCurves();
    if ((m_DirtyMask & kRebindDirty) != 0)
        RebuildBoundCurves();
    if ((m_DirtyMask & kLayersDirty) != 0)
        SortStates();
    // Nothing was bound, so there is nothing to write or announce.
    if (m_BoundCurves.empty())
        return;
    // False means that the fixed list of active states ran full; the slower path then checks every
    // state for every target.
    if (!RebuildActiveStates())
        BlendAllStates();
    else if (m_ActiveStateCount > 0)
        BlendActiveStates();
    // Additive states build on the values the blend has just written, so they cannot come earlier.
    AddAdditiveStates();
    SendTransformChanged();
}

void Animation::ValidateBoundCurves() {
    // No object has left the loaded-object map since the last check: every target still lives.
    const uint64_t removals = GetObjectRemovalCount();
    if (removals == m_ValidatedRemovals)
        return;
    m_ValidatedRemovals = removals;
    for (const CurveTarget& target : m_BoundCurves) {
        // Comparing the pointer found under the id also catches an object that was destroyed and
        // replaced under the same id. Targets with id 0 have no object to look up.
        if (target.targetInstanceID == 0 || InstanceIDToObjectThreadSafe(target.targetInstanceID) == target.targetObject)
            continue;
        ReleaseBoundCurves();
        m_DirtyMask |= kRebindDirty;
        // The list being iterated was just cleared, so the loop must not go on; one dead target is
        // reason enough to rebind everything.
        return;
    }
}

void Animation::ReleaseBoundCurves() {
    // The states' curve arrays are still indexed by the old list, so a caller must rebuild them or
    // set kRebindDirty.
    m_BoundCurves.clear();
    m_AffectedRootTransforms.clear();
    m_AffectedTransformMask = 0;
    m_ActiveStateCount = 0;
}

void Animation::RebuildBoundCurves() {
    CurveKeyLookup lookup;
    const GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    ReleaseBoundCurves();
    if (root != nullptr) {
        // The first pass gathers the keys of all clips, so that states animating the same property
        // share one target and can be blended there.
        for (const AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                VisitCurveKeys(*clip, [&](const auto&, const CurveKey& key) { lookup.Insert(key); });
        if (!BindCurveTargets(GetGenericAnimationBindingCache(), lookup, *root, m_BoundCurves, m_AffectedRootTransforms,
                              m_AffectedTransformMask))
            ReleaseBoundCurves();
    }
    // The second pass gives every state an array as long as the target list, with null where it
    // has no curve. A state that animates only the first of two targets ends up with a curve and a
    // null.
    for (AnimationState* state : m_States) {
        state->ReleaseCurveArray();
        AnimationClip* clip = state->GetClip();
        if (!state->AllocateCurveArray(m_BoundCurves.size()) || clip == nullptr)
            continue;
        VisitCurveKeys(*clip, [&](auto& curve, const CurveKey& key) {
            // A curve with fewer than two keys does not change over time and is left null, so it
            // takes no part in the blend.
            if (curve.GetKeyCount() < 2)
                return;
            const int32_t index = lookup.Find(key);
            if (index < 0 || static_cast<size_t>(index) >= m_BoundCurves.size())
                return;
            const CurveTarget& target = m_BoundCurves[static_cast<size_t>(index)];
            const uint32_t kind = target.GetKind();
            // Only transform targets are subject to the state's mixing choice. The range test
            // relies on the kinds between these two being transform targets, which the cast needs
            // as well.
            if (kind >= CurveTarget::kLocalPosition && kind <= CurveTarget::kLocalScale &&
                !state->ShouldMixTransform(*static_cast<const Transform*>(target.targetObject)))
                return;
            // Points into the clip's own curve records, so if those are moved or removed, a rebind
            // must come before the next sample.
            state->GetCurveArray()[index] = reinterpret_cast<AnimationState::Curve*>(&curve);
        });
    }
    // The new targets have no state masks yet; resetting the count makes RebuildActiveStates fill
    // them in.
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~kRebindDirty;
}

void Animation::SortStates() {
    std::sort(m_States.begin(), m_States.end(), &SortsBefore);
    // Bits in the target masks stand for positions in the active list, which follows the order
    // just changed.
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~kLayersDirty;
}

// Lists the audible states of blend mode 0 and gives every target a mask of those that animate it:
// with A and B active and a curve only in B, the mask is 2. The masks are redone only when the
// list changes.
bool Animation::RebuildActiveStates() {
    size_t count = 0;
    bool changed = false;
    for (size_t i = 0; i < m_States.size(); ++i) {
        AnimationState* state = m_States[i];
        if (!IsAudible(*state) || state->m_BlendMode != 0)
            continue;
        changed = changed || m_ActiveStates[count] != state;
        m_ActiveStates[count++] = state;
        // The list is full while states remain, even if those turn out to be silent. Returning
        // here keeps the next write inside the array, and the count of 0 forces a full rebuild
        // later, as the list is partly overwritten.
        if (count == kMaxActiveStates && i + 1 < m_States.size()) {
            m_ActiveStateCount = 0;
            return false;
        }
    }
    if (!changed && static_cast<int32_t>(count) == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = static_cast<int32_t>(count);
    for (size_t j = 0; j < m_BoundCurves.size(); ++j) {
        uint32_t mask = 0;
        for (size_t k = 0; k < count; ++k)
            if (m_ActiveStates[k]->GetCurveArray() != nullptr && m_ActiveStates[k]->GetCurveArray()[j] != nullptr)
                mask |= 1u << k;
        // One bit per active state, so kMaxActiveStates must not exceed the 32 bits of the mask.
        m_BoundCurves[j].activeStateMask = mask;
    }
    return true;
}

void Animation::BlendActiveStates() {
    BlendTargets(m_ActiveStates, static_cast<size_t>(m_ActiveStateCount),
                 [](const CurveTarget& target, size_t k, const AnimationState&) {
                     return (target.activeStateMask & (1u << k)) != 0;
                 });
}

void Animation::BlendAllStates() {
    BlendTargets(m_States.data(), m_States.size(), [](const CurveTarget&, size_t, const AnimationState& state) {
        return IsAudible(state) && state.m_BlendMode == 0;
    });
}

// For every target, finds the states that animate it, turns their weights into shares and writes
// the weighted sum to the target's address. Targets that no state animates keep the value they
// have.
template <class TakesPart>
void Animation::BlendTargets(AnimationState* const* states, size_t count, TakesPart takesPart) {
    Scratch<float> weights(count);
    Scratch<bool> part(count);
    Scratch<bool> weighed(count);
    bool haveWeights = false;
    // Remembers whose fields were written last, so that a run of neighbouring targets on one
    // object causes a single OnLoaded call.
    Object* fieldOwner = nullptr;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j) {
        const CurveTarget& target = m_BoundCurves[j];
        const uint32_t kind = target.GetKind();
        if (kind == CurveTarget::kUnbound)
            continue;
        bool any = false;
        for (size_t k = 0; k < count; ++k) {
            const AnimationState& state = *states[k];
            // The curve test is needed besides takesPart because BlendAllStates looks only at the
            // state, not at whether it animates this target.
            part[k] = takesPart(target, k, state) && state.GetCurveArray() != nullptr &&
                      state.GetCurveArray()[j] != nullptr;
            any = any || part[k];
        }
        if (!any)
            continue;
        // Neighbouring targets mostly have the same animating states: their weights are reused.
        if (!haveWeights || !std::equal(part.data(), part.data() + count, weighed.data())) {
            ComputeLayerWeights(states, part.data(), count, weights.data());
            std::copy(part.data(), part.data() + count, weighed.data());
            haveWeights = true;
        }
        if (kind == CurveTarget::kLocalPosition || kind == CurveTarget::kLocalScale) {
            Vector3f sum = Vector3f::zero;
            for (size_t k = 0; k < count; ++k)
                if (part[k])
                    sum += CurveAt<AnimationCurveVector3>(*states[k], j)->EvaluateClamp(states[k]->GetWrappedTime()) *
                           weights[k];
            *static_cast<Vector3f*>(target.targetAddress) = sum;
            // The scale was written past the transform's own methods, so what it derives from the
            // scale has to be refreshed.
            if (kind == CurveTarget::kLocalScale)
                static_cast<Transform*>(target.targetObject)->RecalculateScaleType();
        } else if (kind == CurveTarget::kLocalRotation) {
            // Starts from all zeros, not identity, since identity would add a rotation of its own
            // to the sum.
            Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (size_t k = 0; k < count; ++k) {
                if (!part[k])
                    continue;
                const Quaternionf q =
                    CurveAt<AnimationCurveQuaternion>(*states[k], j)->EvaluateClamp(states[k]->GetWrappedTime());
                // A quaternion and its negative are the same rotation, so each is flipped towards
                // the sum so far. For (1,0,0,0) and (-1,0,0,0) at 0.5 each, the flip gives
                // (1,0,0,0), where a plain sum would be zero and end as identity.
                sum = sum + q * (Dot(sum, q) < 0.0f ? -weights[k] : weights[k]);
            }
            *static_cast<Quaternionf*>(target.targetAddress) = NormalizedOrIdentity(sum);
        } else {
            float sum = 0.0f;
            for (size_t k = 0; k < count; ++k)
                if (part[k])
                    sum += CurveAt<AnimationCurve>(*states[k], j)->EvaluateClamp(states[k]->GetWrappedTime()) *
                           weights[k];
            WriteCurveTargetFloat(target, sum);
            if (kind == CurveTarget::kFloat || kind == CurveTarget::kBool) {
                // Script fields see their new values through their load step.
                if (fieldOwner != nullptr && fieldOwner != target.targetObject)
                    fieldOwner->OnLoaded(0);
                fieldOwner = target.targetObject;
            }
        }
    }
    // The loop makes the call only when the owner changes, so the last owner is still due here.
    if (fieldOwner != nullptr)
        fieldOwner->OnLoaded(0);
}

// Adds the distance each additive state has moved from its curve's first key. These weights are
// clamped to 0..1 but not shared out by layer, so several states add up in full. Float and bool
// targets are not affected.
void Animation::AddAdditiveStates() {
    std::vector<AnimationState*> additive;
    for (AnimationState* state : m_States)
        if (state->m_BlendMode == 1 && IsAudible(*state))
            additive.push_back(state);
    if (additive.empty())
        return;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j) {
        const CurveTarget& target = m_BoundCurves[j];
        const uint32_t kind = target.GetKind();
        if (kind == CurveTarget::kLocalPosition || kind == CurveTarget::kLocalScale) {
            Vector3f& value = *static_cast<Vector3f*>(target.targetAddress);
            for (const AnimationState* state : additive) {
                if (state->GetCurveArray() == nullptr || state->GetCurveArray()[j] == nullptr)
                    continue;
                AnimationCurveVector3& curve = *CurveAt<AnimationCurveVector3>(*state, j);
                const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                // With a first key of 1, a current value of 3 and weight 0.5, this adds 1.
                value += (curve.EvaluateClamp(state->GetWrappedTime()) - curve.GetKey(0).value) * w;
            }
            if (kind == CurveTarget::kLocalScale)
                static_cast<Transform*>(target.targetObject)->RecalculateScaleType();
        } else if (kind == CurveTarget::kLocalRotation) {
            Quaternionf& value = *static_cast<Quaternionf*>(target.targetAddress);
            Quaternionf rotation = value;
            for (const AnimationState* state : additive) {
                if (state->GetCurveArray() == nullptr || state->GetCurveArray()[j] == nullptr)
                    continue;
                AnimationCurveQuaternion& curve = *CurveAt<AnimationCurveQuaternion>(*state, j);
                const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                // The rotation from the first key to the current one, so a curve resting at its
                // first key changes nothing.
                Quaternionf d = Conjugate(curve.GetKey(0).value) * curve.EvaluateClamp(state->GetWrappedTime());
                // Of the two signs for one rotation, the one with positive w is nearer to
                // identity, so the scaling below takes the shorter way round.
                if (d.w < 0.0f)
                    d = -d;
                // Moves from identity towards d by w and renormalises: half of a 180 degree turn
                // (1,0,0,0) gives (0.5,0,0,0.5), which normalises to 90 degrees. Rotations do not
                // commute, so the order of the states matters here.
                rotation = rotation * NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, w * (d.w - 1.0f) + 1.0f));
            }
            value = NormalizedOrIdentity(rotation);
        }
    }
}

ORVEX_IMPLEMENT_CLASS(Animation, Animation::kClassID, Behaviour::kClassID, &Animation::InitializeClass, nullptr,
                      &Animation::CleanupClass)

} // namespace Orvex
