// Runtime/Animation/Runtime/StateMachine.cpp
#include "Runtime/Animation/Runtime/StateMachine.h"

#include "Runtime/Animation/Runtime/RecordAllocation.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Orvex {

namespace {

// The mode picks the test in ParameterCondition. kConditionExitTime is the exception:
// ConditionHolds answers it before looking up a parameter, and a mode outside this list never
// holds.
enum ConditionMode : uint32_t {
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

// Clip ID that ends the used part of a blend tree's output; a completely filled output has no such
// mark.
constexpr uint32_t kNoLeaf = 0xFFFFFFFFu;

// The result points into the constant's own array and is not to be freed. Null stands for an
// unknown ID, which makes the condition asking for it fail.
const ValueConstant* FindParameter(const ValueArrayConstant* values, uint32_t id) {
    const int32_t entry = ValueArrayConstantFindIndex(values, id);
    return entry >= 0 ? &values->m_ValueArray[static_cast<uint32_t>(entry)] : nullptr;
}

// A parameter is read only from the array of its own kind, whose slots the constant's validation
// bounds; a condition asking another kind of it fails.
bool ParameterCondition(const ConditionConstant& condition, const ValueArray& values, const ValueConstant& parameter) {
    // The slot counts within one kind's array, so slot 2 of an int and slot 2 of a bool are
    // unrelated values. The kind has to be tested before the slot is used.
    const uint32_t slot = parameter.m_Index;
    // Triggers share the bool array with plain bools; MarkTriggers relies on the same slots.
    const bool isBool = parameter.m_Type == kBoolValueKind || parameter.m_Type == kTriggerValueKind;
    const bool isInt = parameter.m_Type == kIntValueKind;
    const float threshold = condition.m_EventThreshold;
    switch (condition.m_ConditionMode) {
    case kConditionIf: return isBool && values.m_BoolValues[slot] != 0;
    case kConditionIfNot: return isBool && values.m_BoolValues[slot] == 0;
    case kConditionGreater:
    case kConditionLess: {
        if (!isInt && parameter.m_Type != kFloatValueKind)
            return false;
        // Both comparisons are strict: an int 3 against a threshold of 3 is neither greater nor
        // less.
        const float value = isInt ? static_cast<float>(values.m_IntValues[slot]) : values.m_FloatValues[slot];
        return condition.m_ConditionMode == kConditionGreater ? value > threshold : value < threshold;
    }
    // Only ints can be tested for equality. A float parameter fails this mode and the next one
    // alike, so kConditionNotEqual is not simply the opposite of kConditionEquals.
    case kConditionEquals: return isInt && static_cast<float>(values.m_IntValues[slot]) == threshold;
    case kConditionNotEqual: return isInt && static_cast<float>(values.m_IntValues[slot]) != threshold;
    default: return false;
    }
}

// Exit times up to 1 are crossed within a cycle (or as the time wraps); later ones only once.
bool ExitTimeCondition(float exitTime, const TransitionInput& input, float& overshoot) {
    // Each crossing test takes the interval open at the previous time and closed at the current
    // one. An exit time that falls exactly on a frame's end thus belongs to that frame and not to
    // the following one as well.
    const float previous = input.m_PreviousTime;
    const float current = input.m_CurrentTime;
    // Compared with the unreduced times: for an exit time of 2.5, a frame from 2.4 to 2.6 holds
    // with an overshoot of 0.1, and later cycles do not hold again.
    if (exitTime > 1.0f) {
        if (!(previous < exitTime && exitTime <= current))
            return false;
        overshoot = current - exitTime;
        return true;
    }
    // Only the fraction within the cycle matters from here. A frame from 3.9 to 4.1 gives p = 0.9
    // and c = 0.1, which counts as wrapped. The interval is then tried twice: as -0.1 to 0.1 in
    // the new cycle and as 0.9 to 1.1 in the old one.
    const float p = std::fmod(previous, 1.0f);
    const float c = std::fmod(current, 1.0f);
    const bool wrapped = p > c;
    const float wrappedPrevious = wrapped ? p - 1.0f : p;
    const float wrappedCurrent = wrapped ? c + 1.0f : c;
    // The part after the wrap: with -0.1 to 0.1, an exit time of 0.05 holds with an overshoot of
    // 0.05.
    if (wrappedPrevious < exitTime && exitTime <= c) {
        overshoot = c - exitTime;
        return true;
    }
    // The part before the wrap: with 0.9 to 1.1, an exit time of 0.95 holds with an overshoot of
    // 0.15. An exit time of exactly 1 can hold only here, since c stays below 1.
    if (p < exitTime && exitTime <= wrappedCurrent) {
        overshoot = wrappedCurrent - exitTime;
        return true;
    }
    return false;
}

// An exit-time condition needs no parameters, so it can hold even when the input carries no
// values. It writes the overshoot only when it holds; with several such conditions on one
// transition the last one's overshoot stays.
bool ConditionHolds(const ConditionConstant& condition, const TransitionInput& input, TransitionResult& result,
                    const ValueArrayConstant* values) {
    if (condition.m_ConditionMode == kConditionExitTime)
        return ExitTimeCondition(condition.m_ExitTime, input, result.m_Overshoot);
    const ValueConstant* parameter = FindParameter(values, condition.m_EventID);
    return parameter != nullptr && input.m_Values != nullptr && ParameterCondition(condition, *input.m_Values, *parameter);
}

// The index array maps a motion set to a tree, a negative entry meaning none. The motion set is
// not checked here: callers keep it below the state's m_MotionSetCount.
bool HasTree(const StateConstant& state, uint32_t motionSet) {
    const int32_t tree = state.m_BlendTreeConstantIndexArray.Get()[motionSet];
    return tree >= 0 && state.m_BlendTreeConstantArray[static_cast<uint32_t>(tree)] != nullptr;
}

// Without weights motion set 0 alone decides how long a state lasts.
float TimingWeight(const StateMachineInput& input, uint32_t motionSet) {
    if (input.m_MotionSetTimingWeights == nullptr)
        return motionSet == 0 ? 1.0f : 0.0f;
    return input.m_MotionSetTimingWeights[motionSet];
}

// The entries of a blend tree's output that the leaf table names, in the table's order.
void AppendLeaves(const StateConstant& state, const BlendTreeOutput& leaves, const LeafInfoConstant& leafInfo,
                  float weight, MotionList& list) {
    // One forward pass over the table matches all entries, so both must be in the same order. The
    // scan never goes back: an entry missing from the table runs it to the end, and the entries
    // after it are skipped too.
    uint32_t scan = 0;
    for (uint32_t e = 0; e < leaves.m_LeafCapacity && leaves.m_Leaves[e].m_ClipID != kNoLeaf; ++e) {
        const BlendTreeLeafOutput& entry = leaves.m_Leaves[e];
        while (scan < leafInfo.m_IDArray.size && leafInfo.m_IDArray[scan] != entry.m_ClipID)
            ++scan;
        if (scan == leafInfo.m_IDArray.size)
            continue;
        // The length is not checked against the list's capacity. This holds because the lists are
        // cleared before a state is evaluated and are created as long as the blend tree's output.
        const uint32_t n = list.m_Length++;
        list.m_MotionIndex[n] = static_cast<int32_t>(scan + leafInfo.m_IndexOffset);
        list.m_Weight[n] = entry.m_Weight * weight;
        // Two reversals cancel out: a reversed entry in a state of negative speed plays forwards.
        // A speed of zero counts as forwards.
        list.m_Reverse[n] = entry.m_Reverse ? state.m_Speed >= 0.0f : state.m_Speed < 0.0f;
        // Mirroring cancels in the same way, when both the state and the entry ask for it.
        list.m_Mirror[n] = (state.m_Mirror != 0) != entry.m_Mirror;
        list.m_CycleOffset[n] = entry.m_CycleOffset + state.m_CycleOffset;
        // Stepping past the match lets a clip that occurs twice get its own position each time:
        // with table IDs 7, 9, 7 and two entries of clip 7, the first takes position 0 and the
        // second position 2.
        ++scan;
    }
}

// Only the lengths are reset; the arrays keep old values that must not be read past m_Length.
void ClearLists(MotionList* lists, uint32_t count) {
    for (uint32_t i = 0; lists != nullptr && i < count; ++i)
        lists[i].m_Length = 0;
}

bool IsEmpty(const MotionList* lists, uint32_t motionSet) {
    return lists == nullptr || lists[motionSet].m_Length == 0;
}

// Turns seconds into normalized time: 0.1 s in a state of 2 s is a step of 0.05. A state without
// duration advances as if it lasted one second, which avoids a division by zero.
float StepOf(float deltaTime, float duration) {
    return deltaTime / (duration != 0.0f ? duration : 1.0f);
}

// Which transitions a search may take while the running one plays: the atomic and goto ones
// none, an any-state one only any-state ones before it, a state's own one every any-state one and
// its own ones before it.
struct SearchLimits {
    // Both limits are exclusive counts from the front of their lists, so 0 closes a list and a
    // smaller index means a higher priority.
    uint32_t anyState;
    uint32_t own;
};

SearchLimits LimitsOf(const StateMachineConstant& constant, const StateConstant& state,
                      const StateMachineMemory& memory, const TransitionConstant* running) {
    const SearchLimits all{constant.m_AnyStateTransitionConstantArray.size, state.m_TransitionConstantArray.size};
    if (!memory.m_InTransition)
        return all;
    // The goto test has to come first, because the goto ID also lies above kAnyStateTransitionId
    // and would otherwise pass for an any-state one.
    if (memory.m_TransitionId == kGotoTransitionId || (running != nullptr && running->m_Atomic != 0))
        return {0, 0};
    // With ID 20003 running, the any-state transitions 0 to 2 may still interrupt it and none of
    // the state's own.
    if (memory.m_TransitionId >= kAnyStateTransitionId)
        return {std::min(all.anyState, memory.m_TransitionId - kAnyStateTransitionId), 0};
    // With own transition 2 running, all any-state ones and the own ones 0 and 1 remain open.
    return {all.anyState, std::min(all.own, memory.m_TransitionId)};
}

// An interruption overwrites the running transition: the current state stays, the destination is
// replaced and the blend starts again from zero.
void StartTransition(const TransitionConstant& transition, uint32_t id, bool wasInTransition, float overshoot,
                     StateMachineMemory& memory, GotoStateInfo* request) {
    memory.m_InTransition = true;
    memory.m_NextStateIndex = transition.m_DestinationState;
    memory.m_TransitionId = id;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0.0f;
    memory.m_InInterruptedTransition = wasInTransition;
    if (request == nullptr)
        return;
    // The destination starts at the offset, moved on by how far the exit time was passed.
    memory.m_ActiveGotoState = true;
    // ID 0 together with the active flag hands the start time to the next EvaluateState call. The
    // current state has been evaluated by then, so the destination receives it in the same frame.
    // A request still waiting for an unknown state is overwritten.
    request->m_StateID = 0;
    request->m_NormalizedTime = memory.m_TransitionOffset;
    // Kept in seconds because the destination's duration is not known yet. An overshoot of 0.1 in
    // a state of 2 s is 0.2 s, which EvaluateState divides by the destination's own duration.
    request->m_TimeOffset = memory.m_CurrentStateDuration * overshoot;
}

// The first transition that fires, any-state ones first; true when one was taken.
bool SearchTransitions(const StateMachineConstant& constant, const StateConstant& state, SearchLimits limits,
                       const TransitionInput& transitionInput, const StateMachineInput& input,
                       StateMachineMemory& memory, const ValueArrayConstant* values, TransitionResult& result) {
    const bool wasInTransition = memory.m_InTransition;
    const OffsetPtrArray<TransitionConstant>* lists[2] = {&constant.m_AnyStateTransitionConstantArray,
                                                          &state.m_TransitionConstantArray};
    const uint32_t counts[2] = {limits.anyState, limits.own};
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t t = 0; t < counts[pass]; ++t) {
            const TransitionConstant& transition = *(*lists[pass])[t];
            EvaluateTransition(transition, transitionInput, result, values);
            // Firing alone is not enough: a transition back to the current state is passed over
            // unless it allows that, and the search goes on with the next one.
            if (!result.m_Fire ||
                (!transition.m_CanTransitionToSelf && transition.m_DestinationState == memory.m_CurrentStateIndex))
                continue;
            // The list is encoded in the ID: index 3 becomes 20003 for an any-state transition and
            // stays 3 for an own one. LimitsOf and GetTransitionConstant decode it, so the
            // any-state list must stay below 10000 entries and the own list below 20000 for the
            // ranges not to overlap.
            const uint32_t id = pass == 0 ? kAnyStateTransitionId + t : t;
            StartTransition(transition, id, wasInTransition, result.m_Overshoot, memory, input.m_GotoState);
            return true;
        }
    }
    return false;
}

