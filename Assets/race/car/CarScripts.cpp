/*
 * Describes the race car scripts to the managed runtime, tying C++ members to the names by which
 * managed code and the engine find them. RegisterRaceCarScripts is the way in: it leaves if the
 * assembly is already there, registers the kit, then hands over DefineRaceCarScripts as the
 * callback that fills the image. That callback defines the blur classes first, then the car's
 * helper components, and last the car itself. The controller is opened before the car and gets its
 * fields after it, because the two refer to each other.
 */
#include "Assets/race/car/CarScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarBlueToothSyncHandler.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/car/CarCollisionEffectHandler.h"
#include "Assets/race/car/CarCollisionParticleHandler.h"
#include "Assets/race/car/HeadLightHandler.h"
#include "Assets/race/car/HeadLightHandlerPC.h"
#include "Assets/race/car/MotionBlur.h"
#include "Assets/race/car/PlayerNameHandler.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// The controller and the car name each other: the controller's class exists before the car's
// fields, and its own fields follow the car's class.
void DefineCarControllerFields(ClassDefinition<CarControllerLogic, Orvex::ScriptBehaviourLayout>& controller) {
    using L = CarControllerLogic;
    // The two step names must stay exactly as CallSetRespawnNavPoint and CallRespawned spell them,
    // since those calls search by string. Their bodies here are empty, yet they are registered so
    // that a driver without its own version still has something to run. The static helpers are
    // called straight from C++ and have no entry.
    controller.Field<&L::carBaseLogic>("carBaseLogic")
        .Field<&L::outputSteering>("outputSteering")
        .Field<&L::outputAccelerator>("outputAccelerator")
        .Field<&L::outputBreak>("outputBreak")
        .Field<&L::UI_controls_Nitro_down>("UI_controls_Nitro_down")
        .Field<&L::NitroKeydown>("NitroKeydown")
        .Field<&L::UI_controls_Break_down>("UI_controls_Break_down")
        .Message<&L::Awake>(Messages::Awake)
        .Method<&L::SetRespawnNavPoint>("SetRespawnNavPoint")
        .Method<&L::Respawned>("Respawned");
}

// The base effect is defined before MotionBlur, which names it as its parent. Swapping the two
// would ask for a parent class that has not been described yet.
void DefineImageEffects(Orvex::ManagedImage& image) {
    using I = ImageEffectBase;
    // The shader is a serialised field because it is chosen from outside, while m_Material is
    // working state. The material accessor is registered as get_material, the name .NET gives to a
    // property's getter, so managed code can read it as a property.
    DefineClass<I, Orvex::ScriptBehaviourLayout>(image, "", "ImageEffectBase")
        .SerializedField<&I::shader>("shader")
        .Field<&I::m_Material>("m_Material")
        .Message<&I::Start>(Messages::Start)
        .Message<&I::OnDisable>(Messages::OnDisable)
        .Method<&I::material>("get_material");
    using M = MotionBlur;
    // Only what the blur adds is listed; the shader and material entries come with the parent
    // class. It registers Start and OnDisable of its own beside the parent's, so changing the
    // parent's pair does not by itself change what the blur runs.
    DefineClass<M, ImageEffectBase>(image, "", "MotionBlur")
        .Constructor<&M::Construct>()
        .SerializedField<&M::blurAmount>("blurAmount")
        .SerializedField<&M::extraBlur>("extraBlur")
        .Field<&M::accumTexture>("accumTexture")
        .Message<&M::Start>(Messages::Start)
        .Message<&M::OnDisable>(Messages::OnDisable)
        .Message<&M::OnRenderImage>(Messages::OnRenderImage);
}

