// Runtime/Animation/Tests/StateMachineTests.cpp
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/ControllerEvaluation.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Parameters: trigger 1 and bool 2 (bool slots 0 and 1), float 3, int 4.
enum Parameter : uint32_t { kTrigger = 1, kBool = 2, kFloat = 3, kInt = 4 };

// The parameter set the tests share: the constant maps each ID to a kind and a slot within that
// kind, and the values hold the slots. Both live in the arena, so this must not be used after the
// arena is released.
struct Parameters {
    explicit Parameters(kinvar::memory::ChainedAllocator& arena) {
        constant = ArenaNew<ValueArrayConstant>(arena);
        // The last number is the slot within the kind's own array. Trigger and bool share the bool
        // array and so take slots 0 and 1, while float and int each start at 0.
        ArenaFill(arena, constant->m_ValueArray,
                  {{kTrigger, 0, kTriggerValueKind, 0}, {kBool, 0, kBoolValueKind, 1}, {kFloat, 0, kFloatValueKind, 0},
                   {kInt, 0, kIntValueKind, 0}});
        values = ArenaNew<ValueArray>(arena);
        ArenaFill(arena, values->m_BoolValues, {uint8_t(0), uint8_t(0)});
        ArenaFill(arena, values->m_FloatValues, {0.0f});
        ArenaFill(arena, values->m_IntValues, {0});
    }
    // Only meant for kTrigger and kBool: any other parameter would also land on slot 1.
    uint8_t& Flag(Parameter p) { return values->m_BoolValues[p == kTrigger ? 0 : 1]; }

    ValueArrayConstant* constant;
    ValueArray* values;
};

// Builds one condition. Modes 1 and 2 ask for true and false, 3 and 4 for greater and less, 6 and
// 7 for equal and not equal; these read the parameter. Mode 5 looks only at the exit time.
ConditionConstant Condition(uint32_t mode, uint32_t parameter, float threshold = 0.0f, float exitTime = 0.0f) {
    ConditionConstant condition;
    condition.m_ConditionMode = mode;
    condition.m_EventID = parameter;
    condition.m_EventThreshold = threshold;
    condition.m_ExitTime = exitTime;
    return condition;
}

// Copies the conditions into the arena, because callers mostly pass a temporary list while the
// transition keeps pointers to its conditions. The result lives until the arena is released.
TransitionConstant* NewTransition(kinvar::memory::ChainedAllocator& arena, const std::vector<ConditionConstant>& conditions,
                                  uint32_t destination = 1, float duration = 0.0f) {
    auto* transition = ArenaNew<TransitionConstant>(arena);
    std::vector<ConditionConstant*> stored;
    for (const ConditionConstant& c : conditions)
        stored.push_back(new (arena.Allocate(sizeof(ConditionConstant), 4)) ConditionConstant(c));
    ArenaSetElements(arena, transition->m_ConditionConstantArray, stored);
    transition->m_DestinationState = destination;
    transition->m_TransitionDuration = duration;
    // Cleared so that a transition can be interrupted unless a test sets the flag itself.
    transition->m_Atomic = 0;
    return transition;
}

