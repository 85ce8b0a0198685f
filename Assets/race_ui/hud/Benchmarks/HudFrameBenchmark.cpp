// Assets/race_ui/hud/Benchmarks/HudFrameBenchmark.cpp
// One frame of the in-race display while a race runs: the speed and nitro read-outs set anew, the
// race-time label written, eight mini-map markers following cars that move and the start countdown
// stepping, then the panel refilled in the late step; against the kit's frame of the same widgets, the display's
// behaviours switched off and no value changed, so the panel refills what it laid before.
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Sizes the race data, the car list and both marker arrays, so one car index is valid in all of
// them.
constexpr int32_t kCars = 8;

// A race under way since half a second in.
class RunningRace : public IRaceControl {
public:
    float raceStartTime() override { return 0.5f; }
};

class HeldRace : public IRaceManager {
public:
    // One shared object for the holder's whole life, so each call returns the same race.
    std::shared_ptr<RaceData> race = std::make_shared<RaceData>(kCars);
    std::shared_ptr<RaceData> raceData() override { return race; }
};

// The display's read-outs, mini-map and countdown under one panel, their sprites from one atlas,
// their labels in the grid font; the cars the markers follow at the scene's root.
class HudFrame {
public:
    // The input manager, the two race interfaces and the glyph source are all installed before
    // Build, so whatever the new components look up is already there.
    HudFrame()
        : m_Input(Orvex::kMemManager, Orvex::kCreateObjectDefault),
          m_Scene(kRaceHudAssemblyName, "",
                  {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName,
                   kRaceHudDisplaysAssemblyName}) {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        Orvex::InstallModuleInterface<IRaceControl>(&m_Race);
        Orvex::InstallModuleInterface<IRaceManager>(&m_Held);
        UIGlyphSource::Install(&m_Font);
        // Must come before Build, because Sprite copies m_Atlas into each widget it makes.
        MakeAtlas();
        Build();
    }

    ~HudFrame() {
        // Roots go from newest to oldest. Children are not in the list, since they are destroyed
        // with their root. The test skips an object that is already gone.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            if (*object)
                OrvexEngine::Object::DestroyImmediate(*object);
        OrvexEngine::Object::DestroyImmediate(m_Texture);
        OrvexEngine::Object::DestroyImmediate(m_Material);
        // The installed pointers lead to members of this object, so they are cleared here, before
        // those members are destroyed.
        UIGlyphSource::Install(nullptr);
        Orvex::InstallModuleInterface<IRaceManager>(nullptr);
        Orvex::InstallModuleInterface<IRaceControl>(nullptr);
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    }

    // The race's calls of a frame, the cars moved on, then the frame.
    void RaceFrame() {
        // Runs from 0 to 0.99 in hundredths and starts over: frame 137 gives 0.37. Speed and nitro
        // therefore differ from the frame before, and their widgets have something to redo.
        const float step = static_cast<float>(m_Frame++ % 100) * 0.01f;
        m_Hud->SetSpeed(0.5f + step);
        m_Hud->SetNitro(step);
        for (int32_t car = 0; car < kCars; ++car) {
            // The cars circle at radius 40, inside the scene corners at 50. They are 0.7 radians
            // apart, so eight span 4.9, less than a full turn, and no two share a place. m_Frame
            // has already been raised by the line for step.
            const float angle = static_cast<float>(m_Frame) * 0.01f + static_cast<float>(car) * 0.7f;
            m_Cars[car].position({40.0f * std::cos(angle), 0.0f, 40.0f * std::sin(angle)});
        }
        // Starts the countdown over once its count has dropped below -1, so that a long run does
        // not go on without it.
        if (m_Countdown->currentCount < -1)
            m_Countdown->StartCountdown();
        RunFrame();
    }

    // The same widgets with the display's behaviours off: the kit alone refills them.
    void SwitchDisplayOff() {
        // The three pointers have different types, and a braced list in a range-for needs a single
        // one, hence the casts to the common base.
        for (Orvex::ScriptBehaviourLayout* display :
             {static_cast<Orvex::ScriptBehaviourLayout*>(m_Hud), static_cast<Orvex::ScriptBehaviourLayout*>(m_MiniMap),
              static_cast<Orvex::ScriptBehaviourLayout*>(m_Countdown)})
            OrvexEngine::ScriptBehaviour(display).enabled(false);
        // Two frames run here, ahead of the caller's timed loop, so work caused by the switch
        // itself is not measured.
        RunFrame();
        RunFrame();
    }

