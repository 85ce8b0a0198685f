#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/data/DataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n";
}

namespace Game {
namespace {

template <typename Layout>
Layout* ScriptOf(Orvex::GameObject* object) {
    auto* script = object != nullptr ? static_cast<Orvex::ScriptBehaviour*>(
                                           object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID))
                                     : nullptr;
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

} // namespace

RaceTexts::RaceTexts() {
    Localization::instance().mDictionary = {
        {"MIG_SECONDS_LEFT", "{0} s left"}, {"RANKING", "#{0}"}, {"MODE_NORMAL", "Place {0} or better"}};
}

RaceTexts::~RaceTexts() {
    Localization::instance().mDictionary.clear();
}

void OpenRaceSceneEnvironment() {
    Orvex::Thread::SetMainThreadID();
    Orvex::InstallEngineInternalCalls();
    Orvex::StartScriptingRuntime();
    Orvex::RegisterEngineAssembly();
    Orvex::RegisterEngineClasses();
    Orvex::Object::InitializeAllClasses();
    if (Orvex::GetActiveGameObjectLists() == nullptr)
        Orvex::CreateActiveGameObjectLists();
    Orvex::CreateMessageHandlerTable();
    Orvex::Object::CallInitializeClassCallbacks();
    Orvex::FinalizeMessageHandlers();
    Tovrel::Components::RegisterNetScripts();
    RegisterStartupScripts();
    RegisterRaceControlScripts();
}

void CloseRaceSceneEnvironment() {
    Orvex::ReleaseMessageHandlerTable();
    Orvex::RemoveScriptingRuntimeHooks();
}

std::shared_ptr<RaceData> TrackRace(int32_t cars, int32_t laps) {
    auto race = std::make_shared<RaceData>(cars);
    race->raceMode = RaceMode::League;
    race->numOfPlayer = cars;
    race->numOfLap = laps;
    race->trackNo = 1;
    for (int32_t car = 0; car < cars; ++car) {
        race->startPosition[static_cast<size_t>(car)] = car;
        race->bestLapTime[static_cast<size_t>(car)] = 3600.0f;
        race->raceCarData.push_back(std::make_shared<RaceCarData>(car + 1000, nullptr, nullptr, 0, 0,
                                                                  "Driver" + std::to_string(car), 1, 1, 100));
    }
    return race;
}

RaceScene::RaceScene(std::shared_ptr<RaceData> race, int32_t cars)
    : m_Scripting(Orvex::kMemManager, Orvex::kCreateObjectDefault),
      m_Resources(Orvex::kMemManager, Orvex::kCreateObjectDefault) {
    m_Held.race = std::move(race);
    m_Track = std::make_unique<RaceTrack>(cars);
    Orvex::InstallModuleInterface<IRaceManager>(&m_Held);
    Orvex::ScriptAssemblyManager::AssemblyNameList names;
    for (const char* assembly : {"OrvexEngine.dll", kKitAssemblyName, kUIAssemblyName, kDataAssemblyName,
                                 kStartupAssemblyName, kGarageAssemblyName, kRaceHudAssemblyName, kRaceCarAssemblyName,
                                 kRaceDriversAssemblyName, kRaceControlAssemblyName})
        names.emplace_back(assembly);
    m_Scripting.SetAssemblyNames(names);
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, &m_Scripting);
    m_Scripting.OnLoaded(0);
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
    Orvex::DelayedCallManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
    m_Physics = std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
    m_Frame.GetTime().SetFixedDeltaTime(static_cast<float>(kFixedStep));
    m_Frame.GetTime().SetSteppedFrames(true);
    Orvex::SetWorldPlaying(true);
    m_Built = m_Track->Build(m_Resources);
    if (m_Built)
        m_Track->Activate();
}

RaceScene::~RaceScene() {
    GlobalEventController::PauseGame(false);
    // The display the race made goes with the track, before the last collections.
    if (BaseGameLogic::gameUIHandler != nullptr && OrvexEngine::Object(BaseGameLogic::gameUIHandler))
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(BaseGameLogic::gameUIHandler).gameObject());
    BaseGameLogic::gameUIHandler = nullptr;
    m_Track.reset();
    if (m_Data) {
        CrewDataManager::ReleaseInstance();
        GarageDataManager::ReleaseInstance();
    }
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
    Orvex::SetWorldPlaying(false);
    Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
    m_Physics.reset();
    Orvex::DestroyBehaviourManagers();
    Orvex::DelayedCallManager::CleanupClass();
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
    Orvex::SetManagerInContext(Orvex::kScriptingManagerSlot, nullptr);
    Orvex::InstallModuleInterface<IRaceManager>(nullptr);
}

BaseGameLogic& RaceScene::Controller() const {
    return *ScriptOf<BaseGameLogic>(m_Track->Find("GameLogic"));
}

DataManager& RaceScene::AddDataManager() {
    m_Data = true;
    return *ScriptOf<DataManager>(m_Track->AddSceneObject("DataManager", kDataAssemblyName, "DataManager"));
}

HudCalls& RaceScene::Hud() const {
    return BaseGameLogic::gameUIHandler->Calls();
}

float RaceScene::Time() const {
    return static_cast<float>(m_Frame.GetTime().GetCurTime());
}

void RaceScene::Drive() {
    if (!Controller().ready)
        return;
    // Four abreast, a row of four every 3 degrees behind the line.
    for (size_t car = m_Angles.size(); car < m_Paces.size(); ++car)
        m_Angles.push_back(-3.0f - 3.0f * static_cast<float>(car / 4));
    // Found once: a search by name each frame would outweigh the race it drives.
    for (size_t car = m_Cars.size(); car < m_Paces.size(); ++car)
        m_Cars.push_back(m_Track->Car(static_cast<int32_t>(car)));
    for (size_t car = 0; car < m_Paces.size(); ++car) {
        Orvex::GameObject* object = m_Cars[car];
        if (object == nullptr || !object->IsActive())
            continue;
        m_Angles[car] += m_Paces[car];
        const float lane = static_cast<float>(car % 4) * 1.5f - 2.25f;
        object->GetTransformComponent()->SetPosition(RaceTrack::PointOnLap(m_Angles[car], lane));
    }
}

void RaceScene::RunFrame() {
    Drive();
    m_Clock.Step(kFixedStep);
    if (!Orvex::PlayerLoop() && s_FailedFrame != nullptr)
        s_FailedFrame();
}

bool RaceScene::RunUntil(const std::function<bool()>& done, int32_t frames) {
    for (int32_t frame = 0; frame < frames && !done(); ++frame)
        RunFrame();
    return done();
}

} // namespace Game