// A transition fires only when it has at least one condition and they all hold. A condition whose
// parameter is unknown or of an unfitting kind counts as not met. Comparisons with NaN follow the
// floating-point rules: only "not equal" holds.
TEST(StateMachineTransitions, ConditionsCompareParametersOfTheirOwnKind) {
    kinvar::memory::ChainedAllocator arena{4096};
    Parameters parameters(arena);
    parameters.Flag(kBool) = 1;
    parameters.values->m_FloatValues[0] = 0.5f;
    parameters.values->m_IntValues[0] = 3;
    struct Case {
        const char* what;
        std::vector<ConditionConstant> conditions;
        bool fires;
    } cases[] = {
        {"no conditions", {}, false},
        {"mode 0", {Condition(0, kBool)}, false},
        {"mode 8", {Condition(8, kBool)}, false},
        {"bool true", {Condition(1, kBool)}, true},
        {"bool false", {Condition(2, kBool)}, false},
        {"trigger not set", {Condition(1, kTrigger)}, false},
        {"float greater", {Condition(3, kFloat, 0.25f)}, true},
        {"float less", {Condition(4, kFloat, 0.25f)}, false},
        {"int greater", {Condition(3, kInt, 2.0f)}, true},
        {"bool is not a number to compare", {Condition(3, kBool, -1.0f)}, false},
        {"int equals", {Condition(6, kInt, 3.0f)}, true},
        {"int not equal", {Condition(7, kInt, 3.0f)}, false},
        {"not equal to NaN", {Condition(7, kInt, NAN)}, true},
        {"equal to NaN", {Condition(6, kInt, NAN)}, false},
        {"greater than NaN", {Condition(3, kFloat, NAN)}, false},
        {"float asked as a bool", {Condition(1, kFloat)}, false},
        {"unknown parameter", {Condition(1, 99)}, false},
        {"all hold", {Condition(1, kBool), Condition(6, kInt, 3.0f)}, true},
        {"a later one fails", {Condition(1, kBool), Condition(2, kBool)}, false},
    };
    const TransitionInput input{parameters.values, 0.5f, 0.4f};
    for (const Case& c : cases) {
        // Starts as fired with an overshoot of 9, so a transition that does not fire has to write
        // false and cannot pass by leaving the result alone.
        TransitionResult result{true, 9.0f};
        EvaluateTransition(*NewTransition(arena, c.conditions), input, result, parameters.constant);
        EXPECT_EQ(result.m_Fire, c.fires) << c.what;
    }
    // Here the NaN is the parameter's value and not the threshold, and "less than 1" must fail as
    // well.
    parameters.values->m_FloatValues[0] = NAN;
    TransitionResult result;
    EvaluateTransition(*NewTransition(arena, {Condition(4, kFloat, 1.0f)}), input, result, parameters.constant);
    EXPECT_FALSE(result.m_Fire);
    arena.ReleaseAll();
}

TEST(StateMachineTransitions, ExitTimesFireWhenCrossedWithTheirOvershoot) {
    kinvar::memory::ChainedAllocator arena{4096};
    // Times count loops of the state. An exit time up to 1 recurs in every loop: 0.75 is crossed
    // at 1.75 between 1.6 and 1.8, an overshoot of 0.05. One above 1 is a single point, so 2.5
    // does not fire between 1.4 and 1.6. Exit time 0 fires on passing 1.0, but not when the step
    // merely starts at 0.
    struct Case {
        float exitTime, previous, current;
        bool fires;
        float overshoot;
    } cases[] = {
        {0.75f, 0.6f, 0.9f, true, 0.15f},  {1.0f, 0.9f, 1.1f, true, 0.1f},  {0.0f, 0.9f, 1.1f, true, 0.1f},
        {0.0f, 0.0f, 0.1f, false, 0.0f},   {0.75f, 1.6f, 1.8f, true, 0.05f}, {2.5f, 2.4f, 2.6f, true, 0.1f},
        {2.5f, 2.6f, 2.7f, false, 0.0f},   {2.5f, 1.4f, 1.6f, false, 0.0f},
    };
    for (const Case& c : cases) {
        TransitionResult result;
        // An exit time reads no parameter, so both the values and their constant may be null.
        EvaluateTransition(*NewTransition(arena, {Condition(5, 0, 0.0f, c.exitTime)}), {nullptr, c.current, c.previous},
                           result, nullptr);
        EXPECT_EQ(result.m_Fire, c.fires) << c.exitTime << " " << c.previous << " " << c.current;
        EXPECT_NEAR(result.m_Overshoot, c.overshoot, 1e-5f) << c.exitTime << " " << c.previous;
    }
    arena.ReleaseAll();
}