    // The script steps, then the late step in which the panel refills.
    void RunFrame() {
        // The late step follows the scripts, so the refill takes in what they changed in the same
        // frame.
        m_Scene.RunFrame();
        Orvex::GetLateBehaviourManager()->Update();
    }
    // Quads the panel drew in its last refill.
    size_t Quads() {
        size_t quads = 0;
        for (const UIDrawBatch& batch : m_Panel->GetBatches())
            quads += batch.quads.QuadCount();
        return quads;
    }

private:
    // An object without a parent is noted in m_Objects for the destructor to remove. The position
    // is set after parenting and is local, so x and y count from the parent.
    OrvexEngine::GameObject Add(const char* name, OrvexEngine::GameObject parent = {}, float x = 0, float y = 0) {
        OrvexEngine::GameObject object{OrvexEngine::String(name)};
        if (parent)
            object.transform().SetParent(parent.transform(), false);
        else
            m_Objects.push_back(object);
        object.transform().localPosition({x, y, 0});
        return object;
    }

    UISprite* Sprite(const char* name, OrvexEngine::GameObject parent, float x = 0, float y = 0) {
        UISprite* sprite = Add(name, parent, x, y).AddComponent<UISprite>();
        sprite->atlas = m_Atlas;
        // Has to match the name of the one sprite that MakeAtlas puts in the atlas.
        sprite->spriteName = OrvexEngine::String("white");
        sprite->width = 16;
        sprite->height = 16;
        return sprite;
    }

    UILabel* Label(const char* name, OrvexEngine::GameObject parent, float x, float y) {
        UILabel* label = Add(name, parent, x, y).AddComponent<UILabel>();
        label->width = 120;
        label->height = 20;
        return label;
    }

