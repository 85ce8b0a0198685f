// Runtime/Animation/Tests/ControllerTestData.h
#pragma once
// Clips and controller constants made by hand for the tests of binding sets, animator bindings
// and override controllers: a clip reads a stored muscle clip and then takes the curve layout a
// test gives it; a controller constant is built in an arena of its own.
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/IAnimationBinding.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <vector>

namespace Orvex {

class AnimationClip;
struct AvatarConstant;
struct AvatarEvalInput;
struct AvatarEvalOutput;
struct AvatarEvalWorkspace;
struct AvatarMemory;
struct ControllerClipSet;

// `count` records with their defaults, in the arena.
template <class T>
T* ArenaNew(kinvar::memory::ChainedAllocator& arena, uint32_t count = 1) {
    auto* memory = static_cast<T*>(arena.Allocate(sizeof(T) * count, 16));
    for (uint32_t i = 0; i < count; ++i)
        new (memory + i) T();
    return memory;
}

// The values in the arena as the array (which must lie in the same arena).
template <class T>
void ArenaFill(kinvar::memory::ChainedAllocator& arena, OffsetArray<T>& array, const std::vector<T>& values) {
    auto* data = static_cast<T*>(arena.Allocate(sizeof(T) * values.size() + 4, 4));
    std::copy(values.begin(), values.end(), data);
    array.size = static_cast<uint32_t>(values.size());
    array.data.Set(values.empty() ? nullptr : data);
}

// The array's elements point at the records, all in the arena.
template <class T>
void ArenaSetElements(kinvar::memory::ChainedAllocator& arena, OffsetPtrArray<T>& array, const std::vector<T*>& elements) {
    auto* pointers = ArenaNew<OffsetPtr<T>>(arena, static_cast<uint32_t>(elements.size()) + 1);
    for (size_t i = 0; i < elements.size(); ++i)
        pointers[i].Set(elements[i]);
    array.size = static_cast<uint32_t>(elements.size());
    array.data.Set(elements.empty() ? nullptr : pointers);
}

// State s of one motion set playing one leaf, clip ID 1000 + s, at clip-set record s; name ID
// 100 + s, path ID 200 + s; no transitions.
inline StateConstant* NewOneClipState(kinvar::memory::ChainedAllocator& arena, uint32_t s) {
    auto* state = ArenaNew<StateConstant>(arena);
    state->m_NameID = 100 + s;
    state->m_PathID = 200 + s;
    state->m_MotionSetCount = 1;
    state->m_BlendTreeConstantIndexArray.Set(ArenaNew<int32_t>(arena));
    auto* leafInfo = ArenaNew<LeafInfoConstant>(arena);
    ArenaFill(arena, leafInfo->m_IDArray, {1000 + s});
    leafInfo->m_IndexOffset = s;
    state->m_LeafInfoArray.Set(leafInfo);
    auto* leaf = ArenaNew<BlendTreeNodeConstant>(arena);
    leaf->m_ClipID = 1000 + s;
    leaf->m_Duration = 1.0f;
    auto* tree = ArenaNew<BlendTreeConstant>(arena);
    ArenaSetElements(arena, tree->m_NodeArray, {leaf});
    ArenaSetElements(arena, state->m_BlendTreeConstantArray, {tree});
    return state;
}

struct StreamedKey {
    uint32_t curve;
    float c[4];
};

struct StreamedFrame {
    float time;
    std::vector<StreamedKey> keys;
};

// A clip laid out in one arena, as the clip asset keeps it.
class TestClipData {
public:
    TestClipData(uint32_t streamedCurves, const std::vector<StreamedFrame>& frames, std::vector<uint32_t> extraWords = {}) {
        clip = new (arena.Allocate(sizeof(Clip), 16)) Clip();
        std::vector<uint32_t> words;
        for (const StreamedFrame& frame : frames) {
            words.push_back(std::bit_cast<uint32_t>(frame.time));
            words.push_back(static_cast<uint32_t>(frame.keys.size()));
            for (const StreamedKey& key : frame.keys) {
                words.push_back(key.curve);
                for (float c : key.c)
                    words.push_back(std::bit_cast<uint32_t>(c));
            }
        }
        words.insert(words.end(), extraWords.begin(), extraWords.end());
        Fill(clip->m_StreamedClip.data, words);
        clip->m_StreamedClip.curveCount = streamedCurves;
    }
    void SetDense(int32_t frames, uint32_t curves, float rate, float begin, const std::vector<float>& samples) {
        clip->m_DenseClip.m_FrameCount = frames;
        clip->m_DenseClip.m_CurveCount = curves;
        clip->m_DenseClip.m_SampleRate = rate;
        clip->m_DenseClip.m_BeginTime = begin;
        Fill(clip->m_DenseClip.m_SampleArray, samples);
    }
    void SetConstants(const std::vector<float>& values) { Fill(clip->m_ConstantClip.data, values); }
    ~TestClipData() { arena.ReleaseAll(); }

