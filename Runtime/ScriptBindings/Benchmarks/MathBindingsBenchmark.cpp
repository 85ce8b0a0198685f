// The scripts' rotations and transforms against the same work done by a well-known math library:
// vector and quaternion products, rotating points, matrix products, TRS and general inverse.
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/VectorClasses.h"
#include "Runtime/ScriptBindings/Matrix4x4Bindings.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace Orvex {
namespace {

// Times each script math operation beside a glm version of the same work, in pairs that share
// these inputs. The two quaternions have a length close to 1, so they act as plain rotations. The
// glm versions read the rotations from here but repeat the position and scale as literals, so a
// change to kPosition or kScale must be made there too or a pair stops being comparable.
const QuaternionLayout kRotation{0.1826f, 0.3651f, 0.5477f, 0.7303f};
const QuaternionLayout kOther{-0.2f, 0.4f, 0.1f, 0.8888f};
const Vector3Layout kPosition{1, 2, 3};
const Vector3Layout kScale{2, 0.5f, 1.5f};

void VectorCross(benchmark::State& state) {
    Vector3Layout v{1, -2, 3};
    for (auto _ : state) {
        // The result is the next pass's input, so each product has to wait for the one before it.
        v = Vector3Math::Cross(v, kScale);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(VectorCross);

void VectorCrossReference(benchmark::State& state) {
    glm::vec3 v(1, -2, 3);
    for (auto _ : state) {
        // The first pass turns (1, -2, 3) into (-4.5, 4.5, 4.5).
        v = glm::cross(v, glm::vec3(2, 0.5f, 1.5f));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(VectorCrossReference);

// The operands pass through an optimisation barrier rather than feeding back, so repeated products
// never drift into subnormal numbers.
void QuaternionProduct(benchmark::State& state) {
    QuaternionLayout q = kRotation;
    for (auto _ : state) {
        // The compiler must assume q changed here, so it cannot compute the product once and reuse
        // it.
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(QuaternionMath::Multiply(q, kOther));
    }
}
BENCHMARK(QuaternionProduct);

void QuaternionProductReference(benchmark::State& state) {
    // glm's quaternion constructor takes w first, hence the reordering.
    glm::quat q(kRotation.w, kRotation.x, kRotation.y, kRotation.z);
    const glm::quat other(kOther.w, kOther.x, kOther.y, kOther.z);
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(q * other);
    }
}
BENCHMARK(QuaternionProductReference);

void RotatePoint(benchmark::State& state) {
    Vector3Layout p{1, -2, 3};
    for (auto _ : state) {
        p = QuaternionMath::Rotate(kRotation, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(RotatePoint);

void RotatePointReference(benchmark::State& state) {
    const glm::quat q(kRotation.w, kRotation.x, kRotation.y, kRotation.z);
    glm::vec3 p(1, -2, 3);
    for (auto _ : state) {
        p = q * p;
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(RotatePointReference);

void TrsAndInverse(benchmark::State& state) {
    for (auto _ : state) {
        const Matrix4x4Layout trs = Matrix4x4_INTERNAL_CALL_TRS(&kPosition, &kRotation, &kScale);
        // Only the inverse is kept alive explicitly; the TRS matrix survives because the inverse
        // reads it.
        benchmark::DoNotOptimize(Matrix4x4_INTERNAL_CALL_Inverse(&trs));
    }
}
BENCHMARK(TrsAndInverse);

void TrsAndInverseReference(benchmark::State& state) {
    const glm::quat q(kRotation.w, kRotation.x, kRotation.y, kRotation.z);
    for (auto _ : state) {
        // Scale is multiplied in last, so a point is scaled first, then rotated, then moved. The
        // determinant is about 2 * 0.5 * 1.5 = 1.5, so the matrix can be inverted.
        const glm::mat4 trs =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) * glm::mat4_cast(q),
                       glm::vec3(2, 0.5f, 1.5f));
        benchmark::DoNotOptimize(glm::inverse(trs));
    }
}
BENCHMARK(TrsAndInverseReference);

} // namespace
} // namespace Orvex
