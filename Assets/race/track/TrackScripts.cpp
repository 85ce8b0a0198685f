/*
 * Describes the track's behaviour classes to the managed runtime by binding C++ member pointers to
 * managed names. RegisterRaceTrackScripts registers one image with the domain and hands it
 * DefineRaceTrackScripts, which runs the Define functions group by group. Each DefineClass chain
 * lists a class's fields, engine messages and named methods, with a constructor for some. The race
 * control's scripts are registered first, and the track image is registered just when the domain
 * cannot open it yet.
 */
#include "Assets/race/track/TrackScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/track/AlphaAnimation.h"
#include "Assets/race/track/AnimationEvent.h"
#include "Assets/race/track/AnimatorEvent.h"
#include "Assets/race/track/AudioEvent.h"
#include "Assets/race/track/AutoAccelerator.h"
#include "Assets/race/track/BoomGateTrigger.h"
#include "Assets/race/track/ChangeFieldOfView.h"
#include "Assets/race/track/ColorCorrectionCurves.h"
#include "Assets/race/track/ColorInterp.h"
#include "Assets/race/track/DoorTrigger.h"
#include "Assets/race/track/ForceRenderPosition.h"
#include "Assets/race/track/ForceRespawn.h"
#include "Assets/race/track/GizmoIcon.h"
#include "Assets/race/track/GizmoNavPaths.h"
#include "Assets/race/track/ParticleEvent.h"
#include "Assets/race/track/PickupTransmitter.h"
#include "Assets/race/track/ReplayHandler.h"
#include "Assets/race/track/ReverseOffset.h"
#include "Assets/race/track/RotateGift.h"
#include "Assets/race/track/Rotation.h"
#include "Assets/race/track/TerrainTransmitter.h"
#include "Assets/race/track/TerrainTransmitterCustomEmitter.h"
#include "Assets/race/track/TextureAnimator.h"
#include "Assets/race/track/TextureScroller.h"
#include "Assets/race/track/TropicalTrackWaterAnimator.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

using Image = Orvex::ManagedImage;

// All five zones take OnTriggerEnter, but just the two terrain ones take OnTriggerExit as well, so
// they alone are told when a collider leaves. None of the five binds a constructor.
void DefineCarZones(Image& image) {
    using T = TerrainTransmitter;
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, "", "TerrainTransmitter")
        .SerializedField<&T::isBase>("isBase")
        .SerializedField<&T::emitOnly>("emitOnly")
        .SerializedField<&T::unPaved>("unPaved")
        .SerializedField<&T::terrainType>("terrainType")
        .SerializedField<&T::carBaseLogic>("carBaseLogic")
        .Message<&T::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&T::OnTriggerExit>(Messages::OnTriggerExit);
    using E = TerrainTransmitterCustomEmitter;
    // Stands beside TerrainTransmitter and does not derive from it: both have the script behaviour
    // layout as their base, so each binds its own carBaseLogic and a field added to one does not
    // reach the other.
    DefineClass<E, Orvex::ScriptBehaviourLayout>(image, "", "TerrainTransmitterCustomEmitter")
        .SerializedField<&E::carBaseLogic>("carBaseLogic")
        .SerializedField<&E::emitter>("emitter")
        .Message<&E::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&E::OnTriggerExit>(Messages::OnTriggerExit);
    using A = AutoAccelerator;
    // The one-letter aliases hold for one function at a time: A is AutoAccelerator here,
    // TextureAnimator in DefineMovingScenery and AnimationEvent in DefineClipEvents. Check the
    // alias when moving a chain between functions.
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", "AutoAccelerator")
        .SerializedField<&A::accel>("accel")
        .SerializedField<&A::accelTime>("accelTime")
        .SerializedField<&A::reverse>("reverse")
        .Message<&A::Start>(Messages::Start)
        .Message<&A::OnTriggerEnter>(Messages::OnTriggerEnter);
    // No field is registered, so the runtime knows this class by its trigger message alone.
    DefineClass<ForceRespawn, Orvex::ScriptBehaviourLayout>(image, "", "ForceRespawn")
        .Message<&ForceRespawn::OnTriggerEnter>(Messages::OnTriggerEnter);
    DefineClass<PickupTransmitter, Orvex::ScriptBehaviourLayout>(image, "", "PickupTransmitter")
        .SerializedField<&PickupTransmitter::pickupType>("pickupType")
        .Message<&PickupTransmitter::OnTriggerEnter>(Messages::OnTriggerEnter);
}