// States playing one clip each (clip record s lasting 1 + s seconds at speed 1),
// with their transitions and the machine's any-state transitions.
class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        for (uint32_t s = 0; s < 3; ++s) {
            lengths[s] = ArenaNew<ClipMuscleConstant>(arena);
            lengths[s]->m_StopTime = 1.0f + float(s);
            records[s].m_Clip = lengths[s];
            states.push_back(NewOneClipState(arena, s));
        }
        clipSet.m_ClipCount = 3;
        clipSet.m_Clips = records;
    }
    // The records made in Bind go back to the allocator first; the arena, which holds the machine
    // they were made for, is released last.
    void TearDown() override {
        DestroyStateMachineMemory(memory, allocator);
        DestroyStateMachineOutput(output, allocator);
        DestroyStateMachineWorkspace(workspace, allocator);
        arena.ReleaseAll();
    }

    // A negative source adds to the any-state list. The order of the calls sets each transition's
    // place in its list, which decides both its ID and what may interrupt it. Call this before
    // Bind, which copies the lists into the machine; the returned transition can still be changed
    // afterwards, since the machine keeps pointers.
    TransitionConstant* Add(int32_t from, const std::vector<ConditionConstant>& conditions, uint32_t destination,
                            float duration) {
        TransitionConstant* transition = NewTransition(arena, conditions, destination, duration);
        (from < 0 ? anyState : transitions[from]).push_back(transition);
        return transition;
    }
    // The machine's arrays have to be filled before memory, output and workspace are created, as
    // these are made from the machine. Call it once, after the last Add.
    void Bind() {
        for (uint32_t s = 0; s < 3; ++s)
            ArenaSetElements(arena, states[s]->m_TransitionConstantArray, transitions[s]);
        ArenaSetElements(arena, machine.m_StateConstantArray, states);
        ArenaSetElements(arena, machine.m_AnyStateTransitionConstantArray, anyState);
        machine.m_MotionSetCount = 1;
        memory = CreateStateMachineMemory(machine, allocator);
        output = CreateStateMachineOutput(machine, 2, allocator);
        workspace = CreateStateMachineWorkspace(machine, 2, allocator);
        workspace->m_Values = parameters.constant;
        // The machine only marks the triggers it used up in this array. It does not clear the
        // parameter, so a trigger set by a test stays set over several steps.
        workspace->m_TriggerReset = triggerReset;
        input.m_Values = parameters.values;
        // The input points at the fixture's request, so a test can assign a new request after Bind
        // and the next step sees it.
        input.m_GotoState = &request;
    }
    void Step(float deltaTime) {
        input.m_DeltaTime = deltaTime;
        EvaluateStateMachine(machine, input, *output, *memory, *workspace, clipSet);
    }

    // Members are built in the order of declaration, and parameters and machine allocate from the
    // arena, so the arena must stay above them.
    kinvar::memory::ChainedAllocator arena{4096};
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    Parameters parameters{arena};
    ClipMuscleConstant* lengths[3];
    ControllerClipRecord records[3];
    ControllerClipSet clipSet;
    std::vector<StateConstant*> states;
    std::vector<TransitionConstant*> transitions[3];
    std::vector<TransitionConstant*> anyState;
    StateMachineConstant& machine = *ArenaNew<StateMachineConstant>(arena);
    uint8_t triggerReset[2] = {};
    GotoStateInfo request;
    StateMachineInput input;
    StateMachineMemory* memory = nullptr;
    StateMachineOutput* output = nullptr;
    StateMachineWorkspace* workspace = nullptr;
};

// State 0 lasts 1 second, so seconds and loops agree: after 0.6 the exit time 0.75 is not reached,
// after 0.9 it is passed by 0.15.
TEST_F(Machine, AnExitTimeStartsTheNextStateByItsOvershootAndCompletesTheTransition) {
    Add(0, {Condition(5, 0, 0.0f, 0.75f)}, 1, 0.5f)->m_TransitionOffset = 0.1f;
    Bind();
    Step(0.6f);
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(output->m_Current.m_Lists[0].m_Length, 1u);
    EXPECT_EQ(output->m_Current.m_Lists[0].m_MotionIndex[0], 0);
    EXPECT_FLOAT_EQ(output->m_Current.m_Time, 0.6f);

    Step(0.3f);
    ASSERT_TRUE(memory->m_InTransition);
    EXPECT_EQ(memory->m_NextStateIndex, 1u);
    // The next state lasts 2 seconds: 0.1 + 1 × 0.15 / 2.
    EXPECT_NEAR(output->m_Next.m_Time, 0.175f, 1e-5f);
    // The transition starts at the crossing and not at the end of the step, so 0.15 of its 0.5 is
    // already done: 0.3.
    EXPECT_NEAR(memory->m_TransitionTime, 0.3f, 1e-5f);
    EXPECT_NEAR(output->m_BlendFactor, 0.3f, 1e-5f);
    EXPECT_EQ(output->m_Next.m_Lists[0].m_MotionIndex[0], 1);
    EXPECT_EQ(memory->m_MotionSetAutoWeightArray.Get()[0], 1.0f);

    // 0.15 + 0.35 fills the 0.5, so the transition completes within this step and state 1 becomes
    // the current one. It keeps the time it gathered while blending in, 0.175, and adds 0.35 / 2.
    Step(0.35f);
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(output->m_BlendFactor, 1.0f);
    EXPECT_NEAR(memory->m_CurrentStatePreviousTime, 0.175f + 0.35f / 2.0f, 1e-5f);
}

