// The vector-unit kernels against Eigen and a plain scalar loop doing the same arithmetic, and the
// per-box cost of the frustum test against testing all eight corners.
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kMatrixCount = 1024;
constexpr size_t kVertexCount = 10000;
constexpr size_t kBoneCount = 64;
constexpr size_t kBoxCount = 100000;

// One fixed-seed generator serves all the benchmarks here and runs on from one to the next.
// Variants of the same work therefore get different values drawn from the same ranges, and running
// a subset of the benchmarks changes the values each one sees.
std::mt19937& Random() {
    static std::mt19937 random(20240601);
    return random;
}

float RandomFloat(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(Random());
}

Matrix4x4f RandomTRS() {
    Matrix4x4f m;
    // Four independent components do not form a unit quaternion, so they are normalised before
    // being used as a rotation.
    const Quaternionf q = Normalize(
        Quaternionf(RandomFloat(-1, 1), RandomFloat(-1, 1), RandomFloat(-1, 1), RandomFloat(-1, 1)));
    // The scale stays between 0.5 and 2 on each axis, so no matrix collapses to zero size along an
    // axis.
    m.SetTRS(Vector3f(RandomFloat(-10, 10), RandomFloat(-10, 10), RandomFloat(-10, 10)), q,
             Vector3f(RandomFloat(0.5f, 2), RandomFloat(0.5f, 2), RandomFloat(0.5f, 2)));
    return m;
}

std::vector<Matrix4x4f> RandomMatrices(size_t count) {
    std::vector<Matrix4x4f> matrices(count);
    for (Matrix4x4f& m : matrices)
        m = RandomTRS();
    return matrices;
}

std::vector<Eigen::Matrix4f> ToEigen(const std::vector<Matrix4x4f>& matrices) {
    std::vector<Eigen::Matrix4f> out(matrices.size());
    for (size_t i = 0; i < matrices.size(); ++i)
        std::memcpy(out[i].data(), matrices[i].m_Data, sizeof(matrices[i].m_Data)); // both column-major
    return out;
}

// --- 4x4 products -------------------------------------------------------------------------------

struct ProductData {
    // The output array is allocated here, with the inputs, so that the timed loops do no
    // allocation.
    std::vector<Matrix4x4f> a = RandomMatrices(kMatrixCount), b = RandomMatrices(kMatrixCount),
                            out = std::vector<Matrix4x4f>(kMatrixCount);
};

