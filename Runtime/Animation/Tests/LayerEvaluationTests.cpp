// Runtime/Animation/Tests/LayerEvaluationTests.cpp
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/ControllerEvaluation.h"
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Animation/Runtime/LayerCombination.h"
#include "Runtime/Animation/Runtime/LayerEvaluation.h"
#include "Runtime/Animation/Runtime/MotionOutputBlending.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Builds a small animation controller by hand, steps it, and compares the blended values, root
// motion and human poses with numbers worked out from linear clips. SetUp makes the value table,
// clips and parameters. Bind then joins them into machines, layers, masks and an avatar, and Step
// runs the state machines and then the layers over the memory, workspace, input and output held by
// the fixture. The derived fixtures prepare an avatar with a root-motion bone or a human and pass
// it through Bind. The last two tests call the motion output functions directly, without a
// controller.
constexpr float kQuarterTurnLane = 0.70710678f;

// Values: position 0 (ID 11), floats A (12) and B (13), reference 0 (14).
constexpr uint32_t kValueCount = 4;
// Curves of every clip: position x, y, z, float A, reference index.
constexpr uint32_t kCurveCount = 5;
constexpr uint32_t kRecordCount = 4;
// The parameter table and the transition's condition both use this ID, which is how the condition
// finds its parameter.
constexpr uint32_t kTriggerID = 1;
constexpr uint32_t kDrivenParameterID = 5;

// One layer as Bind takes it. A blending of 0 overrides the layers below and 1 adds to them;
// machine 1 has a single motion set, so it goes with motionSet 0.
struct LayerSetup {
    uint32_t machine;
    uint32_t motionSet;
    int32_t blending;
    float weight;
};

// A controller whose machine 0 goes from state 0 (record 0; record 2 in motion set 1) or from the
// motionless state 2 to state 1 (record 1; record 3 in motion set 1) on the trigger, in half a
// cycle; machine 1 plays record 3 alone. Every record's clip lasts one second, its curves rising
// linearly from the first frame's samples to the second's.
class Layers : public ::testing::Test {
protected:
    // Leaves the machines and layers to Bind, so a test can still choose defaultState or the
    // avatar first.
    void SetUp() override {
        values = ArenaNew<ValueArrayConstant>(arena);
        // The last number of an entry is its index among the values of the same kind, so float B,
        // the second float, is read at m_FloatValues[1].
        ArenaFill(arena, values->m_ValueArray,
                  {{11, 0, kPositionValueKind, 0}, {12, 0, kFloatValueKind, 0}, {13, 0, kFloatValueKind, 1},
                   {14, 0, kIntValueKind, 0}});
        defaults = ValueArrayCreate(*values, allocator);
        // The defaults differ from what the clips give at the sampled times, so a test that reads
        // 9, -2 or 77 knows the value came from here.
        defaults->m_PositionValues[0] = {9.0f, 9.0f, 9.0f, 0.0f};
        defaults->m_FloatValues[0] = -1.0f;
        defaults->m_FloatValues[1] = -2.0f;
        defaults->m_IntValues[0] = 77;
        // Reference index 0 stands for object 501 and index 1 for 502; the clips hold their
        // reference curve at 0.
        mapping.push_back(PPtr<Object>(501));
        mapping.push_back(PPtr<Object>(502));
        for (uint32_t r = 0; r < kRecordCount; ++r) {
            // Record r moves x from 10r to 10r + 10 and holds float A at r: record 2 at 0.25 s
            // gives x 22.5 and float A 2.
            const float x = 10.0f * float(r);
            SetClip(r, {x, 0.0f, 0.0f, float(r), 0.0f}, {x + 10.0f, 0.0f, 0.0f, float(r), 0.0f});
            ControllerClipRecord& record = records[r];
            // Clip indices start at 50 to differ from the record numbers, so an evaluated clip 52
            // is record 2.
            record.m_ClipIndex = int32_t(50 + r);
            record.m_EvaluationCount = kCurveCount;
            record.m_Indices[ControllerClipRecord::kPositionIndices] = positionIndices;
            record.m_Indices[ControllerClipRecord::kFloatIndices] = floatIndices;
            record.m_Indices[ControllerClipRecord::kObjectReferenceIndices] = referenceIndices;
            record.m_ObjectReferenceMapping = &mapping;
        }
        parameters = ArenaNew<ValueArrayConstant>(arena);
        ArenaFill(arena, parameters->m_ValueArray,
                  {{kTriggerID, 0, kTriggerValueKind, 0}, {kDrivenParameterID, 0, kFloatValueKind, 0}});
        parameterDefaults = ArenaNew<ValueArray>(arena);
        // One bool for the trigger and one float for the driven parameter, each at index 0 of its
        // kind as the table above says.
        ArenaFill(arena, parameterDefaults->m_BoolValues, {uint8_t(0)});
        ArenaFill(arena, parameterDefaults->m_FloatValues, {0.0f});
    }

    // Each sample vector holds one value a curve.
    void SetClip(uint32_t r, const std::vector<float>& first, const std::vector<float>& second) {
        // The frames are laid end to end, the first one's five curves and then the second's, ten
        // floats in all.
        std::vector<float> samples = first;
        samples.insert(samples.end(), second.begin(), second.end());
        clips[r] = std::make_unique<TestClipData>(0, std::vector<StreamedFrame>{});
        clips[r]->SetDense(2, kCurveCount, 1.0f, 0.0f, samples);
        // The muscle constant lives in the clip's own arena, so replacing the clip drops both.
        // That is why the record is pointed at the new one below.
        muscles[r] = ArenaNew<ClipMuscleConstant>(clips[r]->arena);
        // -1 means that no curve feeds the entry. A zero would name curve 0, position x, so the
        // derived fixtures fill in just the entries they need.
        for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
            muscles[r]->m_IndexArray[i] = -1;
        muscles[r]->m_Clip.Set(clips[r]->clip);
        records[r].m_Clip = muscles[r];
    }