TEST_F(Machine, EarlierTransitionsInterruptLaterOnesUnlessAtomic) {
    // The IDs follow this order: 0 waits for the trigger, 1 for the bool and 2 for the int.
    // Durations of 10 keep the running transition from completing during the test.
    Add(0, {Condition(1, kTrigger)}, 2, 10.0f);
    TransitionConstant* running = Add(0, {Condition(1, kBool)}, 1, 10.0f);
    Add(0, {Condition(6, kInt, 5.0f)}, 2, 10.0f);
    Bind();
    parameters.Flag(kBool) = 1;
    Step(0.1f);
    ASSERT_EQ(memory->m_TransitionId, 1u);
    EXPECT_FALSE(memory->m_InInterruptedTransition);

    parameters.values->m_IntValues[0] = 5;
    Step(0.1f);
    EXPECT_EQ(memory->m_TransitionId, 1u) << "a later transition does not interrupt";
    EXPECT_GT(memory->m_TransitionTime, 0.0f);

    // The trigger would start transition 0, which comes before the running one, but the atomic
    // flag holds it back. The trigger stays set, so it fires as soon as the flag is cleared below.
    parameters.Flag(kTrigger) = 1;
    running->m_Atomic = 1;
    Step(0.1f);
    EXPECT_EQ(memory->m_TransitionId, 1u) << "an atomic transition is not interrupted";

    running->m_Atomic = 0;
    Step(0.1f);
    EXPECT_EQ(memory->m_TransitionId, 0u);
    EXPECT_EQ(memory->m_NextStateIndex, 2u);
    EXPECT_TRUE(memory->m_InInterruptedTransition);
    // The interrupting transition starts from 0 and does not take over the progress of the one it
    // replaced.
    EXPECT_EQ(memory->m_TransitionTime, 0.0f);
}

TEST_F(Machine, AnyStateTransitionsInterruptStateOnesAndOnlyEarlierAnyStateOnesInterruptThem) {
    // Any-state transitions 0, 1 and 2: the int leads to state 2, and the float leads first to
    // state 0 and then to state 1. The bool below belongs to state 0's own list.
    Add(-1, {Condition(6, kInt, 7.0f)}, 2, 10.0f);
    // To the current state: passed over without leave to transition to itself.
    Add(-1, {Condition(3, kFloat, 0.5f)}, 0, 10.0f);
    Add(-1, {Condition(3, kFloat, 0.5f)}, 1, 10.0f);
    Add(0, {Condition(1, kBool)}, 2, 10.0f);
    Bind();
    parameters.Flag(kBool) = 1;
    Step(0.1f);
    // Both lists count from 0; any-state IDs are offset by kAnyStateTransitionId, so a plain 0
    // means state 0's own transition.
    ASSERT_EQ(memory->m_TransitionId, 0u);
    parameters.values->m_FloatValues[0] = 1.0f;
    Step(0.1f);
    // The float meets both entries 1 and 2. Entry 1 leads to state 0, which is still current, so
    // entry 2 is taken, and it interrupts the state's running transition.
    EXPECT_EQ(memory->m_TransitionId, kAnyStateTransitionId + 2);
    EXPECT_EQ(memory->m_NextStateIndex, 1u);

    parameters.Flag(kBool) = 1;
    Step(0.1f);
    EXPECT_EQ(memory->m_TransitionId, kAnyStateTransitionId + 2) << "state transitions wait";
    parameters.values->m_IntValues[0] = 7;
    Step(0.1f);
    // Entry 0 comes before the running entry 2 and may therefore interrupt it.
    EXPECT_EQ(memory->m_TransitionId, kAnyStateTransitionId);
}