// A found goto request starts a transition of its own; an unknown state leaves it pending.
bool ServeGotoRequest(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineMemory& memory,
                      bool wasInTransition) {
    // No search limits apply here, so a request replaces even an atomic transition. Requests with
    // ID 0 do not normally get this far, as evaluating the current state has already used them up.
    if (!memory.m_ActiveGotoState || input.m_GotoState == nullptr)
        return false;
    const GotoStateInfo& request = *input.m_GotoState;
    const int32_t state = FindStateIndex(constant, request.m_StateID);
    if (state == -1)
        return false;
    memory.m_ActiveGotoState = false;
    memory.m_InTransition = true;
    memory.m_NextStateIndex = static_cast<uint32_t>(state);
    memory.m_TransitionId = kGotoTransitionId;
    memory.m_TransitionDuration = request.m_TransitionDuration;
    memory.m_TransitionOffset = request.m_NormalizedTime;
    // A fraction of the transition, not seconds: 0.25 starts the blend a quarter of the way in.
    memory.m_TransitionTime = request.m_TransitionTime;
    // The destination has to be as far along as the transition: a normalized time of 0.5 with a
    // transition time of 0.25 starts it from 0.75, to which EvaluateState adds this frame's step.
    memory.m_NextStatePreviousTime = request.m_NormalizedTime + request.m_TransitionTime;
    memory.m_InInterruptedTransition = wasInTransition;
    return true;
}

