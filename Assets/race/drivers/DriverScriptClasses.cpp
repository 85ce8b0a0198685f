/*
 * Makes the driver scripts known to the managed runtime and offers the computer's driver to the
 * car code. DefineDriverScripts registers each class with its base, fields, engine messages and
 * methods under the names that the runtime and name-based callbacks use. InstallComputerDrivers
 * separately installs the object through which a car gets a CarControllerAI without its code
 * naming that type. The names are plain strings, so a renamed member still compiles while its
 * string keeps the old name.
 */
#include "Assets/race/drivers/DriverScriptClasses.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/drivers/AIManager.h"
#include "Assets/race/drivers/AINitroEndHelper.h"
#include "Assets/race/drivers/AINitroPointTransmitter.h"
#include "Assets/race/drivers/AINitroStartHelper.h"
#include "Assets/race/drivers/AISlowDownHandler.h"
#include "Assets/race/drivers/CarAICollisionHandler.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race/drivers/HudSlider.h"
#include "Assets/race/drivers/WallChecker.h"
#include "Assets/race/car/CarDriversDoor.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Implements the car code's door, which keeps the dependency one way: the drivers include the
// car's headers, and a car asks for a driver through ICarDrivers.
class ComputerDrivers : public ICarDrivers {
public:
    // Gives null for an empty car object, so callers must check the result. The new component
    // comes back as its base type, which is all that the door exposes.
    CarControllerLogic* AddComputerController(OrvexEngine::GameObject car) override {
        return car ? car.AddComponent<CarControllerAI>() : nullptr;
    }
};

// Has static lifetime because the registry is handed its address; a local object would leave it
// with a dangling pointer.
ComputerDrivers g_ComputerDrivers;

// Registers the slider and the player's driver, the two classes that turn the player's touches
// into steering.
void DefinePlayerDriver(Orvex::ManagedImage& image) {
    // The slider first: the driver holds one.
    using S = HudSlider;
    // The press and drag handlers are registered by name, as methods rather than engine messages,
    // so something has to call them.
    DefineClass<S, UISlider>(image, "", "HudSlider")
        .Constructor<&S::Construct>()
        .Field<&S::ignoreDrag>("ignoreDrag")
        .Method<&S::OnPressBackground>("OnPressBackground")
        .Method<&S::OnDragBackground>("OnDragBackground")
        .Method<&S::OnPressForeground>("OnPressForeground")
        .Method<&S::OnDragForeground>("OnDragForeground");
    using U = CarControllerUserInput;
    // Lists the fields that the class itself declares, in the header's order; inherited ones such
    // as outputSteering are left to CarControllerLogic. Start and Update are bound as engine
    // messages, the rest as methods to be called by name. OnSliderValueChange has to be among
    // them, since Start subscribes it to the slider by that string. The touch helpers, such as
    // WheelTouch and ArrowZones, are plain C++ calls and need no entry.
    DefineClass<U, CarControllerLogic>(image, "", "CarControllerUserInput")
        .Constructor<&U::Construct>()
        .Field<&U::inputSteeringTouchIndex>("inputSteeringTouchIndex")
        .Field<&U::gameUIHandler>("gameUIHandler")
        .Field<&U::directionalOffset>("directionalOffset")
        .Field<&U::controlWheelAngle>("controlWheelAngle")
        .Field<&U::steeringTorque>("steeringTorque")
        .Field<&U::BreakKeydown>("BreakKeydown")
        .Field<&U::inverseAspect>("inverseAspect")
        .Field<&U::car0Trans>("car0Trans")
        .Field<&U::MAXLEFTSTEER>("MAXLEFTSTEER")
        .Field<&U::MAXRIGHTSTEER>("MAXRIGHTSTEER")
        .Field<&U::slider>("slider")
        .Field<&U::sliderControllerSensitivity>("sliderControllerSensitivity")
        .Field<&U::sliderControllerSensitivityEdge10>("sliderControllerSensitivityEdge10")
        .Field<&U::ready>("ready")
        .Field<&U::enableRotateWheel>("enableRotateWheel")
        .Field<&U::mainCamTR>("mainCamTR")
        .Field<&U::goCube>("goCube")
        .Field<&U::torqueModifier>("torqueModifier")
        .Field<&U::leftArrowDown>("leftArrowDown")
        .Field<&U::rightArrowDown>("rightArrowDown")
        .Message<&U::Start>(Messages::Start)
        .Message<&U::Update>(Messages::Update)
        .Method<&U::SetCameraMove>("SetCameraMove")
        .Method<&U::SetReady>("SetReady")
        .Method<&U::InitSteerIndex>("InitSteerIndex")
        .Method<&U::LeftArrowPress>("LeftArrowPress")
        .Method<&U::RightArrowPress>("RightArrowPress")
        .Method<&U::LeftArrowRelease>("LeftArrowRelease")
        .Method<&U::RightArrowRelease>("RightArrowRelease")
        .Method<&U::TorqueNone>("TorqueNone")
        .Method<&U::TorqueLeft>("TorqueLeft")
        .Method<&U::TorqueRight>("TorqueRight")
        .Method<&U::OnBreakPress>("OnBreakPress")
        .Method<&U::OnBreakRelease>("OnBreakRelease")
        .Method<&U::OnNitroPress>("OnNitroPress")
        .Method<&U::OnNitroRelease>("OnNitroRelease")
        .Method<&U::OnSliderValueChange>("OnSliderValueChange")
        .Method<&U::OnSliderDragFinish>("OnSliderDragFinish");
}