// ColorInterp is the one class here that takes trigger messages. ReplayHandler works from Awake,
// FixedUpdate and its named methods, and the other three have a single message each, Start or
// Awake.
void DefineCameraZones(Image& image) {
    using R = ReplayHandler;
    // The last four entries are bound as named methods and not as engine messages, so they run
    // when some code calls them, while Awake and FixedUpdate come from the engine.
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "ReplayHandler")
        .SerializedField<&R::thisIsActive>("thisIsActive")
        .SerializedField<&R::replayCamera>("replayCamera")
        .SerializedField<&R::replayCameraTrigger>("replayCameraTrigger")
        .SerializedField<&R::replayTracker>("replayTracker")
        .SerializedField<&R::targetCar>("targetCar")
        .SerializedField<&R::mainCamera>("mainCamera")
        .Message<&R::Awake>(Messages::Awake)
        .Message<&R::FixedUpdate>(Messages::FixedUpdate)
        .Method<&R::activate>("activate")
        .Method<&R::deactivate>("deactivate")
        .Method<&R::trackThisCar>("trackThisCar")
        .Method<&R::trackerHitTrigger>("trackerHitTrigger");
    using C = ColorInterp;
    // SerializedField and Field are different registrations: the settings go through the first,
    // the underscored working values such as _timeLeft and _startColor through the second. Keep a
    // new member on the side it belongs to.
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "ColorInterp")
        .Constructor<&C::Construct>()
        .SerializedField<&C::interpolationTime>("interpolationTime")
        .SerializedField<&C::targetAlpha>("targetAlpha")
        .SerializedField<&C::targetObject>("targetObject")
        .SerializedField<&C::twoWay_EntryTargetAlpha>("twoWay_EntryTargetAlpha")
        .SerializedField<&C::twoWay_ExitTargetAlpha>("twoWay_ExitTargetAlpha")
        .SerializedField<&C::haltTrigger>("haltTrigger")
        .Field<&C::_timeLeft>("_timeLeft")
        .Field<&C::_startColor>("_startColor")
        .Field<&C::_shaderDefault>("_shaderDefault")
        .Field<&C::_shaderTriggered>("_shaderTriggered")
        .Message<&C::Awake>(Messages::Awake)
        .Message<&C::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&C::OnTriggerExit>(Messages::OnTriggerExit)
        .Method<&C::allowTrigger>("allowTrigger");
    DefineClass<ChangeFieldOfView, Orvex::ScriptBehaviourLayout>(image, "", "ChangeFieldOfView")
        .Message<&ChangeFieldOfView::Start>(Messages::Start);
    using F = ForceRenderPosition;
    DefineClass<F, Orvex::ScriptBehaviourLayout>(image, "", "ForceRenderPosition")
        .Constructor<&F::Construct>()
        .SerializedField<&F::renderPosition>("renderPosition")
        .Message<&F::Start>(Messages::Start);
    using O = ReverseOffset;
    DefineClass<O, Orvex::ScriptBehaviourLayout>(image, "", "ReverseOffset")
        .SerializedField<&O::yOffset>("yOffset")
        .SerializedField<&O::testOverride>("testOverride")
        .Message<&O::Awake>(Messages::Awake);
}

