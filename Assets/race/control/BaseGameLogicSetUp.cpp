// The race set-up: the steps from the display's creation to the crew bonus and the countdown.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/HudWidgets.h"
#include "Assets/race/control/RaceSetupTables.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/startup/TransitionManager.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ParticleEmitter.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Resources.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

constexpr int32_t kRainWeather = 2;
constexpr int32_t kRaceTutorialStage = 3;
// Serves both as the polling interval and as the extra wait once nothing is pending.
constexpr float kPendingPollSeconds = 0.2f;
constexpr float kIntroductionSeconds = 1.0f;

} // namespace

// The gate before any set-up: on a fault it logs the reason, asks for the way back to the main
// screen and returns false. Init indexes entries such as startPosition[0] without tests of its
// own, so it must not go on after a false.
bool BaseGameLogic::CheckRaceData() {
    const std::string fault =
        State().raceData == nullptr ? std::string("no race record") : RaceSetupTables::FaultOfRace(Race());
    if (fault.empty())
        return true;
    OrvexEngine::Debug::LogError(Orvex::ManagedStringFromUTF8(("The race cannot be set up: " + fault).c_str()));
    if (TransitionManager* transition = TransitionManager::GetInstance())
        transition->TransitionRaceToMain();
    return false;
}

// A coroutine whose order matters: the HUD exists before anything reports to it, the race order is
// prepared before the cars are placed in it, and the cars are spawned before they are searched for
// by tag.
Orvex::ManagedCoroutine BaseGameLogic::Init() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (!CheckRaceData())
        co_return;
    RaceData& race = Race();

    const OrvexEngine::Object hud = OrvexEngine::Resources::Load("Hud/HUD_UI");
    uiIngameGO = OrvexEngine::GameObject::FromManagedReference(
        OrvexEngine::Object::Instantiate(hud, OrvexEngine::Vector3{-100, -100, 0}, OrvexEngine::Quaternion{0, 0, 0, 1})
            .ToManagedObject());
    // Replaces the name that instantiation gave the copy.
    uiIngameGO.name("Hud/HUD_UI");
    gameUIHandler = uiIngameGO.GetComponent<GameUIHandler>();
    gameUIHandler->InitialiseUI();
    gameUIHandler->SetRank(race.startPosition[0]);

    // Must be set before the mode switch, which sizes the elimination table by it.
    totalLaps = race.numOfLap;
    gameUIHandler->InitialiseLapCounter(totalLaps);
    raceFinished = false;
    numOfPlayer = race.numOfPlayer;

    SetTaggedActive("ReverseObject", isReverse);
    SetTaggedActive("ForwardObject", !isReverse);

    switch (Mode()) {
    case RaceMode::Normal:
    case RaceMode::Boss:
        numOfFinishedPlayer = 0;
        // The first mission parameter depends on the mode: here it is the number of finishers that
        // still clear the mission, below it is a time in milliseconds.
        clearCutLine = race.missionParams[0];
        break;
    case RaceMode::Elimination:
        // One row per lap and one entry per place, with -1 for a place nobody has reached yet. The
        // max keeps a negative lap count from becoming a huge size.
        State().cutSafePerLap.assign(static_cast<size_t>(std::max(totalLaps, 0)),
                                     std::vector<int32_t>(static_cast<size_t>(numOfPlayer), -1));
        State().remainPlayerAgainstCut.assign(static_cast<size_t>(numOfPlayer), true);
        fastedCutLap = -1;
        numOfCutTailSurvivor = numOfPlayer;
        break;
    case RaceMode::TimeExtend:
    case RaceMode::Reverse:
    case RaceMode::ClanMission:
        State().extendedTime = race.missionParams;
        // An entry of 45000 gives 45 s. The later entries are the lap bonuses that
        // TimeExtendLapComplete reads.
        remainExtendedTime = static_cast<float>(race.missionParams[0]) / 1000.0f;
        gameUIHandler->SetRemainTime(remainExtendedTime);
        break;
    default:
        break;
    }

    RaceOrder& order = State().order;
    order.Prepare(numOfPlayer);
    for (int32_t car = 0; car < numOfPlayer; ++car)
        race.finishedPosition[static_cast<size_t>(car)] = -1;

    // Two neighbouring track numbers share one map, and the sign is ignored: tracks 1 and 2 give
    // 1, tracks 3, 4 and -3 give 2.
    gameUIHandler->InitialiseMiniMap(1 + (std::abs(race.trackNo) - 1) / 2);

    dynamicZoom = true;
    postRaceCountdownFinished = false;
    maxZoomSpeed = 8.5f;
    mainCamYOffset = 18.0f;
    mainCamMaxFOV = 55.0f;
    mainCamMinFOV = 30.0f;
    // This is the physics world's setting, so it applies to everything simulated and not only to
    // the cars.
    OrvexEngine::Physics::gravity(OrvexEngine::Vector3{0.0f, -12.5f, 0.0f});
    self.useGUILayout(false);

    const OrvexEngine::GameObject spawnerObject = OrvexEngine::GameObject::Find("Spawner");
    if (Spawner* spawner = spawnerObject ? spawnerObject.GetComponent<Spawner>() : nullptr) {
        // Waiting here is what guarantees that the spawned cars are found in the passes below. A
        // scene without a spawner goes on with the cars it already has.
        co_yield WaitForCoroutine(self, spawner->SpawnCars());
        co_yield WaitForCoroutine(self, spawner->AtlasGameObjectTextures());
    }

    if (const OrvexEngine::GameObject obstacles = OrvexEngine::GameObject::FindWithTag("Obstacles"))
        obstacles.SetActive(race.obstacles == 1);

    rainParticleCount = 0;
    // Every rain object counts; in the rain its emitter starts.
    ForEachTagged("Rain", [this, &race](OrvexEngine::GameObject rain) {
        if (race.weather == kRainWeather) {
            if (const auto emitter = rain.GetComponent<OrvexEngine::ParticleEmitter>())
                emitter.emit(true);
        }
        ++rainParticleCount;
    });
    // Rain needs both the weather and at least one rain object on the track; otherwise the RainOn
    // objects are hidden and the RainOff ones left as they are.
    if (rainParticleCount >= 1 && race.weather == kRainWeather) {
        SetTaggedActive("RainOff", false);
        SetTaggedActive("RainOn", true);
    } else {
        SetTaggedActive("RainOn", false);
    }

    ForEachTagged("Car", [this, &race, &order](OrvexEngine::GameObject car) {
        CarBaseLogic* logic = car.GetComponent<CarBaseLogic>();
        if (logic == nullptr)
            return;
        // Runs before the car's number, grid place and local flag are read below.
        logic->initialiseCarData();
        const OrvexEngine::Transform carTransform = car.transform();
        gameUIHandler->LinkCarToMiniMap(logic->carId, carTransform, logic->isLocalPlayer);
        if (logic->isLocalPlayer) {
            cameraTarget = carTransform;
            // The HUD's place display and the finish logic tell the player's car by this number,
            // so it has to be known before the race becomes ready.
            localPlayerCarID = logic->carId;
            localCarBaseLogic = logic;
            carTrans = OrvexEngine::ScriptBehaviour(logic).transform();
        }
        if (order.PlaceOnGrid(logic->carId, logic->racePosition))
            race.finishedPosition[static_cast<size_t>(logic->carId)] = -1;
    });

    int32_t shownPlayers = numOfPlayer;
    if (const OrvexEngine::GameObject ghost = race.ghostCarGo.Get()) {
        CarBaseLogic* logic = ghost.GetComponent<CarBaseLogic>();
        gameUIHandler->LinkCarToMiniMap(race.ghostCarNo, ghost.transform(), false);
        // In the two clan modes the ghost races as an opponent: its collider is initialised and it
        // holds a place in the order. In other modes it only appears on the map and is taken off
        // the player count shown.
        if (Mode() == RaceMode::ClanAttack || Mode() == RaceMode::ClanDefence) {
            if (const OrvexEngine::Transform collider = ghost.transform().Find("LogicCollider"))
                collider.SendMessage("Initialise");
            // As the race has always done: the ghost's place is 1 whatever its grid slot.
            if (logic != nullptr && order.HasCar(logic->carId) && order.HasCar(logic->racePosition)) {
                order.currentCarToRank[static_cast<size_t>(logic->carId)] = 1;
                order.carLapInfoData[static_cast<size_t>(logic->racePosition)].carNo = logic->carId;
            }
        } else {
            --shownPlayers;
        }
        if (logic != nullptr)
            logic->SetPlayerName();
    }
    gameUIHandler->UpdateRacePosition(race.startPosition[0]);
    gameUIHandler->SetPlayerCount(remainPlayer, shownPlayers);

    // Started without waiting, so the pickups run beside the rest of the set-up.
    if (!race.pickupProbability.empty())
        Game::StartCoroutine<&BaseGameLogic::SpawnPickup>(*this);
    cashPickupsCollected = 0;

    const OrvexEngine::Object sound =
        OrvexEngine::Object::Instantiate(OrvexEngine::Resources::Load("Sounds/StartSound"));
    // Parenting has to come before the search below, whose path goes through the camera. The path
    // also depends on the camera object's name and on the suffix given to copies.
    if (const OrvexEngine::GameObject soundObject = OrvexEngine::GameObject::FromManagedReference(sound.ToManagedObject()))
        soundObject.transform().parent(mainCam);
    const OrvexEngine::GameObject soundHolder = OrvexEngine::GameObject::Find("Main Camera/StartSound(Clone)");
    startSoundHandler = soundHolder ? soundHolder.GetComponent<StartSoundHandler>() : nullptr;

    // The loading screen stays up until the pending bundle requests are done.
    co_yield WaitForCoroutine(self, WaitForEndOfResourceLoading());

    if (TransitionManager* transition = TransitionManager::GetInstance())
        transition->HideLoadingScreen();
    labelRemainTimeText = WidgetAt<UILabel>(uiIngameGO.transform(), "Camera/Anchor/Panel/MessageWindow/RemainTimeText");

    // Each branch fills the time before the crew differently: a mission shows its subject for 3 s,
    // a league or challenge race gathers lap times, and other races wait 1 s.
    if (GameManager::isPlayMission || GameManager::isPlaySpecialMission) {
        co_yield WaitForCoroutine(self, ShowMissionSubject());
    } else if (GameManager::isPlayLeague || GameManager::isPlayChallenge) {
        CollectAverageLapTimes();
    } else {
        co_yield WaitForSeconds(kIntroductionSeconds);
    }
    if (GameManager::isPlayLeague || GameManager::isPlayChallenge)
        FindLapTimeBoard();

    GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->viewMode == kBehindView)
        LoadSkyTexture();
    else
        UnLoadSkyTexture();

    // Pausing is allowed from here, before the crew and the countdown; the player's finish takes
    // it back.
    pauseReady = true;
    if (Mode() != RaceMode::StatTest)
        co_yield WaitForCoroutine(self, LoadCrew());

    DataStore* store = DataManager::GetStore();
    // In the tutorial stage the countdown is not started here; the tutorial window opens in its
    // place.
    if (store != nullptr && store->tutorial == kRaceTutorialStage)
        gameUIHandler->OpenTutorial1();
    else
        StartRaceCountDown();
}

// Waits until no bundle request is pending; without a bundle manager there is nothing to wait for.
// Even then it takes 0.2 s and the end of a frame before Init goes on.
Orvex::ManagedCoroutine BaseGameLogic::WaitForEndOfResourceLoading() {
    for (;;) {
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        if (bundles == nullptr || bundles->m_numOfPendingRequest < 1)
            break;
        co_yield WaitForSeconds(kPendingPollSeconds);
    }
    co_yield WaitForSeconds(kPendingPollSeconds);
    co_yield WaitForEndOfFrame();
}

} // namespace Game
