// Runtime/Animation/Tests/AnimatorTestScene.cpp
#include "Runtime/Animation/Tests/AnimatorTestScene.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

#include <new>

namespace Orvex {

namespace {

// Supplies the controller, the log capture and the stepped scene that animator tests are built on.
// A test makes an AnimatorScene and a controller, attaches an animator to the Hero and then moves
// time on with RunFrame, which runs both animator passes. Captured log texts go into this one
// vector, so a new LoggedMessages clears what an earlier one gathered. The log hook, the playing
// query and the time manager slot are global and are set to null by the destructors, so two scenes
// or two captures should not overlap.
std::vector<std::string> g_Messages;

void RecordMessage(const char* message, const char*, LogType type) {
    // Other log types are dropped, so a test can count the messages exactly without plain
    // information getting in the way.
    if (type == LogType::Error || type == LogType::Warning)
        g_Messages.emplace_back(message);
}

bool AlwaysPlaying() {
    return true;
}

StateConstant* NewState(kinvar::memory::ChainedAllocator& arena, uint32_t index, const char* name) {
    StateConstant* state = NewOneClipState(arena, index);
    // The name hash covers the bare name and the path hash the name with its "Base." prefix, so
    // "Idle" is also known as "Base.Idle". The tags differ too: 77 for state 0 and 78 for state 1.
    state->m_NameID = Animator::StringToHash(name);
    state->m_PathID = Animator::StringToHash((std::string("Base.") + name).c_str());
    state->m_TagID = 77 + index;
    state->m_Loop = 1;
    return state;
}

TransitionConstant* NewTriggerTransition(kinvar::memory::ChainedAllocator& arena, uint32_t trigger,
                                         float duration) {
    auto* transition = ArenaNew<TransitionConstant>(arena);
    ConditionConstant* condition = ArenaNew<ConditionConstant>(arena);
    condition->m_ConditionMode = 1;
    condition->m_EventID = trigger;
    ArenaSetElements(arena, transition->m_ConditionConstantArray, {condition});
    // The destination is an index into the machine's state array, where 1 is "Wave". The order of
    // the states in the controller's constructor must keep to this.
    transition->m_DestinationState = 1;
    transition->m_TransitionDuration = duration;
    transition->m_Atomic = 0;
    return transition;
}

void FillParameters(kinvar::memory::ChainedAllocator& arena, ControllerConstant& constant) {
    auto* values = ArenaNew<ValueArrayConstant>(arena);
    // The last number of an entry is its slot among the defaults of its kind. The trigger "Jump"
    // shares the bool array with "Run" as slots 0 and 1, while "Speed" and "Weight" are slots 0
    // and 1 of the floats.
    ArenaFill(arena, values->m_ValueArray,
              {{Animator::StringToHash("Jump"), 0, kTriggerValueKind, 0},
               {Animator::StringToHash("Run"), 0, kBoolValueKind, 1},
               {Animator::StringToHash("Speed"), 0, kFloatValueKind, 0},
               {Animator::StringToHash("Weight"), 0, kFloatValueKind, 1}});
    constant.m_Values.Set(values);
    auto* defaults = ArenaNew<ValueArray>(arena);
    // Two bools and two floats match the slots given out above. A further parameter needs a
    // default here as well.
    ArenaFill(arena, defaults->m_BoolValues, {uint8_t(0), uint8_t(0)});
    ArenaFill(arena, defaults->m_FloatValues, {0.0f, 0.0f});
    constant.m_DefaultValues.Set(defaults);
}

} // namespace

AnimatorTestController::AnimatorTestController(const std::vector<uint32_t>& layerMotionSets,
                                               float transitionDuration, uint32_t armPath,
                                               const std::vector<AnimationClip*>& ownClips) {
    EnsureAnimationTestClasses();
    // This curve is bound to the Animator class at path 0 under the hash of "Speed", so playing
    // Idle writes the parameter itself.
    std::vector<GenericBinding> idle = {FloatBinding(0, Animator::kClassID, Animator::StringToHash("Speed"))};
    std::vector<GenericBinding> wave;
    if (armPath != 0) {
        idle.push_back(TransformCurve(armPath, kTransformPosition));
        wave.push_back(TransformCurve(armPath, kTransformPosition));
    }
    // A position takes three values. The arm stands at x = 1 in Idle and x = 3 in Wave, so its x
    // tells which clip plays, or how far a blend between them has come.
    clips[0] = std::make_unique<TestClip>(idle, 1, armPath != 0 ? std::vector<float>{1, 0, 0} : std::vector<float>{});
    clips[1] = std::make_unique<TestClip>(wave, 0, armPath != 0 ? std::vector<float>{3, 0, 0} : std::vector<float>{});
    controller = NewObject(AnimatorController::kClassID);
    AnimatorController& asset = Get();
    ControllerConstant& constant = *asset.EditControllerConstant();
    kinvar::memory::ChainedAllocator& arena = asset.GetConstantAllocator();
    std::vector<StateConstant*> states = {NewState(arena, 0, "Idle"), NewState(arena, 1, "Wave")};
    // Only Idle gets a transition, so once in Wave the machine has no transition back.
    ArenaSetElements(arena, states[0]->m_TransitionConstantArray,
                     {NewTriggerTransition(arena, Animator::StringToHash("Jump"), transitionDuration)});
    auto* machine = ArenaNew<StateMachineConstant>(arena);
    // The count ends one above the highest motion set named: {0} gives 1, {0, 1} gives 2, and an
    // empty list of layers still gives 1.
    uint32_t motionSets = 1;
    std::vector<LayerConstant*> layers;
    for (uint32_t motionSet : layerMotionSets) {
        layers.push_back(ArenaNew<LayerConstant>(arena));
        layers.back()->m_StateMachineIndex = 0;
        layers.back()->m_StateMachineMotionSetIndex = motionSet;
        layers.back()->m_DefaultWeight = 1.0f;
        layers.back()->m_IKPass = 0;
        motionSets = std::max(motionSets, motionSet + 1);
    }
    machine->m_MotionSetCount = motionSets;
    ArenaSetElements(arena, machine->m_StateConstantArray, states);
    ArenaSetElements(arena, constant.m_LayerArray, layers);
    ArenaSetElements(arena, constant.m_StateMachineArray, {machine});
    FillParameters(arena, constant);
    // Clips are listed in state order, Idle's first. A list of own clips that is not empty must
    // hold two, as both entries are read.
    for (size_t i = 0; i < 2; ++i) {
        const AnimationClip& clip = ownClips.empty() ? clips[i]->Get() : *ownClips[i];
        asset.GetClips().push_back(PPtr<AnimationClip>(clip.GetInstanceID()));
    }
    // Loading comes last, when the constant and the clip list are complete.
    asset.OnLoaded(0);
}

LoggedMessages::LoggedMessages() : texts(g_Messages) {
    g_Messages.clear();
    SetLogEntryHook(&RecordMessage);
}

LoggedMessages::~LoggedMessages() {
    // Only the hook is taken away. The texts stay in the shared vector until the next capture
    // clears them.
    SetLogEntryHook(nullptr);
}

AnimatorScene::AnimatorScene() {
    EnsureAnimationTestClasses();
    SetAnimationWorldPlayingQuery(&AlwaysPlaying);
    m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
    m_Time->SetFixedDeltaTime(kFrame);
    m_Time->SetSteppedFrames(true);
    SetManagerInContext(kTimeManagerSlot, m_Time.get());
    // One update runs before the Hero exists, so the first RunFrame is not the time manager's
    // first step.
    m_Time->Update();
    m_Hero = NewActiveGameObject("Hero");
}

AnimatorScene::~AnimatorScene() {
    // The Hero and its animators go first, while the time manager and the playing query are still
    // in place. The slot is emptied before the manager is freed, so it never points at a dead one.
    DestroyGameObject(m_Hero);
    SetManagerInContext(kTimeManagerSlot, nullptr);
    m_Time.reset();
    SetAnimationWorldPlayingQuery(nullptr);
}

Animator& AnimatorScene::AddAnimator(AnimatorTestController& controller, int32_t updateMode) {
    // The handle gives up the animator because the Hero takes it as a component.
    auto* animator = static_cast<Animator*>(NewObject(Animator::kClassID).release());
    animator->SetController(PPtr<RuntimeAnimatorController>(controller.Get().GetInstanceID()));
    animator->SetUpdateMode(updateMode);
    m_Hero->AttachComponent(*animator);
    animator->OnLoaded(0);
    return *animator;
}

void AnimatorScene::RunFrame() {
    // Time moves first so that both passes work on the new frame. The second pass must follow the
    // first, as it completes the pose the first one started.
    m_Time->Update();
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    CallPlayerLoopHook(hooks.animatorFirstPass);
    CallPlayerLoopHook(hooks.animatorSecondPass);
}

} // namespace Orvex
