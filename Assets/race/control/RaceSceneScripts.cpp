/*
 * Describes the race scene's script classes to a managed image, member by member, and opens the
 * assemblies those classes lean on. RegisterRaceSceneAssemblies goes first: it registers script
 * sets, opens four assemblies in the managed domain and installs the display's control.
 * DefineRaceSceneScripts then enters four classes in the image it is handed. No race logic runs
 * here; the chained calls tie names and engine messages to C++ member pointers.
 */
#include "Assets/race/control/RaceSceneScripts.h"
#include "Assets/race/control/RaceHudControl.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/CarLapCounterHandler.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/control/LapCounter.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// An entry pairs a member pointer, which the compiler checks, with a quoted name, which it does
// not. Renaming numOfPlayer in the class breaks the build at the pointer, but a misspelt string
// still compiles and registers the field under the wrong name. A rename therefore has to touch
// both halves, and any lookup by the old name has to follow.
void DefineBaseGameLogic(Orvex::ManagedImage& image) {
    using B = BaseGameLogic;
    // Two kinds of field entry are mixed in this chain. SerializedField covers the first members,
    // from baseTerrainType to targetPosOffsetY, and also nitrousSpawns, which stands far down
    // among the plain fields and is easily overlooked. Messages are bound through a Messages
    // constant while methods go by string, so adding an engine callback takes a Message line, not
    // a Method line. Finalize and OnDestroy are separate entries, and one does not stand in for
    // the other.
    DefineClass<B, Orvex::ScriptBehaviourLayout>(image, "", "BaseGameLogic")
        .Constructor<&B::Construct>()
        .SerializedField<&B::baseTerrainType>("baseTerrainType")
        .SerializedField<&B::mainCam>("mainCam")
        .SerializedField<&B::mainCamDamp>("mainCamDamp")
        .SerializedField<&B::startCams>("startCams")
        .SerializedField<&B::reverseCams>("reverseCams")
        .SerializedField<&B::endCam0>("endCam0")
        .SerializedField<&B::skyTexName>("skyTexName")
        .SerializedField<&B::smoothAngle>("smoothAngle")
        .SerializedField<&B::targetPosOffsetY>("targetPosOffsetY")
        .Field<&B::numOfPlayer>("numOfPlayer")
        .Field<&B::ready>("ready")
        .Field<&B::mainCamera>("mainCamera")
        .Field<&B::mainCamOffset>("mainCamOffset")
        .Field<&B::mainCamXOffset>("mainCamXOffset")
        .Field<&B::mainCamYOffset>("mainCamYOffset")
        .Field<&B::mainCamZOffset>("mainCamZOffset")
        .Field<&B::mainCamMaxFOV>("mainCamMaxFOV")
        .Field<&B::mainCamMinFOV>("mainCamMinFOV")
        .Field<&B::cameraTarget>("cameraTarget")
        .Field<&B::mainCamTargetFOV>("mainCamTargetFOV")
        .Field<&B::maxZoomSpeed>("maxZoomSpeed")
        .Field<&B::dynamicZoom>("dynamicZoom")
        .Field<&B::cashPickupsCollected>("cashPickupsCollected")
        .Field<&B::bonusCollectCount>("bonusCollectCount")
        .Field<&B::startSoundHandler>("startSoundHandler")
        .Field<&B::camRotReset>("camRotReset")
        .Field<&B::screenAspect>("screenAspect")
        .Field<&B::uiIngameGO>("uiIngameGO")
        .Field<&B::localPlayerCarID>("localPlayerCarID")
        .Field<&B::totalLaps>("totalLaps")
        .Field<&B::raceFinished>("raceFinished")
        .Field<&B::carTrans>("carTrans")
        .Field<&B::localCarBaseLogic>("localCarBaseLogic")
        .Field<&B::raceTime>("raceTime")
        .Field<&B::raceStartTime>("raceStartTime")
        .Field<&B::ghostStartTime>("ghostStartTime")
        .Field<&B::postRaceCountdownFinished>("postRaceCountdownFinished")
        .Field<&B::raceMode>("raceMode")
        .Field<&B::numOfFinishedPlayer>("numOfFinishedPlayer")
        .Field<&B::clearCutLine>("clearCutLine")
        .Field<&B::remainEliminationTime>("remainEliminationTime")
        .Field<&B::eliminationTime>("eliminationTime")
        .Field<&B::remainPlayer>("remainPlayer")
        .Field<&B::fastedCutLap>("fastedCutLap")
        .Field<&B::numOfCutTailSurvivor>("numOfCutTailSurvivor")
        .Field<&B::remainExtendedTime>("remainExtendedTime")
        .Field<&B::isTimeExtendedActive>("isTimeExtendedActive")
        .Field<&B::rainParticleCount>("rainParticleCount")
        .Field<&B::crewSkip>("crewSkip")
        .Field<&B::orgMainCameraLocalEulerAngle>("orgMainCameraLocalEulerAngle")
        .Field<&B::isReverse>("isReverse")
        .Field<&B::preViewMode>("preViewMode")
        .Field<&B::preControlMode>("preControlMode")
        .Field<&B::behindViewCameraDynamicPos>("behindViewCameraDynamicPos")
        .Field<&B::smoothing>("smoothing")
        .Field<&B::ghostPlaySequence>("ghostPlaySequence")
        .Field<&B::firstNetworkTime>("firstNetworkTime")
        .Field<&B::timeExtendedWarning>("timeExtendedWarning")
        .Field<&B::trLapRank>("trLapRank")
        .Field<&B::label1Rank>("label1Rank")
        .Field<&B::label1LapTime>("label1LapTime")
        .Field<&B::label2Rank>("label2Rank")
        .Field<&B::label2LapTime>("label2LapTime")
        .Field<&B::label3Rank>("label3Rank")
        .Field<&B::label3LapTime>("label3LapTime")
        .Field<&B::labelRemainTimeText>("labelRemainTimeText")
        .Field<&B::rankColor>("rankColor")
        .Field<&B::trCrewBonus>("trCrewBonus")
        .SerializedField<&B::nitrousSpawns>("nitrousSpawns")
        .Field<&B::pickupSpawnPoints>("pickupSpawnPoints")
        .Field<&B::pickupObjects>("pickupObjects")
        .Field<&B::pickupSounds>("pickupSounds")
        .Field<&B::m_State>("m_State")
        .Message<&B::Awake>(Messages::Awake)
        .Message<&B::Start>(Messages::Start)
        .Message<&B::FixedUpdate>(Messages::FixedUpdate)
        .Message<&B::Update>(Messages::Update)
        .Message<&B::LateUpdate>(Messages::LateUpdate)
        .Message<&B::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&B::Finalize>()
        .Method<&B::Init>("Init")
        .Method<&B::WaitForEndOfResourceLoading>("WaitForEndOfResourceLoading")
        .Method<&B::SpawnPickup>("SpawnPickup")
        .Method<&B::initialisePickups>("initialisePickups")
        .Method<&B::PickupMiniCollect>("PickupMiniCollect")
        .Method<&B::beginRaceCountDown>("beginRaceCountDown")
        .Method<&B::StartRaceCountDown>("StartRaceCountDown")
        .Method<&B::StartAudio>("StartAudio")
        .Method<&B::ActiveMessage>("ActiveMessage")
        .Method<&B::StopTimeExtended>("StopTimeExtended")
        .Method<&B::StopCar>("StopCar")
        .Method<&B::SetTrackLapTime>("SetTrackLapTime")
        .Method<&B::ShowMissionSubject>("ShowMissionSubject")
        .Method<&B::LoadCrew>("LoadCrew")
        .Method<&B::WaitCrewBonusShow>("WaitCrewBonusShow")
        .Method<&B::OnCrewSkip>("OnCrewSkip")
        .Method<&B::CrewBonusFinish>("CrewBonusFinish")
        .Method<&B::CutTailWinAlone>("CutTailWinAlone");
}

} // namespace