// The flags share the bool array's slots. A goto transition has no constant and so uses up no
// trigger.
void MarkTriggers(const TransitionConstant* transition, const ValueArrayConstant* values, uint8_t* triggerReset) {
    if (transition == nullptr || triggerReset == nullptr)
        return;
    for (uint32_t c = 0; c < transition->m_ConditionConstantArray.size; ++c) {
        const ConditionConstant& condition = *transition->m_ConditionConstantArray[c];
        // Only a condition that needed the trigger set uses it up; one that needed it unset leaves
        // it alone.
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const ValueConstant* parameter = FindParameter(values, condition.m_EventID);
        if (parameter != nullptr && parameter->m_Type == kTriggerValueKind)
            triggerReset[parameter->m_Index] = 1;
    }
}

// The next state's time and duration move over with its index, so the following frame continues it
// without a jump. They must be up to date, so the next state is evaluated before this is called.
void CompleteTransition(StateMachineMemory& memory) {
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0.0f;
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0.0f;
    memory.m_TransitionOffset = 0.0f;
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_InInterruptedTransition = false;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
}

// A failure part way is not undone here: the caller destroys the whole output, which also reaches
// the lists made so far.
bool NewMotionLists(MotionList*& lists, uint32_t count, uint32_t capacity, kinvar::memory::Allocator& allocator) {
    if (!NewArray(lists, count, allocator))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        MotionList& list = lists[i];
        if (!NewArray(list.m_MotionIndex, capacity, allocator) || !NewArray(list.m_Weight, capacity, allocator) ||
            !NewArray(list.m_Reverse, capacity, allocator) || !NewArray(list.m_Mirror, capacity, allocator) ||
            !NewArray(list.m_CycleOffset, capacity, allocator))
            return false;
    }
    return true;
}

