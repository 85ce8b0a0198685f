// Runtime/Animation/Benchmarks/AnimationBenchmarks.cpp
// Curve evaluation against the baseline of a plain Hermite cubic of the same segment; a legacy
// animation sampling its clip into transforms, and an eight-state blend, against plain loops of
// the same cubics and weighted sums writing the same floats.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Times three pairs of benchmarks, the engine's path first and its plain baseline second. Both
// sides of a pair report the same number of items per iteration, so their items per second compare
// directly. The engine side of the clip and blend pairs runs on an AnimatedHierarchy, built before
// the timed loop and then driven through SampleAt; the baselines evaluate the MakeSegment cubic
// straight into a vector of positions.
constexpr int kSamples = 1024;

// The segment runs from value 0 at time 0 to value 1 at time 1. Its slopes are set on the sides
// that face each other, 2 leaving the first key and -1 entering the second, so both tangent terms
// of the cubic count.
AnimationCurve MakeSegment() {
    AnimationCurve curve;
    AnimationCurve::Keyframe first(0.0f, 0.0f);
    first.outSlope = 2.0f;
    AnimationCurve::Keyframe second(1.0f, 1.0f);
    second.inSlope = -1.0f;
    curve.AddKey(first);
    curve.AddKey(second);
    return curve;
}