// The gate and the door register the same pattern: travel and speed as settings, then a count, an
// opening and a starting pose as working values. Both trigger messages are needed, since
// EnterTrigger raises such a count and ExitTrigger lowers it; without the exit message an opening
// would have no reason to close.
void DefineGates(Image& image) {
    using G = BoomGateTrigger;
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", "BoomGateTrigger")
        .Constructor<&G::Construct>()
        .SerializedField<&G::gateTF>("gateTF")
        .SerializedField<&G::gateTravel>("gateTravel")
        .SerializedField<&G::gateSpeed>("gateSpeed")
        .Field<&G::_numCarsInTrigger>("_numCarsInTrigger")
        .Field<&G::_gateRot>("_gateRot")
        .Field<&G::gateStartRot>("gateStartRot")
        .Message<&G::Start>(Messages::Start)
        .Message<&G::Update>(Messages::Update)
        .Message<&G::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&G::OnTriggerExit>(Messages::OnTriggerExit);
    using D = DoorTrigger;
    // There are two leaves, each with its own start position, but a single _doorPos and a single
    // _numCarsInTrigger for the pair.
    DefineClass<D, Orvex::ScriptBehaviourLayout>(image, "", "DoorTrigger")
        .Constructor<&D::Construct>()
        .SerializedField<&D::leftDoor>("leftDoor")
        .SerializedField<&D::rightDoor>("rightDoor")
        .SerializedField<&D::doorTravel>("doorTravel")
        .SerializedField<&D::doorSpeed>("doorSpeed")
        .Field<&D::_numCarsInTrigger>("_numCarsInTrigger")
        .Field<&D::_doorPos>("_doorPos")
        .Field<&D::leftDoorStartPos>("leftDoorStartPos")
        .Field<&D::rightDoorStartPos>("rightDoorStartPos")
        .Message<&D::Start>(Messages::Start)
        .Message<&D::Update>(Messages::Update)
        .Message<&D::OnTriggerEnter>(Messages::OnTriggerEnter)
        .Message<&D::OnTriggerExit>(Messages::OnTriggerExit);
}

// All five classes bind a constructor and Start. Four of them also bind Update; the water does
// not, because its Start begins a coroutine that does the work of each frame.
void DefineMovingScenery(Image& image) {
    using R = Rotation;
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "Rotation")
        .Constructor<&R::Construct>()
        .SerializedField<&R::axis>("axis")
        .SerializedField<&R::speed>("speed")
        .Field<&R::_objTF>("_objTF")
        .Field<&R::_startRot>("_startRot")
        .Field<&R::_rot>("_rot")
        .Message<&R::Start>(Messages::Start)
        .Message<&R::Update>(Messages::Update);
    using G = RotateGift;
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", "RotateGift")
        .Constructor<&G::Construct>()
        .SerializedField<&G::thisObj>("thisObj")
        .SerializedField<&G::rotSpeed>("rotSpeed")
        .SerializedField<&G::useUpAxis>("useUpAxis")
        .Message<&G::Start>(Messages::Start)
        .Message<&G::Update>(Messages::Update);
    using A = TextureAnimator;
    // The constructor binding is what brings in Construct's frameDelay of 0.05. With a delay of 0
    // the texture would change on every update once the clock had passed the time read in Start.
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", "TextureAnimator")
        .Constructor<&A::Construct>()
        .SerializedField<&A::frames>("frames")
        .SerializedField<&A::frameDelay>("frameDelay")
        .Field<&A::_lastFrameTime>("_lastFrameTime")
        .Field<&A::_index>("_index")
        .Field<&A::_mat>("_mat")
        .Message<&A::Start>(Messages::Start)
        .Message<&A::Update>(Messages::Update);
    using S = TextureScroller;
    // _scale is a derived value: Start works it out again from a positive frames, so 8 columns
    // give 0.125 whatever it held before. The 0.25 from Construct matches the default of 4
    // columns.
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "TextureScroller")
        .Constructor<&S::Construct>()
        .SerializedField<&S::rate>("rate")
        .SerializedField<&S::frames>("frames")
        .Field<&S::_offset>("_offset")
        .Field<&S::_tick>("_tick")
        .Field<&S::_step>("_step")
        .Field<&S::_scale>("_scale")
        .Message<&S::Start>(Messages::Start)
        .Message<&S::Update>(Messages::Update);
    using W = TropicalTrackWaterAnimator;
    // offset and waterMat are registered as serialized fields although the code writes them:
    // AnimateWater overwrites offset on each pass, and Start replaces waterMat when the object has
    // a renderer. A material set beforehand is therefore kept just on an object without one.
    // AnimateWater is bound as a method, not a message, as Start begins it itself.
    DefineClass<W, Orvex::ScriptBehaviourLayout>(image, "", "TropicalTrackWaterAnimator")
        .Constructor<&W::Construct>()
        .SerializedField<&W::offset>("offset")
        .SerializedField<&W::waterMat>("waterMat")
        .SerializedField<&W::on>("on")
        .SerializedField<&W::animSpeed>("animSpeed")
        .SerializedField<&W::flip>("flip")
        .SerializedField<&W::animDirection>("animDirection")
        .Message<&W::Start>(Messages::Start)
        .Method<&W::AnimateWater>("AnimateWater");
}