TEST_F(Machine, AZeroDurationTransitionCompletesAtOnceAndResetsItsTriggersOnly) {
    Add(0, {Condition(1, kTrigger), Condition(1, kBool)}, 2, 0.0f);
    Bind();
    parameters.Flag(kTrigger) = 1;
    parameters.Flag(kBool) = 1;
    Step(0.1f);
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    EXPECT_EQ(output->m_BlendFactor, 1.0f);
    // Both conditions held, but only the trigger's slot is marked for reset; a bool keeps its
    // value until it is set again.
    EXPECT_EQ(triggerReset[0], 1);
    EXPECT_EQ(triggerReset[1], 0);
}

TEST_F(Machine, GotoRequestsTransitionToKnownStatesAndMoveTheCurrentOne) {
    // Both states last 1 second.
    lengths[1]->m_StopTime = 1.0f;
    Bind();
    memory->m_ActiveGotoState = true;
    // State ID 201 belongs to state 1. The request starts the transition at 0.1, and the step adds
    // 0.1 over a duration of 0.4, which gives 0.1 + 0.25 = 0.35.
    request = {200 + 1, 0.3f, 0.4f, 0.1f, 0.0f};
    Step(0.1f);
    EXPECT_EQ(memory->m_TransitionId, kGotoTransitionId);
    EXPECT_NEAR(memory->m_TransitionTime, 0.35f, 1e-6f);
    EXPECT_NEAR(output->m_Next.m_Time, 0.5f, 1e-6f);
    // Taking up a request clears the flag, so it is not carried out again in the next step.
    EXPECT_FALSE(memory->m_ActiveGotoState);

    // Without a state the request moves the state being evaluated, with no transition.
    DestroyStateMachineMemory(memory, allocator);
    // New memory puts the machine back in its default state with no transition running; the one
    // started above would otherwise still be in progress.
    memory = CreateStateMachineMemory(machine, allocator);
    memory->m_ActiveGotoState = true;
    request = {0, 0.8f, 0.0f, 0.0f, 0.0f};
    Step(0.1f);
    EXPECT_FALSE(memory->m_InTransition);
    // The time is the requested 0.8 itself; the step of 0.1 is not added on top.
    EXPECT_FLOAT_EQ(output->m_Current.m_Time, 0.8f);

    // An unknown state stays asked for.
    memory->m_ActiveGotoState = true;
    request = {12345, 0.0f, 0.0f, 0.0f, 0.0f};
    // Two steps, to show that the request survives more than one evaluation.
    Step(0.1f);
    Step(0.1f);
    EXPECT_TRUE(memory->m_ActiveGotoState);
    EXPECT_FALSE(memory->m_InTransition);
}

// At speed 0 the state would never end, so its duration is infinite and steps do not move its
// time. A state without a blend tree is the opposite case, with a duration of 0.
TEST_F(Machine, AStateThatStandsStillKeepsItsTimeAndOneWithNothingToPlayLastsNothing) {
    states[0]->m_Speed = 0.0f;
    Bind();
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(output->m_Current.m_Time, 0.0f);
    EXPECT_TRUE(std::isinf(memory->m_CurrentStateDuration));

    // An index of -1 means that the state has no blend tree, so its list of motions comes out
    // empty.
    states[0]->m_BlendTreeConstantIndexArray.Get()[0] = -1;
    Step(0.5f);
    EXPECT_EQ(memory->m_CurrentStateDuration, 0.0f);
    EXPECT_EQ(output->m_Current.m_Lists[0].m_Length, 0u);
    // The time moves on from 0 by the step of 0.5, although the speed is still 0.
    EXPECT_EQ(output->m_Current.m_Time, 0.5f);
}