// The arrays go first, because the pointers to them lie in the list records.
void DestroyMotionLists(MotionList* lists, uint32_t count, kinvar::memory::Allocator& allocator) {
    for (uint32_t i = 0; lists != nullptr && i < count; ++i) {
        allocator.Deallocate(lists[i].m_MotionIndex);
        allocator.Deallocate(lists[i].m_Weight);
        allocator.Deallocate(lists[i].m_Reverse);
        allocator.Deallocate(lists[i].m_Mirror);
        allocator.Deallocate(lists[i].m_CycleOffset);
    }
    allocator.Deallocate(lists);
}

// The longest node array over all states and motion sets. Each workspace gets this size, so the
// same ones can serve whichever state is evaluated; without trees it is 0.
uint32_t MaxNodeCount(const StateMachineConstant& constant) {
    uint32_t nodes = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantArray.size; ++s) {
        const StateConstant& state = *constant.m_StateConstantArray[s];
        for (uint32_t set = 0; set < constant.m_MotionSetCount && set < state.m_MotionSetCount; ++set)
            if (HasTree(state, set))
                nodes = std::max(nodes, state.m_BlendTreeConstantArray[static_cast<uint32_t>(
                                            state.m_BlendTreeConstantIndexArray.Get()[set])]->m_NodeArray.size);
    }
    return nodes;
}

} // namespace

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, kinvar::memory::Allocator& allocator) {
    // The weights lie right behind the record: one allocation, freed with it.
    const uint32_t count = constant.m_MotionSetCount;
    // For three motion sets this is the record plus 12 bytes.
    void* block = allocator.Allocate(sizeof(StateMachineMemory) + sizeof(float) * count, 4);
    if (block == nullptr)
        return nullptr;
    auto* memory = new (block) StateMachineMemory();
    if (count != 0) {
        // One past the record is the first byte behind it, where the weights start.
        float* weights = reinterpret_cast<float*>(memory + 1);
        std::fill(weights, weights + count, 0.0f);
        memory->m_MotionSetAutoWeightArray.Set(weights);
    }
    memory->m_MotionSetCount = count;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(memory);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t capacity,
                                             kinvar::memory::Allocator& allocator) {
    auto* output = NewRecord<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    // The count must be set before the lists are made, since DestroyStateMachineOutput uses it to
    // walk them after a failure.
    output->m_MotionSetCount = constant.m_MotionSetCount;
    if (!NewMotionLists(output->m_Current.m_Lists, output->m_MotionSetCount, capacity, allocator) ||
        !NewMotionLists(output->m_Next.m_Lists, output->m_MotionSetCount, capacity, allocator)) {
        DestroyStateMachineOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, kinvar::memory::Allocator& allocator) {
    if (output != nullptr) {
        DestroyMotionLists(output->m_Current.m_Lists, output->m_MotionSetCount, allocator);
        DestroyMotionLists(output->m_Next.m_Lists, output->m_MotionSetCount, allocator);
    }
    allocator.Deallocate(output);
}

// One blend-tree set serves both the current and the next state. They are evaluated one after the
// other, and AppendLeaves copies the leaves into the output before the set is used again.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   kinvar::memory::Allocator& allocator) {
    auto* workspace = NewRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_BlendTreeSet = CreateBlendTreeSet(constant.m_MotionSetCount, MaxNodeCount(constant), capacity, allocator);
    if (workspace->m_BlendTreeSet == nullptr) {
        DestroyStateMachineWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, kinvar::memory::Allocator& allocator) {
    if (workspace != nullptr)
        DestroyBlendTreeSet(workspace->m_BlendTreeSet, allocator);
    allocator.Deallocate(workspace);
}

BlendTreeSet* CreateBlendTreeSet(uint32_t motionSetCount, uint32_t maxNodeCount, uint32_t capacity,
                                 kinvar::memory::Allocator& allocator) {
    auto* set = NewRecord<BlendTreeSet>(allocator);
    if (set == nullptr || !NewArray(set->m_Inputs, motionSetCount, allocator) ||
        !NewArray(set->m_Outputs, motionSetCount, allocator) || !NewArray(set->m_Workspaces, motionSetCount, allocator)) {
        DestroyBlendTreeSet(set, allocator);
        return nullptr;
    }
    // Set only once all three arrays exist. If one of them fails, the count is still 0 and
    // DestroyBlendTreeSet does not index an array that was never made.
    set->m_Count = motionSetCount;
    for (uint32_t i = 0; i < motionSetCount; ++i) {
        set->m_Inputs[i] = BlendTreeInputCreate(allocator);
        set->m_Outputs[i] = BlendTreeOutputCreate(capacity, allocator);
        set->m_Workspaces[i] = BlendTreeWorkspaceCreate(maxNodeCount, allocator);
        if (set->m_Inputs[i] == nullptr || set->m_Outputs[i] == nullptr || set->m_Workspaces[i] == nullptr) {
            DestroyBlendTreeSet(set, allocator);
            return nullptr;
        }
    }
    return set;
}

void DestroyBlendTreeSet(BlendTreeSet* set, kinvar::memory::Allocator& allocator) {
    if (set == nullptr)
        return;
    // The records go before the arrays that hold their pointers.
    for (uint32_t i = 0; i < set->m_Count; ++i) {
        BlendTreeInputDestroy(set->m_Inputs[i], allocator);
        BlendTreeOutputDestroy(set->m_Outputs[i], allocator);
        BlendTreeWorkspaceDestroy(set->m_Workspaces[i], allocator);
    }
    allocator.Deallocate(set->m_Inputs);
    allocator.Deallocate(set->m_Outputs);
    allocator.Deallocate(set->m_Workspaces);
    allocator.Deallocate(set);
}

int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id) {
    for (uint32_t s = 0; s < constant.m_StateConstantArray.size; ++s) {
        const StateConstant& state = *constant.m_StateConstantArray[s];
        // Either ID may match, and the lower index wins: an earlier state with a matching name is
        // found before a later one with a matching path.
        if (state.m_PathID == id || state.m_NameID == id)
            return static_cast<int32_t>(s);
    }
    return -1;
}

