// Runtime/Animation/Runtime/ControllerConstant.cpp
#include "Runtime/Animation/Runtime/ControllerConstant.h"

#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

#include <algorithm>

namespace Orvex {

namespace {

// `depth` bounds the walk by the node count, so a child list that loops back ends.
uint32_t NodeMaxLeafCount(const BlendTreeConstant& tree, uint32_t node, uint32_t depth) {
    // A missing or out-of-range node counts as no leaves, so the count also works on a tree that
    // has not been validated.
    const BlendTreeNodeConstant* constant = node < tree.m_NodeArray.size ? tree.m_NodeArray[node] : nullptr;
    if (constant == nullptr || depth > tree.m_NodeArray.size)
        return 0;
    // A node without children is a leaf itself; otherwise its count comes from the children alone.
    uint32_t count = constant->m_ChildIndices.size == 0 ? 1 : 0;
    uint32_t previous = 0;
    for (uint32_t child : constant->m_ChildIndices) {
        const uint32_t childCount = NodeMaxLeafCount(tree, child, depth + 1);
        // Type 0 blends along one row of thresholds, so the count is the largest sum of two
        // adjacent children; the other types add up all of them. Child counts of 1, 3 and 2 give
        // max(1, 4, 5) = 5 for type 0 and 6 for the others.
        if (constant->m_BlendType != 0)
            count += childCount;
        else
            count = std::max(count, childCount + previous);
        previous = childCount;
    }
    return count;
}

// An empty array passes, even with null data. The null data test comes before any indexing, and
// the other checks dereference elements freely once this has returned true.
template <class T>
bool AllPresent(const OffsetPtrArray<T>& array) {
    if (array.size != 0 && array.data.IsNull())
        return false;
    for (uint32_t i = 0; i < array.size; ++i)
        if (array[i] == nullptr)
            return false;
    return true;
}

// Each destination must name a state of the same machine, so in a machine without states a single
// transition is enough to fail.
bool TransitionsAreValid(const OffsetPtrArray<TransitionConstant>& transitions, uint32_t stateCount) {
    if (!AllPresent(transitions))
        return false;
    for (uint32_t i = 0; i < transitions.size; ++i)
        if (transitions[i]->m_DestinationState >= stateCount || !AllPresent(transitions[i]->m_ConditionConstantArray))
            return false;
    return true;
}

// Freeform nodes index their pair arrays by child pairs and their neighbour lists by child.
bool Blend2dDataIsValid(const Blend2dDataConstant* data, uint32_t blendType, uint32_t childCount) {
    // Positions must match the child count exactly, while the arrays tested below may be longer
    // than needed.
    if (data == nullptr || data->m_ChildPositionArray.size != childCount)
        return false;
    // Type 1 needs only the child positions; the pair and neighbour data is required for types 2
    // and 3.
    if (blendType == 1)
        return true;
    // One entry per ordered pair, so 3 children need 9. The product is 64-bit because 70000
    // children would already overflow 32 bits.
    const uint64_t pairs = uint64_t{childCount} * childCount;
    if (data->m_ChildNeighborListCount != childCount || data->m_ChildPairVectorArray.size < pairs ||
        data->m_ChildPairAvgMagInvArray.size < pairs ||
        (blendType == 2 && data->m_ChildMagnitudeArray.size < childCount))
        return false;
    for (uint32_t i = 0; i < data->m_ChildNeighborListCount; ++i)
        for (uint32_t neighbor : data->m_ChildNeighborListArray.Get()[i].m_NeighborArray)
            if (neighbor >= childCount)
                return false;
    return true;
}

// Types beyond the four kinds weigh nothing and need no blend data.
bool NodeIsValid(const BlendTreeNodeConstant& node, uint32_t index, uint32_t nodeCount) {
    // A child must come after its parent in the array, which rules out loops: node 2 may have
    // child 3 but not 1 or 2. It also means that node 0 is never a child.
    for (uint32_t child : node.m_ChildIndices)
        if (child <= index || child >= nodeCount)
            return false;
    const uint32_t childCount = node.m_ChildIndices.size;
    if (childCount == 0 || node.m_BlendType > 3)
        return true;
    // A one-dimensional blend needs exactly one threshold for each child.
    if (node.m_BlendType == 0)
        return !node.m_Blend1dData.IsNull() && node.m_Blend1dData->m_ChildThresholdArray.size == childCount;
    return Blend2dDataIsValid(node.m_Blend2dData.Get(), node.m_BlendType, childCount);
}

bool BlendTreeIsValid(const BlendTreeConstant& tree) {
    if (!AllPresent(tree.m_NodeArray))
        return false;
    for (uint32_t i = 0; i < tree.m_NodeArray.size; ++i)
        if (!NodeIsValid(*tree.m_NodeArray[i], i, tree.m_NodeArray.size))
            return false;
    return true;
}

bool StateIsValid(const StateConstant& state, const StateMachineConstant& machine) {
    const uint32_t sets = state.m_MotionSetCount;
    // Every state must have as many motion sets as its machine, since a layer's motion set index
    // is checked against the machine's count alone. The two per-set arrays carry no size here, so
    // only their presence can be tested.
    if (sets != machine.m_MotionSetCount ||
        (sets != 0 && (state.m_BlendTreeConstantIndexArray.IsNull() || state.m_LeafInfoArray.IsNull())))
        return false;
    const uint32_t treeCount = state.m_BlendTreeConstantArray.size;
    for (uint32_t set = 0; set < sets; ++set) {
        const int32_t tree = state.m_BlendTreeConstantIndexArray.Get()[set];
        // An entry of -1 is allowed and names no tree. The sign is tested before the cast, so
        // lower values are rejected instead of turning into large indices.
        if (tree < -1 || (tree >= 0 && static_cast<uint32_t>(tree) >= treeCount))
            return false;
    }
    if (!AllPresent(state.m_BlendTreeConstantArray) ||
        !TransitionsAreValid(state.m_TransitionConstantArray, machine.m_StateConstantArray.size))
        return false;
    for (uint32_t i = 0; i < treeCount; ++i)
        if (!BlendTreeIsValid(*state.m_BlendTreeConstantArray[i]))
            return false;
    return true;
}

bool StateMachineIsValid(const StateMachineConstant& machine) {
    const uint32_t stateCount = machine.m_StateConstantArray.size;
    // A machine without states passes whatever its default state is; with states, the default must
    // be one of them.
    if (!AllPresent(machine.m_StateConstantArray) || (stateCount != 0 && machine.m_DefaultState >= stateCount) ||
        !TransitionsAreValid(machine.m_AnyStateTransitionConstantArray, stateCount))
        return false;
    for (uint32_t i = 0; i < stateCount; ++i)
        if (!StateIsValid(*machine.m_StateConstantArray[i], machine))
            return false;
    return true;
}

// Triggers share the bool slots. An unknown kind has 0 slots, so any value of that kind fails the
// index test in ValuesAreValid.
uint32_t SlotCount(const ValueArray& values, uint32_t kind) {
    switch (kind) {
    case kBoolValueKind:
    case kTriggerValueKind: return values.m_BoolValues.size;
    case kIntValueKind: return values.m_IntValues.size;
    case kFloatValueKind: return values.m_FloatValues.size;
    case kPositionValueKind: return values.m_PositionValues.size;
    case kQuaternionValueKind: return values.m_QuaternionValues.size;
    case kScaleValueKind: return values.m_ScaleValues.size;
    default: return 0;
    }
}

bool ValuesAreValid(const ValueArrayConstant* constant, const ValueArray* defaults) {
    if (constant == nullptr)
        return true;
    // Missing defaults are treated as an empty array, so a controller that declares any value
    // without defaults is rejected.
    const ValueArray empty;
    for (const ValueConstant& value : constant->m_ValueArray)
        if (value.m_Index >= SlotCount(defaults != nullptr ? *defaults : empty, value.m_Type))
            return false;
    return true;
}

} // namespace

// The order matters: presence is established first, because the loops below dereference every
// machine and layer without testing for null.
bool ControllerConstantIsValid(const ControllerConstant& constant) {
    if (!AllPresent(constant.m_LayerArray) || !AllPresent(constant.m_StateMachineArray) ||
        !ValuesAreValid(constant.m_Values.Get(), constant.m_DefaultValues.Get()))
        return false;
    for (uint32_t i = 0; i < constant.m_StateMachineArray.size; ++i)
        if (!StateMachineIsValid(*constant.m_StateMachineArray[i]))
            return false;
    for (uint32_t i = 0; i < constant.m_LayerArray.size; ++i) {
        const LayerConstant& layer = *constant.m_LayerArray[i];
        // This marker has to be handled before the range test, which would otherwise apply to a
        // layer that has no machine on purpose.
        if (layer.m_StateMachineIndex == LayerConstant::kNoStateMachine)
            continue;
        // The index is checked before it is used to fetch the machine's motion set count.
        if (layer.m_StateMachineIndex >= constant.m_StateMachineArray.size ||
            layer.m_StateMachineMotionSetIndex >=
                constant.m_StateMachineArray[layer.m_StateMachineIndex]->m_MotionSetCount)
            return false;
    }
    return true;
}

// Node 0 is the root, and a tree without nodes gives 0.
uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree) {
    return BlendTreeNodeMaxLeafCount(tree, 0);
}

// The depth starts at 0 whichever node is asked for, so a subtree gets the same walk limit as the
// whole tree.
uint32_t BlendTreeNodeMaxLeafCount(const BlendTreeConstant& tree, uint32_t node) {
    return NodeMaxLeafCount(tree, node, 0);
}

void RegisterControllerConstantRenames() {
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}

} // namespace Orvex