void BM_Product4x4_Kernel(benchmark::State& state) {
    ProductData d;
    for (auto _ : state) {
        // One call covers the whole array, so an iteration counts as kMatrixCount items, as in the
        // loops below that handle one product at a time.
        MultiplyMatrixArray4x4(d.a.data(), d.b.data(), d.out.data(), kMatrixCount);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}

void BM_Product4x4_Eigen(benchmark::State& state) {
    ProductData d;
    const auto a = ToEigen(d.a), b = ToEigen(d.b);
    std::vector<Eigen::Matrix4f> out(kMatrixCount);
    for (auto _ : state) {
        // noalias() lets Eigen write the product straight into the destination without a
        // temporary. That is valid only because out shares no storage with a or b.
        for (size_t i = 0; i < kMatrixCount; ++i)
            out[i].noalias() = a[i] * b[i];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}

void BM_Product4x4_Scalar(benchmark::State& state) {
    ProductData d;
    for (auto _ : state) {
        // Element (r, j) is row r of a times column j of b. Writing in place is possible because
        // d.out is separate from both inputs.
        for (size_t i = 0; i < kMatrixCount; ++i) {
            const Matrix4x4f& a = d.a[i];
            const Matrix4x4f& b = d.b[i];
            for (int j = 0; j < 4; ++j)
                for (int r = 0; r < 4; ++r)
                    d.out[i].Get(r, j) = a.Get(r, 0) * b.Get(0, j) + a.Get(r, 1) * b.Get(1, j) +
                                         a.Get(r, 2) * b.Get(2, j) + a.Get(r, 3) * b.Get(3, j);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}

// --- vertex transforms: positions and normals, 24-byte vertices -------------------------------

struct VertexData {
    Matrix4x4f matrix = RandomTRS();
    // Each vertex takes six floats, the position in 0 to 2 and the normal in 3 to 5, so vertex 2
    // starts at float 12.
    std::vector<float> source = std::vector<float>(kVertexCount * 6);
    std::vector<float> out = std::vector<float>(kVertexCount * 6);
    // The members are initialised before this body runs, so the matrix is drawn from the generator
    // first and source already has its full size.
    VertexData() {
        for (float& f : source)
            f = RandomFloat(-1, 1);
    }
};

void BM_TransformVertices_Kernel(benchmark::State& state) {
    VertexData d;
    for (auto _ : state) {
        // The second pointer is one past the last source float. The 24 matches the vertex size:
        // six floats of four bytes.
        TransformVerticesKernelTable[6](d.source.data(), d.source.data() + d.source.size(), nullptr, d.matrix,
                                        d.out.data(), 24, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_TransformVertices_Eigen(benchmark::State& state) {
    VertexData d;
    Eigen::Affine3f m;
    std::memcpy(m.matrix().data(), d.matrix.m_Data, sizeof(d.matrix.m_Data));
    // Taken out once, before the timed loop. The affine product m * p adds the translation, while
    // normals go through this 3x3 part alone and so are not moved by it.
    const Eigen::Matrix3f linear = m.linear();
    for (auto _ : state) {
        for (size_t i = 0; i < kVertexCount; ++i) {
            // The maps view the floats in place, so vertices are neither copied nor rearranged
            // before the product.
            Eigen::Map<const Eigen::Vector3f> p(&d.source[i * 6]), n(&d.source[i * 6 + 3]);
            Eigen::Map<Eigen::Vector3f>(&d.out[i * 6]) = m * p;
            Eigen::Map<Eigen::Vector3f>(&d.out[i * 6 + 3]) = linear * n;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_TransformVertices_Scalar(benchmark::State& state) {
    VertexData d;
    for (auto _ : state) {
        for (size_t i = 0; i < kVertexCount; ++i) {
            const float* s = &d.source[i * 6];
            float* o = &d.out[i * 6];
            const float* m = d.matrix.m_Data;
            // The matrix is column-major, so row r is found at m[r], m[4 + r], m[8 + r] and m[12 +
            // r]. For r = 0, the x output reads elements 0, 4, 8 and 12, the last being the
            // translation, which the normal leaves out.
            for (int r = 0; r < 3; ++r) {
                o[r] = m[12 + r] + m[r] * s[0] + m[4 + r] * s[1] + m[8 + r] * s[2];
                o[3 + r] = m[r] * s[3] + m[4 + r] * s[4] + m[8 + r] * s[5];
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

// --- four-bone skinning: positions and normals --------------------------------------------------

struct SkinData : VertexData {
    // The VertexData base is built first, so the vertices are drawn before the bones and the bone
    // indices.
    std::vector<Matrix4x4f> bones = RandomMatrices(kBoneCount);
    std::vector<BoneInfluence> influences = std::vector<BoneInfluence>(kVertexCount);
    SkinData() {
        // Both bounds are inclusive, hence the minus one: indices run from 0 to 63.
        std::uniform_int_distribution<int32_t> bone(0, kBoneCount - 1);
        for (BoneInfluence& b : influences)
            for (int k = 0; k < 4; ++k) {
                // The four weights sum to 1, so blending affine matrices gives an affine matrix
                // again, with 1 in its bottom-right element. The same bone may be drawn more than
                // once for a vertex; its weights then simply add up.
                b.weight[k] = 0.25f;
                b.boneIndex[k] = bone(Random());
            }
    }
};

void BM_Skin4Bones_Kernel(benchmark::State& state) {
    SkinData d;
    for (auto _ : state) {
        SkinVerticesKernelTable[2][1](d.bones.data(), d.source.data(), d.source.data() + d.source.size(),
                                      d.influences.data(), d.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_Skin4Bones_Eigen(benchmark::State& state) {
    SkinData d;
    const auto bones = ToEigen(d.bones);
    for (auto _ : state) {
        for (size_t i = 0; i < kVertexCount; ++i) {
            const BoneInfluence& b = d.influences[i];
            // The explicit matrix type forces the blend to be evaluated once here. With auto, m
            // would be an unevaluated expression, and both products below would work out the blend
            // again.
            const Eigen::Matrix4f m =
                bones[b.boneIndex[0]] * b.weight[0] + bones[b.boneIndex[1]] * b.weight[1] +
                bones[b.boneIndex[2]] * b.weight[2] + bones[b.boneIndex[3]] * b.weight[3];
            // A w of 1 picks up the translation column and a w of 0 cancels it, so one blended
            // matrix serves both position and normal.
            const Eigen::Vector4f p(d.source[i * 6], d.source[i * 6 + 1], d.source[i * 6 + 2], 1.0f);
            const Eigen::Vector4f n(d.source[i * 6 + 3], d.source[i * 6 + 4], d.source[i * 6 + 5], 0.0f);
            Eigen::Map<Eigen::Vector3f>(&d.out[i * 6]) = (m * p).head<3>();
            Eigen::Map<Eigen::Vector3f>(&d.out[i * 6 + 3]) = (m * n).head<3>();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_Skin4Bones_Scalar(benchmark::State& state) {
    SkinData d;
    for (auto _ : state) {
        for (size_t i = 0; i < kVertexCount; ++i) {
            const BoneInfluence& b = d.influences[i];
            // The four bones are blended into one matrix first, and the vertex is then transformed
            // once, rather than being transformed by each bone and the results blended.
            float m[16];
            for (int e = 0; e < 16; ++e)
                m[e] = d.bones[b.boneIndex[0]].m_Data[e] * b.weight[0] +
                       d.bones[b.boneIndex[1]].m_Data[e] * b.weight[1] +
                       d.bones[b.boneIndex[2]].m_Data[e] * b.weight[2] +
                       d.bones[b.boneIndex[3]].m_Data[e] * b.weight[3];
            const float* s = &d.source[i * 6];
            float* o = &d.out[i * 6];
            for (int r = 0; r < 3; ++r) {
                o[r] = m[r] * s[0] + m[4 + r] * s[1] + m[8 + r] * s[2] + m[12 + r];
                o[3 + r] = m[r] * s[3] + m[4 + r] * s[4] + m[8 + r] * s[5];
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

// --- frustum culling of 100,000 boxes ----------------------------------------------------------

struct CullData {
    Plane planes[6];
    std::vector<AABB> boxes = std::vector<AABB>(kBoxCount);
    CullData() {
        Matrix4x4f projection, view, viewProjection;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
        view.SetTRInverse(Vector3f(0, 2, 10), Quaternionf::identity);
        // The view is applied first and the projection second, so the planes taken from the
        // product are in world space, like the boxes.
        MultiplyMatrices4x4(projection, view, viewProjection);
        // Rows 3 ± 0, 1, 2 of the view-projection matrix: left, right, bottom, top, near, far.
        for (int p = 0; p < 6; ++p) {
            // Even p adds the row and odd p subtracts it. For example, p = 3 gives row 1 with sign
            // -1, the top plane, and p = 4 gives row 2 with sign +1, the near plane.
            const float sign = (p & 1) ? -1.0f : 1.0f;
            const int row = p / 2;
            Vector3f n;
            for (int c = 0; c < 3; ++c)
                n[c] = viewProjection.Get(3, c) + sign * viewProjection.Get(row, c);
            // The normal is not scaled to unit length, so distances to these planes are scaled
            // too. Their sign is unaffected, and the corner test reads only the sign; points
            // inside are on the positive side.
            planes[p].m_Normal = n;
            planes[p].m_Distance = viewProjection.Get(3, 3) + sign * viewProjection.Get(row, 3);
        }
        // Positions reach 150 units each way, beyond the far distance of 100, so the set mixes
        // boxes inside and outside the frustum.
        for (AABB& box : boxes)
            box = AABB(Vector3f(RandomFloat(-150, 150), RandomFloat(-150, 150), RandomFloat(-150, 150)),
                       Vector3f(RandomFloat(0.1f, 5), RandomFloat(0.1f, 5), RandomFloat(0.1f, 5)));
    }
};

void BM_FrustumCull_IntersectAABBFrustum(benchmark::State& state) {
    CullData d;
    for (auto _ : state) {
        size_t visible = 0;
        for (const AABB& box : d.boxes)
            visible += IntersectAABBFrustum(box, d.planes);
        // Using the count keeps the compiler from dropping the whole loop.
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}

void BM_FrustumCull_EightCorners(benchmark::State& state) {
    CullData d;
    for (auto _ : state) {
        size_t visible = 0;
        for (const AABB& box : d.boxes) {
            Vector3f corners[8];
            GetAABBCorners(box, corners);
            bool inside = true;
            // A box is rejected only when all eight corners lie behind one plane, and the loop
            // stops at the first such plane. A box outside the frustum but not wholly behind any
            // single plane still counts as visible. A visible box costs 48 distance tests, eight
            // for each of six planes.
            for (int p = 0; p < 6 && inside; ++p) {
                bool anyInFront = false;
                for (const Vector3f& corner : corners)
                    anyInFront |= d.planes[p].GetDistanceToPoint(corner) >= 0.0f;
                inside = anyInFront;
            }
            visible += inside;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}

// Each variant reports items per second, so the figures compare directly within a group.
BENCHMARK(BM_Product4x4_Kernel);
BENCHMARK(BM_Product4x4_Eigen);
BENCHMARK(BM_Product4x4_Scalar);
BENCHMARK(BM_TransformVertices_Kernel);
BENCHMARK(BM_TransformVertices_Eigen);
BENCHMARK(BM_TransformVertices_Scalar);
BENCHMARK(BM_Skin4Bones_Kernel);
BENCHMARK(BM_Skin4Bones_Eigen);
BENCHMARK(BM_Skin4Bones_Scalar);
BENCHMARK(BM_FrustumCull_IntersectAABBFrustum);
BENCHMARK(BM_FrustumCull_EightCorners);

} // namespace
} // namespace Orvex