    template <class T>
    void Fill(OffsetArray<T>& array, const std::vector<T>& values) {
        ArenaFill(arena, array, values);
    }

    kinvar::memory::ChainedAllocator arena{4096};
    Clip* clip;
};

// A layer playing the motion set of the machine at the weight.
inline LayerConstant* NewLayer(kinvar::memory::ChainedAllocator& arena, uint32_t machine, uint32_t motionSet,
                               float weight) {
    auto* layer = ArenaNew<LayerConstant>(arena);
    layer->m_StateMachineIndex = machine;
    layer->m_StateMachineMotionSetIndex = motionSet;
    layer->m_DefaultWeight = weight;
    return layer;
}

// A chain of nodes, each the child of the one before, with the given IDs, in the arena.
Skeleton& ArenaChainSkeleton(kinvar::memory::ChainedAllocator& arena, const std::vector<uint32_t>& ids);

GenericBinding TransformCurve(uint32_t path, uint32_t kind);
GenericBinding FloatBinding(uint32_t path, int32_t classID, uint32_t attribute);
GenericBinding ObjectReferenceBinding(uint32_t path, int32_t classID, uint32_t attribute);
GenericBinding CustomBinding(uint32_t path, int32_t classID, uint32_t attribute, uint8_t customType);

// A clip whose first `animated` curves are sampled ones and whose constant curves hold
// `constants`, in the clip's own allocator: offset pointers reach only within one arena.
class TestClip {
public:
    TestClip(const std::vector<GenericBinding>& bindings, uint32_t animated, const std::vector<float>& constants);
    AnimationClip& Get() const;

private:
    ObjectHandle m_Clip;
};

struct MaskElement {
    uint32_t pathHash;
    float weight;
};

// Layers without state machines; parameters are floats with the given IDs, default 0.
class TestController {
public:
    explicit TestController(uint32_t layerCount, std::vector<uint32_t> parameterIDs = {});
    ~TestController();
    const ControllerConstant* Get() const { return m_Constant; }
    ControllerConstant& Edit() { return *m_Constant; }
    void SetSkeletonMask(uint32_t layer, const std::vector<MaskElement>& elements);
    kinvar::memory::ChainedAllocator& GetArena() { return m_Arena; }

private:
    kinvar::memory::ChainedAllocator m_Arena{4096};
    ControllerConstant* m_Constant = nullptr;
};

// The evaluation records an animator builds for an avatar and a controller of `layerCount`
// layers, freed together (the controller's records first).
struct TestEvaluationRecords {
    void Bind(const AvatarConstant& avatar, const ControllerConstant& controller, const ControllerClipSet& clipSet,
              const ValueArrayConstant& values, uint32_t layerCount, kinvar::memory::Allocator& allocator);
    void Release(kinvar::memory::Allocator& allocator);

    AvatarMemory* memory = nullptr;
    AvatarEvalWorkspace* workspace = nullptr;
    AvatarEvalInput* input = nullptr;
    AvatarEvalOutput* output = nullptr;
};

// A tree of nodes given by their kinds and child lists, in one arena: offset pointers reach only
// within one. Nodes without children are leaves of clip ID 0.
struct TestTree {
    explicit TestTree(const std::vector<std::pair<uint32_t, std::vector<uint32_t>>>& nodes);
    ~TestTree() { arena.ReleaseAll(); }

    BlendTreeNodeConstant& Node(uint32_t index) const { return *tree->m_NodeArray[index]; }
    template <class T>
    void Fill(OffsetArray<T>& array, const std::vector<T>& values) {
        ArenaFill(arena, array, values);
    }

    kinvar::memory::ChainedAllocator arena{4096};
    BlendTreeConstant* tree = nullptr;
};

} // namespace Orvex
