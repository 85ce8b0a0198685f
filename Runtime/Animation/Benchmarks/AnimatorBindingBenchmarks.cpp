// Runtime/Animation/Benchmarks/AnimatorBindingBenchmarks.cpp
// An animator's write-back of 100 bound transforms and 20 float targets against a plain loop
// writing the same values into the same transforms and fields; binding a 100-node hierarchy
// through the generic binding cache against a plain walk hashing the same paths into a map.
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

// Times two pairs: writing values to bound targets, and resolving path hashes to those targets.
// Rig builds the scene and records each child's path hash; HandBuiltSet turns these hashes into a
// binding set, which BindAnimatorValues resolves against the rig's root. The write-back benchmark
// binds once and reuses the result, whereas the binding benchmark binds and destroys in each
// iteration. The Rig has to exist before the set that reads its hashes.
constexpr uint32_t kNodes = 100;
constexpr uint32_t kFloats = 20;

// A root with 100 children "n0" .. "n99", each with animatable fields.
struct Rig {
    Rig() {
        EnsureAnimationTestClasses();
        // The null pointer ends the list of component names.
        const char* const components[] = {"Transform", "TestAnimatedFields", nullptr};
        root = NewActiveGameObject("Root");
        for (uint32_t i = 0; i < kNodes; ++i) {
            const std::string name = "n" + std::to_string(i);
            GameObject* child = CreateGameObjectWithComponents(name.c_str(), components);
            child->GetTransformComponent()->SetParent(root->GetTransformComponent());
            transforms.push_back(child->GetTransformComponent());
            fields.push_back(static_cast<TestAnimatedFields*>(child->QueryComponentDerivedFrom(TestAnimatedFields::kClassID)));
            // The three vectors run in parallel, index i meaning child "n" + i in each. A path is
            // relative to the root, so for a direct child it is just the name, and hashing "n7"
            // gives its path hash.
            paths.push_back(ComputeAnimationCRC32(name.c_str()));
        }
    }
    ~Rig() { DestroyGameObject(root); }

    GameObject* root;
    std::vector<Transform*> transforms;
    std::vector<TestAnimatedFields*> fields;
    std::vector<uint32_t> paths;
};

// A binding set of one position a node and `floats` speed fields, as a controller's would be.
struct HandBuiltSet {
    HandBuiltSet(const Rig& rig, uint32_t floats) : controller(new (allocator.Allocate(sizeof(ControllerConstant), 4)) ControllerConstant()) {
        transforms.resize(kNodes);
        for (uint32_t i = 0; i < kNodes; ++i)
            transforms[i] = {rig.paths[i], kTransformPosition};
        // The count of floats may not exceed kNodes, since each one takes the path of a different
        // node; the callers pass 20 and 100.
        for (uint32_t i = 0; i < floats; ++i) {
            GenericBinding binding;
            binding.path = rig.paths[i];
            binding.attribute = ComputeAnimationCRC32("m_Speed");
            binding.classID = TestAnimatedFields::kClassID;
            bindings.push_back(binding);
        }
        set.transformBindingCount = set.animatedTransformCount = kNodes;
        // The set keeps bare pointers into the two vectors, so they are taken after the vectors
        // are filled. Growing either vector later would leave its pointer stale.
        set.transformBindings = transforms.data();
        set.floatBindingCount = floats;
        set.floatBindings = bindings.data();
        set.clipTables = CreateControllerClipSet(*controller, 0, allocator);
        // The value array holds the floats first and the positions after them. With 20 floats, the
        // position of "n5" is entry 25 and carries index 5, its place in m_PositionValues. This is
        // the same order as the set's own bindings within each kind.
        ValueArrayConstant* values = ValueArrayConstantCreate(kFloatValueKind, floats + kNodes, allocator);
        for (uint32_t i = 0; i < kNodes; ++i)
            values->m_ValueArray[floats + i] = {rig.paths[i], 0, kPositionValueKind, i};
        set.clipTables->m_Values = values;
    }
    ~HandBuiltSet() {
        // The clip tables were created from the controller, so they go before its memory does.
        DestroyControllerClipSet(set.clipTables, allocator);
        allocator.Deallocate(const_cast<ControllerConstant*>(controller));
    }

    // Must stay declared before controller: members are initialised in declaration order, and the
    // constructor's initialiser for controller already allocates from it.
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    const ControllerConstant* controller;
    std::vector<TransformBinding> transforms;
    std::vector<GenericBinding> bindings;
    ControllerBindingSet set;
};

