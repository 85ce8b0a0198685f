// Assets/ui/Benchmarks/UIPanelFrameBenchmark.cpp
// The late step of a screen's panels: 40 panels of 20 widgets (16 sprites, 4 labels) with nothing
// changed, with one sprite's colour changed each frame, and with one in every panel changed (one
// change costing a fortieth of those 40 over an unchanged frame shows that only its panel drew
// again), against a plain loop over the same widgets' visibility flags; and a clipped list of 200
// entries (a sprite and a label each) scrolled a step by its scroll view and refilled, against
// moving the 200 entries' transforms by the step.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/Benchmarks/UIBenchmarkEngine.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Game::UIBenchmarks {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::ScriptBehaviour;

constexpr int kPanels = 40;
constexpr int kSpritesPerPanel = 16;
constexpr int kLabelsPerPanel = 4;
constexpr int kListEntries = 200;
constexpr float kEntryHeight = 44;
constexpr float kScrollStep = 4;

// The engine, started before anything of a screen is made.
struct StartedEngine {
    StartedEngine() { StartUIBenchmarkEngine(); }
};

// Widgets over one atlas (a 64 x 32 texture with a 16 x 16 "white" sprite) and the grid font, made
// for each run of a case and destroyed after it with their native state.
class WidgetScreen {
public:
    WidgetScreen() {
        UIGlyphSource::Install(&m_Font);
        m_Atlas = AddKit<UIAtlas>("Atlas", {"UIAtlas"});
        m_Atlas->spriteMaterial = OrvexEngine::Material::New(m_Shader.GetShader());
        m_Atlas->spriteMaterial.mainTexture(OrvexEngine::Texture2D::New(64, 32));
        m_Atlas->sprites = static_cast<ArrayOf<UIAtlasSprite*>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<UIAtlasSprite*>(), 1));
        m_Atlas->sprites->begin()[0] = UIAtlasSprite::New("white", 0, 16, 16, 16);
    }

    ~WidgetScreen() {
        for (const GameObject& object : m_Objects)
            OrvexEngine::Object::DestroyImmediate(object);
        OrvexEngine::Object::DestroyImmediate(m_Atlas->spriteMaterial.mainTexture());
        OrvexEngine::Object::DestroyImmediate(m_Atlas->spriteMaterial);
        UIGlyphSource::Install(nullptr);
    }
    WidgetScreen(const WidgetScreen&) = delete;
    WidgetScreen& operator=(const WidgetScreen&) = delete;

    GameObject Add(const char* name, GameObject parent = {}, float x = 0, float y = 0) {
        const GameObject object{OrvexEngine::String(name)};
        if (parent)
            object.transform().SetParent(parent.transform(), false);
        else
            m_Objects.push_back(object);
        object.transform().localPosition({x, y, 0});
        return object;
    }
    // An object with the kit's components, the first one's layout answered.
    template <typename Layout>
    Layout* AddKit(const char* name, std::initializer_list<const char*> classes, GameObject parent = {},
                   float x = 0, float y = 0) {
        auto* layout = reinterpret_cast<Layout*>(AddUIObject(name, {}, classes));
        const GameObject object = ScriptBehaviour(layout).gameObject();
        if (parent)
            object.transform().SetParent(parent.transform(), false);
        else
            m_Objects.push_back(object);
        object.transform().localPosition({x, y, 0});
        return layout;
    }
    UISprite* Sprite(GameObject parent, float x, float y, int32_t width, int32_t height) {
        UISprite* sprite = AddKit<UISprite>("Sprite", {"UISprite"}, parent, x, y);
        sprite->atlas = m_Atlas;
        sprite->spriteName = OrvexEngine::String("white");
        sprite->width = width;
        sprite->height = height;
        return sprite;
    }
    UILabel* Label(GameObject parent, float x, float y, const std::string& text) {
        UILabel* label = AddKit<UILabel>("Label", {"UILabel"}, parent, x, y);
        label->width = 120;
        label->height = 20;
        label->depth = 1;
        label->text = OrvexEngine::String(text);
        return label;
    }

private:
    StartedEngine m_Engine;
    UITests::UITestShader m_Shader;
    UITests::GridGlyphSource m_Font;
    UIAtlas* m_Atlas = nullptr;
    std::vector<GameObject> m_Objects;
};

// 40 panels side by side, each over 16 sprites and 4 labels, all drawn once.
struct PanelGrid {
    std::vector<UIPanel*> panels;
    std::vector<UIWidget*> widgets;
    // The first sprite of each panel.
    std::vector<UISprite*> firsts;