void BM_AnimationCurveEvaluate(benchmark::State& state) {
    AnimationCurve curve = MakeSegment();
    for (auto _ : state) {
        float sum = 0.0f;
        // Sample times run from 0 to 1023/1024, so they stay inside the segment and never reach
        // the second key.
        for (int i = 0; i < kSamples; ++i)
            sum += curve.Evaluate(float(i) / kSamples);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_AnimationCurveEvaluate);

// The same segment as a cubic from its two keys: value, slopes and the Hermite basis.
void BM_PlainHermiteCubic(benchmark::State& state) {
    const AnimationCurve curve = MakeSegment();
    const auto& a = curve.GetKey(0);
    const auto& b = curve.GetKey(1);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSamples; ++i) {
            const float dt = b.time - a.time;
            const float t = (float(i) / kSamples - a.time) / dt;
            const float t2 = t * t;
            const float t3 = t2 * t;
            // The slopes are per unit of time while t runs from 0 to 1 across the segment, hence
            // the factor dt on both tangent terms.
            sum += (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outSlope * dt +
                   (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * b.inSlope * dt;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainHermiteCubic);

// Evaluates the cubic between two keys, whose times must differ because dt divides. For
// MakeSegment at time 0.5 the basis weights are 0.5, 0.125, 0.5 and -0.125, giving 0 + 0.125 * 2 +
// 0.5 * 1 + 0.125 = 0.875.
float Hermite(const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b, float time) {
    const float dt = b.time - a.time;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outSlope * dt + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * b.inSlope * dt;
}

// A root with `targets` child transforms and `clips` clips, each moving every child.
class AnimatedHierarchy {
public:
    AnimatedHierarchy(int targets, int clips) {
        EnsureAnimationTestClasses();
        m_Root = NewActiveGameObject("Root");
        for (int i = 0; i < targets; ++i) {
            // The child's name must equal the path its curves get below: "c7" is both the seventh
            // index's object and its curve path.
            GameObject* child = NewActiveGameObject(("c" + std::to_string(i)).c_str());
            child->GetTransformComponent()->SetParent(m_Root->GetTransformComponent());
        }
        m_Animation = static_cast<Animation*>(NewObject(Animation::kClassID).release());
        m_Root->AttachComponent(*m_Animation);
        for (int c = 0; c < clips; ++c) {
            AnimationClip* clip = static_cast<AnimationClip*>(NewObject(AnimationClip::kClassID).release());
            clip->SetName(("clip" + std::to_string(c)).c_str());
            for (int i = 0; i < targets; ++i) {
                Vector3Curve curve;
                curve.path = ("c" + std::to_string(i)).c_str();
                curve.curve.AddKey(AnimationCurveVector3::Keyframe(0.0f, Vector3f(0.0f, 1.0f, 2.0f)));
                // The end key depends on clip and target, so the states disagree and the blend has
                // differing inputs: clip 3 moves child 7 from (0, 1, 2) to (3, 3, 7).
                curve.curve.AddKey(AnimationCurveVector3::Keyframe(1.0f, Vector3f(float(c), 3.0f, float(i))));
                clip->m_PositionCurves.push_back(curve);
            }
            clip->OnLoaded(0);
            m_Clips.push_back(clip);
            m_Animation->m_Animations.push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
        }
        for (size_t s = 0; s < m_Animation->GetStateCount(); ++s) {
            AnimationState* state = m_Animation->GetStateAtIndex(s);
            state->SetEnabled(true);
            // Weights fall as 1, 1/2, 1/3 and so on. A single state gets 1; eight states add up to
            // about 2.72, not 1.
            state->SetWeightImmediate(1.0f / float(s + 1));
        }
    }
    // The hierarchy goes before the clips, so the clips outlive the Animation that refers to them.
    // They were released from their handles, which leaves their destruction to this class.
    ~AnimatedHierarchy() {
        DestroyGameObject(m_Root);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }
    // Each state's time is set by hand before the one Sample call, so the sampled moment depends
    // on the argument and not on elapsed time.
    void SampleAt(float time) {
        for (size_t s = 0; s < m_Animation->GetStateCount(); ++s)
            m_Animation->GetStateAtIndex(s)->SetTime(time);
        m_Animation->Sample();
    }

private:
    GameObject* m_Root = nullptr;
    Animation* m_Animation = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

constexpr int kClipCurves = 100;
constexpr int kBlendTargets = 50;
constexpr int kBlendStates = 8;

void BM_ClipSampling(benchmark::State& state) {
    AnimatedHierarchy hierarchy(kClipCurves, 1);
    float time = 0.0f;
    for (auto _ : state) {
        // Steps through the one-second curves by 0.01 and returns to 0 from 0.99 on, so the time
        // stays within the keys. The step comes before the sample, which makes the first sampled
        // time 0.01.
        time = time >= 0.99f ? 0.0f : time + 0.01f;
        hierarchy.SampleAt(time);
    }
    state.SetItemsProcessed(state.iterations() * kClipCurves);
}
BENCHMARK(BM_ClipSampling);

// The same 100 segments, three channels each, written as floats.
void BM_PlainClipSegments(benchmark::State& state) {
    const AnimationCurve segment = MakeSegment();
    std::vector<Vector3f> positions(kClipCurves);
    float time = 0.0f;
    for (auto _ : state) {
        time = time >= 0.99f ? 0.0f : time + 0.01f;
        for (Vector3f& position : positions)
            position = Vector3f(Hermite(segment.GetKey(0), segment.GetKey(1), time),
                                Hermite(segment.GetKey(0), segment.GetKey(1), time),
                                Hermite(segment.GetKey(0), segment.GetKey(1), time));
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kClipCurves);
}
BENCHMARK(BM_PlainClipSegments);

void BM_EightStateBlend(benchmark::State& state) {
    // Eight clips over 50 children make 400 position curves a frame, while the items counted below
    // are the 50 blended targets.
    AnimatedHierarchy hierarchy(kBlendTargets, kBlendStates);
    float time = 0.0f;
    for (auto _ : state) {
        time = time >= 0.99f ? 0.0f : time + 0.01f;
        hierarchy.SampleAt(time);
    }
    state.SetItemsProcessed(state.iterations() * kBlendTargets);
}
BENCHMARK(BM_EightStateBlend);

// The weighted sum of the eight states' segments per target channel.
void BM_PlainWeightedSum(benchmark::State& state) {
    const AnimationCurve segment = MakeSegment();
    std::vector<Vector3f> positions(kBlendTargets);
    float weights[kBlendStates];
    // Equal weights of 1/8 add up to 1, so each sum comes back to the segment's own value; the
    // work per state does not depend on the weight.
    for (int s = 0; s < kBlendStates; ++s)
        weights[s] = 1.0f / float(kBlendStates);
    float time = 0.0f;
    for (auto _ : state) {
        time = time >= 0.99f ? 0.0f : time + 0.01f;
        for (Vector3f& position : positions) {
            Vector3f sum = Vector3f::zero;
            for (float weight : weights) {
                // Evaluated inside the weight loop, once per state, to give 50 * 8 = 400 cubics an
                // iteration; the one value fills all three channels.
                const float value = Hermite(segment.GetKey(0), segment.GetKey(1), time);
                sum += Vector3f(value, value, value) * weight;
            }
            position = sum;
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlendTargets);
}
BENCHMARK(BM_PlainWeightedSum);

} // namespace
} // namespace Orvex
