/*
 * Runs a whole race without the game's start-up, so that tests can step it frame by frame and read
 * what its display shows. The environment functions set up the engine classes and scripts for the
 * program, while a RaceScene brings up the managers one scene needs and takes them down in its
 * destructor. The race data goes in through IRaceManager, the track is built and activated over
 * it, and the scripts then run in RunFrame, which carries the paced cars, steps the clock and runs
 * the player loop. The HUD, the pause and the league flag are static state that outlives a scene,
 * so they are put back by hand.
 */
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_ui/hud/RaceCountdownScreen.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/data/DataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include <cstdlib>

namespace Game {
namespace {

// Views the managed instance behind an object's script as Layout. The cast is unchecked, so the
// caller must name the type of the script the object really carries. A null object, or one without
// a script, gives null.
template <typename Layout>
Layout* ScriptOf(Orvex::GameObject* object) {
    auto* script = object != nullptr ? static_cast<Orvex::ScriptBehaviour*>(
                                           object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID))
                                     : nullptr;
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

} // namespace

// Replaces the whole dictionary, so these keys are the only ones with a text while a scene runs.
RaceTexts::RaceTexts() {
    Localization::instance()->texts().mDictionary = {
        {"MIG_SECONDS_LEFT", "{0} s left"}, {"RANKING", "#{0}"}, {"MODE_NORMAL", "Place {0} or better"}};
}

RaceTexts::~RaceTexts() {
    DestroyLiveTexts();
}

// Process-wide set-up, to be done before the first RaceScene. The order matters: the runtime
// starts before the assembly and classes are registered, and the game's own scripts are registered
// last, over a finished engine.
void OpenRaceSceneEnvironment() {
    Orvex::Thread::SetMainThreadID();
    Orvex::InstallEngineInternalCalls();
    Orvex::StartScriptingRuntime();
    Orvex::RegisterEngineAssembly();
    Orvex::RegisterEngineClasses();
    Orvex::Object::InitializeAllClasses();
    // The lists may exist already from other set-up in the same program, and those are kept.
    if (Orvex::GetActiveGameObjectLists() == nullptr)
        Orvex::CreateActiveGameObjectLists();
    // The table exists before the class callbacks run and is finalized after them, so a handler
    // they register finds it there and still open.
    Orvex::CreateMessageHandlerTable();
    Orvex::Object::CallInitializeClassCallbacks();
    Orvex::FinalizeMessageHandlers();
    Tovrel::Components::RegisterNetScripts();
    RegisterStartupScripts();
    RegisterRaceControlScripts();
    RegisterRaceTrackScripts();
    RegisterShopScripts();
}

// The local static runs the set-up on the first call only, so every fixture of a program may call
// this. It also makes a failed frame abort the program, so a test cannot go on past one.
void OpenRaceSceneEnvironmentOnce() {
    [[maybe_unused]] static const bool opened = [] {
        OpenRaceSceneEnvironment();
        RaceScene::SetFailedFrameHandler([] { std::abort(); });
        return true;
    }();
}

// Every finalizer runs, as the program's shutdown runs them: the collector scans conservatively, so
// a stale word can keep a dead wrapper to the end, and the leak checker, which does not look into
// the collector's heap, would report the native object its finalizer frees.
void CloseRaceSceneEnvironment() {
    // First, while the message table and the runtime's hooks that finalizers may need are still in
    // place.
    Orvex::ManagedHeap::FinalizeAll();
    Orvex::ReleaseMessageHandlerTable();
    Orvex::RemoveScriptingRuntimeHooks();
}

// Builds a league race whose car numbers are indexes from 0 while the car ids start at 1000: with
// two cars, car 1 is id 1001, "Driver1", in start position 1.
std::shared_ptr<RaceData> TrackRace(int32_t cars, int32_t laps) {
    auto race = std::make_shared<RaceData>(cars);
    race->raceMode = RaceMode::League;
    race->numOfPlayer = cars;
    race->numOfLap = laps;
    race->trackNo = 1;
    for (int32_t car = 0; car < cars; ++car) {
        // Written by index and not appended, so RaceData must have made room for this many cars
        // when it was constructed.
        race->startPosition[static_cast<size_t>(car)] = car;
        race->bestLapTime[static_cast<size_t>(car)] = 3600.0f;
        race->raceCarData.push_back(std::make_shared<RaceCarData>(car + 1000, nullptr, nullptr, 0, 0,
                                                                  "Driver" + std::to_string(car), 1, 1, 100));
        // A body needs its mass: the car's set-up gives the record's to it.
        race->raceCarData.back()->mass = 1.0f;
    }
    return race;
}

namespace {

// A car that drives: its bands, grips, nitro and terrain factors.
void Drivable(RaceCarData& car) {
    // The three accelerations and grips fall as the speeds beside them rise: 8, 6, 4 and 0.9, 0.8,
    // 0.7 against 5, 10, 20.
    car.mass = 1.0f;
    car.drag = 0.2f;
    car.angularDrag = 5.0f;
    car.accelP1 = 8.0f;
    car.accelP2 = 6.0f;
    car.accelP3 = 4.0f;
    car.speedP1 = 5.0f;
    car.speedP2 = 10.0f;
    car.speedP3 = 20.0f;
    car.gripP1 = 0.9f;
    car.gripP2 = 0.8f;
    car.gripP3 = 0.7f;
    car.steer = 300.0f;
    car.brakePower = 0.1f;
    car.nitroVol = 0.5f;
    car.nitroPower = 10.0f;
    car.nitroSpeed = 3.0f;
    car.nitroCharge = 0.001f;
    car.dynamicFriction2 = 0.6f;
    car.penaltyGrip = 0.5f;
    car.penaltyDynamicFriction = 0.25f;
    car.staticFriction = 1.0f;
    car.staticFriction2 = 1.0f;
}

} // namespace

// The records are changed in place through their shared pointers, so ids, names and start
// positions stay as TrackRace set them.
std::shared_ptr<RaceData> DrivableRace(int32_t cars, int32_t laps) {
    auto race = TrackRace(cars, laps);
    for (const auto& car : race->raceCarData)
        Drivable(*car);
    return race;
}

// The race is installed before the engine opens and the track activates, so scripts that ask for
// it as they wake find it. A failed build throws nothing: the track stays inactive and Built()
// tells the caller.
RaceScene::RaceScene(std::shared_ptr<RaceData> race, int32_t cars)
    : m_Scripting(Orvex::kMemManager, Orvex::kCreateObjectDefault),
      m_Resources(Orvex::kMemManager, Orvex::kCreateObjectDefault) {
    m_Held.race = std::move(race);
    m_Track = std::make_unique<RaceTrack>(cars);
    Orvex::InstallModuleInterface<IRaceManager>(&m_Held);
    OpenEngine();
    m_Built = m_Track->Build(m_Resources);
    if (m_Built)
        m_Track->Activate();
}

// For a race that some other IRaceManager provides. Nothing is built here: the caller installs
// that manager and then calls BuildTrack.
RaceScene::RaceScene(RaceFromDoor, int32_t cars)
    : m_Scripting(Orvex::kMemManager, Orvex::kCreateObjectDefault),
      m_Resources(Orvex::kMemManager, Orvex::kCreateObjectDefault) {
    m_Track = std::make_unique<RaceTrack>(cars);
    OpenEngine();
}

// Takes the race from the installed manager, which must be there by now, and keeps a share of it
// in m_Held, where the destructor looks for the cars to destroy. Without a race it returns false
// and leaves the track unbuilt.
bool RaceScene::BuildTrack() {
    m_Held.race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (m_Held.race == nullptr)
        return false;
    m_Built = m_Track->Build(m_Resources);
    if (m_Built)
        m_Track->Activate();
    return m_Built;
}

void RaceScene::OpenEngine() {
    Orvex::ScriptAssemblyManager::AssemblyNameList names;
    for (const char* assembly : {"OrvexEngine.dll", kKitAssemblyName, kUIAssemblyName, kDataAssemblyName,
                                 Tovrel::Components::kNetAssemblyName, kStartupAssemblyName, kGarageAssemblyName, kRaceHudAssemblyName, kRaceCarAssemblyName,
                                 kRaceDriversAssemblyName, kRaceControlAssemblyName, kRaceTrackAssemblyName,
                                 kRaceHudDisplaysAssemblyName, kRaceResultsAssemblyName, kUICommonAssemblyName,
                                 kShopAssemblyName})
        names.emplace_back(assembly);
    // The names must be set before OnLoaded, which loads the manager with them.
    m_Scripting.SetAssemblyNames(names);
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, &m_Scripting);
    m_Scripting.OnLoaded(0);
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
    Orvex::DelayedCallManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
    m_Physics = std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
    // RunFrame steps the clock by this same length, so a frame and a fixed step cover equal time
    // and a race runs the same on a slow machine.
    m_Frame.GetTime().SetFixedDeltaTime(static_cast<float>(kFixedStep));
    m_Frame.GetTime().SetSteppedFrames(true);
    Orvex::SetWorldPlaying(true);
    m_Texts.emplace();
}