void BM_AnimatorWriteBack(benchmark::State& state) {
    Rig rig;
    HandBuiltSet built(rig, kFloats);
    AnimatorBoundSet* bound =
        BindAnimatorValues(built.set, *rig.root->GetTransformComponent(), nullptr, *built.controller, false, built.allocator);
    // The array is created from the value layout of the bound set, so the values line up with the
    // bindings that the two write calls walk.
    ValueArray* values = ValueArrayCreate(*bound->avatarValueBinding->valueConstant, built.allocator);
    float t = 0.0f;
    for (auto _ : state) {
        // A new t each frame changes the x of every position and every float, so a frame does not
        // repeat the values of the one before.
        t += 1.0f;
        for (uint32_t i = 0; i < kNodes; ++i)
            values->m_PositionValues[i] = {t, float(i), 0.0f, 0.0f};
        for (uint32_t i = 0; i < kFloats; ++i)
            values->m_FloatValues[i] = t + float(i);
        WriteTransformValues(*bound, *values, rig.root->GetTransformComponent());
        WriteFloatValues(*bound, *values);
        benchmark::ClobberMemory();
    }
    // Both records came from the set's allocator and are returned while it still exists; the
    // values go before the bound set whose layout they were created from.
    ValueArrayDestroy(values, built.allocator);
    DestroyAnimatorBoundSet(bound, built.allocator);
}
BENCHMARK(BM_AnimatorWriteBack);

void BM_PlainWriteBack(benchmark::State& state) {
    Rig rig;
    float t = 0.0f;
    std::vector<Vector3f> positions(kNodes);
    std::vector<float> speeds(kFloats);
    for (auto _ : state) {
        t += 1.0f;
        // Values are first staged in arrays and then stored, matching the other benchmark, whose
        // timed loop also fills a value array before writing it out.
        for (uint32_t i = 0; i < kNodes; ++i)
            positions[i] = {t, float(i), 0.0f};
        for (uint32_t i = 0; i < kFloats; ++i)
            speeds[i] = t + float(i);
        for (uint32_t i = 0; i < kNodes; ++i)
            rig.transforms[i]->StoreLocalPositionPending(positions[i]);
        for (uint32_t i = 0; i < kFloats; ++i)
            rig.fields[i]->speed = speeds[i];
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainWriteBack);

void BM_BindHierarchy(benchmark::State& state) {
    Rig rig;
    // One float per node here, so each iteration resolves 100 positions and 100 floats. The read
    // of floatTargets[kNodes - 1] below relies on this count.
    HandBuiltSet built(rig, kNodes);
    for (auto _ : state) {
        AnimatorBoundSet* bound = BindAnimatorValues(built.set, *rig.root->GetTransformComponent(), nullptr,
                                                     *built.controller, false, built.allocator);
        benchmark::DoNotOptimize(bound->floatTargets[kNodes - 1].targetAddress);
        // Destruction is inside the timed loop, so the measured cost covers the bound set's whole
        // life and memory does not pile up over iterations.
        DestroyAnimatorBoundSet(bound, built.allocator);
    }
}
BENCHMARK(BM_BindHierarchy);

void BM_PlainPathMap(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        // Built afresh in each iteration, as the binding benchmark also starts over each time.
        std::unordered_map<uint32_t, Transform*> byPath;
        Transform& root = *rig.root->GetTransformComponent();
        // The empty path's CRC-32 is 0, so the root is entered under 0.
        byPath.emplace(0u, &root);
        // One level is enough because the rig is flat; with deeper nodes a name alone would no
        // longer be the path.
        for (size_t i = 0; i < root.GetChildrenCount(); ++i) {
            Transform* child = root.GetChild(i);
            byPath.emplace(ComputeAnimationCRC32(child->GetGameObject()->GetName()), child);
        }
        void* last = nullptr;
        // Two lookups per node, one for the field's address and one for the transform, stand for
        // its float and its position binding. A hash missing from the map would make at() throw.
        for (uint32_t i = 0; i < kNodes; ++i) {
            last = &static_cast<TestAnimatedFields*>(
                        byPath.at(rig.paths[i])->GetGameObject()->QueryComponentDerivedFrom(TestAnimatedFields::kClassID))
                        ->speed;
            byPath.at(rig.paths[i])->GetLocalPosition();
        }
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_PlainPathMap);

} // namespace
} // namespace Orvex
