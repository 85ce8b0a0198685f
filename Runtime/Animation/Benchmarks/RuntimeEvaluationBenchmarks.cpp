// Runtime/Animation/Benchmarks/RuntimeEvaluationBenchmarks.cpp
// Sampling a clip of 100 streamed and 100 dense curves at 1,000 rising times, against a plain loop
// over the same cubic segments and frames; and one state-machine step of a 20-state controller
// whose transitions do not fire, against the bare loop over the same conditions.
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// Used for the streamed part and again for the dense part, so the clip yields 200 values a sample:
// 0 to 99 are streamed and 100 to 199 dense.
constexpr uint32_t kClipCurvesPerPart = 100;
constexpr uint32_t kClipSegments = 10;
// Ten seconds at 30 frames a second, plus the closing frame at 10 s, so a sample in the last
// interval still has a frame on either side.
constexpr uint32_t kDenseFrames = 301;
constexpr float kSampleRate = 30.0f;
constexpr int kClipSampleTimes = 1000;

// A repeatable value from 0 to 0.010: curve 2, segment 1, c 3 gives (14 + 3 + 3) % 11 = 9, so
// 0.009. The clip and the plain loop both take their cubics from here, which keeps their work on
// the same data.
float Coefficient(uint32_t curve, uint32_t segment, int c) {
    return 0.001f * float((curve * 7 + segment * 3 + uint32_t(c)) % 11);
}

// One streamed key a curve every second, and dense frames at 30 a second, for ten seconds.
struct BenchmarkClip {
    BenchmarkClip() {
        clip = ArenaNew<Clip>(arena);
        std::vector<uint32_t> words;
        // Runs one past the last segment. Frames 0 to 9 start the segments, and the eleventh,
        // stamped 1000, closes the stream far beyond the last sampled time. A frame is a time, a
        // key count and 100 keys of five words, 502 words in all, so the stream holds 5,522.
        for (uint32_t s = 0; s <= kClipSegments; ++s) {
            // Times and coefficients go into the word stream as raw float bits; a plain conversion
            // to an integer would lose their fractions.
            words.push_back(std::bit_cast<uint32_t>(float(s == kClipSegments ? 1000 : s)));
            words.push_back(kClipCurvesPerPart);
            for (uint32_t curve = 0; curve < kClipCurvesPerPart; ++curve) {
                words.push_back(curve);
                for (int c = 0; c < 4; ++c)
                    words.push_back(std::bit_cast<uint32_t>(Coefficient(curve, s, c)));
            }
        }
        ArenaFill(arena, clip->m_StreamedClip.data, words);
        clip->m_StreamedClip.curveCount = kClipCurvesPerPart;
        // Laid out frame by frame, 100 values each. Since 100 % 13 is 9, a curve's value differs
        // between neighbouring frames (by +9 or -4), so the interpolation has a real difference to
        // work on.
        std::vector<float> samples(kDenseFrames * kClipCurvesPerPart);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(i % 13);
        clip->m_DenseClip.m_FrameCount = kDenseFrames;
        clip->m_DenseClip.m_CurveCount = kClipCurvesPerPart;
        clip->m_DenseClip.m_SampleRate = kSampleRate;
        ArenaFill(arena, clip->m_DenseClip.m_SampleArray, samples);
        // The plain loop reads this copy, so both benchmarks interpolate the same samples.
        dense = samples;
    }
    // The clip and its arrays live in the arena's blocks, which are given back here in one go; the
    // clip pointer is dead afterwards.
    ~BenchmarkClip() { arena.ReleaseAll(); }

    kinvar::memory::ChainedAllocator arena{1 << 20};
    Clip* clip;
    std::vector<float> dense;
};

// Steps just under 10 ms: the last index, 999, gives about 9.98 s. Staying below 10 keeps the
// segment at 9 or less and the dense frame at 299 or less, which the unchecked indexing in the
// plain loop relies on. A larger step or more sample times would need more segments and frames.
float SampleTime(int i) {
    return 0.00999f * float(i);
}