// Registers the track's line manager and the computer's driver that follows one of its lines.
void DefineComputerDriver(Orvex::ManagedImage& image) {
    // Has no constructor binding. Its one field is registered as serialized, unlike the driver's
    // below, which are working state.
    DefineClass<AIManager, Orvex::ScriptBehaviourLayout>(image, "", "AIManager")
        .SerializedField<&AIManager::navigationTR>("navigationTR")
        .Message<&AIManager::Awake>(Messages::Awake);
    using A = CarControllerAI;
    // UpdateControl is bound as a method, not as a message, because it is a coroutine: it has to
    // be started and then paces itself. No Update message is bound here. SetRubberBanding has an
    // empty body but keeps its entry, so a call by name still finds it. The static s_NoLineLogged
    // and the steps of a decision, such as UpdateSteering, are not registered. A new field needs a
    // line here as well as in the header.
    DefineClass<A, CarControllerLogic>(image, "", "CarControllerAI")
        .Constructor<&A::Construct>()
        .Field<&A::aiBiasedPath>("aiBiasedPath")
        .Field<&A::aiPoints>("aiPoints")
        .Field<&A::aiPoints_nitro>("aiPoints_nitro")
        .Field<&A::aiPoints_speed>("aiPoints_speed")
        .Field<&A::currentNavPoint>("currentNavPoint")
        .Field<&A::targetNavPoint>("targetNavPoint")
        .Field<&A::totalNavPoints>("totalNavPoints")
        .Field<&A::stuckCounter>("stuckCounter")
        .Field<&A::currentSpeed>("currentSpeed")
        .Field<&A::respawnNavPoint>("respawnNavPoint")
        .Field<&A::debug_distToCurrentSqr>("debug_distToCurrentSqr")
        .Field<&A::debug_distToNextSqr>("debug_distToNextSqr")
        .Field<&A::uiConnection_NitroDown>("uiConnection_NitroDown")
        .Field<&A::uiConnection_LeftDown>("uiConnection_LeftDown")
        .Field<&A::uiConnection_RightDown>("uiConnection_RightDown")
        .Field<&A::uiConnection_WheelAngle>("uiConnection_WheelAngle")
        .Field<&A::steeringLock>("steeringLock")
        .Field<&A::steeringStep>("steeringStep")
        .Field<&A::controlWheelAngle>("controlWheelAngle")
        .Field<&A::speedModifier>("speedModifier")
        .Field<&A::maxSpeedModifier>("maxSpeedModifier")
        .Field<&A::speedModifierTime>("speedModifierTime")
        .Field<&A::carDesiredDir>("carDesiredDir")
        .Field<&A::steeringAngleModifier>("steeringAngleModifier")
        .Field<&A::maxSteeringAngleModifier>("maxSteeringAngleModifier")
        .Field<&A::steeringModifierTime>("steeringModifierTime")
        .Field<&A::kSmoothingConstant>("kSmoothingConstant")
        .Field<&A::prevSteering>("prevSteering")
        .Field<&A::_difficulty>("_difficulty")
        .Field<&A::endNitroFired>("endNitroFired")
        .Field<&A::updateControlInterval>("updateControlInterval")
        .Field<&A::guh>("guh")
        .Message<&A::Start>(Messages::Start)
        .Message<&A::OnDestroy>(Messages::OnDestroy)
        .Method<&A::UpdateControl>("UpdateControl")
        .Method<&A::SetRespawnNavPoint>("SetRespawnNavPoint")
        .Method<&A::Respawned>("Respawned")
        .Method<&A::SetSpeedModifier>("SetSpeedModifier")
        .Method<&A::SetSteeringModifier>("SetSteeringModifier")
        .Method<&A::FireStartAiNitro>("FireStartAiNitro")
        .Method<&A::AddNitroModifier>("AddNitroModifier")
        .Method<&A::ConsumeAllNitro>("ConsumeAllNitro")
        .Method<&A::SetRubberBanding>("SetRubberBanding")
        .Method<&A::FindNearestPath>("FindNearestPath");
}