    // Gives the state one tree for each of two motion sets: the tree from NewOneClipState for set
    // 0 and a new one for set 1. NewSyncedState(0, 2) plays record 0 in set 0 and record 2 in set
    // 1.
    StateConstant* NewSyncedState(uint32_t s, uint32_t syncedRecord) {
        StateConstant* state = NewOneClipState(arena, s);
        state->m_MotionSetCount = 2;
        auto* trees = ArenaNew<int32_t>(arena, 2);
        // Maps motion set 1 to tree 1. Entry 0 stays as ArenaNew made it and has to be 0 for set 0
        // to use the first tree.
        trees[1] = 1;
        state->m_BlendTreeConstantIndexArray.Set(trees);
        auto* infos = ArenaNew<LeafInfoConstant>(arena, 2);
        ArenaFill(arena, infos[0].m_IDArray, {1000 + s});
        infos[0].m_IndexOffset = s;
        // This ID has to equal the m_ClipID of the leaf below, or the leaf would find no record.
        // The offset then leads to the record itself: with one ID in the array, offset 2 is record
        // 2.
        ArenaFill(arena, infos[1].m_IDArray, {2000 + syncedRecord});
        infos[1].m_IndexOffset = syncedRecord;
        state->m_LeafInfoArray.Set(infos);
        auto* leaf = ArenaNew<BlendTreeNodeConstant>(arena);
        leaf->m_ClipID = 2000 + syncedRecord;
        leaf->m_Duration = 1.0f;
        auto* tree = ArenaNew<BlendTreeConstant>(arena);
        ArenaSetElements(arena, tree->m_NodeArray, {leaf});
        // The list is built from the old array's first tree before the array is replaced, so that
        // tree keeps index 0 and the new one gets index 1.
        ArenaSetElements(arena, state->m_BlendTreeConstantArray, {state->m_BlendTreeConstantArray[0], tree});
        return state;
    }

    // Makes a new transition on each call, so states 0 and 2 do not share one.
    TransitionConstant* TriggerTransition() {
        auto* condition = ArenaNew<ConditionConstant>(arena);
        condition->m_ConditionMode = 1;
        condition->m_EventID = kTriggerID;
        auto* transition = ArenaNew<TransitionConstant>(arena);
        ArenaSetElements(arena, transition->m_ConditionConstantArray, {condition});
        transition->m_DestinationState = 1;
        // Half a cycle of a one-second clip is 0.5 s, so 0.125 s into the transition the blend
        // factor is 0.25.
        transition->m_TransitionDuration = 0.5f;
        transition->m_Atomic = 0;
        return transition;
    }

    // Has to run before Step, since it creates the masks, memory and sampling buffers. An avatar
    // passed in is destroyed by TearDown, so the caller must not destroy it as well.
    void Bind(const std::vector<LayerSetup>& setups, AvatarConstant* avatarConstant = nullptr) {
        std::vector<StateConstant*> states = {NewSyncedState(0, 2), NewSyncedState(1, 3), NewOneClipState(arena, 0)};
        // A tree index of -1 is what makes state 2 motionless; it replaces the index
        // NewOneClipState had set.
        states[2]->m_BlendTreeConstantIndexArray.Get()[0] = -1;
        // State 1 gets no transition, so once reached it keeps playing.
        ArenaSetElements(arena, states[0]->m_TransitionConstantArray, {TriggerTransition()});
        ArenaSetElements(arena, states[2]->m_TransitionConstantArray, {TriggerTransition()});
        auto* machine = ArenaNew<StateMachineConstant>(arena);
        machine->m_MotionSetCount = 2;
        machine->m_DefaultState = defaultState;
        ArenaSetElements(arena, machine->m_StateConstantArray, states);
        auto* second = ArenaNew<StateMachineConstant>(arena);
        second->m_MotionSetCount = 1;
        ArenaSetElements(arena, second->m_StateConstantArray, {NewOneClipState(arena, 3)});

        std::vector<LayerConstant*> layers;
        for (const LayerSetup& setup : setups) {
            layers.push_back(NewLayer(arena, setup.machine, setup.motionSet, setup.weight));
            layers.back()->m_LayerBlendingMode = setup.blending;
            // With all bits set the body mask holds nothing back, which leaves the value masks
            // below as the limit a test can set.
            layers.back()->m_BodyMask = {~0u, ~0u};
        }
        ArenaSetElements(arena, controller.m_LayerArray, layers);
        ArenaSetElements(arena, controller.m_StateMachineArray, {machine, second});
        controller.m_Values.Set(parameters);
        controller.m_DefaultValues.Set(parameterDefaults);

        // Two leaves are enough because each tree has one leaf and a transition involves two
        // states.
        clipSet.m_LeafCapacity = 2;
        clipSet.m_LayerCount = uint32_t(layers.size());
        clipSet.m_ClipCount = kRecordCount;
        clipSet.m_Clips = records;
        clipSet.m_Values = values;
        clipSet.m_ParameterBindingIndex = parameterBinding;
        // Masks start full, and a test clears single entries after Bind. The fixture has room for
        // three, so a test may not bind more than three layers.
        for (uint32_t l = 0; l < layers.size(); ++l) {
            layerMasks[l] = ValueArrayMaskCreate(*values, allocator);
            ValueArrayMaskFill(*layerMasks[l], 1);
        }
        clipSet.m_LayerMasks = layerMasks;

        // Without an avatar from the caller the layers run on one with no skeleton, no human and
        // no root-motion bone (-1).
        avatar = avatarConstant != nullptr
                     ? avatarConstant
                     : CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        // Has to come before the next line, because output is a reference to a pointer that
        // belongs to evaluation.
        evaluation.Bind(*avatar, controller, clipSet, *values, uint32_t(layers.size()), allocator);
        output->m_Values = ValueArrayCreate(*values, allocator);
        sampling = CreateClipSamplingMemory(clipSet, false, allocator);

        // The context points at the fixture's own objects, so a change a test makes to a mask or
        // default after Bind shows in the next Step.
        context.valueConstant = values;
        context.defaultValues = defaults;
        context.layerUsesRootMotionBone = layerUsesRootBone;
        context.layerCount = uint32_t(layers.size());
        context.avatar = avatar;
        context.controller = &controller;
        context.clipTables = &clipSet;
    }