// Own IDs are relative to the given state, which must be the one the transition leaves. ID 5 is
// its transition 5, and 20003 is any-state transition 3.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionId) {
    if (transitionId >= kGotoTransitionId)
        return nullptr;
    if (transitionId < kAnyStateTransitionId)
        return transitionId < state.m_TransitionConstantArray.size ? state.m_TransitionConstantArray[transitionId]
                                                                   : nullptr;
    const uint32_t index = transitionId - kAnyStateTransitionId;
    return index < constant.m_AnyStateTransitionConstantArray.size ? constant.m_AnyStateTransitionConstantArray[index]
                                                                   : nullptr;
}

void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionResult& result,
                        const ValueArrayConstant* values) {
    // The search passes the same result for one transition after another, so the last one's values
    // must go. It also leaves m_Fire false when there are no conditions.
    result = {};
    for (uint32_t c = 0; c < transition.m_ConditionConstantArray.size; ++c) {
        // All conditions must hold; the first that fails ends the evaluation with m_Fire false.
        result.m_Fire = ConditionHolds(*transition.m_ConditionConstantArray[c], input, result, values);
        if (!result.m_Fire)
            return;
    }
}

float EvaluateStateMotionSets(const StateConstant& state, StateResult& result, BlendTreeSet& set,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weight,
                              const ControllerClipSet& clipSet) {
    float sum = 0.0f;
    // The state and the blend-tree set may differ in their number of motion sets; only those both
    // have are evaluated.
    const uint32_t motionSets = std::min(state.m_MotionSetCount, set.m_Count);
    for (uint32_t i = 0; i < motionSets; ++i) {
        // A motion set without a tree keeps the empty list its caller cleared and adds nothing to
        // the duration.
        if (!HasTree(state, i))
            continue;
        const BlendTreeConstant& tree =
            *state.m_BlendTreeConstantArray[static_cast<uint32_t>(state.m_BlendTreeConstantIndexArray.Get()[i])];
        const LeafInfoConstant& leafInfo = state.m_LeafInfoArray.Get()[i];
        BlendTreeInput& treeInput = *set.m_Inputs[i];
        treeInput.m_Values = values;
        treeInput.m_ValueArray = input.m_Values;
        BlendTreeOutput& leaves = *set.m_Outputs[i];
        BlendTreeEvaluate(tree, treeInput, leaves, *set.m_Workspaces[i], clipSet, leafInfo.m_IndexOffset);
        AppendLeaves(state, leaves, leafInfo, weight, result.m_Output->m_Lists[i]);
        // Higher motion sets take their timing weight first; this one counts for what they leave.
        float share = 1.0f;
        // With timing weights 1 and 0.25 and durations 2 and 4, set 1 adds 4 * 0.25 = 1 and leaves
        // set 0 a share of 0.75, which adds 1.5: the sum is 2.5. Sets without a tree take no
        // share.
        for (uint32_t f = motionSets - 1; f > i; --f)
            if (HasTree(state, f))
                share -= share * TimingWeight(input, f);
        sum += share * (leaves.m_Duration * TimingWeight(input, i));
    }
    return sum;
}

