// Runtime/Animation/Tests/ControllerConstantTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <new>
#include <vector>

namespace Orvex {
namespace {

using kinvar::memory::ChainedAllocator;

// An arena that frees its blocks when the test ends.
struct Arena {
    explicit Arena(size_t blockSize) : allocator(blockSize) {}
    // Gives the blocks back without running destructors on the records placed in them, so pointers
    // into the arena end with it.
    ~Arena() { allocator.ReleaseAll(); }
    // Lets a test hand its Arena straight to the helpers that take a ChainedAllocator.
    operator ChainedAllocator&() { return allocator; }
    ChainedAllocator allocator;
};

// Null elements: the write pass gives each a record with its defaults.
template <class T>
void Resize(OffsetPtrArray<T>& array, uint32_t count, ChainedAllocator& arena) {
    // Replaces the array rather than growing it: earlier elements are not copied, and their memory
    // stays in the arena until it is released. The elements cannot be dereferenced until a Write
    // has given them records.
    array.size = count;
    array.data.Set(ArenaNew<OffsetPtr<T>>(arena, count));
}

// For arrays that hold their elements by value. These are usable at once, and numbers start at
// zero because ArenaNew value-initialises them.
template <class T>
void Resize(OffsetArray<T>& array, uint32_t count, ChainedAllocator& arena) {
    array.size = count;
    array.data.Set(ArenaNew<T>(arena, count));
}

// Takes the record as non-const and needs an arena because writing fills null pointers with
// default records. SampleController calls it for that effect alone and drops the bytes.
template <class T>
std::vector<uint8_t> Write(T& record, ChainedAllocator& arena) {
    return WriteWith([&](BinaryTransferWriter& writer) { record.Transfer(writer, arena); });
}

// Returns false when the reader refuses the stream. The arrays and records it reads are placed in
// the given arena, so that arena must outlive the record.
template <class T>
bool Read(T& record, const std::vector<uint8_t>& stored, ChainedAllocator& arena) {
    return ReadWith(stored, [&](BinaryTransferReader& reader) { record.Transfer(reader, arena); });
}

// One layer playing a state machine of two states, the first with a 1D blend tree over two leaf
// nodes and a transition to the second on a bool parameter; five bool parameters and a float.
struct SampleController {
    // Declared before the constant, whose initialiser already allocates from it.
    Arena arena{4096};
    ControllerConstant* constant = ArenaNew<ControllerConstant>(arena);

