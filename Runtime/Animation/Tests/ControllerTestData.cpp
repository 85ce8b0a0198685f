// Runtime/Animation/Tests/ControllerTestData.cpp
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/StoredClips.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace Orvex {

namespace {

// The curve builders below all go through here, so a binding field they have in common is set in
// one place.
GenericBinding MakeBinding(uint32_t path, int32_t classID, uint32_t attribute, uint8_t customType, uint8_t pptr) {
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    // The binding stores 16 bits of the class ID, so an ID above 65535 would be cut short.
    binding.classID = static_cast<uint16_t>(classID);
    binding.customType = customType;
    binding.isPPtrCurve = pptr;
    return binding;
}

} // namespace

// Fixes the class ID at 4; the kind goes in as the attribute.
GenericBinding TransformCurve(uint32_t path, uint32_t kind) {
    return MakeBinding(path, 4, kind, 0, 0);
}

GenericBinding FloatBinding(uint32_t path, int32_t classID, uint32_t attribute) {
    return MakeBinding(path, classID, attribute, 0, 0);
}

// The one builder that sets isPPtrCurve, marking a curve whose values are object references
// instead of floats.
GenericBinding ObjectReferenceBinding(uint32_t path, int32_t classID, uint32_t attribute) {
    return MakeBinding(path, classID, attribute, 0, 1);
}

GenericBinding CustomBinding(uint32_t path, int32_t classID, uint32_t attribute, uint8_t customType) {
    return MakeBinding(path, classID, attribute, customType, 0);
}

// Reads a complete stored clip first and then overwrites its curve layout, so everything a test
// does not care about still has well-formed contents.
TestClip::TestClip(const std::vector<GenericBinding>& bindings, uint32_t animated, const std::vector<float>& constants) {
    // Has to run before NewObject, which creates the clip by its class ID.
    EnsureAnimationTestClasses();
    m_Clip = NewObject(AnimationClip::kClassID);
    AnimationClip& clip = Get();
    // A failed read is recorded but does not stop the constructor; gtest's ASSERT macros cannot be
    // used in one.
    EXPECT_TRUE(ReadWith(StoredMuscleClip(16, 6, -1, constants), [&](BinaryTransferReader& reader) { clip.TransferRead(reader); }));
    ClipMuscleConstant& muscle = *clip.GetRuntimeClip();
    // Detaches the stored clip's muscle indices, so none of them points into the new curve layout.
    for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
        muscle.m_IndexArray[i] = -1;
    // Curves are numbered streamed first, then dense, then constant. With no dense curves the
    // constants begin at index `animated`: for 2 animated curves, curve 2 is the first constant.
    muscle.m_Clip->m_StreamedClip.curveCount = animated;
    muscle.m_Clip->m_DenseClip.m_CurveCount = 0;
    // The stored bindings go, and the test's follow in the order given, which must match that
    // curve numbering.
    clip.m_ClipBindingConstant.genericBindings.clear();
    for (const GenericBinding& binding : bindings)
        clip.m_ClipBindingConstant.genericBindings.push_back(binding);
}

AnimationClip& TestClip::Get() const {
    // The cast is unchecked and relies on the constructor having made the object with
    // AnimationClip's class ID.
    return static_cast<AnimationClip&>(*m_Clip);
}

Skeleton& ArenaChainSkeleton(kinvar::memory::ChainedAllocator& arena, const std::vector<uint32_t>& ids) {
    Skeleton& skeleton = *ArenaNew<Skeleton>(arena);
    const uint32_t count = static_cast<uint32_t>(ids.size());
    Node* nodes = ArenaNew<Node>(arena, count);
    uint32_t* stored = ArenaNew<uint32_t>(arena, count);
    for (uint32_t i = 0; i < count; ++i) {
        // Node 0 gets parent -1 and is the root. Three IDs give the parents -1, 0 and 1.
        nodes[i].m_ParentId = static_cast<int32_t>(i) - 1;
        stored[i] = ids[i];
    }
    // One count serves both arrays, so nodes and IDs must stay the same length and in the same
    // order.
    skeleton.m_NodeCount = count;
    skeleton.m_Node.Set(nodes);
    skeleton.m_ID.Set(stored);
    return skeleton;
}

// With no layers or no parameters, the matching arrays keep their default empty state instead of
// pointing at a zero-length block.
TestController::TestController(uint32_t layerCount, std::vector<uint32_t> parameterIDs) {
    m_Constant = ArenaNew<ControllerConstant>(m_Arena);
    if (layerCount != 0) {
        auto* layers = ArenaNew<OffsetPtr<LayerConstant>>(m_Arena, layerCount);
        for (uint32_t i = 0; i < layerCount; ++i)
            layers[i].Set(ArenaNew<LayerConstant>(m_Arena));
        m_Constant->m_LayerArray.size = layerCount;
        m_Constant->m_LayerArray.data.Set(layers);
    }
    // Both value records are made even without parameters, so readers of the constant can follow
    // the two pointers.
    auto* values = ArenaNew<ValueArrayConstant>(m_Arena);
    if (!parameterIDs.empty()) {
        auto* entries = ArenaNew<ValueConstant>(m_Arena, static_cast<uint32_t>(parameterIDs.size()));
        // Parameter i uses float slot i, so the defaults below need exactly as many floats as
        // there are IDs.
        for (uint32_t i = 0; i < parameterIDs.size(); ++i)
            entries[i] = {parameterIDs[i], 0, kFloatValueKind, i};
        values->m_ValueArray.size = static_cast<uint32_t>(parameterIDs.size());
        values->m_ValueArray.data.Set(entries);
    }
    m_Constant->m_Values.Set(values);
    auto* defaults = ArenaNew<ValueArray>(m_Arena);
    if (!parameterIDs.empty()) {
        defaults->m_FloatValues.size = static_cast<uint32_t>(parameterIDs.size());
        // ArenaNew value-initialises the floats, which makes the defaults 0.
        defaults->m_FloatValues.data.Set(ArenaNew<float>(m_Arena, defaults->m_FloatValues.size));
    }
    m_Constant->m_DefaultValues.Set(defaults);
}

TestController::~TestController() {
    m_Arena.ReleaseAll();
}

// Replaces the layer's mask; the previous one stays in the arena until the controller goes. The
// layer index is not checked and must be below the count given to the constructor. An empty list
// gives a mask with no elements, not a null mask.
void TestController::SetSkeletonMask(uint32_t layer, const std::vector<MaskElement>& elements) {
    auto* mask = ArenaNew<SkeletonMask>(m_Arena);
    if (!elements.empty()) {
        auto* data = ArenaNew<SkeletonMaskElement>(m_Arena, static_cast<uint32_t>(elements.size()));
        for (size_t i = 0; i < elements.size(); ++i)
            data[i] = {elements[i].pathHash, elements[i].weight};
        mask->m_Data.size = static_cast<uint32_t>(elements.size());
        mask->m_Data.data.Set(data);
    }
    m_Constant->m_LayerArray[layer]->m_SkeletonMask.Set(mask);
}

TestTree::TestTree(const std::vector<std::pair<uint32_t, std::vector<uint32_t>>>& nodes) {
    const uint32_t count = static_cast<uint32_t>(nodes.size());
    // Room for one pointer more than needed, so an empty tree still asks for 8 bytes; three nodes
    // take 32.
    auto* pointers = static_cast<OffsetPtr<BlendTreeNodeConstant>*>(arena.Allocate(8 * count + 8, 8));
    for (uint32_t i = 0; i < count; ++i) {
        auto* node = new (arena.Allocate(sizeof(BlendTreeNodeConstant), 4)) BlendTreeNodeConstant();
        node->m_BlendType = nodes[i].first;
        Fill(node->m_ChildIndices, nodes[i].second);
        // Inner nodes keep the default clip ID.
        if (nodes[i].second.empty())
            node->m_ClipID = 0;
        // The block is raw memory, so the pointer has to be constructed before it can be set.
        new (pointers + i) OffsetPtr<BlendTreeNodeConstant>();
        pointers[i].Set(node);
    }
    tree = new (arena.Allocate(sizeof(BlendTreeConstant), 4)) BlendTreeConstant();
    tree->m_NodeArray.size = count;
    // An empty tree gets null data rather than the spare slot.
    tree->m_NodeArray.data.Set(count != 0 ? pointers : nullptr);
}

void TestEvaluationRecords::Bind(const AvatarConstant& avatar, const ControllerConstant& controller,
                                 const ControllerClipSet& clipSet, const ValueArrayConstant& values,
                                 uint32_t layerCount, kinvar::memory::Allocator& allocator) {
    // Avatar records come before controller records, which are attached to them. Binding again
    // without a Release would overwrite the pointers and lose the earlier records.
    memory = CreateAvatarMemory(avatar, allocator);
    memory->m_ControllerMemory.Set(CreateControllerMemory(controller, avatar, clipSet, values, allocator));
    workspace = CreateAvatarEvalWorkspace(avatar, allocator);
    workspace->m_ControllerWorkspace = CreateControllerEvalWorkspace(controller, avatar, clipSet, values, allocator);
    input = CreateAvatarEvalInput(avatar, allocator);
    // One request for each layer. The allocator returns raw memory, so the requests are
    // value-initialised below before an evaluation can read them.
    input->m_GotoStateInfos = static_cast<GotoStateInfo*>(
        allocator.Allocate(sizeof(GotoStateInfo) * layerCount, alignof(GotoStateInfo)));
    std::uninitialized_value_construct_n(input->m_GotoStateInfos, layerCount);
    output = CreateAvatarEvalOutput(avatar, true, allocator);
}

// The controller's records are reachable only through the avatar's, so they are freed before the
// avatar record that points to them. The closing assignment clears the pointers, so the struct can
// be bound afresh.
void TestEvaluationRecords::Release(kinvar::memory::Allocator& allocator) {
    DestroyAvatarEvalOutput(output, allocator);
    DestroyAvatarEvalInput(input, allocator);
    // Guards the read through the pointer when Bind has not run; the controller memory below is
    // handled the same way.
    if (workspace != nullptr)
        DestroyControllerEvalWorkspace(workspace->m_ControllerWorkspace, allocator);
    DestroyAvatarEvalWorkspace(workspace, allocator);
    if (memory != nullptr)
        DestroyControllerMemory(memory->m_ControllerMemory.Get(), allocator);
    DestroyAvatarMemory(memory, allocator);
    *this = {};
}

} // namespace Orvex
