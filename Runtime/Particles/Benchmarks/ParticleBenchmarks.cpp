// A frame's update of 10,000 particles through the initial, shape, velocity, force, colour and size
// modules, against a plain loop doing the same arithmetic over the same arrays; 64 systems on 0, 1
// and 3 workers; quad vertices written by the renderer against a copy of the same 208 bytes a
// particle; fitted curve evaluation against the keys' on 2-, 3- and 8-key curves.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/SegmentedPolynomialCurve.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Seconds per frame. The scene's clock, the emission rate and the plain loop all use it, so the
// module update and its hand-written counterpart advance by the same step.
constexpr float kFrame = 0.02f;

// A frame clock and the game objects of one benchmark.
class Scene {
public:
    // The time manager must sit in its context slot before anything updates; the first Update here
    // gives the clock one frame before any object exists.
    Scene() {
        RegisterParticleTestClasses();
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        m_Time->SetFixedDeltaTime(kFrame);
        m_Time->SetSteppedFrames(true);
        SetManagerInContext(kTimeManagerSlot, m_Time.get());
        m_Time->Update();
    }
    // Jobs are finished before the systems they may work on are destroyed. Objects go in reverse
    // order of creation, and the slot is cleared last, before the member m_Time frees the manager
    // it points to.
    ~Scene() {
        ParticleSystem::SyncJobs();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        SetManagerInContext(kTimeManagerSlot, nullptr);
    }

    // The object is returned without being activated, so that callers can attach and set up
    // components first; the scene keeps the pointer and destroys the object in its destructor.
    GameObject& MakeObject() {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        m_Objects.push_back(gameObject);
        return *gameObject;
    }

    // A system full of long-lived particles with the measured modules on.
    ParticleSystem& MakeFullSystem(int32_t particles) {
        GameObject& object = MakeObject();
        std::string error;
        auto* system =
            static_cast<ParticleSystem*>(object.ProduceAndAttachComponent(ParticleSystem::kClassID, error));
        InitialModule& initial = system->GetInitialModule();
        initial.m_MaxNumParticles = particles;
        // At 0.02 s a frame, 1000 s lasts 50,000 frames, so the particle count holds steady over a
        // long run of iterations.
        initial.m_StartLifetime.SetScalar(1000.0f);
        // The rate is per second: 10,000 particles / 0.02 s = 500,000, which is the whole
        // population within one frame.
        system->GetEmissionModule().m_Rate.SetScalar(static_cast<float>(particles) / kFrame);
        system->GetVelocityModule().SetEnabled(true);
        system->GetVelocityModule().m_Y.SetScalar(1.0f);
        system->GetForceModule().SetEnabled(true);
        system->GetForceModule().m_X.SetScalar(0.5f);
        system->GetColorModule().SetEnabled(true);
        system->GetSizeModule().SetEnabled(true);
        system->GetSizeModule().m_Curve.SetState(kSingleCurve);
        system->CheckConsistency();
        object.Activate();
        // Normally ends as soon as the system is full. The limit of four frames keeps a system
        // that does not fill from looping forever; it is then returned with fewer particles.
        for (int frame = 0; frame < 4 && system->GetParticleCount() < static_cast<size_t>(particles); ++frame)
            Frame();
        return *system;
    }

    // The clock moves first so that the update sees a new frame. Both halves run back to back, so
    // a timed frame includes the beginning and the end of the update.
    void Frame() {
        m_Time->Update();
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }

private:
    std::unique_ptr<TimeManager> m_Time;
    std::vector<GameObject*> m_Objects;
};

// Filling the system happens before the loop starts and is not timed.
void BM_SystemUpdate10000(benchmark::State& state) {
    Scene scene;
    ParticleSystem& system = scene.MakeFullSystem(10000);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(system.GetParticles().position[0]);
    }
    // Reports the real count, which shows whether the system did fill up to 10,000.
    state.counters["particles"] = static_cast<double>(system.GetParticleCount());
}
BENCHMARK(BM_SystemUpdate10000)->Unit(benchmark::kMicrosecond);