    // Builds the constant from the top down in rounds: Resize makes null elements, Write turns
    // them into records, and then their fields and the next level of arrays can be set. Moving a
    // field assignment above its Write would dereference null.
    SampleController() {
        Resize(constant->m_LayerArray, 1, arena);
        Resize(constant->m_StateMachineArray, 1, arena);
        // Creates the layer with its skeleton mask, the state machine, and the value records that
        // are filled at the end.
        Write(*constant, arena);
        constant->m_LayerArray[0]->m_StateMachineIndex = 0;
        Resize(constant->m_LayerArray[0]->m_SkeletonMask->m_Data, 1, arena);
        constant->m_LayerArray[0]->m_SkeletonMask->m_Data[0] = {0xABCDu, 0.5f};

        StateMachineConstant& machine = *constant->m_StateMachineArray[0];
        // Has to agree with the motion set count of both states below, and makes 0 the one motion
        // set index the layer may use.
        machine.m_MotionSetCount = 1;
        Resize(machine.m_StateConstantArray, 2, arena);
        // Creates the two state records that the loop fills.
        Write(*constant, arena);
        for (uint32_t i = 0; i < 2; ++i) {
            StateConstant& state = *machine.m_StateConstantArray[i];
            // The tree index and leaf info arrays carry no size of their own; this count is their
            // length, so one element is allocated for each of the two.
            state.m_MotionSetCount = 1;
            state.m_BlendTreeConstantIndexArray.Set(ArenaNew<int32_t>(arena));
            state.m_LeafInfoArray.Set(ArenaNew<LeafInfoConstant>(arena));
            state.m_NameID = 100 + i;
        }
        StateConstant& first = *machine.m_StateConstantArray[0];
        // Motion set 0 plays tree 0 of this state.
        first.m_BlendTreeConstantIndexArray.Get()[0] = 0;
        // One ID for each of the two leaf nodes of the tree.
        Resize(first.m_LeafInfoArray.Get()[0].m_IDArray, 2, arena);
        Resize(first.m_TransitionConstantArray, 1, arena);
        Resize(first.m_BlendTreeConstantArray, 1, arena);
        // Creates the first state's transition and its blend tree.
        Write(*constant, arena);
        // The second state has no blend trees, so its motion set must say -1; an index of 0 would
        // already lie outside its empty tree array.
        machine.m_StateConstantArray[1]->m_BlendTreeConstantIndexArray.Get()[0] = -1;
        TransitionConstant& transition = *first.m_TransitionConstantArray[0];
        transition.m_DestinationState = 1;
        Resize(transition.m_ConditionConstantArray, 1, arena);
        BlendTreeConstant& tree = *first.m_BlendTreeConstantArray[0];
        // Node 0 is the root and nodes 1 and 2 are its leaves.
        Resize(tree.m_NodeArray, 3, arena);
        // Creates the nodes with their 1D blend data, and the transition's condition.
        Write(*constant, arena);
        BlendTreeNodeConstant& root = *tree.m_NodeArray[0];
        Resize(root.m_ChildIndices, 2, arena);
        // Children are named by their index in the tree's node array and must come after their
        // parent.
        root.m_ChildIndices[0] = 1;
        root.m_ChildIndices[1] = 2;
        Resize(root.m_Blend1dData->m_ChildThresholdArray, 2, arena);
        // The thresholds become 0 and 1, the first keeping its initial zero. A parameter of 0.25
        // therefore weighs the leaves 0.75 and 0.25.
        root.m_Blend1dData->m_ChildThresholdArray[1] = 1.0f;
        // Parameters are found by ID: 7 is the float entry and 11, given to the condition next, is
        // the first bool entry of the value array below.
        root.m_BlendEventID = 7;
        transition.m_ConditionConstantArray[0]->m_EventID = 11;

        Resize(constant->m_Values->m_ValueArray, 6, arena);
        for (uint32_t i = 0; i < 5; ++i)
            constant->m_Values->m_ValueArray[i] = {11 + i, 0, kBoolValueKind, i};
        // Slots are counted separately for each kind, so the float takes slot 0 although it is the
        // sixth entry. The bools with IDs 11 to 15 take slots 0 to 4.
        constant->m_Values->m_ValueArray[5] = {7, 0, kFloatValueKind, 0};
        // The default arrays need one element for each slot named above. Five bools is also a
        // count that does not end on a 4-byte boundary.
        Resize(constant->m_DefaultValues->m_BoolValues, 5, arena);
        Resize(constant->m_DefaultValues->m_FloatValues, 1, arena);
        // A non-zero last bool and float make a read that loses its place after the bools show up
        // in the round-trip test.
        constant->m_DefaultValues->m_BoolValues[4] = 1;
        constant->m_DefaultValues->m_FloatValues[0] = 0.25f;
    }
};

TEST(ControllerConstant, EmptyStoresThirtySixZeroBytesAndReadsBackEmpty) {
    Arena arena(1024);
    ControllerConstant* constant = ArenaNew<ControllerConstant>(arena);
    // Writing also gives the constant its empty value and default value records.
    const std::vector<uint8_t> stored = Write(*constant, arena);
    // Nine counts of 4 bytes: layers, state machines, values and the six arrays of the default
    // values.
    EXPECT_EQ(stored, std::vector<uint8_t>(36, 0));

    ControllerConstant* read = ArenaNew<ControllerConstant>(arena);
    ASSERT_TRUE(Read(*read, stored, arena));
    EXPECT_EQ(read->m_LayerArray.size + read->m_StateMachineArray.size, 0u);
    // Reading creates both records even when their arrays are empty, so code may follow these
    // pointers without a null check.
    ASSERT_NE(read->m_Values.Get(), nullptr);
    ASSERT_NE(read->m_DefaultValues.Get(), nullptr);
    EXPECT_EQ(read->m_Values->m_ValueArray.size, 0u);
    EXPECT_TRUE(ControllerConstantIsValid(*read));
    EXPECT_EQ(Write(*read, arena), stored);
}

// Each record with boolean fields ends on a 4-byte boundary: 2, 1, 2 and 3 pad bytes.
TEST(ControllerConstant, RecordsEndingInBooleansArePaddedToFourBytes) {
    Arena arena(4096);
    const std::vector<uint8_t> layer = Write(*ArenaNew<LayerConstant>(arena), arena);
    const std::vector<uint8_t> state = Write(*ArenaNew<StateConstant>(arena), arena);
    const std::vector<uint8_t> transition = Write(*ArenaNew<TransitionConstant>(arena), arena);
    const std::vector<uint8_t> node = Write(*ArenaNew<BlendTreeNodeConstant>(arena), arena);
    // The sizes are asserted because the slices below count back from the end of the buffer.
    ASSERT_EQ(layer.size(), 36u);
    ASSERT_EQ(state.size(), 40u);
    ASSERT_EQ(transition.size(), 28u);
    ASSERT_EQ(node.size(), 60u);
    // The defaults with 1 are m_IKPass, m_IKOnFeet and m_Atomic; pads follow them zeroed.
    EXPECT_EQ(std::vector<uint8_t>(layer.end() - 4, layer.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
    // Three booleans and one pad byte; the leading 1 is m_IKOnFeet.
    EXPECT_EQ(std::vector<uint8_t>(state.end() - 4, state.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
    // Two booleans and two pad bytes; the leading 1 is m_Atomic.
    EXPECT_EQ(std::vector<uint8_t>(transition.end() - 4, transition.end()),
              (std::vector<uint8_t>{1, 0, 0, 0}));
    // The node's single boolean, m_Mirror, is false by default, so its byte looks the same as the
    // three pad bytes.
    EXPECT_EQ(std::vector<uint8_t>(node.end() - 4, node.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A state's default speed 1.0 lies before its three booleans.
    EXPECT_EQ(std::vector<uint8_t>(state.end() - 12, state.end() - 8),
              (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
}

TEST(ControllerConstant, AFullConstantReadsBackToTheSameBytesAndFields) {
    SampleController sample;
    // Guards the other tests too: the corruption cases prove something only if the untouched
    // sample passes.
    ASSERT_TRUE(ControllerConstantIsValid(*sample.constant));
    const std::vector<uint8_t> stored = Write(*sample.constant, sample.arena);
    // A second write gives the same bytes, so filling null pointers during the first one has not
    // changed what is stored.
    EXPECT_EQ(Write(*sample.constant, sample.arena), stored);

    // Uses smaller blocks than the sample's 4096 bytes, so the read is laid out differently from
    // the constant that was written.
    Arena arena(256);
    ControllerConstant* read = ArenaNew<ControllerConstant>(arena);
    ASSERT_TRUE(Read(*read, stored, arena));
    EXPECT_EQ(Write(*read, arena), stored);
    EXPECT_TRUE(ControllerConstantIsValid(*read));
    ASSERT_EQ(read->m_StateMachineArray.size, 1u);
    const StateConstant& first = *read->m_StateMachineArray[0]->m_StateConstantArray[0];
    EXPECT_EQ(first.m_NameID, 100u);
    EXPECT_EQ(first.m_MotionSetCount, 1u);
    EXPECT_EQ(first.m_LeafInfoArray->m_IDArray.size, 2u);
    const BlendTreeNodeConstant& root = *first.m_BlendTreeConstantArray[0]->m_NodeArray[0];
    EXPECT_EQ(root.m_Blend1dData->m_ChildThresholdArray[1], 1.0f);
    EXPECT_EQ(root.m_ChildIndices[1], 2u);
    EXPECT_EQ(read->m_LayerArray[0]->m_SkeletonMask->m_Data[0].m_Weight, 0.5f);
    EXPECT_EQ(read->m_DefaultValues->m_BoolValues[4], 1u);
    EXPECT_EQ(read->m_DefaultValues->m_FloatValues[0], 0.25f);
    // The record holds counts and offsets, so it has to start on a 4-byte boundary wherever the
    // arena's earlier allocations ended.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(read->m_DefaultValues.Get()) % 4, 0u);
}

TEST(ControllerConstant, FiveBoolDefaultsArePaddedBeforeTheIntegerCount) {
    Arena arena(256);
    ValueArray* values = ArenaNew<ValueArray>(arena);
    Resize(values->m_BoolValues, 5, arena);
    values->m_BoolValues[0] = 1;
    const std::vector<uint8_t> stored = Write(*values, arena);
    // The count 5 takes bytes 0 to 3, the bools bytes 4 to 8 and the padding bytes 9 to 11, so the
    // next count starts at byte 12.
    const std::vector<uint8_t> expected = {5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // After those 12 bytes come the counts of the five other arrays, which are empty.
    ASSERT_EQ(stored.size(), 12u + 5 * 4);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 12), expected);
}

// Each corruption puts an index or count outside what it names; the kernels index without checks.
TEST(ControllerConstant, ValidationRefusesIndicesOutsideTheirArrays) {
    // Each entry breaks a single rule in an otherwise valid sample, so a failure names the check
    // that is missing.
    const std::vector<std::pair<const char*, std::function<void(ControllerConstant&)>>> corruptions = {
        {"layer state machine", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineIndex = 1; }},
        {"layer motion set",
         [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; }},
        {"default state", [](ControllerConstant& c) { c.m_StateMachineArray[0]->m_DefaultState = 2; }},
        {"destination",
         [](ControllerConstant& c) {
             // With two states, 0 and 1 are the valid state indices.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[0]
                 ->m_TransitionConstantArray[0]
                 ->m_DestinationState = 2;
         }},
        {"blend tree index",
         [](ControllerConstant& c) {
             // This state has no trees: -1 is accepted for it, while 1 points past the end.
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantIndexArray.Get()[0] = 1;
         }},
        {"motion set count",
         [](ControllerConstant& c) {
             // The machine still says 1, so its motion set 0 would have no entry in this state.
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_MotionSetCount = 0;
         }},
        {"child past the tree",
         [](ControllerConstant& c) {
             // The tree has three nodes, so 2 is the last valid child index.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[0]
                 ->m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_ChildIndices[1] = 3;
         }},
        {"child before its parent",
         [](ControllerConstant& c) {
             // Makes the root its own child. Requiring children to have higher indices than their
             // parent rules out such loops, since a path down the tree can then only move forward.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[0]
                 ->m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_ChildIndices[0] = 0;
         }},
        {"thresholds per child",
         [](ControllerConstant& c) {
             // Shrinks just the count: the root still has two children but one threshold.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[0]
                 ->m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_Blend1dData->m_ChildThresholdArray.size = 1;
         }},
        {"2D positions per child",
         [](ControllerConstant& c) {
             // The root's children now need 2D positions, and the sample gave it thresholds alone.
             c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_NodeArray[0]
                 ->m_BlendType = 2;
         }},
        {"value slot", [](ControllerConstant& c) { c.m_Values->m_ValueArray[5].m_Index = 1; }},
        {"null state",
         [](ControllerConstant& c) {
             // Clears the offset pointer itself through the array's data; the array still claims
             // two states.
             c.m_StateMachineArray[0]->m_StateConstantArray.data.Get()[1].Set(nullptr);
         }},
    };
    // The opposite case: a blend type that uses no thresholds or positions is accepted, so an
    // unfamiliar kind does not make a constant invalid.
    SampleController other;
    other.constant->m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_NodeArray[0]
        ->m_BlendType = 9;
    EXPECT_TRUE(ControllerConstantIsValid(*other.constant)) << "a kind that weighs nothing";
    for (const auto& [name, corrupt] : corruptions) {
        // A fresh sample for each case, because a corruption stays in the constant it was applied
        // to.
        SampleController sample;
        corrupt(*sample.constant);
        EXPECT_FALSE(ControllerConstantIsValid(*sample.constant)) << name;
    }
}

TEST(ControllerClipSet, LeafCapacityDoublesTheMostLeavesATreeBlendsAtOnce) {
    SampleController sample;
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    // The sample's one tree is a 1D node over two leaves.
    ControllerClipSet* clipSet = CreateControllerClipSet(*sample.constant, 2, allocator);
    ASSERT_NE(clipSet, nullptr);
    // The tree can blend two leaves at once, and twice two is 4. The second state has no tree and
    // does not raise the figure.
    EXPECT_EQ(clipSet->m_LeafCapacity, 4u);
    // The last of the two clip records: it starts with no clip assigned, shown by -1.
    EXPECT_EQ(clipSet->m_Clips[1].m_ClipIndex, -1);
    // Entry 5 belongs to the last of the six parameters, which is not bound yet either.
    EXPECT_EQ(clipSet->m_ParameterBindingIndex[5], -1);
    DestroyControllerClipSet(clipSet, allocator);
}

TEST(ControllerConstant, AReadConstantsStateMachineWeighsItsLeavesAndFollowsItsTransition) {
    SampleController sample;
    StateConstant& first = *sample.constant->m_StateMachineArray[0]->m_StateConstantArray[0];
    const BlendTreeConstant& tree = *first.m_BlendTreeConstantArray[0];
    // The leaf clip IDs here and those in the leaf info below must match. ID 51 stands at position
    // 1 there, which is the motion index expected for the second leaf.
    tree.m_NodeArray[1]->m_ClipID = 50;
    tree.m_NodeArray[2]->m_ClipID = 51;
    first.m_LeafInfoArray.Get()[0].m_IDArray[0] = 50;
    first.m_LeafInfoArray.Get()[0].m_IDArray[1] = 51;
    const std::vector<uint8_t> stored = Write(*sample.constant, sample.arena);
    // Small blocks spread the read over many heap blocks.
    Arena arena(64);
    ControllerConstant* read = ArenaNew<ControllerConstant>(arena);
    ASSERT_TRUE(Read(*read, stored, arena));
    // Asserted before evaluation, since the evaluation code indexes these arrays without checks.
    ASSERT_TRUE(ControllerConstantIsValid(*read));

    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    const StateMachineConstant& machine = *read->m_StateMachineArray[0];
    // Has to come first: its leaf capacity sizes both the output and the workspace below.
    ControllerClipSet* clipSet = CreateControllerClipSet(*read, 2, allocator);
    // Built from the value layout alone. The stored defaults are not passed in, so the test sets
    // the parameters it needs itself.
    ValueArray* values = ValueArrayCreate(*read->m_Values, allocator);
    StateMachineMemory* memory = CreateStateMachineMemory(machine, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(machine, clipSet->m_LeafCapacity, allocator);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine, clipSet->m_LeafCapacity, allocator);
    // Lends the workspace the layout that maps parameter IDs to slots. The record stays owned by
    // the arena, so it must outlive the workspace.
    workspace->m_Values = read->m_Values.Get();
    GotoStateInfo request;
    // The input keeps a pointer to the values, so the changes made to them below reach both
    // evaluations without rebuilding it.
    const StateMachineInput input{0.1f, values, nullptr, &request};
    // A quarter of the way from threshold 0 to threshold 1: the first leaf weighs 1 - 0.25 = 0.75.
    values->m_FloatValues[0] = 0.25f;
    EvaluateStateMachine(machine, input, *output, *memory, *workspace, *clipSet);
    const MotionList& list = output->m_Current.m_Lists[0];
    // Asserted because the next check reads the second entry.
    ASSERT_EQ(list.m_Length, 2u);
    EXPECT_EQ(list.m_MotionIndex[1], 1);
    EXPECT_EQ(list.m_Weight[0], 0.75f);
    // The bool is still false, so the transition has not been taken.
    EXPECT_EQ(memory->m_CurrentStateIndex, 0u);

    // Slot 0 belongs to parameter 11, the one the transition's condition names.
    values->m_BoolValues[0] = 1;
    EvaluateStateMachine(machine, input, *output, *memory, *workspace, *clipSet);
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u);
    // The transition starts and completes within this one evaluation, leaving the second state
    // with full weight.
    EXPECT_EQ(output->m_BlendFactor, 1.0f);

    // Released in the reverse order of creation, with the allocator that made them. The constant
    // itself goes with its arena.
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineMemory(memory, allocator);
    ValueArrayDestroy(values, allocator);
    DestroyControllerClipSet(clipSet, allocator);
}

TEST(ControllerConstant, UnequalMotionSetCountsOrOversizedCountsAreRefused) {
    SampleController sample;
    std::vector<uint8_t> stored = Write(*sample.constant, sample.arena);
    // The state's blend-tree index count lies after its transition (one condition) in the stream.
    // Layer: 4 + 36 + mask element 8; machine count 4, state count 4, transition count 4, condition
    // count 4 + 16, transition tail 24.
    const size_t indexCount = 4 + 36 + 8 + 4 + 4 + 4 + 4 + 16 + 24;
    // Confirms that the sum above, 104, really lands on the count before the bytes there are
    // edited.
    ASSERT_EQ(stored[indexCount], 1u);
    std::vector<uint8_t> unequal = stored;
    // Raises the index count from 1 to 2. The extra index, four zero bytes, goes in at offset 112,
    // behind the 4-byte count and the existing index, so the rest of the stream still lines up.
    unequal[indexCount] = 2;
    unequal.insert(unequal.begin() + indexCount + 8, {0, 0, 0, 0});
    Arena arena(256);
    ControllerConstant* read = ArenaNew<ControllerConstant>(arena);
    // The stream is well formed and reads without error. It is validation that notices two tree
    // indices against one leaf info.
    ASSERT_TRUE(Read(*read, unequal, arena));
    EXPECT_FALSE(ControllerConstantIsValid(*read));

    // Sets the top byte of the little-endian layer count of 1. 0x7F000001 is a positive count of
    // 2130706433, far beyond the data; 0xFF000001 is negative when read as signed.
    for (uint8_t high : {0x7Fu, 0xFFu}) {
        std::vector<uint8_t> oversized = stored;
        oversized[3] = high;
        ControllerConstant* refused = ArenaNew<ControllerConstant>(arena);
        EXPECT_FALSE(Read(*refused, oversized, arena)) << int(high);
        // A refused count must not be left in the array, where later code would take it for real
        // elements.
        EXPECT_EQ(refused->m_LayerArray.size, 0u);
    }
}

// The four bytes are -1 as a signed count. Since nothing follows them, a reader that took this for
// an empty array would report success.
TEST(ControllerConstant, ANegativeCountIsRefusedRatherThanReadAsEmpty) {
    Arena arena(256);
    const std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(Read(*ArenaNew<ValueArrayConstant>(arena), negative, arena));
    // The first case was an array of values; this one is an array of pointers.
    EXPECT_FALSE(Read(*ArenaNew<BlendTreeConstant>(arena), negative, arena));
}

// Stored type trees keep two oddities: the 1D blend data is typed as the 2D record, and the blending
// mode is named with its cast.
TEST(ControllerConstant, TheTypeTreeKeepsTheStoredNamesAndTypes) {
    Arena arena(4096);
    // The constant stays empty: the tree describes element types even where an array has no
    // elements.
    ControllerConstant* constant = ArenaNew<ControllerConstant>(arena);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, constant, sizeof(ControllerConstant));
    // Opens the root node, under which Transfer adds its fields; EndField must close it
    // afterwards.
    transfer.BeginField("Base", "ControllerConstant", constant, kMetaNone);
    constant->Transfer(transfer, arena);
    transfer.EndField();
    // The path through an array of pointers: the first data is the element and the second the
    // record it points to. An array of values has one data, and a single pointer adds just
    // ".data".
    const char* const kPtr = ".Array.data.data.";
    const std::string layer = std::string("m_LayerArray") + kPtr;
    const std::string node = std::string("m_StateMachineArray") + kPtr + "m_StateConstantArray" + kPtr +
                             "m_BlendTreeConstantArray" + kPtr + "m_NodeArray" + kPtr;
    const struct {
        std::string path;
        const char* type;
    } expected[] = {
        {layer + "(int&)m_LayerBlendingMode", "int"},
        {layer + "m_SkeletonMask.data.m_Data.Array.data", "SkeletonMaskElement"},
        {node + "m_Blend1dData.data", "Blend2dDataConstant"},
        {node + "m_Blend2dData.data.m_ChildPositionArray.Array.data", "Vector2f"},
        {node + "m_Blend2dData.data.m_ChildNeighborListArray.Array.data", "MotionNeighborList"},
        {"m_DefaultValues.data.m_PositionValues.Array.data", "float4"},
        {"m_Values.data.m_ValueArray.Array.data", "ValueConstant"},
        {layer + "m_IKPass", "bool"},
        {node + "m_Mirror", "bool"},
        {"m_DefaultValues.data.m_BoolValues.Array.data", "bool"},
    };
    for (const auto& [path, type] : expected) {
        // Paths start below the root, so "Base" is not part of them.
        const TypeTree* found = FindTypeTreeChildByPath(tree, path.c_str());
        ASSERT_NE(found, nullptr) << path;
        EXPECT_EQ(found->m_Type, type) << path;
    }
    // Drops the trailing dot so that the path names the node record itself instead of a field in
    // it.
    const TypeTree* nodeRecord = FindTypeTreeChildByPath(tree, (node.substr(0, node.size() - 1)).c_str());
    ASSERT_NE(nodeRecord, nullptr);
    EXPECT_EQ(nodeRecord->m_Type, "BlendTreeNodeConstant");
    EXPECT_EQ(nodeRecord->m_Version, 2);
}

} // namespace
} // namespace Orvex