// Registers the sensors and the track-side volumes that act on a computer driver from outside its
// own control loop.
void DefineDriverTriggers(Orvex::ManagedImage& image) {
    using W = WallChecker;
    // Bound to both the physics step and the frame. The two run at different rates, so work moved
    // from one to the other changes how often it happens.
    DefineClass<W, Orvex::ScriptBehaviourLayout>(image, "", "WallChecker")
        .Constructor<&W::Construct>()
        .Field<&W::refCarControllerAI>("refCarControllerAI")
        .Field<&W::thisCarTrans>("thisCarTrans")
        .Field<&W::left>("left")
        .Field<&W::left2>("left2")
        .Field<&W::right>("right")
        .Field<&W::right2>("right2")
        .Field<&W::forward>("forward")
        .Field<&W::wallLayerMask>("wallLayerMask")
        .Field<&W::obstacleMask>("obstacleMask")
        .Message<&W::FixedUpdate>(Messages::FixedUpdate)
        .Message<&W::Update>(Messages::Update);
    using C = CarAICollisionHandler;
    // Enter and exit are bound as a pair, so this class can tell when another collider leaves as
    // well as when it arrives. WatchCar is an ordinary method beside them.
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "CarAICollisionHandler")
        .Field<&C::refCarControllerAI>("refCarControllerAI")
        .Field<&C::steeringModStartAngle>("steeringModStartAngle")
        .Field<&C::steeringModStopAngle>("steeringModStopAngle")
        .Field<&C::steeringModifierScale>("steeringModifierScale")
        .Field<&C::cntCollider>("cntCollider")
        .Field<&C::inTrigger>("inTrigger")
        .Field<&C::preAngle>("preAngle")
        .Field<&C::steeringMod>("steeringMod")
        .Field<&C::angle>("angle")
        .Field<&C::targetMaxSpeed>("targetMaxSpeed")
        .Field<&C::myMaxSpeed>("myMaxSpeed")
        .Field<&C::targetSpeed>("targetSpeed")
        .Field<&C::mySpeed>("mySpeed")
        .Field<&C::targetIDs>("targetIDs")
        .Field<&C::debug_distance>("debug_distance")
        .Field<&C::debug_targetName>("debug_targetName")
        .Message<&C::Start>(Messages::Start)
        .Message<&C::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&C::OnTriggerExit>(Messages::OnTriggerExit)
        .Method<&C::WatchCar>("WatchCar");
    // The direction and the limit are serialized, so each volume on a track can carry its own
    // values.
    DefineClass<AISlowDownHandler, Orvex::ScriptBehaviourLayout>(image, "", "AISlowDownHandler")
        .SerializedField<&AISlowDownHandler::reverse>("reverse")
        .SerializedField<&AISlowDownHandler::speedLimit>("speedLimit")
        .Message<&AISlowDownHandler::Start>(Messages::Start)
        .Message<&AISlowDownHandler::OnTriggerEnter>(Messages::OnTriggerEnter);
    using N = AINitroStartHelper;
    // The two directions' modifiers are serialized, while nitroModifier and the list of cars are
    // plain run-time fields. This is the one class here bound to OnTriggerStay, which the engine
    // repeats for as long as a collider remains inside; code put there runs many times per pass,
    // unlike code in OnTriggerEnter.
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "AINitroStartHelper")
        .SerializedField<&N::forwardNitroModifier>("forwardNitroModifier")
        .SerializedField<&N::reverseNitroModifier>("reverseNitroModifier")
        .Field<&N::nitroModifier>("nitroModifier")
        .Field<&N::listTriggerdCar>("listTriggerdCar")
        .Message<&N::Start>(Messages::Start)
        .Message<&N::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&N::OnTriggerStay>(Messages::OnTriggerStay);
    using P = AINitroPointTransmitter;
    // Bound to Awake where the neighbouring volumes use Start, so its set-up runs in the earlier
    // of the two phases.
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "AINitroPointTransmitter")
        .SerializedField<&P::nitroModifier>("nitroModifier")
        .SerializedField<&P::nitroChance>("nitroChance")
        .SerializedField<&P::forwardRaceOnly>("forwardRaceOnly")
        .SerializedField<&P::reverseRaceOnly>("reverseRaceOnly")
        .Message<&P::Awake>(Messages::Awake)
        .Message<&P::OnTriggerEnter>(Messages::OnTriggerEnter);
    // Needs only a direction flag and the entry message; like the other volumes, it has no
    // constructor binding.
    DefineClass<AINitroEndHelper, Orvex::ScriptBehaviourLayout>(image, "", "AINitroEndHelper")
        .SerializedField<&AINitroEndHelper::forward>("forward")
        .Message<&AINitroEndHelper::Start>(Messages::Start)
        .Message<&AINitroEndHelper::OnTriggerEnter>(Messages::OnTriggerEnter);
}

} // namespace

// Has to run before the first computer car asks for its driver through ICarDrivers. It registers
// no classes; that is left to DefineDriverScripts, and adding a CarControllerAI component relies
// on both.
void InstallComputerDrivers() {
    Orvex::InstallModuleInterface<ICarDrivers>(&g_ComputerDrivers);
}

// The sensors come last because they hold a reference to CarControllerAI, which the step before
// them defines. This is the same order of held class first that the slider and the player's driver
// follow.
void DefineDriverScripts(Orvex::ManagedImage& image) {
    DefinePlayerDriver(image);
    DefineComputerDriver(image);
    DefineDriverTriggers(image);
}

} // namespace Game