void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateResult& result, BlendTreeSet& set, bool current,
                   const ControllerClipSet& clipSet) {
    StateMachineStateOutput& half = *result.m_Output;
    ClearLists(half.m_Lists, state.m_MotionSetCount);
    half.m_IKOnFeet = state.m_IKOnFeet != 0;
    // The duration is this sum over the speed's magnitude: 2 s at speed 2 or -2 last 1 s. Time
    // runs forwards in both cases, as the sign of the speed shows only in the reverse flags
    // AppendLeaves writes.
    const float weighted = EvaluateStateMotionSets(state, result, set, values, input, 1.0f, clipSet);
    // A state that stands still and has nothing to play lasts nothing rather than 0/0.
    const float duration = weighted == 0.0f ? 0.0f : weighted / std::fabs(state.m_Speed);
    result.m_Duration = duration;
    // With motions but a speed of zero the duration is infinite, so the step is 0 and the state's
    // time stands still.
    const float step = StepOf(input.m_DeltaTime, duration);
    GotoStateInfo* request = input.m_GotoState;
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0) {
        // A normalized time of 0.25 and an offset of 0.2 s in a state of 4 s give 0.25 + 0.05 =
        // 0.3. The frame's step is not added; it only sets the previous time, which keeps the
        // interval for exit times one step long.
        half.m_Time = request->m_NormalizedTime + request->m_TimeOffset / (duration != 0.0f ? duration : 1.0f);
        half.m_PreviousTime = half.m_Time - step;
        // Cleared so that the request moves the state once and the next frame advances from memory
        // again.
        memory.m_ActiveGotoState = false;
        request->m_TimeOffset = 0.0f;
    } else {
        // A state just entered by a goto request finds the start time here that ServeGotoRequest
        // stored.
        half.m_PreviousTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        half.m_Time = half.m_PreviousTime + step;
    }
    (current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime) = half.m_Time;
    (current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration) = duration;
}