// Takes the scene down from the objects to the managers: display, cars, track and leftovers go
// while physics, scripting and the delayed calls still work, and the managers follow.
RaceScene::~RaceScene() {
    GlobalEventController::PauseGame(false);
    m_Texts.reset();
    // The display the race made goes with the track, before the last collections.
    if (BaseGameLogic::gameUIHandler != nullptr && OrvexEngine::Object(BaseGameLogic::gameUIHandler)) {
        // So does the result frame the display made.
        if (const OrvexEngine::GameObject frame = BaseGameLogic::gameUIHandler->resultGO)
            OrvexEngine::Object::DestroyImmediate(frame);
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(BaseGameLogic::gameUIHandler).gameObject());
    }
    // The pointer is static. Left set, it would make the next scene's display queries read a
    // destroyed HUD.
    BaseGameLogic::gameUIHandler = nullptr;
    // The spawned cars go with the scene; a track built only to be written has no race.
    for (int32_t car = 0; m_Held.race != nullptr && car < static_cast<int32_t>(Race().raceCarData.size()); ++car)
        if (Orvex::GameObject* object = Car(car))
            Orvex::DestroyObjectHighLevel(object, true);
    // The ghost is held in a field of its own, outside raceCarData, so the loop above does not
    // reach it.
    if (const OrvexEngine::GameObject ghost = m_Held.race != nullptr ? Race().ghostCarGo.Get() : OrvexEngine::GameObject())
        Orvex::DestroyObjectHighLevel(static_cast<Orvex::GameObject*>(Orvex::ScriptingObjectToObject(
                                          Orvex::AsScripting(ghost.ToManagedObject()), Orvex::GameObject::kClassID)),
                                      true);
    m_Track.reset();
    // What the race made outside the track goes with it too: a one-shot sound's object, whose
    // timed destruction the delayed calls' clean-up below would drop, stayed for the next scene.
    Orvex::DestroyAllGameObjects();
    // The managers made on first access: the data managers, which hold the store they found (none
    // in a race without one), and those the race's result request reads of its mode.
    CrewDataManager::ReleaseInstance();
    GarageDataManager::ReleaseInstance();
    LeagueManager::ReleaseInstance();
    PlayerDataManager::ReleaseInstance();
    StageManager::ReleaseInstance();
    ClanManager::ReleaseInstance();
    // A finalizer can let go of further objects, which only the next collection finds. If the
    // passes run 5, 2 and 0 finalizers, the third ends the loop.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
    Orvex::SetWorldPlaying(false);
    // The script assets made for classes added by type.
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : m_Scripting.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    // The slot is emptied before the manager it points to is freed. The scripting and resource
    // managers are members, freed after this body, so their slots are emptied below for the same
    // reason.
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
    m_Physics.reset();
    Orvex::DestroyBehaviourManagers();
    Orvex::DelayedCallManager::CleanupClass();
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, nullptr);
    // m_Held dies with the scene, so the interface must not keep pointing to it. This also removes
    // a manager the caller installed for a scene made with RaceFromDoor.
    Orvex::InstallModuleInterface<IRaceManager>(nullptr);
}