    void TearDown() override {
        // The reference index test never calls Bind, so sampling, avatar and the masks can still
        // be null here. Mask entries past the bound layers are null too.
        DestroyClipSamplingMemory(sampling, allocator);
        evaluation.Release(allocator);
        DestroyAvatarConstant(avatar, allocator);
        for (ValueArrayMask* mask : layerMasks)
            ValueArrayMaskDestroy(mask, allocator);
        ValueArrayDestroy(defaults, allocator);
        // The arena goes last because the objects destroyed above were built from constants that
        // live in it.
        arena.ReleaseAll();
    }

    // The machines go first: they advance the times and transitions at which the layers then
    // sample. Calling EvaluateLayers alone evaluates the same moment again, which the interruption
    // test uses.
    void Step(float deltaTime) {
        input->m_DeltaTime = deltaTime;
        EvaluateStateMachines(*avatar, *input, *output, *memory, *workspace, &controller, clipSet);
        EvaluateLayers(context, *input, *output, *memory, *workspace, *sampling);
    }
    // Sets the trigger parameter directly in memory, where the next Step's state machines read it.
    // It needs Bind to have run.
    void Trigger() { Memory().m_Values->m_BoolValues[0] = 1; }

    ControllerMemory& Memory() const { return *memory->m_ControllerMemory; }
    StateMachineMemory& Machine(uint32_t s) const { return *Memory().m_StateMachineMemory.Get()[s]; }
    ControllerEvalWorkspace& Controller() const { return *workspace->m_ControllerWorkspace; }
    LeafBlendBuffers& Leaves() const { return *Controller().m_BlendingLeafBuffers; }
    const ValueArray& Out() const { return *output->m_Values; }

    kinvar::memory::ChainedAllocator arena{8192};
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;
    ValueArrayConstant* parameters = nullptr;
    ValueArray* parameterDefaults = nullptr;
    DynamicArray<PPtr<Object>> mapping;
    // For each value of a kind, the first curve that feeds it: the position takes curves 0 to 2,
    // float A curve 3, the reference curve 4, and float B none (-1).
    int16_t positionIndices[1] = {0};
    int16_t floatIndices[2] = {3, -1};
    int16_t referenceIndices[1] = {4};
    // One entry a parameter: the trigger is bound to no value, the driven float to value 1, float
    // A.
    int32_t parameterBinding[2] = {-1, 1};
    uint8_t layerUsesRootBone[3] = {1, 1, 1};
    std::unique_ptr<TestClipData> clips[kRecordCount];
    ClipMuscleConstant* muscles[kRecordCount] = {};
    ControllerClipRecord records[kRecordCount];
    ValueArrayMask* layerMasks[3] = {};
    ControllerClipSet clipSet;
    ControllerConstant controller;
    uint32_t defaultState = 0;
    AvatarConstant* avatar = nullptr;
    TestEvaluationRecords evaluation;
    ClipSamplingMemory* sampling = nullptr;
    // These four refer to the pointers inside evaluation, so they follow them when evaluation.Bind
    // sets them.
    AvatarMemory*& memory = evaluation.memory;
    AvatarEvalWorkspace*& workspace = evaluation.workspace;
    AvatarEvalInput*& input = evaluation.input;
    AvatarEvalOutput*& output = evaluation.output;
    AvatarValueBinding context;
};

TEST_F(Layers, ASingleFullWeightLeafOfLayerZeroIsSampledStraightIntoTheOutput) {
    Bind({{0, 0, 0, 1.0f}});
    Step(0.25f);
    // Step has already recorded this clip, so the count goes back to 0 to let the direct call
    // below be counted alone.
    Controller().m_EvaluatedClipCount = 0;
    const ValueArray* layerValues = nullptr;
    EXPECT_EQ(EvaluateLayer(context, *input, 0, *memory, *workspace, output, *sampling, layerValues), 1u);
    // The same pointer means the leaf needed no buffer of its own. The layer's own array staying
    // at 0 further down confirms that nothing was copied through it.
    EXPECT_EQ(layerValues, output->m_Values);
    EXPECT_NEAR(Out().m_PositionValues[0].x, 2.5f, 1e-5f);
    EXPECT_EQ(Out().m_FloatValues[0], 0.0f);
    // Float B is not driven by the clip: it keeps its default, as do the layer values it never wrote.
    EXPECT_EQ(Out().m_FloatValues[1], -2.0f);
    // The reference curve is 0, which picks the first entry of the mapping.
    EXPECT_EQ(Out().m_IntValues[0], 501);
    EXPECT_EQ(Controller().m_LayerMask->m_FloatValues[1], 0);
    EXPECT_EQ(Controller().m_ValueArray->m_PositionValues[0].x, 0.0f);
    // The driven parameter reads the animated float A.
    EXPECT_EQ(Memory().m_Values->m_FloatValues[0], 0.0f);
    ASSERT_EQ(Controller().m_EvaluatedClipCount, 1);
    EXPECT_EQ(Controller().m_EvaluatedClips[0].m_ClipIndex, 50);
}