// The same per-particle arithmetic written as one loop: age, integrate velocity with the velocity
// and force modules' constants, and a colour and a size evaluated from the age.
void BM_PlainLoop10000(benchmark::State& state) {
    constexpr size_t n = 10000;
    std::vector<Vector3f> position(n, Vector3f(0, 0, 0)), velocity(n, Vector3f(0, 0, 5)), animated(n);
    std::vector<float> lifetime(n, 900.0f), startLifetime(n, 1000.0f), size(n, 1.0f), sizes(n);
    std::vector<ColorRGBA32> color(n, ColorRGBA32(0xFFFFFFFFu)), colors(n);
    const Vector3f gravityFree(0, 0, 0), force(0.5f, 0, 0), extra(0, 1, 0);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            lifetime[i] -= kFrame;
            // The force accumulates: 0.5 * 0.02 adds 0.01 to x on each pass.
            velocity[i] += force * kFrame + gravityFree;
            // Kept apart from velocity, so the constant 1 along y shifts the position every frame
            // without building up in the integrated velocity.
            animated[i] = extra;
            position[i] += (velocity[i] + animated[i]) * kFrame;
            // The share of life used up, 0 at birth and 1 at death. On the first pass it is (1000
            // - 899.98) / 1000, about 0.1, which gives a size of 0.1 and an alpha of 229.
            const float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            sizes[i] = size[i] * age;
            const uint8_t shade = static_cast<uint8_t>(255.0f * (1.0f - age));
            colors[i] = color[i];
            colors[i].a = shade;
        }
        // Handing out the pointers makes the arrays' contents observable, so the compiler cannot
        // drop the stores.
        benchmark::DoNotOptimize(position.data());
        benchmark::DoNotOptimize(colors.data());
        benchmark::DoNotOptimize(sizes.data());
    }
}
BENCHMARK(BM_PlainLoop10000)->Unit(benchmark::kMicrosecond);

// 64 systems of 1,000 particles, one job each, on a scheduler with the given number of workers.
void BM_Systems64(benchmark::State& state) {
    Scene scene;
    const int32_t workers = static_cast<int32_t>(state.range(0));
    JobScheduler scheduler(workers, JobScheduler::kGroupCount, -1);
    // Set before the systems are made, so their filling frames already run on this scheduler.
    ParticleSystem::SetUpdateScheduler(&scheduler);
    for (int i = 0; i < 64; ++i)
        scene.MakeFullSystem(1000);
    for (auto _ : state)
        scene.Frame();
    // The scheduler is a local declared after the scene and is destroyed first; the pointer to it
    // must be cleared before that, as the scene's destructor still calls into ParticleSystem.
    ParticleSystem::SetUpdateScheduler(nullptr);
}
// Wall time is measured because work done on the workers does not show in the main thread's CPU
// time.
BENCHMARK(BM_Systems64)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The device's chunks as plain memory.
class MemoryVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t, uint32_t vertexCount, uint32_t, Kind, void** outVertices,
                  void** outIndices) override {
        // Once grown, the vector keeps its storage, so later chunks of the same vertex count
        // neither allocate nor clear memory and the timing is left with the renderer's writes.
        m_Vertices.resize(static_cast<size_t>(vertexCount) * ParticleSystemRenderer::kVertexSize);
        *outVertices = m_Vertices.data();
        *outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t, uint32_t) override {}
    // Nothing is drawn; the vertices are only made observable so that writing them counts as
    // needed work.
    void DrawChunk(const VertexChannelBindings&) override { benchmark::DoNotOptimize(m_Vertices.data()); }

private:
    std::vector<uint8_t> m_Vertices;
};

// Replaces only the dynamic vertex buffer of the recording device, so each chunk request lands in
// the same plain memory.
class MemoryDevice : public RecordingGfxDevice {
public:
    DynamicVBO* GetDynamicVBO() override { return &m_Memory; }

private:
    MemoryVBO m_Memory;
};

void BM_QuadVertices5000(benchmark::State& state) {
    Scene scene;
    MemoryDevice device;
    // The device, the render loop interface, the window rectangle and the current camera are
    // global state. They are undone after the loop while the device and the camera still exist, so
    // nothing global points at a dead local.
    SetGfxDevice(&device);
    InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    GameObject& cameraObject = scene.MakeObject();
    std::string error;
    auto* camera = static_cast<Camera*>(cameraObject.ProduceAndAttachComponent(Camera::kClassID, error));
    cameraObject.Activate();
    GetRenderManager().SetCurrentCamera(camera);
    ParticleSystem& system = scene.MakeFullSystem(5000);
    // This function attaches no renderer itself: it relies on the system's object already having
    // one.
    auto* renderer = static_cast<ParticleSystemRenderer*>(
        system.GetGameObject()->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID));
    VertexChannelBindings channels;
    for (auto _ : state)
        renderer->Render(0, channels);
    // Computed from the constants, 5000 * 208 = 1,040,000 bytes per iteration, and not from the
    // vertices written; it is only right while the system holds 5000 particles and all are drawn.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 5000 * 208);
    GetRenderManager().SetCurrentCamera(nullptr);
    GetRenderManager().SetWindowRect(Rectf{});
    InstallModuleInterface<RenderLoopServices>(nullptr);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_QuadVertices5000)->Unit(benchmark::kMicrosecond);