// The clip, the memory and the output are built before the timed loop, so only sampling is
// measured. The memory lives through the whole run: within a pass the times rise, and each new
// pass jumps from about 9.98 s back to 0.
void BM_RuntimeClipSampling(benchmark::State& state) {
    BenchmarkClip data;
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ClipMemory* memory = ClipMemoryCreate(*data.clip, 2 * kClipCurvesPerPart, allocator);
    ClipOutput* output = ClipOutputCreate(2 * kClipCurvesPerPart, allocator);
    for (auto _ : state) {
        for (int i = 0; i < kClipSampleTimes; ++i) {
            ClipEvaluate(*data.clip, SampleTime(i), *memory, *output);
            // Index 199 is the last dense value; using it keeps the sampling result observable to
            // the compiler.
            benchmark::DoNotOptimize(output->values[2 * kClipCurvesPerPart - 1]);
        }
    }
    // An item is one curve value: 1,000 times by 200 curves makes 200,000 an iteration. The plain
    // loop counts the same way, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * kClipSampleTimes * 2 * kClipCurvesPerPart);
    ClipOutputDestroy(output, allocator);
    ClipMemoryDestroy(memory, allocator);
}
BENCHMARK(BM_RuntimeClipSampling);

void BM_PlainCubicsAndFrames(benchmark::State& state) {
    BenchmarkClip data;
    // Flattened by segment, then curve, then coefficient: segment 2, curve 5, c 1 sits at (2 * 100
    // + 5) * 4 + 1 = 821. All curves of one segment are adjacent, so a sample reads one contiguous
    // run.
    std::vector<float> coefficients(kClipSegments * kClipCurvesPerPart * 4);
    for (uint32_t s = 0; s < kClipSegments; ++s)
        for (uint32_t curve = 0; curve < kClipCurvesPerPart; ++curve)
            for (int c = 0; c < 4; ++c)
                coefficients[(s * kClipCurvesPerPart + curve) * 4 + uint32_t(c)] = Coefficient(curve, s, c);
    std::vector<float> output(2 * kClipCurvesPerPart);
    for (auto _ : state) {
        for (int i = 0; i < kClipSampleTimes; ++i) {
            const float time = SampleTime(i);
            // Segments begin on whole seconds and times are not negative, so truncation finds the
            // segment without a search: 2.5 s is segment 2 with u = 0.5.
            const uint32_t segment = static_cast<uint32_t>(time);
            const float u = time - float(segment);
            const float* keys = &coefficients[segment * kClipCurvesPerPart * 4];
            for (uint32_t curve = 0; curve < kClipCurvesPerPart; ++curve) {
                const float* c = keys + curve * 4;
                // The cubic in nested form, highest power first: c[0] is the factor of u cubed and
                // c[3] the value at the segment's start.
                output[curve] = ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
            }
            // The dense position in frames: 1.05 s is 31.5, which blends frames 31 and 32 half and
            // half.
            const float x = time * kSampleRate;
            const uint32_t frame = static_cast<uint32_t>(x);
            const float f = x - float(frame);
            const float* a = &data.dense[frame * kClipCurvesPerPart];
            // The clamp makes the last frame blend with itself instead of reading past the
            // samples.
            const float* b = &data.dense[std::min(frame + 1, kDenseFrames - 1) * kClipCurvesPerPart];
            for (uint32_t curve = 0; curve < kClipCurvesPerPart; ++curve)
                output[kClipCurvesPerPart + curve] = a[curve] + (b[curve] - a[curve]) * f;
            benchmark::DoNotOptimize(output[2 * kClipCurvesPerPart - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kClipSampleTimes * 2 * kClipCurvesPerPart);
}
BENCHMARK(BM_PlainCubicsAndFrames);

constexpr uint32_t kMachineStates = 20;
constexpr uint32_t kTransitionsPerState = 3;
constexpr uint32_t kMachineParameters = 8;

// Every state has transitions to its neighbours on float parameters that never pass.
struct BenchmarkMachine {
    BenchmarkMachine() {
        values = ArenaNew<ValueArrayConstant>(arena);
        std::vector<ValueConstant> entries;
        for (uint32_t p = 0; p < kMachineParameters; ++p)
            entries.push_back({10 + p, 0, kFloatValueKind, p});
        ArenaFill(arena, values->m_ValueArray, entries);
        parameters = ArenaNew<ValueArray>(arena);
        // Every parameter is 0.5 and every condition's threshold is 1, so the machine stays in its
        // state and each step does the same work. Raising a value above 1 would change what is
        // measured.
        ArenaFill(arena, parameters->m_FloatValues, std::vector<float>(kMachineParameters, 0.5f));
        std::vector<StateConstant*> states;
        for (uint32_t s = 0; s < kMachineStates; ++s) {
            StateConstant* stateConstant = NewOneClipState(arena, s);
            std::vector<TransitionConstant*> transitions;
            for (uint32_t t = 0; t < kTransitionsPerState; ++t) {
                auto* condition = ArenaNew<ConditionConstant>(arena);
                condition->m_ConditionMode = 3;
                // Spreads the conditions over the eight parameters: state 7, transition 2 reads ID
                // 10 + 9 % 8 = 11.
                condition->m_EventID = 10 + (s + t) % kMachineParameters;
                condition->m_EventThreshold = 1.0f;
                // Kept flat in state order, three to a state, so the first three entries are state
                // 0's. The bare loop depends on this order.
                conditions.push_back(condition);
                auto* transition = ArenaNew<TransitionConstant>(arena);
                ArenaSetElements(arena, transition->m_ConditionConstantArray, {condition});
                // The next three states, wrapping round: state 18 leads to 19, 0 and 1, and no
                // state leads to itself.
                transition->m_DestinationState = (s + t + 1) % kMachineStates;
                transitions.push_back(transition);
            }
            ArenaSetElements(arena, stateConstant->m_TransitionConstantArray, transitions);
            states.push_back(stateConstant);
            lengths.push_back(ArenaNew<ClipMuscleConstant>(arena));
        }
        machine = ArenaNew<StateMachineConstant>(arena);
        ArenaSetElements(arena, machine->m_StateConstantArray, states);
        machine->m_MotionSetCount = 1;
        records.resize(kMachineStates);
        // The clip set keeps a raw pointer to these records, so the vector must have its final
        // size before the pointer is taken and must not grow later.
        for (uint32_t s = 0; s < kMachineStates; ++s)
            records[s].m_Clip = lengths[s];
        clipSet.m_ClipCount = kMachineStates;
        clipSet.m_Clips = records.data();
    }
    ~BenchmarkMachine() { arena.ReleaseAll(); }

    kinvar::memory::ChainedAllocator arena{1 << 16};
    ValueArrayConstant* values;
    ValueArray* parameters;
    StateMachineConstant* machine;
    std::vector<ConditionConstant*> conditions;
    std::vector<ClipMuscleConstant*> lengths;
    std::vector<ControllerClipRecord> records;
    ControllerClipSet clipSet;
};

// Input stays the same while the memory carries over, so each iteration is the next step of one
// running machine rather than a fresh start.
void BM_StateMachineStep(benchmark::State& state) {
    BenchmarkMachine data;
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    StateMachineMemory* memory = CreateStateMachineMemory(*data.machine, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(*data.machine, 2, allocator);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*data.machine, 2, allocator);
    // The table that leads from a condition's parameter ID to its float slot; it has to be in
    // place before the first step.
    workspace->m_Values = data.values;
    GotoStateInfo request;
    StateMachineInput input{0.016f, data.parameters, nullptr, &request};
    for (auto _ : state) {
        EvaluateStateMachine(*data.machine, input, *output, *memory, *workspace, data.clipSet);
        benchmark::DoNotOptimize(output->m_Current.m_Time);
    }
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineMemory(memory, allocator);
}
BENCHMARK(BM_StateMachineStep);

// The current state's conditions: each parameter found by ID and compared.
void BM_BareConditionLoop(benchmark::State& state) {
    BenchmarkMachine data;
    for (auto _ : state) {
        bool fired = false;
        // Each transition has a single condition, so t picks state 0's three conditions directly.
        // There is no early exit: all three are looked up and compared in every iteration.
        for (uint32_t t = 0; t < kTransitionsPerState; ++t) {
            const ConditionConstant& condition = *data.conditions[t];
            const int32_t entry = ValueArrayConstantFindIndex(data.values, condition.m_EventID);
            // The sign test comes first because a negative entry means the ID was not found, and
            // the cast to unsigned would turn it into a huge index.
            fired |= entry >= 0 &&
                     data.parameters->m_FloatValues[data.values->m_ValueArray[uint32_t(entry)].m_Index] >
                         condition.m_EventThreshold;
        }
        benchmark::DoNotOptimize(fired);
    }
}
BENCHMARK(BM_BareConditionLoop);

} // namespace
} // namespace Orvex
