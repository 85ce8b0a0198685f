// Runtime/UI/Core/Benchmarks/CanvasUpdateBenchmark.cpp
// The canvas update of a frame in which 1,000 graphics under one canvas changed colour: each
// rebuilds its default quad through the registry's graphic stages and hands it to its renderer;
// against filling the same 4,000 vertices from the same rectangles and colours in a plain loop.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace OrvexEngine::UI {
namespace {

constexpr int32_t kGraphics = 1000;

// A graphic drawing the default quad.
struct QuadGraphic : Graphic {};

// Only gives an object a script component to add the others beside.
struct Holder : Orvex::ScriptBehaviourLayout {};

void DefineBenchmarkClasses(Orvex::ManagedImage& image) {
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    Game::DefineClass<QuadGraphic, Graphic>(image, Game::kKitTestNamespace, "QuadGraphic")
        .Constructor<&Graphic::Construct>();
    Game::DefineClass<Holder, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "Holder");
}

void OpenEngine() {
    [[maybe_unused]] static const bool opened = [] {
        static Orvex::EngineSceneEnvironment engine;
        engine.SetUp();
        Game::RegisterKitTestImages(&DefineBenchmarkClasses);
        RegisterUIAssembly();
        return true;
    }();
}

Color Shade(int32_t index, int32_t frame) {
    return Color(static_cast<float>((index + frame) % 256) / 255.0F, 0.5F, 0.25F, 1.0F);
}

// 1,000 graphics of assorted sizes under one canvas, built once by a first update.
class DirtyGraphics {
public:
    DirtyGraphics() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        const GameObject canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"Holder"})).gameObject();
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        for (int32_t index = 0; index < kGraphics; ++index) {
            const GameObject object = ScriptBehaviour(m_Scene.AddObject("Graphic", {"Holder"})).gameObject();
            const RectTransform rect = object.AddComponent<RectTransform>();
            object.AddComponent<CanvasRenderer>();
            rect.SetParent(canvas.transform());
            rect.sizeDelta({static_cast<float>(10 + index % 90), static_cast<float>(5 + index % 40)});
            m_Graphics.push_back(object.AddComponent<QuadGraphic>());
        }
        CanvasUpdateRegistry::instance().PerformUpdate();
    }
    ~DirtyGraphics() {
        CanvasUpdateRegistry::Reset();
        GraphicRegistry::Reset();
        Graphic::Reset();
    }
    DirtyGraphics(const DirtyGraphics&) = delete;
    DirtyGraphics& operator=(const DirtyGraphics&) = delete;

    // A new colour on every graphic, which queues each for its geometry stage; how many are queued.
    int32_t Dirty(int32_t frame) {
        int32_t queued = 0;
        for (int32_t index = 0; index < kGraphics; ++index) {
            QuadGraphic* graphic = m_Graphics[static_cast<size_t>(index)];
            graphic->color(Shade(index, frame));
            queued += graphic->m_VertsDirty ? 1 : 0;
        }
        return queued;
    }
    const std::vector<QuadGraphic*>& Graphics() const { return m_Graphics; }

private:
    Game::KitScene m_Scene;
    std::vector<QuadGraphic*> m_Graphics;
};

void BM_PerformUpdateOfDirtyGraphics(benchmark::State& state) {
    OpenEngine();
    DirtyGraphics graphics;
    int32_t frame = 0;
    int32_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queued = graphics.Dirty(++frame);
        state.ResumeTiming();
        CanvasUpdateRegistry::instance().PerformUpdate();
    }
    state.counters["graphics"] = queued;
}
BENCHMARK(BM_PerformUpdateOfDirtyGraphics);

// The default quads of the same rectangles and colours, corner by corner, as the graphics fill them.
void BM_FillTheSameVerticesInAPlainLoop(benchmark::State& state) {
    OpenEngine();
    std::vector<Orvex::RectLayout> rects;
    {
        DirtyGraphics graphics;
        for (QuadGraphic* graphic : graphics.Graphics())
            rects.push_back(graphic->GetPixelAdjustedRect());
    }
    std::vector<UIVertex> vertices(rects.size() * 4);
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t index = 0; index < rects.size(); ++index) {
            const Orvex::RectLayout& r = rects[index];
            const Color32 color(Shade(static_cast<int32_t>(index), frame));
            const float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width};
            const float ys[4] = {r.y, r.y + r.height, r.y + r.height, r.y};
            const float us[4] = {0.0F, 0.0F, 1.0F, 1.0F};
            const float vs[4] = {0.0F, 1.0F, 1.0F, 0.0F};
            for (size_t corner = 0; corner < 4; ++corner) {
                UIVertex& vertex = vertices[index * 4 + corner];
                vertex = {{xs[corner], ys[corner], 0}, {0, 0, -1}, color, {us[corner], vs[corner]}, {0, 0},
                          {1, 0, 0, -1}};
            }
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["graphics"] = kGraphics;
}
BENCHMARK(BM_FillTheSameVerticesInAPlainLoop);

} // namespace
} // namespace OrvexEngine::UI