// Dereferences without a check: the track must be built and hold a GameLogic object with its
// script. Drive tests m_Built first for this reason.
BaseGameLogic& RaceScene::Controller() const {
    return *ScriptOf<BaseGameLogic>(m_Track->Find("GameLogic"));
}

std::shared_ptr<RaceData> GhostLeagueRace(int32_t cars, int32_t ghostCarNo) {
    auto race = DrivableRace(cars);
    race->ghostCarNo = ghostCarNo;
    race->ghostPosition = 1;
    return race;
}

// The settings go in before the first frame, so the cars spawn with the shader. One frame runs
// before pauseReady is first read, then up to 600 more, so a race that does not start returns
// false after 601 frames.
bool StartWithCarShaders(RaceScene& scene, OrvexEngine::Shader shader) {
    GameManager::isPlayLeague = true;
    GameSettings& settings = scene.AddGameSettings();
    settings.carShader = shader;
    settings.ghostCarShader = shader;
    scene.RunFrame();
    const bool started = scene.RunUntil([] { return BaseGameLogic::pauseReady; }, 600);
    // Lowered whether or not the race started, since the static flag would carry over into the
    // next scene.
    GameManager::isPlayLeague = false;
    return started;
}

// The reference points into the script's own instance, so it is good only while the settings
// object lives.
GameSettings& RaceScene::AddGameSettings() {
    Orvex::GameObject* object = m_Track->AddSceneObject("GameSettings", kStartupAssemblyName, "GameSettings");
    // Started already, as the title left them, before the cars they set up wake.
    static_cast<Orvex::ScriptBehaviour*>(object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID))
        ->CallStartMethods();
    GameSettings& settings = *ScriptOf<GameSettings>(object);
    // The track's shared emitters, impact handler and sprays, as the race's settings hold them.
    m_Track->GiveCarEffects(settings);
    return settings;
}