TEST_F(Layers, ATransitionBlendsTheTwoStatesLeavesByTheBlendFactor) {
    Bind({{0, 0, 0, 1.0f}});
    Step(0.25f);
    Trigger();
    // A step of no time takes up the trigger, so the transition starts with state 0 at exactly
    // 0.25 s and state 1 at 0.
    Step(0.0f);
    Step(0.125f);  // a quarter of the half-cycle transition
    ASSERT_TRUE(Machine(0).m_InTransition);
    ASSERT_EQ(Controller().m_EvaluatedClipCount, 2);
    EXPECT_NEAR(Leaves().m_Weights[0], 0.75f, 1e-6f);
    EXPECT_NEAR(Leaves().m_Weights[1], 0.25f, 1e-6f);
    // State 0 at 0.375 s gives x 3.75, state 1 at 0.125 s gives 11.25.
    EXPECT_NEAR(Out().m_PositionValues[0].x, 0.75f * 3.75f + 0.25f * 11.25f, 1e-4f);
    // Float A is 0 in record 0 and 1 in record 1, so the blend equals state 1's weight. The driven
    // parameter takes the blended value, not that of either leaf.
    EXPECT_NEAR(Out().m_FloatValues[0], 0.25f, 1e-6f);
    EXPECT_NEAR(Memory().m_Values->m_FloatValues[0], 0.25f, 1e-6f);
    // The blended layer result is kept for an interruption.
    const BlendingState& kept = Memory().m_InteruptedTransitionsBlendingStateArray.Get()[0];
    EXPECT_NEAR(kept.m_DynamicValuesBlending->m_PositionValues[0].x, Out().m_PositionValues[0].x, 1e-5f);
}

TEST_F(Layers, AStateWithoutMotionsHandsTheWholeWeightToTheOtherState) {
    // Has to be set before Bind, which copies it into the machine.
    defaultState = 2;
    Bind({{0, 0, 0, 1.0f}});
    Step(0.1f);
    EXPECT_EQ(Controller().m_EvaluatedClipCount, 0);
    // With no leaf to sample, the output holds the default position.
    EXPECT_EQ(Out().m_PositionValues[0].x, 9.0f);
    Trigger();
    Step(0.0f);
    Step(0.125f);
    ASSERT_EQ(Controller().m_EvaluatedClipCount, 1);
    // The blend factor is 0.25 here, yet state 1 gets weight 1, because the motionless state has
    // no leaf to take the other 0.75. The pose therefore does not fade in from the defaults.
    EXPECT_EQ(Leaves().m_Weights[0], 1.0f);
}

TEST_F(Layers, ALeafWrittenInPlaceIsKeptFromTheOutputValuesItWasWrittenTo) {
    Bind({{0, 0, 0, 1.0f}});
    ValueArray& slot = *Leaves().m_Values[0];
    ValueArray& layer = *Controller().m_ValueArray;
    ValueArray& kept = *Memory().m_InteruptedTransitionsBlendingStateArray.Get()[0].m_DynamicValuesBlending;
    ValueArrayMask& keptMask = *Memory().m_InteruptedTransitionsBlendingStateArray.Get()[0].m_DynamicValuesBlendingMask;
    ValueArrayMask& mask = *Controller().m_LayerMask;
    ValueArrayMaskFill(mask, 1);
    // Sets up the case by hand: the output holds 4 as if the leaf had been sampled there, while
    // the layer array holds -9. If the kept copy were taken from the layer array, the check below
    // would read -9.
    output->m_Values->m_FloatValues[0] = 4.0f;
    layer.m_FloatValues[0] = -9.0f;
    const float weight = 1.0f;
    ValueArray* slots[] = {&slot};
    // A single leaf of weight 1 needs no blending, so the call returns the output array it was
    // given, and the interruption copy has to come from that same array.
    EXPECT_EQ(BlendLeafValues(*defaults, mask, slots, &weight, 1, layer, &kept, &keptMask, output->m_Values, false),
              output->m_Values);
    EXPECT_EQ(kept.m_FloatValues[0], 4.0f);
    EXPECT_EQ(keptMask.m_FloatValues[0], 1);
}

TEST_F(Layers, AnInterruptedTransitionBlendsItsFrozenResultAndKeepsWhatItDrove) {
    Bind({{0, 0, 0, 1.0f}});
    Step(0.25f);
    Trigger();
    Step(0.0f);
    Step(0.2f);  // blend factor 0.4
    // Freeze a result that alone drives float B, then evaluate as if interrupted.
    BlendingState& frozen = Memory().m_InteruptedTransitionsBlendingStateArray.Get()[0];
    // No clip drives float B, so whatever reaches it below comes from the frozen result.
    frozen.m_DynamicValuesBlending->m_FloatValues[1] = 8.0f;
    frozen.m_DynamicValuesBlending->m_PositionValues[0].x = 100.0f;
    ValueArrayMaskFill(*frozen.m_DynamicValuesBlendingMask, 1);
    // The flag is set by hand and the state machines are not run again, so the blend factor stays
    // 0.4 and the times do not move.
    Machine(0).m_InInterruptedTransition = true;
    EvaluateLayers(context, *input, *output, *memory, *workspace, *sampling);
    ASSERT_EQ(Controller().m_EvaluatedClipCount, 1);  // the current state is not sampled
    // Slot 0 now holds the frozen result in place of the current state, with weight 1 - 0.4.
    EXPECT_NEAR(Leaves().m_Weights[0], 0.6f, 1e-6f);
    EXPECT_NEAR(Leaves().m_Weights[1], 0.4f, 1e-6f);
    // State 1 at 0.2 s: x 12; its float B is the default -2.
    EXPECT_NEAR(Out().m_PositionValues[0].x, 0.6f * 100.0f + 0.4f * 12.0f, 1e-4f);
    // This is 4.8 - 0.8 = 4. State 1 does not drive the value, so its share is the default.
    EXPECT_NEAR(Out().m_FloatValues[1], 0.6f * 8.0f + 0.4f * -2.0f, 1e-5f);
    // One driving source is enough for the layer's mask to hold the value.
    EXPECT_EQ(Controller().m_LayerMask->m_FloatValues[1], 1);
}