TEST(StateMachineRecords, AMachineWithoutMotionSetsHasNoListsAndAnEmptySet) {
    kinvar::memory::ChainedAllocator arena{4096};
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    StateMachineConstant& machine = *ArenaNew<StateMachineConstant>(arena);
    machine.m_DefaultState = 2;
    StateMachineMemory* memory = CreateStateMachineMemory(machine, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(machine, 0, allocator);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine, 0, allocator);
    // The default state is copied as it is, even though this machine has no state 2; the
    // evaluation below must cope with a current index that leads nowhere.
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    EXPECT_TRUE(memory->m_MotionSetAutoWeightArray.IsNull());
    EXPECT_EQ(output->m_Current.m_Lists, nullptr);
    EXPECT_EQ(workspace->m_BlendTreeSet->m_Count, 0u);
    StateMachineInput input;
    EvaluateStateMachine(machine, input, *output, *memory, *workspace, ControllerClipSet());
    DestroyStateMachineMemory(memory, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    // Destroying a null workspace is allowed.
    DestroyStateMachineWorkspace(nullptr, allocator);
    arena.ReleaseAll();
}

// A controller over one machine of two motion sets whose state 0 goes to state 1 on the trigger,
// bound to an avatarless animator's records; state 1 alone asks for IK on feet.
class Driver : public ::testing::Test {
protected:
    // One layer of the test controller: the machine it uses, the motion set it plays, and whether
    // a synced layer has a say in the state's duration.
    struct LayerSetup {
        uint32_t machine;
        uint32_t motionSet;
        uint8_t affectsTiming;
    };

    // Builds the whole controller first and only then binds the evaluation records, because these
    // are created from the finished controller. Each test calls it once with its own layers.
    void Bind(const std::vector<LayerSetup>& layerSetups) {
        std::vector<StateConstant*> states;
        for (uint32_t s = 0; s < 2; ++s) {
            lengths[s] = ArenaNew<ClipMuscleConstant>(arena);
            lengths[s]->m_StopTime = 1.0f;
            records[s].m_Clip = lengths[s];
            states.push_back(NewOneClipState(arena, s));
            states[s]->m_IKOnFeet = s == 1;
        }
        // The duration of 0 makes the switch to state 1 complete in the same step in which the
        // trigger is seen.
        ArenaSetElements(arena, states[0]->m_TransitionConstantArray,
                         {NewTransition(arena, {Condition(1, kTrigger)}, 1, 0.0f)});
        clipSet.m_ClipCount = 2;
        clipSet.m_Clips = records;
        clipSet.m_LeafCapacity = 2;
        auto* machine = ArenaNew<StateMachineConstant>(arena);
        machine->m_MotionSetCount = 2;
        ArenaSetElements(arena, machine->m_StateConstantArray, states);
        std::vector<LayerConstant*> layers;
        for (const LayerSetup& setup : layerSetups) {
            layers.push_back(NewLayer(arena, setup.machine, setup.motionSet, 1.0f));
            layers.back()->m_SyncedLayerAffectsTiming = setup.affectsTiming;
        }
        ArenaSetElements(arena, controller.m_LayerArray, layers);
        ArenaSetElements(arena, controller.m_StateMachineArray, {machine});
        controller.m_Values.Set(parameters.constant);
        controller.m_DefaultValues.Set(parameters.values);

        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        evaluation.Bind(*avatar, controller, clipSet, *parameters.constant, uint32_t(layers.size()), allocator);
        // Shortcuts to records that evaluation owns; evaluation.Release frees them, and they must
        // not be used after that.
        memory = evaluation.memory;
        workspace = evaluation.workspace;
        input = evaluation.input;
        output = evaluation.output;
    }
    // The evaluation records were bound to the avatar and to data in the arena, so they are
    // released before both.
    void TearDown() override {
        evaluation.Release(allocator);
        DestroyAvatarConstant(avatar, allocator);
        arena.ReleaseAll();
    }
    void Step(float deltaTime) {
        input->m_DeltaTime = deltaTime;
        EvaluateStateMachines(*avatar, *input, *output, *memory, *workspace, &controller, clipSet);
    }
    ControllerMemory& Memory() const { return *memory->m_ControllerMemory; }
    // Memory of the controller's first machine; only valid while the controller has one.
    StateMachineMemory& MachineMemory() const { return *Memory().m_StateMachineMemory.Get()[0]; }
    const float* MotionSetWeights() const { return workspace->m_ControllerWorkspace->m_MotionSetTimingWeightArray; }

    kinvar::memory::ChainedAllocator arena{4096};
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    Parameters parameters{arena};
    ClipMuscleConstant* lengths[2];
    ControllerClipRecord records[2];
    ControllerClipSet clipSet;
    ControllerConstant controller;
    AvatarConstant* avatar = nullptr;
    TestEvaluationRecords evaluation;
    AvatarMemory* memory = nullptr;
    AvatarEvalWorkspace* workspace = nullptr;
    AvatarEvalInput* input = nullptr;
    AvatarEvalOutput* output = nullptr;
};

// Layers 0 and 1 share machine 0 with motion sets 0 and 1, which makes layer 1 the synced one.
// Layer 2 has no machine and must not disturb the weights.
TEST_F(Driver, ASyncedLayerWeighsItsMotionSetByItsLayerWeightOnlyWhenItAffectsTiming) {
    Bind({{0, 0, 0}, {0, 1, 0}, {LayerConstant::kNoStateMachine, 0, 0}});
    Memory().m_LayerWeights.Get()[1] = 0.3f;
    Step(0.1f);
    EXPECT_EQ(MotionSetWeights()[0], 1.0f);
    EXPECT_EQ(MotionSetWeights()[1], 0.0f);

    // The flag is read again in each step, so changing it after Bind is enough to bring the
    // layer's weight of 0.3 in.
    controller.m_LayerArray[1]->m_SyncedLayerAffectsTiming = 1;
    Step(0.1f);
    EXPECT_FLOAT_EQ(MotionSetWeights()[1], 0.3f);
    EXPECT_NEAR(MachineMemory().m_CurrentStatePreviousTime, 0.2f, 1e-6f);
}

// The machine marks the used trigger, and the step then clears it in the controller's own values,
// which are what the test sets and reads here.
TEST_F(Driver, AConsumedTriggerReadsFalseAfterTheStepAndTheNewStatesFeetIKShows) {
    Bind({{0, 0, 0}});
    ValueArray& values = *Memory().m_Values;
    values.m_BoolValues[1] = 1;  // a bool, never consumed
    Step(0.1f);
    EXPECT_EQ(MachineMemory().m_CurrentStateIndex, 0u);
    EXPECT_FALSE(workspace->m_FeetIK);

    values.m_BoolValues[0] = 1;
    Step(0.1f);
    EXPECT_EQ(MachineMemory().m_CurrentStateIndex, 1u);
    // The trigger's slot is cleared while the bool beside it in the same array keeps its 1.
    EXPECT_EQ(values.m_BoolValues[0], 0);
    EXPECT_EQ(values.m_BoolValues[1], 1);
    // The flag describes the state after the step: state 1 asks for foot IK, state 0 does not.
    EXPECT_TRUE(workspace->m_FeetIK);
}

// Both layers play motion set 0 of the same machine, so both may send it requests. The first asks
// for an unknown state, which would leave the request pending; the flag clears only because the
// second one counts.
TEST_F(Driver, TheLastOwnerLayersGotoRequestDrivesTheMachine) {
    Bind({{0, 0, 0}, {0, 0, 0}});
    input->m_GotoStateInfos[0].m_StateID = 12345;
    input->m_GotoStateInfos[1].m_StateID = 200 + 1;
    MachineMemory().m_ActiveGotoState = true;
    Step(0.1f);
    EXPECT_FALSE(MachineMemory().m_ActiveGotoState);
    EXPECT_EQ(MachineMemory().m_NextStateIndex, 1u);
}

TEST_F(Driver, AControllerWithoutStateMachinesOnlyClearsTheFeetIKFlag) {
    Bind({{LayerConstant::kNoStateMachine, 0, 0}});
    controller.m_StateMachineArray.size = 0;
    // The workspace was made for a controller with one machine, so it is destroyed and made again
    // now that there is none.
    DestroyControllerEvalWorkspace(workspace->m_ControllerWorkspace, allocator);
    workspace->m_ControllerWorkspace =
        CreateControllerEvalWorkspace(controller, *avatar, clipSet, *parameters.constant, allocator);
    // Set beforehand, so that the check below sees the step clear it.
    workspace->m_FeetIK = true;
    Memory().m_Values->m_BoolValues[0] = 1;
    Step(0.1f);
    EXPECT_FALSE(workspace->m_FeetIK);
    // With no machine to use it up, the trigger stays set.
    EXPECT_EQ(Memory().m_Values->m_BoolValues[0], 1);
    // A null controller is accepted as well.
    EvaluateStateMachines(*avatar, *input, *output, *memory, *workspace, nullptr, clipSet);
}

} // namespace
} // namespace Orvex