// Unlike the settings, its start methods are not called here.
DataManager& RaceScene::AddDataManager() {
    return *ScriptOf<DataManager>(m_Track->AddSceneObject("DataManager", kDataAssemblyName, "DataManager"));
}

// Valid only once the race has made its display. The queries below test the pointer before they
// call this.
GameUIHandler& RaceScene::Hud() const {
    return *BaseGameLogic::gameUIHandler;
}

// False covers a display not made yet, one without a countdown handler, and lights that are
// hidden. A test that waits for the lights to go out should first see them on.
bool RaceScene::CountdownShown() const {
    const GameUIHandler* hud = BaseGameLogic::gameUIHandler;
    if (hud == nullptr || hud->script_uiRaceCountdownHandler == nullptr)
        return false;
    return ScreenProbe(kRaceCountdownScreen, *hud->script_uiRaceCountdownHandler)
        .Shown<&UIRaceCountdownHandler::displayRaceCountdownLightsGO>();
}

bool RaceScene::FinishShown() const {
    return BaseGameLogic::gameUIHandler != nullptr &&
           ScreenProbe(kHudScreen, Hud()).Shown<&GameUIHandler::ui_display_Flags>();
}

// "(none)" tells a missing display from a counter whose text is empty. PlaceShown and PlayersShown
// answer the same way.
std::string RaceScene::LapsShown() const {
    return BaseGameLogic::gameUIHandler != nullptr
               ? ScreenProbe(kHudScreen, Hud()).Text<&GameUIHandler::ui_object_LapCounter>()
               : "(none)";
}

std::string RaceScene::PlaceShown() const {
    return BaseGameLogic::gameUIHandler != nullptr ? ScreenProbe(kHudScreen, Hud()).Text<&GameUIHandler::CurrentPos>()
                                                   : "(none)";
}