// Serves two classes whose members have the same names. A type passed here must have each member
// listed below, Construct, Start and Update included, or the instantiation does not compile. The
// managed name comes as an argument, because the chain takes it as a string.
template <typename A>
void DefineAlphaAnimation(Image& image, const char* name) {
    // The builder's type depends on A, so each templated call needs the word template before it;
    // without it the compiler would read the following < as less-than.
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", name)
        .template Constructor<&A::Construct>()
        .template SerializedField<&A::obj>("obj")
        .template SerializedField<&A::alphaValue>("alphaValue")
        .template Field<&A::_mat>("_mat")
        .template Field<&A::_col>("_col")
        .template Field<&A::_widget>("_widget")
        .template Message<&A::Start>(Messages::Start)
        .template Message<&A::Update>(Messages::Update);
}

// None of these four classes binds an engine message. They act when one of their methods is
// called, and each has a method to start and one to stop what its field refers to.
void DefineClipEvents(Image& image) {
    using A = AnimationEvent;
    // Method names are registered letter for letter as the C++ members are spelled,
    // OnAnimatinFinished included. Code that looks a method up by name depends on the string, so
    // changing the string breaks such a caller even where the C++ still compiles.
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", "AnimationEvent")
        .SerializedField<&A::animationList>("animationList")
        .SerializedField<&A::OnFinish>("OnFinish")
        .Method<&A::StartAnimations>("StartAnimations")
        .Method<&A::StopAnimations>("StopAnimations")
        .Method<&A::OnAnimatinFinished>("OnAnimatinFinished");
    using N = AnimatorEvent;
    // The same holds for StartAnimatiors and StopAnimatiors: the string is the name that callers
    // by name must use.
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "AnimatorEvent")
        .SerializedField<&N::animatorList>("animatorList")
        .Method<&N::StartAnimatiors>("StartAnimatiors")
        .Method<&N::StopAnimatiors>("StopAnimatiors");
    using U = AudioEvent;
    DefineClass<U, Orvex::ScriptBehaviourLayout>(image, "", "AudioEvent")
        .SerializedField<&U::audioSource>("audioSource")
        .Method<&U::StartSounds>("StartSounds")
        .Method<&U::StopSounds>("StopSounds");
    using P = ParticleEvent;
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "ParticleEvent")
        .SerializedField<&P::particleEffect>("particleEffect")
        .Method<&P::StartParticles>("StartParticles")
        .Method<&P::StopParticles>("StopParticles");
}

// Covers the marker classes that have one image field and draw in OnDrawGizmos. They bind no Start
// or Update, so drawing the marker is the one engine message they answer.
template <typename G>
void DefineGizmoIcon(Image& image, const char* name) {
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", name)
        .template Constructor<&G::Construct>()
        .template SerializedField<&G::GizmoImage>("GizmoImage")
        .template Message<&G::OnDrawGizmos>(Messages::OnDrawGizmos);
}

void DefineGizmos(Image& image) {
    using N = GizmoNavPaths;
    // Has its own chain because it does not fit the icon template: it registers three fields, none
    // of them GizmoImage, and no constructor.
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "GizmoNavPaths")
        .SerializedField<&N::totalNavPoints>("totalNavPoints")
        .SerializedField<&N::fastWaypoints>("fastWaypoints")
        .SerializedField<&N::slowWaypoints>("slowWaypoints")
        .Message<&N::OnDrawGizmos>(Messages::OnDrawGizmos);
    // The type and the string are given separately and the compiler does not compare them, so a
    // copied line with just one of them changed would register a class under another's name.
    DefineGizmoIcon<GizmoNavPointFast>(image, "GizmoNavPointFast");
    DefineGizmoIcon<GizmoPickupSpawnPoint>(image, "GizmoPickupSpawnPoint");
    DefineGizmoIcon<GizmoSpawnPoint>(image, "GizmoSpawnPoint");
}