TEST_F(Layers, ASyncedOverrideLayerAndAnAdditiveLayerLieOverLayerZeroWithinTheirMasks) {
    // Record 3 (machine 1's clip) adds its motion from its start: x 30 at its start, so 0.5 × the
    // gain since then.
    Bind({{0, 0, 0, 1.0f}, {0, 1, 0, 0.5f}, {1, 0, 1, 0.5f}});
    muscles[3]->m_LoopTime = false;
    // One pair a curve, with the value at the clip's start first. The additive layer subtracts the
    // start, so at 0.25 s x gives 32.5 - 30 = 2.5 and float A gives 3 - 3 = 0.
    ArenaFill(clips[3]->arena, muscles[3]->m_ValueArrayDelta,
              {{30.0f, 40.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 3.0f}, {0.0f, 0.0f}});
    // Layer 1 may not touch float A.
    layerMasks[1]->m_FloatValues[0] = 0;
    Step(0.25f);
    // Layer 0, record 0: x 2.5; layer 1, record 2: x 22.5 at weight 0.5; layer 2 adds 0.5 × 2.5.
    EXPECT_NEAR(Out().m_PositionValues[0].x, 0.5f * 2.5f + 0.5f * 22.5f + 0.5f * 2.5f, 1e-4f);
    // Float A: layer 0's 0; layer 2's difference from its start is 0.
    EXPECT_NEAR(Out().m_FloatValues[0], 0.0f, 1e-6f);
    EXPECT_EQ(Controller().m_EvaluatedClipCount, 3);
    // Evaluated clips are listed in layer order, so entry 1 is layer 1's, playing record 2 through
    // motion set 1.
    EXPECT_EQ(Controller().m_EvaluatedClips[1].m_LayerIndex, 1);
    EXPECT_EQ(Controller().m_EvaluatedClips[1].m_ClipIndex, 52);

    // At weight 0 layer 1 changes nothing, but its machine still advanced.
    Memory().m_LayerWeights.Get()[1] = 0.0f;
    Memory().m_LayerWeights.Get()[2] = 0.0f;
    Step(0.25f);
    // At 0.5 s layer 0 alone gives 5; with both other weights at 0 nothing is mixed in or added.
    EXPECT_NEAR(Out().m_PositionValues[0].x, 5.0f, 1e-4f);
    // Machine 1 is played by layer 2, whose weight is 0 as well. Two steps of 0.25 s still bring
    // it to 0.5, so the layer would come back in at the right time.
    EXPECT_NEAR(Machine(1).m_CurrentStatePreviousTime, 0.5f, 1e-5f);
}

TEST_F(Layers, AValueNoLayerMaskHoldsEndsAtItsDefault) {
    Bind({{0, 0, 0, 1.0f}});
    // Done after Bind, which creates the mask and fills it with ones.
    layerMasks[0]->m_PositionValues[0] = 0;
    Step(0.25f);
    // The clip gives x 2.5 at this time, but a value missing from the mask falls back to the
    // default. Float A is still in the mask and takes the clip's 0.
    EXPECT_EQ(Out().m_PositionValues[0].x, 9.0f);
    EXPECT_EQ(Out().m_FloatValues[0], 0.0f);
}

TEST_F(Layers, AReferenceIndexOutsideTheClipsListGivesTheDefault) {
    ValueArray& out = *ValueArrayCreate(*values, allocator);
    ValueArrayMask& mask = *ValueArrayMaskCreate(*values, allocator);
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float index;
        int32_t expected;
    };
    // The index is cut down to a whole number, so 1.9 picks entry 1, and 2 is past the two
    // entries. -0.5 must be refused although cutting it would give 0. NaN and 1e30 do not fit an
    // integer, and converting them is undefined in C++, so the range has to be checked on the
    // float.
    const Case cases[] = {{1.0f, 502}, {1.9f, 502}, {0.0f, 501}, {2.0f, 77}, {-0.5f, 77}, {-3.0f, 77}, {kNaN, 77},
                          {1e30f, 77}};
    for (const Case& c : cases) {
        const float sampled[kCurveCount] = {0.0f, 0.0f, 0.0f, 0.0f, c.index};
        ClipValuesToValueArray(*defaults, records[0], sampled, out, mask);
        EXPECT_EQ(out.m_IntValues[0], c.expected) << c.index;
    }
    ValueArrayMaskDestroy(&mask, allocator);
    ValueArrayDestroy(&out, allocator);
}