// A copy, so a result kept by a test does not change as more cars finish. It is empty before the
// display or its list exists.
std::vector<int32_t> RaceScene::FinishedOrder() const {
    const GameUIHandler* hud = BaseGameLogic::gameUIHandler;
    if (hud == nullptr || hud->currentCarToRank == nullptr)
        return {};
    return {hud->currentCarToRank->begin(), hud->currentCarToRank->end()};
}

std::string RaceScene::PlayersShown() const {
    return BaseGameLogic::gameUIHandler != nullptr ? ScreenProbe(kHudScreen, Hud()).Text<&GameUIHandler::TotalPos>()
                                                   : "(none)";
}

float RaceScene::Time() const {
    return static_cast<float>(m_Frame.GetTime().GetCurTime());
}

// Takes the car's index, not its id: 0 gives car 1000 of TrackRace. Null means out of range, no
// record, or a car not spawned or already destroyed. The scene must hold a race.
Orvex::GameObject* RaceScene::Car(int32_t carNo) const {
    const auto index = static_cast<size_t>(carNo);
    if (carNo < 0 || index >= Race().raceCarData.size() || Race().raceCarData[index] == nullptr)
        return nullptr;
    const OrvexEngine::GameObject car = Race().raceCarData[index]->carGO.Get();
    return car ? static_cast<Orvex::GameObject*>(Orvex::ScriptingObjectToObject(
                     Orvex::AsScripting(car.ToManagedObject()), Orvex::GameObject::kClassID))
               : nullptr;
}

// Moves only the cars that have an entry in m_Paces, in degrees a frame. With no paces set, the
// cars are left to their own logic and the physics.
void RaceScene::Drive() {
    if (!m_Built || !Controller().ready)
        return;
    // Four abreast, a row of four every 3 degrees behind the line.
    for (size_t car = m_Angles.size(); car < m_Paces.size(); ++car)
        m_Angles.push_back(-3.0f - 3.0f * static_cast<float>(car / 4));
    // Found once: a search by name each frame would outweigh the race it drives.
    for (size_t car = m_Cars.size(); car < m_Paces.size(); ++car) {
        // A null is stored too, so a car not spawned by the first ready frame is not looked for
        // again. The pointers are raw, so a driven car must live as long as frames are run.
        m_Cars.push_back(Car(static_cast<int32_t>(car)));
        // Carried round by the harness, not by the physics.
        if (auto* body = m_Cars.back() != nullptr ? static_cast<Orvex::Rigidbody*>(m_Cars.back()->QueryComponentExactType(
                                                        Orvex::Rigidbody::kClassID))
                                                  : nullptr)
            body->SetUseGravity(false);
    }
    for (size_t car = 0; car < m_Paces.size(); ++car) {
        Orvex::GameObject* object = m_Cars[car];
        // An inactive car's angle stands still, so it goes on from the same point when it is
        // active again.
        if (object == nullptr || !object->IsActive())
            continue;
        // The angle is not wrapped at 360 but grows lap by lap. Car 5 starts at -6, so at a pace
        // of 0.5 it reaches the line after 12 frames.
        m_Angles[car] += m_Paces[car];
        // Gives lanes -2.25, -0.75, 0.75 and 2.25, even about the middle of the track. Car 5 is
        // second in its row, at -0.75.
        const float lane = static_cast<float>(car % 4) * 1.5f - 2.25f;
        object->GetTransformComponent()->SetPosition(RaceTrack::PointOnLap(m_Angles[car], lane));
    }
}

// The cars move and the clock steps before the loop, so the frame's scripts and physics see this
// frame's positions and time.
void RaceScene::RunFrame() {
    Drive();
    m_Clock.Step(kFixedStep);
    if (!Orvex::PlayerLoop() && s_FailedFrame != nullptr)
        s_FailedFrame();
}

// Tests before each frame, so a condition that already holds runs none, and 0 frames only asks.
// The condition is asked once more at the end: if it comes true after 2 frames, it is called 4
// times, so it should have no side effects.
bool RaceScene::RunUntil(const std::function<bool()>& done, int32_t frames) {
    for (int32_t frame = 0; frame < frames && !done(); ++frame)
        RunFrame();
    return done();
}

} // namespace Game
