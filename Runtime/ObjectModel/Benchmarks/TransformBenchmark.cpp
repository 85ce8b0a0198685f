// World positions of the leaves of a hierarchy 30 deep after its root moved: through the cached
// world matrices, against recomputing every matrix of each leaf's chain, and against the
// matrix-free walk of GetPosition.
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <vector>

namespace Orvex {

ORVEX_DECLARE_CLASS(EditorExtension)

namespace {

constexpr int kSpineLength = 29;
constexpr int kLeafCount = 64;

void RegisterTransformClasses() {
    RegisterEditorExtensionClassCallbacks();
    RegisterComponentClassCallbacks();
    RegisterTransformClassCallbacks();
    Object::InitializeAllClasses();
}

// A spine of 29 transforms with 64 leaves below its end: every leaf is 30 below the root.
class TransformHierarchy {
public:
    TransformHierarchy() {
        static std::once_flag once;
        std::call_once(once, RegisterTransformClasses);
        Transform* parent = nullptr;
        for (int i = 0; i < kSpineLength + kLeafCount; ++i) {
            Transform* t = static_cast<Transform*>(
                Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            t->Reset();
            t->SetLocalTRS({0.1f, 1, 0}, Quaternionf(0, 0.0499792f, 0, 0.99875027f), {1.01f, 1.01f, 1.01f});
            if (parent != nullptr)
                t->SetParent(parent, 0);
            m_All.push_back(t);
            if (i < kSpineLength)
                parent = t;
            else
                m_Leaves.push_back(t);
        }
    }
    ~TransformHierarchy() {
        for (Transform* t : m_All)
            DestroySingleObject(t);
    }

    Transform& Root() { return *m_All.front(); }
    const std::vector<Transform*>& Leaves() const { return m_Leaves; }

private:
    std::vector<Transform*> m_All;
    std::vector<Transform*> m_Leaves;
};

template <class LeafPosition>
void RunAfterRootMoves(benchmark::State& state, LeafPosition leafPosition) {
    TransformHierarchy hierarchy;
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        hierarchy.Root().SetLocalPosition({x, 0, 0});
        for (Transform* leaf : hierarchy.Leaves())
            benchmark::DoNotOptimize(leafPosition(*leaf));
    }
    state.SetItemsProcessed(state.iterations() * kLeafCount);
}

void BM_LeafPositionsThroughCachedMatrices(benchmark::State& state) {
    RunAfterRootMoves(state, [](Transform& leaf) { return leaf.CalculateWorldMatrix().GetPosition(); });
}

// The baseline: every local matrix of the chain built and multiplied again for each leaf.
void BM_LeafPositionsRecomputingEveryMatrix(benchmark::State& state) {
    RunAfterRootMoves(state, [](Transform& leaf) {
        Matrix4x4f world = leaf.CalculateLocalMatrix();
        for (const Transform* a = leaf.GetParent(); a != nullptr; a = a->GetParent()) {
            Matrix4x4f product;
            MultiplyMatrices4x4(a->CalculateLocalMatrix(), world, product);
            world = product;
        }
        return world.GetPosition();
    });
}

void BM_LeafPositionsWalkingWithoutMatrices(benchmark::State& state) {
    RunAfterRootMoves(state, [](Transform& leaf) { return leaf.GetPosition(); });
}

BENCHMARK(BM_LeafPositionsThroughCachedMatrices);
BENCHMARK(BM_LeafPositionsRecomputingEveryMatrix);
BENCHMARK(BM_LeafPositionsWalkingWithoutMatrices);

} // namespace
} // namespace Orvex