    explicit PanelGrid(WidgetScreen& screen) {
        for (int p = 0; p < kPanels; ++p) {
            UIPanel* panel = screen.AddKit<UIPanel>("Panel", {"UIPanel"}, {}, static_cast<float>(p % 8) * 100,
                                                    static_cast<float>(p / 8) * 100);
            const GameObject object = ScriptBehaviour(panel).gameObject();
            panels.push_back(panel);
            firsts.push_back(screen.Sprite(object, 0, 0, 16, 16));
            widgets.push_back(firsts.back());
            for (int s = 1; s < kSpritesPerPanel; ++s)
                widgets.push_back(screen.Sprite(object, static_cast<float>(s % 4) * 20,
                                                static_cast<float>(s / 4) * 20, 16, 16));
            for (int l = 0; l < kLabelsPerPanel; ++l)
                widgets.push_back(
                    screen.Label(object, 0, static_cast<float>(l) * -20, "Car " + std::to_string(l)));
        }
        RunLateStep();
    }
    void RunLateStep() {
        for (UIPanel* panel : panels)
            panel->LateUpdate();
    }
};

void BM_UnchangedPanelsLateStep(benchmark::State& state) {
    WidgetScreen screen;
    PanelGrid grid(screen);
    for (auto _ : state)
        grid.RunLateStep();
}
BENCHMARK(BM_UnchangedPanelsLateStep);

// One sprite's colour changes each frame in one panel, or in each of the 40: those panels alone
// have anything to draw anew.
void BM_ChangedPanelsLateStep(benchmark::State& state) {
    WidgetScreen screen;
    PanelGrid grid(screen);
    const auto changed = static_cast<size_t>(state.range(0));
    bool dim = false;
    for (auto _ : state) {
        dim = !dim;
        for (size_t p = 0; p < changed; ++p)
            grid.firsts[p]->color.r = dim ? 0.5f : 1.0f;
        grid.RunLateStep();
    }
}
BENCHMARK(BM_ChangedPanelsLateStep)->Arg(1)->Arg(kPanels);

// The baseline: the 800 widgets' visibility flags (active and enabled) read in a plain loop.
void BM_WidgetVisibilityFlagsLoop(benchmark::State& state) {
    WidgetScreen screen;
    PanelGrid grid(screen);
    for (auto _ : state) {
        int enabled = 0;
        for (UIWidget* widget : grid.widgets)
            enabled += ScriptBehaviour(widget).isActiveAndEnabled() ? 1 : 0;
        benchmark::DoNotOptimize(enabled);
    }
}
BENCHMARK(BM_WidgetVisibilityFlagsLoop);

// A clipped panel ten entries tall over 200 entries of a background sprite and a name label,
// scrolled by its scroll view.
struct ScrolledList {
    UIPanel* panel = nullptr;
    UIScrollView* scrollView = nullptr;
    std::vector<OrvexEngine::Transform> entries;

    explicit ScrolledList(WidgetScreen& screen) {
        panel = screen.AddKit<UIPanel>("List", {"UIPanel", "UIScrollView"}, {}, 0, -1000);
        const GameObject object = ScriptBehaviour(panel).gameObject();
        panel->clipping = true;
        panel->clipRange = {0, -200, 320, 10 * kEntryHeight};
        scrollView = object.GetComponent<UIScrollView>();
        scrollView->movement = static_cast<int32_t>(UIScrollMovement::Vertical);
        for (int e = 0; e < kListEntries; ++e) {
            const GameObject entry = screen.Add("Entry", object, 0, -static_cast<float>(e) * kEntryHeight);
            screen.Sprite(entry, 0, 0, 300, 40);
            screen.Label(entry, -140, 10, "Car " + std::to_string(e));
            entries.push_back(entry.transform());
        }
        panel->LateUpdate();
    }
};

// Up one step and back down the next, so the list stays within its bounds.
float StepOf(int64_t frame) {
    return frame % 2 == 0 ? kScrollStep : -kScrollStep;
}

void BM_ScrolledListLateStep(benchmark::State& state) {
    WidgetScreen screen;
    ScrolledList list(screen);
    int64_t frame = 0;
    for (auto _ : state) {
        list.scrollView->MoveRelative({0, StepOf(frame++), 0});
        list.panel->LateUpdate();
    }
}
BENCHMARK(BM_ScrolledListLateStep);

// The baseline: the same step moved onto each entry's transform in a plain loop.
void BM_ListTransformsMovedLoop(benchmark::State& state) {
    WidgetScreen screen;
    ScrolledList list(screen);
    int64_t frame = 0;
    for (auto _ : state) {
        const float step = StepOf(frame++);
        for (const OrvexEngine::Transform& entry : list.entries) {
            const Orvex::Vector3Layout at = entry.localPosition();
            entry.localPosition({at.x, at.y + step, at.z});
        }
    }
}
BENCHMARK(BM_ListTransformsMovedLoop);

} // namespace
} // namespace Game::UIBenchmarks