// The base class is defined ahead of the class that derives from it; keep that order when adding
// another effect.
void DefineImageEffects(Image& image) {
    using P = PostEffectsBase;
    // The three support flags are registered as plain fields, unlike the settings of the derived
    // effect below.
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "PostEffectsBase")
        .Constructor<&P::Construct>()
        .Field<&P::supportHDRTextures>("supportHDRTextures")
        .Field<&P::supportDX11>("supportDX11")
        .Field<&P::isSupported>("isSupported")
        .Message<&P::Start>(Messages::Start)
        .Message<&P::OnEnable>(Messages::OnEnable);
    using C = ColorCorrectionCurves;
    // The second template argument is PostEffectsBase here, not the script behaviour layout as for
    // the other classes. The base's flags and its OnEnable are therefore not listed again, while
    // Start is bound on both classes. The materials and textures from ccMaterial to zCurveTex are
    // plain fields between two runs of serialized ones, so take care which call a new member gets.
    DefineClass<C, PostEffectsBase>(image, "", "ColorCorrectionCurves")
        .Constructor<&C::Construct>()
        .SerializedField<&C::redChannel>("redChannel")
        .SerializedField<&C::greenChannel>("greenChannel")
        .SerializedField<&C::blueChannel>("blueChannel")
        .SerializedField<&C::useDepthCorrection>("useDepthCorrection")
        .SerializedField<&C::zCurve>("zCurve")
        .SerializedField<&C::depthRedChannel>("depthRedChannel")
        .SerializedField<&C::depthGreenChannel>("depthGreenChannel")
        .SerializedField<&C::depthBlueChannel>("depthBlueChannel")
        .Field<&C::ccMaterial>("ccMaterial")
        .Field<&C::ccDepthMaterial>("ccDepthMaterial")
        .Field<&C::selectiveCcMaterial>("selectiveCcMaterial")
        .Field<&C::rgbChannelTex>("rgbChannelTex")
        .Field<&C::rgbDepthChannelTex>("rgbDepthChannelTex")
        .Field<&C::zCurveTex>("zCurveTex")
        .SerializedField<&C::saturation>("saturation")
        .SerializedField<&C::selectiveCc>("selectiveCc")
        .SerializedField<&C::selectiveFromColor>("selectiveFromColor")
        .SerializedField<&C::selectiveToColor>("selectiveToColor")
        .SerializedField<&C::mode>("mode")
        .SerializedField<&C::updateTextures>("updateTextures")
        .SerializedField<&C::colorCorrectionCurvesShader>("colorCorrectionCurvesShader")
        .SerializedField<&C::simpleColorCorrectionCurvesShader>("simpleColorCorrectionCurvesShader")
        .SerializedField<&C::colorCorrectionSelectiveShader>("colorCorrectionSelectiveShader")
        .SerializedField<&C::updateTexturesOnStartup>("updateTexturesOnStartup")
        .Message<&C::Awake>(Messages::Awake)
        .Message<&C::Start>(Messages::Start)
        .Message<&C::OnRenderImage>(Messages::OnRenderImage)
        .Method<&C::UpdateTextures>("UpdateTextures");
}

// The game's own classes have no namespace.
void DefineRaceTrackScripts(Image& image) {
    // A class reaches the runtime just when its Define function is called from here. A new group
    // needs a call in this list as well as its own function; the compiler may warn of an unused
    // function but will not stop the build by default.
    DefineCarZones(image);
    DefineCameraZones(image);
    DefineGates(image);
    DefineMovingScenery(image);
    // Both alpha classes go through one template, so a field added there is required of both.
    DefineAlphaAnimation<AlphaAnimation>(image, "AlphaAnimation");
    DefineAlphaAnimation<AlphaAnimationTintColor>(image, "AlphaAnimationTintColor");
    DefineClipEvents(image);
    DefineGizmos(image);
    DefineImageEffects(image);
}

} // namespace

void RegisterRaceTrackScripts() {
    // The race control's assembly is opened by name in the loop below, so its scripts have to be
    // registered by then.
    RegisterRaceControlScripts();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // Opens the two other assemblies before the track's own is looked for. The results are not
    // used; the calls are made for what opening does in the domain.
    for (const char* assembly : {kUIAssemblyName, kRaceControlAssemblyName})
        domain->OpenAssembly(assembly);
    // A null result means the domain has no such assembly yet, and then the image is registered.
    // On a later call the open succeeds and the registration is skipped, so the classes are not
    // defined twice. The image name goes without the .dll ending and the assembly name with it.
    // DefineRaceTrackScripts is passed as a function pointer, for the domain to call with the
    // image to fill.
    if (domain->OpenAssembly(kRaceTrackAssemblyName) == nullptr)
        domain->RegisterImage("Assembly-RaceTrack", kRaceTrackAssemblyName, &DefineRaceTrackScripts);
}

} // namespace Game