// Fills the image class by class. A member is named twice in each entry: the C++ pointer is
// checked by the compiler, but the string is not. Renaming a C++ member therefore stops the build
// here, while a mistyped string builds and only fails when something looks the name up.
void DefineRaceCarScripts(Orvex::ManagedImage& image) {
    // The blur classes come ahead of the car, whose mBlur field refers to one.
    DefineImageEffects(image);
    using R = CarBodyRoll;
    // Construct is bound as the constructor, so a new component starts with the default limits and
    // speeds. The tuning values are serialised, whereas the angles, targets and resting position
    // are plain fields that Start and Update work out again. upgradedRideHeight is plain too,
    // because SetProperties derives it from the serialised rideHeight. The roll and rock steps are
    // ordinary methods, not messages: Update calls them in the order they need.
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "CarBodyRoll")
        .Constructor<&R::Construct>()
        .Field<&R::thisCarRigidBody>("thisCarRigidBody")
        .Field<&R::thisCarBodyTrans>("thisCarBodyTrans")
        .Field<&R::thisCarBodyRoll>("thisCarBodyRoll")
        .Field<&R::thisCarBodyRock>("thisCarBodyRock")
        .Field<&R::thisCarPrevSpeed>("thisCarPrevSpeed")
        .SerializedField<&R::balance>("balance")
        .SerializedField<&R::maxCarRoll>("maxCarRoll")
        .SerializedField<&R::maxCarRock>("maxCarRock")
        .SerializedField<&R::carRollSpeed>("carRollSpeed")
        .SerializedField<&R::carRockSpeed>("carRockSpeed")
        .SerializedField<&R::driftSpeedModifier>("driftSpeedModifier")
        .SerializedField<&R::rockSpeedModifier>("rockSpeedModifier")
        .Field<&R::targetBodyRoll>("targetBodyRoll")
        .Field<&R::targetBodyRock>("targetBodyRock")
        .Field<&R::drift>("drift")
        .Field<&R::defaultPosX>("defaultPosX")
        .Field<&R::defaultPosY>("defaultPosY")
        .SerializedField<&R::rideHeight>("rideHeight")
        .Field<&R::upgradedRideHeight>("upgradedRideHeight")
        .Message<&R::Start>(Messages::Start)
        .Message<&R::Update>(Messages::Update)
        .Method<&R::UpdateBodyRoll>("UpdateBodyRoll")
        .Method<&R::UpdateBodyRock>("UpdateBodyRock")
        .Method<&R::SetProperties>("SetProperties");
    using E = CarCollisionEffectHandler;
    // The sound source, clips and thresholds are serialised, with Construct supplying default
    // thresholds. The particle container and handler are plain fields because Awake fetches them
    // from the game settings. A clip array and its threshold array share one index, the impact
    // class, so a change in the length of one has to be matched in the other. ImpactClass is
    // static, is called only from C++ here, and has no entry.
    DefineClass<E, Orvex::ScriptBehaviourLayout>(image, "", "CarCollisionEffectHandler")
        .Constructor<&E::Construct>()
        .SerializedField<&E::m_sourceToPlayFrom>("m_sourceToPlayFrom")
        .SerializedField<&E::m_soundToPlay>("m_soundToPlay")
        .SerializedField<&E::m_soundToPlay_CarVsWall>("m_soundToPlay_CarVsWall")
        .SerializedField<&E::m_impactThreshold>("m_impactThreshold")
        .SerializedField<&E::m_impactThreshold_CarVsWall>("m_impactThreshold_CarVsWall")
        .Field<&E::m_impactParticleContainer>("m_impactParticleContainer")
        .Field<&E::m_impactParticleHandler>("m_impactParticleHandler")
        .Message<&E::Awake>(Messages::Awake)
        .Message<&E::OnCollisionEnter>(Messages::OnCollisionEnter);
    using P = CarCollisionParticleHandler;
    // The emitters are serialised because nothing in the class assigns them; FireImpactEffect only
    // uses what it is given. No message is bound, so the component stays idle until a collision
    // handler calls it.
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "CarCollisionParticleHandler")
        .SerializedField<&P::burst_Medium>("burst_Medium")
        .SerializedField<&P::burst_Hard>("burst_Hard")
        .SerializedField<&P::debris_Soft>("debris_Soft")
        .SerializedField<&P::debris_Medium>("debris_Medium")
        .SerializedField<&P::debris_Hard>("debris_Hard")
        .SerializedField<&P::sparks>("sparks")
        .Method<&P::FireImpactEffect>("FireImpactEffect");
    // Start is the only entry: the class exposes no fields to managed code.
    DefineClass<HeadLightHandler, Orvex::ScriptBehaviourLayout>(image, "", "HeadLightHandler")
        .Message<&HeadLightHandler::Start>(Messages::Start);
    // Binds Awake as well as Start, so its set-up is split over two engine messages.
    DefineClass<HeadLightHandlerPC, Orvex::ScriptBehaviourLayout>(image, "", "HeadLightHandlerPC")
        .Message<&HeadLightHandlerPC::Awake>(Messages::Awake)
        .Message<&HeadLightHandlerPC::Start>(Messages::Start);
    using N = PlayerNameHandler;
    // No field is serialised, so everything here is filled at run time. SetPlayerName in the car
    // hands over the tag's transform first and the driver card later, once its texture has loaded.
    // HasCard and CardResource are called directly from C++ and are not listed.
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "PlayerNameHandler")
        .Field<&N::_transformMPPlayerName>("_transformMPPlayerName")
        .Field<&N::_refMainCamera>("_refMainCamera")
        .Field<&N::texDriver>("texDriver")
        .Field<&N::goDriver>("goDriver")
        .Field<&N::driverOffset>("driverOffset")
        .Field<&N::nickNameOffset>("nickNameOffset")
        .Field<&N::scale>("scale")
        .Message<&N::Start>(Messages::Start)
        .Message<&N::LateUpdate>(Messages::LateUpdate)
        .Method<&N::SetTransformMPPlayerName>("SetTransformMPPlayerName")
        .Method<&N::SetCard>("SetCard");
    // There is nothing to bind, but the class still needs its entry so that objects can carry the
    // component under this name.
    DefineClass<CarBlueToothSyncHandler, Orvex::ScriptBehaviourLayout>(image, "", "CarBlueToothSyncHandler");
    // The definition is kept in a variable because it stays unfinished for now: carBaseLogic
    // refers to the car's class, which is described next.
    auto controller = DefineClass<CarControllerLogic, Orvex::ScriptBehaviourLayout>(image, "", "CarControllerLogic");
    using C = CarBaseLogic;
    // Only what is set on the car object itself is serialised: tyres, steering pivots, sound
    // sources, body roll, dust source and the steering limit. Speeds, grip, nitro and race state
    // are plain fields, filled while the game runs. Engine callbacks are bound as messages and the
    // rest as methods by name. Steps used only inside the C++ code, such as UpdateNitro and
    // SetMotionBlur, have no entry. A new field or method that managed code must see has to be
    // added to this chain as well as to the header.
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "CarBaseLogic")
        .Constructor<&C::Construct>()
        .Field<&C::rigidBody>("rigidBody")
        .Field<&C::carTrans>("carTrans")
        .Field<&C::carObj>("carObj")
        .Field<&C::carId>("carId")
        .Field<&C::carControllerLogic>("carControllerLogic")
        .Field<&C::sub_carControllerLogic>("sub_carControllerLogic")
        .Field<&C::carMassMultiplier>("carMassMultiplier")
        .Field<&C::carSteerSpeed>("carSteerSpeed")
        .Field<&C::carAccelerationP1>("carAccelerationP1")
        .Field<&C::carAccelerationP2>("carAccelerationP2")
        .Field<&C::carAccelerationP3>("carAccelerationP3")
        .Field<&C::carCurrentSpeed>("carCurrentSpeed")
        .Field<&C::carMaxSpeedP1>("carMaxSpeedP1")
        .Field<&C::carMaxSpeedP2>("carMaxSpeedP2")
        .Field<&C::carMaxSpeedP3>("carMaxSpeedP3")
        .Field<&C::carGrip>("carGrip")
        .Field<&C::carGripP1>("carGripP1")
        .Field<&C::carGripP2>("carGripP2")
        .Field<&C::carGripP3>("carGripP3")
        .Field<&C::initNitroConsumption>("initNitroConsumption")
        .Field<&C::nitroConsumption>("nitroConsumption")
        .Field<&C::nitroVol>("nitroVol")
        .Field<&C::nitroMaxVol>("nitroMaxVol")
        .Field<&C::nitroPossible>("nitroPossible")
        .Field<&C::racePosition>("racePosition")
        .Field<&C::respawnPoint>("respawnPoint")
        .Field<&C::ready>("ready")
        .Field<&C::frontTyresResetAngle>("frontTyresResetAngle")
        .SerializedField<&C::frontTyresMaxSteer>("frontTyresMaxSteer")
        .Field<&C::maximumRollTime>("maximumRollTime")
        .Field<&C::maximumCrashTime>("maximumCrashTime")
        .Field<&C::carGrounded>("carGrounded")
        .Field<&C::control_Steering>("control_Steering")
        .Field<&C::isLocalPlayer>("isLocalPlayer")
        .Field<&C::isGhostPlayer>("isGhostPlayer")
        .Field<&C::controlFireNitro>("controlFireNitro")
        .Field<&C::carShadow>("carShadow")
        .Field<&C::currentTerrainType>("currentTerrainType")
        .Field<&C::baseTerrainType>("baseTerrainType")
        .Field<&C::inTerrainPenaltyArea>("inTerrainPenaltyArea")
        .SerializedField<&C::carTyres>("carTyres")
        .SerializedField<&C::carSteeringPivot>("carSteeringPivot")
        .SerializedField<&C::carAudio>("carAudio")
        .SerializedField<&C::carAudio_Skidding>("carAudio_Skidding")
        .SerializedField<&C::asNitroFire>("asNitroFire")
        .SerializedField<&C::asNitroEmpty>("asNitroEmpty")
        .SerializedField<&C::carBodyRoll>("carBodyRoll")
        .SerializedField<&C::dustEmitSource>("dustEmitSource")
        .Field<&C::terrainSkidSound>("terrainSkidSound")
        .Field<&C::nitroVolumeFadeOut>("nitroVolumeFadeOut")
        .Field<&C::nitrousPower>("nitrousPower")
        .Field<&C::brakePower>("brakePower")
        .Field<&C::nitroCharge>("nitroCharge")
        .Field<&C::nitroSpeed>("nitroSpeed")
        .Field<&C::noCrashTime>("noCrashTime")
        .Field<&C::noGroundTime>("noGroundTime")
        .Field<&C::isResetting>("isResetting")
        .Field<&C::crashed>("crashed")
        .Field<&C::isSkidding>("isSkidding")
        .Field<&C::wheelRotation>("wheelRotation")
        .Field<&C::readyToStaticFriction1>("readyToStaticFriction1")
        .Field<&C::readyToStaticFriction2>("readyToStaticFriction2")
        .Field<&C::readyToDynamicFriction1>("readyToDynamicFriction1")
        .Field<&C::readyToDynamicFriction2>("readyToDynamicFriction2")
        .Field<&C::speedOverMax>("speedOverMax")
        .Field<&C::carEngineSoundModifier>("carEngineSoundModifier")
        .Field<&C::skidSoundModifier>("skidSoundModifier")
        .Field<&C::carAudioMinPitch>("carAudioMinPitch")
        .Field<&C::carAudioMaxPitch>("carAudioMaxPitch")
        .Field<&C::trName>("trName")
        .Field<&C::gameUIHandler>("gameUIHandler")
        .Field<&C::refCarBodyRenderer>("refCarBodyRenderer")
        .Field<&C::controlledByAI>("controlledByAI")
        .Field<&C::dustEmitterTransform>("dustEmitterTransform")
        .Field<&C::dustEmitCount>("dustEmitCount")
        .Field<&C::skidEmitCount>("skidEmitCount")
        .Field<&C::particleEmitterHolder>("particleEmitterHolder")
        .Field<&C::dustEmitter>("dustEmitter")
        .Field<&C::skidMarkEmitter>("skidMarkEmitter")
        .Field<&C::nitroBurstEmitter>("nitroBurstEmitter")
        .Field<&C::rainSandDustEmitterLeft>("rainSandDustEmitterLeft")
        .Field<&C::rainSandDustEmitterRight>("rainSandDustEmitterRight")
        .Field<&C::rainAsphaltDustEmitter>("rainAsphaltDustEmitter")
        .Field<&C::skidMarkEmitterTransform>("skidMarkEmitterTransform")
        .Field<&C::nitroBurstEmitterTransform>("nitroBurstEmitterTransform")
        .Field<&C::baseGameLogic>("baseGameLogic")
        .Field<&C::refMainCamera>("refMainCamera")
        .Field<&C::slowHardware>("slowHardware")
        .Field<&C::detectGroundFrequency>("detectGroundFrequency")
        .Field<&C::emitFrame>("emitFrame")
        .Field<&C::skidMarkSafe>("skidMarkSafe")
        .Field<&C::fMpNameFont>("fMpNameFont")
        .Field<&C::slowDownSpeed>("slowDownSpeed")
        .Field<&C::isSlowDown>("isSlowDown")
        .Field<&C::toConsumeAiNitro>("toConsumeAiNitro")
        .Field<&C::teamSkillStart>("teamSkillStart")
        .Field<&C::teamSkillEnd>("teamSkillEnd")
        .Field<&C::mBlur>("mBlur")
        .Field<&C::nitroKeyUp>("nitroKeyUp")
        .Field<&C::accel>("accel")
        .Field<&C::accelRemainTime>("accelRemainTime")
        .Field<&C::direction>("direction")
        .Field<&C::driverSpeed3>("driverSpeed3")
        .Field<&C::asNitroFired>("asNitroFired")
        .Field<&C::asNitroFadeOuting>("asNitroFadeOuting")
        .Field<&C::groundLayerMask>("groundLayerMask")
        .Field<&C::kMaxRayCastDistance>("kMaxRayCastDistance")
        .Field<&C::cntCrash>("cntCrash")
        .Field<&C::raceFinished>("raceFinished")
        .Field<&C::nitroCharges>("nitroCharges")
        .Field<&C::m_State>("m_State")
        .Message<&C::Awake>(Messages::Awake)
        .Message<&C::Start>(Messages::Start)
        .Message<&C::Update>(Messages::Update)
        .Message<&C::FixedUpdate>(Messages::FixedUpdate)
        .Message<&C::OnDestroy>(Messages::OnDestroy)
        .Message<&C::OnCollisionEnter>(Messages::OnCollisionEnter)
        .Message<&C::OnCollisionExit>(Messages::OnCollisionExit)
        .Method<&C::initialiseCarData>("initialiseCarData")
        .Method<&C::SetProperties>("SetProperties")
        .Method<&C::SetReady>("SetReady")
        .Method<&C::SetCarId>("SetCarId")
        .Method<&C::GetCarID>("GetCarID")
        .Method<&C::GetLocalPlayer>("GetLocalPlayer")
        .Method<&C::get_CarSteerSpeed>("get_CarSteerSpeed")
        .Method<&C::set_CarSteerSpeed>("set_CarSteerSpeed")
        .Method<&C::AttachUserController>("AttachUserController")
        .Method<&C::AttachAIController>("AttachAIController")
        .Method<&C::DetermineControlSource>("DetermineControlSource")
        .Method<&C::SetCarTag>("SetCarTag")
        .Method<&C::GetPartAcceleration>("GetPartAcceleration")
        .Method<&C::GetPartGrip>("GetPartGrip")
        .Method<&C::OnGenerated>("OnGenerated")
        .Method<&C::SetPlayerName>("SetPlayerName")
        .Method<&C::TweenGhostShaderAlpha>("TweenGhostShaderAlpha")
        .Method<&C::FadeGhostIn>("FadeGhostIn")
        .Method<&C::CheckFrameRate>("CheckFrameRate")
        .Method<&C::UpdateParticleEffects>("UpdateParticleEffects")
        .Method<&C::MakeSkidmarks>("MakeSkidmarks")
        .Method<&C::EmitDust>("EmitDust")
        .Method<&C::RainSandDustEmit>("RainSandDustEmit")
        .Method<&C::RainAsphaltDustEmit>("RainAsphaltDustEmit")
        .Method<&C::updateEngineSound>("updateEngineSound")
        .Method<&C::UpdateShadow>("UpdateShadow")
        .Method<&C::UpdateControls>("UpdateControls")
        .Method<&C::UpdateGrip>("UpdateGrip")
        .Method<&C::UpdateCarTrans>("UpdateCarTrans")
        .Method<&C::UpdateAutoAccelrator>("UpdateAutoAccelrator")
        .Method<&C::DetectGround>("DetectGround")
        .Method<&C::TurnWheels>("TurnWheels")
        .Method<&C::SpinWheels>("SpinWheels")
        .Method<&C::SetTerrainType>("SetTerrainType")
        .Method<&C::RevertTerrainType>("RevertTerrainType")
        .Method<&C::AdjustTerrainPenalty>("AdjustTerrainPenalty")
        .Method<&C::PenaltySpeed3>("PenaltySpeed3")
        .Method<&C::SlowDownSpeed>("SlowDownSpeed")
        .Method<&C::SetAutoAccelerator>("SetAutoAccelerator")
        .Method<&C::StopFixedUpdate>("StopFixedUpdate")
        .Method<&C::RaceFinish>("RaceFinish")
        .Method<&C::SetCarRaceProgress>("SetCarRaceProgress")
        .Method<&C::AdjustNitroConsumption>("AdjustNitroConsumption")
        .Method<&C::ChargeNitro>("ChargeNitro")
        .Method<&C::GetRemainingNitro>("GetRemainingNitro")
        .Method<&C::GetStartNitroRate>("GetStartNitroRate")
        .Method<&C::FireAiNitro>("FireAiNitro")
        .Method<&C::emitNitroBurst>("emitNitroBurst")
        .Method<&C::GetPickup>("GetPickup")
        .Method<&C::ResetPickupEffect>("ResetPickupEffect")
        .Method<&C::HasCrashed>("HasCrashed")
        .Method<&C::Crash>("Crash")
        .Method<&C::CheckForRoll>("CheckForRoll")
        .Method<&C::ResetCar>("ResetCar")
        .Method<&C::SetInitRespawnPoint>("SetInitRespawnPoint")
        .Method<&C::SetRespawnPoint>("SetRespawnPoint");
    // Closes the circle: both classes now exist, so the controller's reference to the car can be
    // described.
    DefineCarControllerFields(controller);
}

} // namespace

// May be called more than once, since only the first call registers anything. The runtime's domain
// must already exist, because it is used without a check.
void RegisterRaceCarScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // The lookup uses the same constant as the registration below. If the two names differed, the
    // test would not find the assembly and a second call would register it again.
    if (domain->OpenAssembly(kRaceCarAssemblyName) != nullptr)
        return;
    // The kit goes in before the image that is described with its help.
    RegisterKitAssembly();
    // Passes the function itself rather than calling it; the runtime supplies the image it fills.
    // The short image name and the assembly name are separate arguments, and only the latter is
    // used by the test above.
    domain->RegisterImage("Assembly-RaceCar", kRaceCarAssemblyName, &DefineRaceCarScripts);
}

} // namespace Game