// Copies in steps of one particle's 208 bytes rather than in one block, and reports the same byte
// count as the quad benchmark, so their throughputs can be compared directly.
void BM_Memcpy208x5000(benchmark::State& state) {
    std::vector<uint8_t> source(5000 * 208, 1), target(5000 * 208);
    for (auto _ : state) {
        for (size_t p = 0; p < 5000; ++p)
            std::memcpy(target.data() + p * 208, source.data() + p * 208, 208);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 5000 * 208);
}
BENCHMARK(BM_Memcpy208x5000)->Unit(benchmark::kMicrosecond);

// The amount of work follows the emitter's limit, but the 16250 in the benchmark names is written
// by hand and does not.
constexpr size_t kLegacyParticles = ParticleEmitter::kMaxParticles;

// Legacy particles spread in depth, farthest last, so the first sort reverses them.
void FillLegacy(ParticleArray& particles) {
    // The new slots hold no valid values until the loop stores a whole particle in each; starting
    // from Particle p{} gives the members not set here a defined value too.
    particles.resize_uninitialized(kLegacyParticles);
    for (size_t i = 0; i < kLegacyParticles; ++i) {
        Particle p{};
        // Rows of 100 in x and y, with z growing for each particle so that no two share a depth in
        // the rows: particle 250 lands at (5.0, 0.2, 7.5).
        p.position = Vector3f(static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f,
                              5.0f + static_cast<float>(i) * 0.01f);
        p.size = 0.2f;
        p.rotation = 0.0f;
        p.energy = p.startEnergy = 3.0f;
        p.color = ColorRGBA32(0xFFFFFFFFu);
        particles[i] = p;
    }
}

// A full legacy emitter's sorted draw: the back-to-front sort and the quads of every particle.
void BM_LegacyDraw16250(benchmark::State& state) {
    Scene scene;
    MemoryDevice device;
    SetGfxDevice(&device);
    InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    GameObject& cameraObject = scene.MakeObject();
    std::string error;
    auto* camera = static_cast<Camera*>(cameraObject.ProduceAndAttachComponent(Camera::kClassID, error));
    cameraObject.Activate();
    GetRenderManager().SetCurrentCamera(camera);
    GameObject& effect = scene.MakeObject();
    auto* emitter = static_cast<ParticleEmitter*>(
        effect.ProduceAndAttachComponent(EllipsoidParticleEmitter::kClassID, error));
    auto* renderer = static_cast<ParticleRenderer*>(effect.ProduceAndAttachComponent(ParticleRenderer::kClassID, error));
    // Emission is off before activation, so the array holds just the particles filled in below. No
    // frame is run either, so they neither age nor move between draws.
    emitter->SetEmit(false);
    effect.Activate();
    // The stored positions are meant as world positions, independent of the effect's transform.
    emitter->GetInfo().useWorldSpace = true;
    renderer->SetStretchParticles(ParticleRenderer::kSortedBillboard);
    // Filled once, outside the loop: the draws do not get a freshly reversed array on each
    // iteration.
    FillLegacy(emitter->GetParticles());
    VertexChannelBindings channels;
    for (auto _ : state)
        renderer->Render(0, channels);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLegacyParticles * 4 *
                            ParticleRenderer::kVertexSize);
    GetRenderManager().SetCurrentCamera(nullptr);
    GetRenderManager().SetWindowRect(Rectf{});
    InstallModuleInterface<RenderLoopServices>(nullptr);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_LegacyDraw16250)->Unit(benchmark::kMicrosecond);

void BM_MemcpyLegacyVertices16250(benchmark::State& state) {
    // Four vertices for each particle, the same byte count the draw benchmark reports, but moved
    // by a single memcpy.
    const size_t bytes = kLegacyParticles * 4 * ParticleRenderer::kVertexSize;
    std::vector<uint8_t> source(bytes, 1), target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyLegacyVertices16250)->Unit(benchmark::kMicrosecond);