// Works in three stages: register the script sets, open the assemblies by name, then install the
// display's control. It takes no image, because it prepares the domain that the class definitions
// rely on rather than defining the race classes itself.
void RegisterRaceSceneAssemblies() {
    // The crew bonus reads the car table through the garage data.
    RegisterGarageDataScripts();
    RegisterRaceHudScripts();
    RegisterRaceDriverScripts();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // Opening follows registration so that the domain has something behind the names it is asked
    // for. The calls are made for their effect on the domain, and nothing they return is kept. If
    // a controller gains a field whose class lives in a further assembly, that assembly's name
    // belongs in this list too.
    for (const char* assembly :
         {kGarageAssemblyName, kRaceHudAssemblyName, kRaceCarAssemblyName, kRaceDriversAssemblyName})
        domain->OpenAssembly(assembly);
    // Comes last, when the display's assembly is already registered and open.
    InstallRaceHudControl();
}

// The image belongs to the caller and is only filled here. All four classes use the same
// ScriptBehaviourLayout. GlobalEventController has just two messages, so a field added to it stays
// unknown to the image until it gets an entry.
void DefineRaceSceneScripts(Orvex::ManagedImage& image) {
    DefineBaseGameLogic(image);
    DefineClass<GlobalEventController, Orvex::ScriptBehaviourLayout>(image, "", "GlobalEventController")
        .Message<&GlobalEventController::Awake>(Messages::Awake)
        .Message<&GlobalEventController::OnDestroy>(Messages::OnDestroy);
    using L = LapCounter;
    // LapCounter works from engine messages: Start, then OnTriggerEnter on contact. It has no
    // Method entry, so this table offers no way to call it by name.
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LapCounter")
        .Constructor<&L::Construct>()
        .Field<&L::num>("num")
        .Message<&L::Start>(Messages::Start)
        .Message<&L::OnTriggerEnter>(Messages::OnTriggerEnter);
    using H = CarLapCounterHandler;
    // The reverse of LapCounter: there are methods but no messages, so this table gives the engine
    // no callback to run on it. Its work begins when other code calls Initialise or
    // hitAutoAcceleratorTrigger. An Update added to the class would need a Message line here.
    DefineClass<H, Orvex::ScriptBehaviourLayout>(image, "", "CarLapCounterHandler")
        .Constructor<&H::Construct>()
        .Field<&H::hasPassedFirstMarker>("hasPassedFirstMarker")
        .Field<&H::movingForward>("movingForward")
        .Field<&H::carBaseLogic>("carBaseLogic")
        .Field<&H::markUp_com>("markUp_com")
        .Field<&H::highestLap_com>("highestLap_com")
        .Field<&H::totalMarks_com>("totalMarks_com")
        .Field<&H::lastMarkerPassed_com>("lastMarkerPassed_com")
        .Method<&H::Initialise>("Initialise")
        .Method<&H::hitAutoAcceleratorTrigger>("hitAutoAcceleratorTrigger");
}

} // namespace Game