// The order matters: the current state comes first because exit times are tested on its new time,
// then a goto request, then the search, and last the next state, whose index and start time those
// steps may have set.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ControllerClipSet& clipSet) {
    const uint32_t motionSets = output.m_MotionSetCount;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0.0f;
    ClearLists(output.m_Current.m_Lists, motionSets);
    ClearLists(output.m_Next.m_Lists, motionSets);
    // Without states there is nothing to index, so the output stays empty and the weights become
    // zero.
    if (constant.m_StateConstantArray.size == 0) {
        std::fill(autoWeights, autoWeights + (autoWeights != nullptr ? memory.m_MotionSetCount : 0), 0.0f);
        return;
    }
    const ValueArrayConstant* values = workspace.m_Values;
    BlendTreeSet& set = *workspace.m_BlendTreeSet;
    const StateConstant& state = *constant.m_StateConstantArray[memory.m_CurrentStateIndex];
    StateResult currentResult{0.0f, &output.m_Current};
    EvaluateState(values, state, input, memory, currentResult, set, true, clipSet);

    const TransitionInput transitionInput{input.m_Values, output.m_Current.m_Time, output.m_Current.m_PreviousTime};
    const bool wasInTransition = memory.m_InTransition;
    // The ID is looked up in the state being left, before a request or the search can replace it.
    const TransitionConstant* running =
        wasInTransition ? GetTransitionConstant(constant, state, memory.m_TransitionId) : nullptr;
    const uint32_t autoWeightCount = std::min(motionSets, memory.m_MotionSetCount);
    // A starting value that holds outside a transition: full weight where the current state plays
    // something, none elsewhere.
    for (uint32_t i = 0; i < autoWeightCount; ++i)
        autoWeights[i] = IsEmpty(output.m_Current.m_Lists, i) ? 0.0f : 1.0f;

    TransitionResult result;
    bool taken = false;
    // A served request leaves no room for a search in the same frame, and while a goto transition
    // runs none is made either. CompleteTransition resets the ID, which opens the search again.
    if (!ServeGotoRequest(constant, input, memory, wasInTransition) && memory.m_TransitionId != kGotoTransitionId)
        taken = SearchTransitions(constant, state, LimitsOf(constant, state, memory, running), transitionInput, input,
                                  memory, values, result);
    if (!memory.m_InTransition)
        return;

    // A transition just taken advances only by the overshoot, since the rest of the frame belonged
    // to the current state. One started by a request takes the full step at once.
    const float step = taken ? 0.0f : StepOf(input.m_DeltaTime, currentResult.m_Duration);
    // The transition's duration is a fraction of the current state's: with 0.25 in a state of 2 s,
    // a frame of 0.1 s is a step of 0.05 and moves the blend by 0.2. A duration of zero adds a
    // whole 1 and completes in this frame.
    memory.m_TransitionTime +=
        memory.m_TransitionDuration == 0.0f ? 1.0f : (step + result.m_Overshoot) / memory.m_TransitionDuration;
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    const StateConstant& next = *constant.m_StateConstantArray[memory.m_NextStateIndex];
    StateResult nextResult{0.0f, &output.m_Next};
    EvaluateState(values, next, input, memory, nextResult, set, false, clipSet);
    // Where only one of the two states plays something, the motion set fades with it: at a blend
    // factor of 0.3 the weight is 0.7 if only the current one does and 0.3 if only the next one
    // does. If both do it stays 1, if neither it stays 0.
    for (uint32_t i = 0; i < autoWeightCount; ++i) {
        const bool currentEmpty = IsEmpty(output.m_Current.m_Lists, i);
        const bool nextEmpty = IsEmpty(output.m_Next.m_Lists, i);
        if (!currentEmpty && nextEmpty)
            autoWeights[i] = 1.0f - output.m_BlendFactor;
        else if (currentEmpty && !nextEmpty)
            autoWeights[i] = output.m_BlendFactor;
    }
    if (memory.m_TransitionTime < 1.0f)
        return;
    // This must precede CompleteTransition, which clears the ID. The ID is looked up again because
    // the search may have replaced the running transition in this frame.
    MarkTriggers(GetTransitionConstant(constant, state, memory.m_TransitionId), values, workspace.m_TriggerReset);
    CompleteTransition(memory);
    // The output still holds the state just left as the current one, so full weight on the next
    // shows the new state. The halves change places only when the next frame evaluates it as
    // current.
    output.m_BlendFactor = 1.0f;
}

} // namespace Orvex