// The exchange sort over adjacent pairs that steps back after each swap, keys and records together.
void ExchangeSort(std::vector<float>& keys, ParticleArray& particles) {
    const size_t count = keys.size();
    // Written as i + 1 < count because count - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < count;) {
        // Strictly greater, so equal keys keep their order; swapping equal keys would step back
        // again and again without end.
        if (keys[i] > keys[i + 1]) {
            std::swap(keys[i], keys[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            // The swap may have upset the pair before, so that one is checked next; at the front
            // there is none and the scan moves on. Keys 3, 2, 1 become 2, 3, 1, then 2, 1, 3, then
            // 1, 2, 3. Reversed input needs n(n - 1) / 2 swaps, about 132 million for 16,250 keys.
            i = i == 0 ? 1 : i - 1;
        } else {
            ++i;
        }
    }
}

// Counts down from kLegacyParticles to 1: no two keys are equal and each pair is out of order, the
// worst case for the exchange sort.
std::vector<float> ReversedKeys() {
    std::vector<float> keys(kLegacyParticles);
    for (size_t i = 0; i < kLegacyParticles; ++i)
        keys[i] = static_cast<float>(kLegacyParticles - i);
    return keys;
}

void BM_ExchangeSortReversed16250(benchmark::State& state) {
    ParticleArray particles;
    FillLegacy(particles);
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilt for every iteration with the clock paused, since keys already sorted would cost
        // just one pass. The particles are not refilled: their contents do not influence the
        // comparisons.
        std::vector<float> keys = ReversedKeys();
        state.ResumeTiming();
        ExchangeSort(keys, particles);
        benchmark::DoNotOptimize(keys.data());
    }
    particles.clear();
}
BENCHMARK(BM_ExchangeSortReversed16250)->Unit(benchmark::kMillisecond);

// Sorts the keys alone, whereas the exchange sort moves the particle records along with them.
void BM_StableSortReversed16250(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<float> keys = ReversedKeys();
        state.ResumeTiming();
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StableSortReversed16250)->Unit(benchmark::kMillisecond);

// Needs at least two keys, as the times are divided by keys - 1. Even keys start from 1.0 and odd
// ones from 0.25, each raised by 0.1 per index: three keys give 1.0 at 0, 0.35 at 0.5 and 1.2 at
// 1.
AnimationCurve CurveOfKeys(int64_t keys) {
    AnimationCurve curve;
    for (int64_t k = 0; k < keys; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(keys - 1);
        curve.AddKey(Keyframe(t, (k % 2 == 0 ? 1.0f : 0.25f) + 0.1f * static_cast<float>(k)));
    }
    return curve;
}

constexpr int kSamples = 1024;

// Particles' ages come in no order: the times are shuffled, so the keys' cache of the last
// segment helps only as often as it would in a module's loop.
const std::vector<float>& SampleTimes() {
    // Built once on first use, so each curve benchmark runs over the same times in the same order.
    static const std::vector<float> times = [] {
        std::vector<float> t(kSamples);
        uint32_t x = 12345u;
        for (int i = 0; i < kSamples; ++i) {
            x = x * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^24 give a time from 0 up to but not including 1, and
            // a float holds each such value exactly.
            t[i] = static_cast<float>(x >> 8) / 16777216.0f;
        }
        return t;
    }();
    return times;
}

// Two and three keys fit the two-segment polynomial; eight keys the segmented form.
void BM_CurveFitted(benchmark::State& state) {
    MinMaxCurve curve;
    curve.GetMaxCurve() = CurveOfKeys(state.range(0));
    curve.SetState(kSingleCurve);
    SegmentedPolynomialCurve segmented, unused;
    // Decided once before timing. The segmented form is built only when the two-segment one does
    // not apply, and it must not be evaluated otherwise.
    const bool twoSegments = curve.IsOptimized();
    if (!twoSegments)
        curve.BuildSegmentedPolynomials(segmented, unused);
    const std::vector<float>& times = SampleTimes();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const float t : times)
            sum += twoSegments ? curve.EvaluateFirstPolynomial(t) : segmented.Evaluate(t);
        benchmark::DoNotOptimize(sum);
    }
    // Shows which of the two forms a given key count really measured.
    state.counters["twoSegments"] = twoSegments ? 1 : 0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSamples);
}
BENCHMARK(BM_CurveFitted)->Arg(2)->Arg(3)->Arg(8);

// Uses the same curves, times and item count as the fitted benchmark, so the items per second of
// both can be compared for each key count.
void BM_CurveKeys(benchmark::State& state) {
    AnimationCurve curve = CurveOfKeys(state.range(0));
    const std::vector<float>& times = SampleTimes();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const float t : times)
            sum += curve.Evaluate(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSamples);
}
BENCHMARK(BM_CurveKeys)->Arg(2)->Arg(3)->Arg(8);

} // namespace
} // namespace Orvex