TEST_F(Layers, EventTimesOfALeafMapBothTimesWithTheSameCycleOffset) {
    Bind({{0, 0, 0, 1.0f}});
    // Looping has to be on for a time past the clip's end to wrap to its start.
    for (uint32_t r = 0; r < kRecordCount; ++r)
        muscles[r]->m_LoopTime = true;
    // The clip's offset of 0.1 and the state's of 0.5 add up to 0.6 cycles.
    muscles[0]->m_CycleOffset = 0.1f;
    controller.m_StateMachineArray[0]->m_StateConstantArray[0]->m_CycleOffset = 0.5f;
    Step(0.2f);
    Step(0.2f);
    const EvaluatedClipRecord& clip = Controller().m_EvaluatedClips[0];
    // Previous 0.2 and current 0.4, each moved on by 0.6 cycles.
    EXPECT_NEAR(clip.m_PreviousTime, 0.8f, 1e-5f);
    // 0.4 + 0.6 = 1 wraps to 0, so the previous time ends up above the current one. That is how a
    // pass over the loop point shows, and it holds only if both times get the same offset.
    EXPECT_NEAR(clip.m_Time, 0.0f, 1e-5f);
}

// A generic avatar whose hips (node 1, the root-motion bone) take value position 0.
class RootMotionLayers : public Layers {
protected:
    void BindWithRootBone(const std::vector<LayerSetup>& setups) {
        Skeleton& skeleton = ArenaChainSkeleton(arena, {1, 2});
        Skeleton& chain = ArenaChainSkeleton(arena, {1, 2});
        auto* rest = ArenaNew<SkeletonPose>(arena);
        ArenaFill(arena, rest->m_X, std::vector<xform>(2));
        // Node 1 takes its position from value 0 and has no value for the other two entries.
        nodes[1] = {0, -1, -1};
        Bind(setups, CreateAvatarConstant(&skeleton, rest, nullptr, nullptr, &chain, 1, xform(), allocator));
        context.nodeValueIndices = nodes;
        context.nodeCount = 2;
        // Every clip moves its motion x with its position x curve.
        for (uint32_t r = 0; r < kRecordCount; ++r) {
            // The motion's x reads curve 0, the same curve as the bone's position, so bone and
            // root motion travel together.
            muscles[r]->m_IndexArray[kMotionCurveIndex] = 0;
            muscles[r]->m_MotionStopX.t.x = 10.0f;
        }
    }
    SkeletonNodeValueIndices nodes[2];
};

TEST_F(RootMotionLayers, TheFramesRootMotionAccumulatesIntoTheAvatarTransform) {
    BindWithRootBone({{0, 0, 0, 1.0f}});
    muscles[0]->m_KeepOriginalPositionY = false;
    Step(0.25f);
    ApplyRootMotionToAvatarX(*avatar, *input, *output, *memory);
    // A Step yields just the motion since the one before, so each has to be followed by one call
    // that applies it: 2.5 + 2.5 = 5.
    Step(0.25f);
    EXPECT_NEAR(output->m_Motion->m_DX.t.x, 2.5f, 1e-5f);
    ApplyRootMotionToAvatarX(*avatar, *input, *output, *memory);
    EXPECT_NEAR(memory->m_AvatarX.t.x, 5.0f, 1e-4f);
    // The bone's value is re-expressed under the motion, so it stays where the motion left it.
    EXPECT_NEAR(Out().m_PositionValues[0].x, 0.0f, 1e-4f);

    // A turned avatar walks along its own facing.
    memory->m_AvatarX.q = {0.0f, kQuarterTurnLane, 0.0f, kQuarterTurnLane};
    memory->m_AvatarX.t = {};
    ApplyRootMotionToAvatarX(*avatar, *input, *output, *memory);
    EXPECT_NEAR(memory->m_AvatarX.t.z, -2.5f, 1e-4f);
}

// A human avatar of scale 2 whose clips' left foot goal x rises with curve 1 (position y) and
// whose right hand goal x is curve 2 (position z).
class HumanLayers : public Layers {
protected:
    // Describes a right hand and sets no flag for a left one, a difference the hand test relies
    // on. The human takes the place of the root-motion bone, hence the -1.
    void BindHuman(const std::vector<LayerSetup>& setups) {
        Skeleton& skeleton = ArenaChainSkeleton(arena, {1, 2});
        auto* rest = ArenaNew<SkeletonPose>(arena);
        ArenaFill(arena, rest->m_X, std::vector<xform>(2));
        human = ArenaNew<Human>(arena);
        human->m_Skeleton.Set(&skeleton);
        human->m_Scale = 2.0f;
        human->m_HasRightHand = true;
        Bind(setups, CreateAvatarConstant(&skeleton, rest, nullptr, human, nullptr, -1, xform(), allocator));
        for (uint32_t r = 0; r < kRecordCount; ++r) {
            muscles[r]->m_IndexArray[kGoalCurveIndex] = 1;
            // Goals follow each other at a fixed stride, with the left foot as goal 0 and the
            // right hand as goal 3.
            muscles[r]->m_IndexArray[kGoalCurveIndex + 3 * kGoalCurveStride] = 2;
        }
    }
    // Replaces the samples but keeps the muscle constants, so the goal indices stay valid. The
    // left foot goal goes from 0 to slope in a second, 0.1875 after 0.25 s for a slope of 0.75,
    // while the right hand goal stays at 0.5.
    void SetFootSlope(float slope) {
        for (uint32_t r = 0; r < kRecordCount; ++r)
            clips[r]->SetDense(2, kCurveCount, 1.0f, 0.0f,
                               {0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, slope, 0.5f, 0.0f, 0.0f});
    }
    Human* human = nullptr;
};