    void MakeAtlas() {
        m_Material = OrvexEngine::Material::New(m_Shader.GetShader());
        m_Texture = OrvexEngine::Texture2D::New(64, 32);
        m_Material.mainTexture(m_Texture);
        m_Atlas = Add("Atlas").AddComponent<UIAtlas>();
        m_Atlas->spriteMaterial = m_Material;
        // The array is created with the element's managed class, and the cast gives it its C++
        // element type. Its single slot is filled at once below.
        m_Atlas->sprites = static_cast<ArrayOf<UIAtlasSprite*>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<UIAtlasSprite*>(), 1));
        m_Atlas->sprites->begin()[0] = UIAtlasSprite::New("white", 0, 16, 16, 16);
    }

    void Build() {
        // Add places objects with z at 0, but the cars move in x and z, so the two corners get
        // their world positions set again with z at 50 and -50.
        Add("SceneTopLeft", {}, -50, 0).transform().position({-50, 0, 50});
        Add("SceneBottomRight", {}, 50, 0).transform().position({50, 0, -50});
        for (int32_t car = 0; car < kCars; ++car)
            m_Cars.push_back(Add(("Car" + std::to_string(car)).c_str()).transform());

        const OrvexEngine::GameObject root = Add("HUD_UI");
        // Kept inactive while components are added and their fields filled, so they do not start
        // up half wired; SetActive(true) below lets them begin.
        root.SetActive(false);
        m_Panel = root.AddComponent<UIPanel>();
        m_Hud = root.AddComponent<GameUIHandler>();
        m_Hud->CurrentSpeed = OrvexEngine::ScriptBehaviour(Label("CurrentSpeed", root, -200, 200)).gameObject();
        m_Hud->labelRaceTime = Label("RaceTime", root, 0, 200);
        m_Hud->nitroPercent = Label("NitroPercent", root, -200, 160);
        const OrvexEngine::GameObject nitro = Add("Nitro", root, -200, 120);
        m_Hud->sliderNitro = nitro.AddComponent<UISlider>();
        Sprite("Background", nitro);
        m_Hud->sliderNitro->foregroundWidget = Sprite("Foreground", nitro);

        const OrvexEngine::GameObject map = Add("MiniMap", root, 200, 100);
        m_MiniMap = map.AddComponent<UIMiniMapHandler>();
        Add("UI_hud_MiniMap_ExtentsTopLeft", map, -60, 60);
        Add("UI_hud_MiniMap_ExtentsBottomRight", map, 60, -60);
        const OrvexEngine::GameObject markers = Add("UI_hud_MiniMap_MarkerMapOrientation", map);
        m_MiniMap->marker = static_cast<ArrayOf<OrvexEngine::GameObject>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), kCars));
        m_MiniMap->markerTrans = static_cast<ArrayOf<OrvexEngine::Transform>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Transform>(), kCars));
        // Slot i of both arrays belongs to the same marker, and LinkCarToMiniMap is later called
        // with that same index for car i.
        for (int32_t car = 0; car < kCars; ++car) {
            const OrvexEngine::GameObject marker =
                OrvexEngine::ScriptBehaviour(Sprite(("Marker" + std::to_string(car)).c_str(), markers)).gameObject();
            m_MiniMap->marker->begin()[car] = marker;
            m_MiniMap->markerTrans->begin()[car] = marker.transform();
        }

        const OrvexEngine::GameObject countdown = Add("Countdown", root);
        m_Countdown = countdown.AddComponent<UIRaceCountdownHandler>();
        float x = -120;
        // Parts yields pointers to the handler's object slots, so writing through step fills them.
        // The sprites stand 16 apart from -120, one sprite width each.
        for (OrvexEngine::GameObject* step : m_Countdown->Parts()) {
            *step = OrvexEngine::ScriptBehaviour(Sprite("Step", countdown, x, 0)).gameObject();
            x += 16;
        }

        root.SetActive(true);
        // Gives the newly active behaviours a frame before the mini-map is initialised and the
        // cars are linked to it.
        RunFrame();
        m_MiniMap->Initialise(0);
        // The last argument is true for car 0 alone, the same index that Initialise was given.
        for (int32_t car = 0; car < kCars; ++car)
            m_MiniMap->LinkCarToMiniMap(car, m_Cars[car], car == 0);
        m_Countdown->StartCountdown();
        // One whole race frame is run during construction, so the work of the first one stays out
        // of the timed loops.
        RaceFrame();
    }

    // Members are destroyed in reverse order, so the scene goes before the font, the shader, the
    // race objects and the input manager that were set up ahead of it. Keep m_Scene below them.
    Orvex::InputManager m_Input;
    RunningRace m_Race;
    HeldRace m_Held;
    UITests::UITestShader m_Shader;
    UITests::GridGlyphSource m_Font;
    KitScene m_Scene;
    OrvexEngine::Material m_Material;
    OrvexEngine::Texture2D m_Texture;
    UIAtlas* m_Atlas = nullptr;
    UIPanel* m_Panel = nullptr;
    GameUIHandler* m_Hud = nullptr;
    UIMiniMapHandler* m_MiniMap = nullptr;
    UIRaceCountdownHandler* m_Countdown = nullptr;
    std::vector<OrvexEngine::Transform> m_Cars;
    std::vector<OrvexEngine::GameObject> m_Objects;
    int32_t m_Frame = 0;
};

void OpenEngine() {
    // A static initialiser runs once in the process, so the second benchmark to call this finds
    // the engine set up. The environment inside is static too and stays alive between benchmarks.
    [[maybe_unused]] static const bool opened = [] {
        static Orvex::EngineSceneEnvironment engine;
        engine.SetUp();
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceHudScripts();
        return true;
    }();
}

void BM_HudFrame(benchmark::State& state) {
    OpenEngine();
    HudFrame hud;
    for (auto _ : state)
        hud.RaceFrame();
    // Read after the loop, so it reports the last refill; comparing it with the other benchmark's
    // count shows whether both drew a like load.
    state.counters["quads"] = static_cast<double>(hud.Quads());
}
BENCHMARK(BM_HudFrame);

void BM_KitFrameOfTheSameWidgetsUnchanged(benchmark::State& state) {
    OpenEngine();
    HudFrame hud;
    // The constructor has already run a race frame, so the widgets hold race values when the
    // behaviours go off. The loop then calls RunFrame, not RaceFrame, and no car or read-out
    // changes.
    hud.SwitchDisplayOff();
    for (auto _ : state)
        hud.RunFrame();
    state.counters["quads"] = static_cast<double>(hud.Quads());
}
BENCHMARK(BM_KitFrameOfTheSameWidgetsUnchanged);

} // namespace
} // namespace Game