TEST_F(HumanLayers, TheFasterFootHandsThePivotToTheOtherAndItsSlideCorrectsTheRootMotion) {
    BindHuman({{0, 0, 0, 1.0f}});
    struct Case {
        float slope;
        float pivotWeight;
    };
    // With both feet still the pivot lies halfway. When the left foot moves at 0.75 the weight
    // shifts to 0.8, towards the right foot, which has no curve and rests.
    const Case cases[] = {{0.0f, 0.5f}, {0.75f, 0.8f}};
    for (const Case& c : cases) {
        SetFootSlope(c.slope);
        Step(0.25f);
        EXPECT_NEAR(workspace->m_LeftFootSpeedT, c.slope, 1e-5f) << c.slope;
        EXPECT_NEAR(memory->m_PivotWeight, c.pivotWeight, 1e-5f) << c.slope;
    }
    // On the first evaluation the pivot's slide is not applied.
    memory->m_Pivot = {1.0f, 5.0f, 0.0f, 0.0f};
    Step(0.25f);
    EXPECT_NEAR(output->m_Motion->m_DX.t.x, 0.0f, 1e-6f);

    // Afterwards half of it is: the previous pivot lies 0.2 of the way from the left foot at
    // 0.75 · 0.75 to the right one at 0, the y of the slide is dropped.
    memory->m_FirstEval = false;
    memory->m_Pivot = {1.0f, 5.0f, 0.0f, 0.0f};
    input->m_PivotFactor = 0.5f;
    Step(0.25f);
    // The weight of 0.8 is the right foot's, so the feet contribute 0.2 · 0.5625 + 0.8 · 0 =
    // 0.1125. Taken from the stored pivot's x of 1 this leaves a slide of 0.8875.
    const float slide = 1.0f - 0.2f * 0.75f * 0.75f;
    EXPECT_NEAR(output->m_Motion->m_DX.t.x, 0.5f * slide, 1e-5f);
    EXPECT_NEAR(output->m_Motion->m_DX.t.y, 0.0f, 1e-6f);
    // The preview and the committed avatar transform move by the human's scale.
    EXPECT_NEAR(workspace->m_AvatarPreviewX.t.x, slide, 1e-5f);
    ApplyRootMotionToAvatarX(*avatar, *input, *output, *memory);
    EXPECT_NEAR(memory->m_AvatarX.t.x, slide, 1e-5f);
}

TEST_F(HumanLayers, TheTargetSelectorIsClampedToTheBodyParts) {
    BindHuman({{0, 0, 0, 1.0f}});
    SetFootSlope(0.0f);
    struct Case {
        int32_t selector;
        int32_t same;
    };
    // Selectors run from 0 to 5, so -1 has to act as 0 and 7 as 5.
    const Case cases[] = {{-1, 0}, {7, 5}};
    for (const Case& c : cases) {
        input->m_TargetIndex = c.same;
        // Steps of no time keep both evaluations at the same moment, so a difference could come
        // from the selector alone.
        Step(0.0f);
        // Copied by value, because the next Step writes the same leaf motion again.
        const xform expected = Leaves().m_Motions[0]->m_TargetX;
        input->m_TargetIndex = c.selector;
        Step(0.0f);
        EXPECT_EQ(Leaves().m_Motions[0]->m_TargetX.t.x, expected.t.x) << c.selector;
        EXPECT_EQ(Leaves().m_Motions[0]->m_TargetX.t.y, expected.t.y) << c.selector;
    }
    // The right hand target takes its goal at x 0.5.
    EXPECT_NEAR(Leaves().m_Motions[0]->m_TargetX.t.x, 0.5f, 1e-5f);
}

TEST_F(HumanLayers, AHandTheHumanDoesNotDescribeIsNotBlendedAndGravityFollowsTheLoopBlendOption) {
    BindHuman({{0, 0, 0, 1.0f}});
    // The gravity weight is the opposite ends of one switch: 1 with this option on and 0 with it
    // off, checked in both directions on the same leaf.
    muscles[0]->m_LoopBlendPositionY = true;
    Step(0.25f);
    EXPECT_EQ(Leaves().m_Motions[0]->m_GravityWeight, 1.0f);
    muscles[0]->m_LoopBlendPositionY = false;
    Step(0.25f);
    EXPECT_EQ(Leaves().m_Motions[0]->m_GravityWeight, 0.0f);

    HumanPose layer;
    layer.m_LeftHandPose.m_DoFArray[0] = 0.5f;
    layer.m_RightHandPose.m_DoFArray[0] = 0.5f;
    HumanPose pose2;
    HumanPose pose1;
    LayerHumanPose(*human, layer, HumanPoseMask{~0u, ~0u}, 1, 1.0f, false, pose2, pose1);
    // The layer sets 0.5 for both hands, but the human describes just the right one, so the left
    // keeps its 0.
    EXPECT_EQ(pose2.m_LeftHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(pose2.m_RightHandPose.m_DoFArray[0], 0.5f);
    EXPECT_EQ(pose1.m_RightHandPose.m_DoFArray[0], 0.5f);
    // Without the root in its mask a layer leaves pose 1 alone.
    HumanPose untouched;
    // ~1u clears bit 0, the root, and leaves the other bits set. Pose 1 then keeps the zeros it
    // was made with.
    LayerHumanPose(*human, layer, HumanPoseMask{~1u, ~0u}, 1, 1.0f, false, pose2, untouched);
    EXPECT_EQ(untouched.m_RightHandPose.m_DoFArray[0], 0.0f);
}

TEST_F(HumanLayers, AnAdditiveLeafIsItsPoseLessTheClipsStartPoseWithoutGoalsOrMotion) {
    BindHuman({{0, 0, 1, 1.0f}});
    // Muscle 3 reads curve 3, which SetFootSlope holds at 0. Less the clip's start value of 0.25
    // this gives the -0.25 expected below.
    muscles[0]->m_IndexArray[kMuscleCurveIndex + 3] = 3;
    ArenaFill(clips[0]->arena, muscles[0]->m_ValueArrayDelta,
              {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}});
    SetFootSlope(0.75f);
    Step(0.25f);
    const HumanPose& leaf = *Leaves().m_HumanPoses[0];
    EXPECT_NEAR(leaf.m_DoFArray[3], -0.25f, 1e-6f);
    // The left foot moved, but an additive leaf carries no goals and no root motion.
    EXPECT_EQ(leaf.m_GoalArray[0].m_X.t.x, 0.0f);
    // A w of 1 is the identity rotation, the value that adds no turn.
    EXPECT_EQ(Leaves().m_Motions[0]->m_DX.q.w, 1.0f);
    EXPECT_EQ(workspace->m_LeftFootSpeedT, 0.0f);
}

TEST(MotionOutputBlending, OppositeRotationsBlendToOneSideAndMissingWeightGoesToTheIdentity) {
    MotionOutput a;
    MotionOutput b;
    MotionOutputInit(a);
    MotionOutputInit(b);
    const float4 q{0.0f, kQuarterTurnLane, 0.0f, kQuarterTurnLane};
    a.m_DX.q = q;
    // This is the negated quaternion of a, which stands for the same rotation. Summed as they are,
    // the halves would cancel to zero, so one must be flipped to the other's side before adding.
    b.m_DX.q = {0.0f, -kQuarterTurnLane, 0.0f, -kQuarterTurnLane};
    a.m_DX.t.x = 2.0f;
    a.m_GravityWeight = 1.0f;
    const MotionOutput* sources[] = {&a, &b};
    const HumanPoseMask mask{};
    MotionOutput out;
    const float halves[] = {0.5f, 0.5f};
    MotionOutputBlend(out, sources, halves, 2, true, false, mask);
    EXPECT_NEAR(out.m_DX.q.y, kQuarterTurnLane, 1e-5f);
    EXPECT_NEAR(out.m_DX.q.w, kQuarterTurnLane, 1e-5f);
    EXPECT_NEAR(out.m_DX.t.x, 1.0f, 1e-6f);
    EXPECT_NEAR(out.m_GravityWeight, 0.5f, 1e-6f);

    // Weights of 0.6 leave 0.4 of the identity: (0, 0.6·s, 0, 0.6·s + 0.4) normalised.
    const float short_[] = {0.6f};
    // Worked out, y is 0.424 and w 0.824 with a length of 0.927, so the result is about (0, 0.458,
    // 0, 0.889), a smaller turn than the source's.
    MotionOutputBlend(out, sources, short_, 1, true, false, mask);
    const float y = 0.6f * kQuarterTurnLane;
    const float w = y + 0.4f;
    const float length = std::sqrt(y * y + w * w);
    EXPECT_NEAR(out.m_DX.q.y, y / length, 1e-5f);
    EXPECT_NEAR(out.m_DX.q.w, w / length, 1e-5f);
    // Unlike the rotation, the gravity weight is divided by the weights' sum: 0.6 · 1 / 0.6 = 1,
    // so a missing share does not weaken it.
    EXPECT_NEAR(out.m_GravityWeight, 1.0f, 1e-6f);
}

TEST(MotionOutputBlending, AHumanMovesOnlyWhatItsBodyMaskHolds) {
    MotionOutput source;
    MotionOutputInit(source);
    source.m_DX.t.x = 1.0f;
    source.m_TargetX.t.x = 2.0f;
    source.m_PrevLeftFootX.t.x = 3.0f;
    source.m_MotionX.t.x = 4.0f;
    source.m_GravityWeight = 0.5f;
    MotionOutput out;
    MotionOutputInit(out);
    // With bit 0 alone in the mask the motion, target and gravity pass but the left foot does not.
    // The motion transform is left out because the first flag is false; the override below passes
    // true and copies it.
    MotionOutputCopy(out, source, false, true, HumanPoseMask{1u, 0u});
    EXPECT_EQ(out.m_DX.t.x, 1.0f);
    EXPECT_EQ(out.m_TargetX.t.x, 2.0f);
    EXPECT_EQ(out.m_GravityWeight, 0.5f);
    EXPECT_EQ(out.m_PrevLeftFootX.t.x, 0.0f);
    EXPECT_EQ(out.m_MotionX.t.x, 0.0f);

    // An override at full weight is an exact copy; an additive layer at 0.5 of a quarter turn adds
    // the turn with its axis part halved.
    MotionOutputInit(out);
    source.m_DX.q = {0.0f, kQuarterTurnLane, 0.0f, kQuarterTurnLane};
    MotionOutputOverride(out, source, 1.0f, true, false, HumanPoseMask{});
    EXPECT_EQ(out.m_DX.q.y, kQuarterTurnLane);
    EXPECT_EQ(out.m_MotionX.t.x, 4.0f);
    MotionOutputInit(out);
    MotionOutputAdditive(out, source, 0.5f, true, false, HumanPoseMask{});
    // The quarter turn has y / w = 1. Halving y makes the half angle atan(0.5), about 26.6
    // degrees, so y is 0.447 and the turn about 53 degrees, not 45.
    EXPECT_NEAR(out.m_DX.q.y, std::sin(std::atan(0.5f)), 1e-5f);
    EXPECT_NEAR(out.m_DX.t.x, 0.5f, 1e-6f);
    // The weight scales gravity too: 0.5 · 0.5.
    EXPECT_NEAR(out.m_GravityWeight, 0.25f, 1e-6f);
}

} // namespace
} // namespace Orvex
