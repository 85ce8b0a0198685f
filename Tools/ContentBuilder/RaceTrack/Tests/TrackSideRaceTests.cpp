// The race camera, the pickups and the track's zones on the content builder's track, headless
// through the player loop on stepped frames of 0.02 s.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/track/AutoAccelerator.h"
#include "Assets/race/track/BoomGateTrigger.h"
#include "Assets/race/track/DoorTrigger.h"
#include "Assets/race/track/ParticleEvent.h"
#include "Assets/race/track/TerrainTransmitter.h"
#include "Assets/race/track/TerrainTransmitterCustomEmitter.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/RaceTrack/ToneClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace Game::TrackSideTests {
namespace {

// Twenty seconds at 0.02 s a frame, the limit within which the controller has to become ready.
constexpr int32_t kSetUpFrames = 1000;
// The controller recomputes its target field of view on frames whose count divides by this; the
// zoom test lines its calls up with it.
constexpr int32_t kZoomFrames = 30;

// Takes the object's script as the engine's query returns it and views its managed instance as
// Layout. Neither the script's presence nor its class is checked, so Layout has to be that of the
// script on the object.
template <typename Layout>
Layout* ScriptOn(Orvex::GameObject* object) {
    auto* script = static_cast<Orvex::ScriptBehaviour*>(object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return reinterpret_cast<Layout*>(script->GetInstance());
}

// Gives the scripts' handle of a native object, making the managed object first if there is none
// yet, so that the result can be stored in managed fields and passed to script methods.
template <typename Handle>
Handle HandleOf(Orvex::Object* object) {
    return Handle(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

// Looks through the direct children only and compares names exactly. The terrain test needs this
// collider because its zone handlers are called by hand. Null when the car has no such child.
Orvex::GameObject* LogicColliderOf(Orvex::GameObject* car) {
    Orvex::Transform* body = car->GetTransformComponent();
    for (size_t child = 0; child < body->GetChildrenCount(); ++child) {
        if (std::string(body->GetChild(child)->GetGameObject()->GetName()) == "LogicCollider")
            return body->GetChild(child)->GetGameObject();
    }
    return nullptr;
}

// Runs frames until the controller reports ready. Anything the set-up reads, such as zone names,
// prefabs or switched-off objects, has to be in place before this call.
bool Released(RaceScene& scene) {
    return scene.RunUntil([&] { return scene.Controller().ready; }, kSetUpFrames);
}

// Moves the car, its lap counter's collider with it, to the point; the next frames' physics step
// reports the triggers it overlaps.
void PlaceCar(Orvex::GameObject* car, const Orvex::Vector3f& point) {
    car->GetTransformComponent()->SetPosition(point);
}

// Brings an angle into 0 to 360, so that one turned backwards compares the same however it is
// reported: -90 gives fmod(270, 360) = 270, and 270 gives fmod(630, 360) = 270. Angles below -360
// would stay negative.
float Near(float degrees) {
    return std::fmod(degrees + 360.0f, 360.0f);
}

// The game's settings in the scene, as the start-up scene leaves them for the race.
GameSettings& AddGameSettings(RaceScene& scene) {
    return *ScriptOn<GameSettings>(scene.Track().AddSceneObject("GameSettings", kStartupAssemblyName, "GameSettings"));
}

// Runs no frame when the count already divides by 30. In the zoom test the first case may run up
// to 29 frames, and the later ones follow on the same frame.
void RunUntilZoomFrame(RaceScene& scene) {
    while (Orvex::GetTimeManager()->GetFrameCount() % kZoomFrames != 0)
        scene.RunFrame();
}

TEST(TrackSide, TheTopViewAimsItsFieldOfViewAtTheCarsSpeed) {
    struct Case {
        float speed, fieldOfView;
    };
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(Released(scene));
    BaseGameLogic& controller = scene.Controller();
    const OrvexEngine::Rigidbody body = controller.cameraTarget.rigidbody();
    // The target starts at 30 degrees and grows by 1.25 for each unit of speed up to 55: a speed
    // of 10 gives 30 + 12.5 = 42.5, 20 gives 55, and 40 is held at 55.
    for (const Case c : {Case{0, 30}, Case{10, 42.5f}, Case{20, 55}, Case{40, 55}}) {
        RunUntilZoomFrame(scene);
        // The speed is set and the camera updated by hand with no frame between, so that no
        // physics step can change the speed before it is read.
        body.velocity(OrvexEngine::Vector3{c.speed, 0, 0});
        controller.UpdateCamera();
        EXPECT_FLOAT_EQ(controller.mainCamTargetFOV, c.fieldOfView) << c.speed;
    }
    // Between the recomputations the camera zooms toward the target.
    const float before = controller.mainCamera.fieldOfView();
    // The five frames stay short of the next multiple of 30, so the target of the last case still
    // holds and the change seen is the zoom itself.
    scene.RunFrames(5);
    EXPECT_GT(std::fabs(controller.mainCamera.fieldOfView() - before), 0.0f);
}

TEST(TrackSide, AfterTheFinishTheCameraHoldsTheEndPoseWithAWideScreensFieldOfView) {
    struct Case {
        float aspect, fieldOfView;
    };
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(Released(scene));
    BaseGameLogic& controller = scene.Controller();
    Orvex::GameObject* end = scene.Track().Find("EndCam");
    auto* endCamera = static_cast<Orvex::Camera*>(end->QueryComponentExactType(Orvex::Camera::kClassID));
    ASSERT_NE(endCamera, nullptr);
    // A 16:9 screen is 1.78 wide and gets the fixed 35 degrees; at 1.5 the view keeps the end
    // camera's own field of view. Both cases use one scene, which shows that the aspect is read
    // again on a later frame.
    for (const Case c : {Case{16.0f / 9.0f, 35.0f}, Case{1.5f, endCamera->GetFieldOfView()}}) {
        controller.screenAspect = c.aspect;
        // Sets the flag directly, so that the test need not drive a race to its end and wait out
        // the countdown.
        controller.postRaceCountdownFinished = true;
        scene.RunFrame();
        EXPECT_EQ(controller.mainCamera.fieldOfView(), c.fieldOfView) << c.aspect;
        EXPECT_EQ(controller.mainCamera.farClipPlane(), endCamera->GetFar());
        const OrvexEngine::Vector3 at = controller.mainCam.position();
        const Orvex::Vector3f pose = end->GetTransformComponent()->GetPosition();
        // Compared exactly, since the camera takes the end pose at once instead of easing toward
        // it. Both sides are rebuilt from their components to have one type.
        EXPECT_EQ(OrvexEngine::Vector3(at.x, at.y, at.z), OrvexEngine::Vector3(pose.x, pose.y, pose.z));
    }
}

TEST(TrackSide, SwitchingViewsSnapsTheCameraBehindTheCarAndBackToTheTopGoal) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    GameSettings& settings = AddGameSettings(scene);
    ASSERT_TRUE(Released(scene));
    BaseGameLogic& controller = scene.Controller();
    const OrvexEngine::Transform car = controller.cameraTarget;

    // One frame is enough for either change of view, because a switch places the camera at once;
    // an eased move would still be far from these points.
    settings.viewMode = BEHIND_VIEW;
    scene.RunFrame();
    // The car drives along its own right axis, so 12 units behind it is its position less 12 times
    // that axis. The camera also sits 9 units above the car.
    const OrvexEngine::Vector3 behind = car.position() - car.right() * 12.0f;
    const OrvexEngine::Vector3 camera = controller.mainCam.position();
    EXPECT_NEAR(camera.x, behind.x, 0.05f);
    EXPECT_NEAR(camera.y, car.position().y + 9.0f, 0.05f);
    EXPECT_NEAR(camera.z, behind.z, 0.05f);
    EXPECT_EQ(controller.mainCamera.fieldOfView(), 50.0f);

    settings.viewMode = TOP_VIEW;
    scene.RunFrame();
    const OrvexEngine::Quaternion rotation = controller.mainCam.rotation();
    // The dot product of two unit quaternions is 1 when they are the same rotation, so one check
    // covers the four components.
    EXPECT_NEAR(OrvexEngine::Quaternion::Dot(rotation, controller.camRotReset), 1.0f, 1e-5f);
    const OrvexEngine::Vector3 goal = controller.mainCamOffset;
    // The camera comes from 9 units above the car and the goal lies 18 above it. Being within half
    // a unit after one frame therefore proves a jump, while the goal's own height is checked
    // closely below.
    EXPECT_NEAR(controller.mainCam.position().y, goal.y, 0.5f);
    EXPECT_NEAR(goal.y, car.position().y + 18.0f, 1e-4f);
}

// The track's pickup prefab three times over in the game's settings, with a sound slot for each.
// The nitro pickup's sound is a clip of the audio when there is one.
void GivePickups(RaceScene& scene, GameSettings& settings, LoopbackAudio* audio = nullptr) {
    auto* prefabs = reinterpret_cast<ArrayOf<OrvexEngine::GameObject>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), 3));
    // The three slots share one prefab, so the pickups differ by their index alone, which also
    // selects the sound.
    for (OrvexEngine::GameObject& prefab : *prefabs)
        prefab = HandleOf<OrvexEngine::GameObject>(scene.Track().PickupPrefab());
    settings.pickupPrefabs = prefabs;
    settings.pickupSounds = reinterpret_cast<ArrayOf<OrvexEngine::Object>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Object>(), 3));
    // Slot 0 belongs to the nitro pickup. Without audio it is left for the caller, as the test of
    // the game's own pickup sound fills it with its own clip.
    if (audio != nullptr)
        settings.pickupSounds->begin()[0] = audio->Tone("Nitro");
}

TEST(TrackSide, PickupsAreParkedBelowTheTrackAndZonesOneTwoAndFourGiveTwoPoints) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    GivePickups(scene, AddGameSettings(scene));
    Orvex::GameObject* third = scene.Track().Find("PickupZone3");
    // Leaves zones 1, 2 and 4. The gap at 3 means that zone 4 gives no point, hence the length of
    // 2 below. The renaming has to come before the set-up, which reads the names.
    third->SetName("PickupZone4");
    ASSERT_TRUE(Released(scene));

    BaseGameLogic& controller = scene.Controller();
    ASSERT_EQ(Orvex::ManagedArrayGetLength(controller.pickupSpawnPoints), 2);
    // The zones' parent is switched off once the points have been read. The track's Find still
    // returns it, as it does other objects that are switched off.
    EXPECT_FALSE(scene.Track().Find("PickupZones")->IsActive());
    ASSERT_EQ(Orvex::ManagedArrayGetLength(controller.pickupObjects), 3);
    // The parking heights start at -100 and rise by 3.5 for each index: index 1 lies at -96.5 and
    // index 2 at -93. The value for index 0 is not compared, because that pickup has been placed.
    const float parked[] = {-100.0f, -96.5f, -93.0f};
    for (int32_t j = 1; j < 3; ++j) {
        const OrvexEngine::GameObject pickup = controller.pickupObjects->begin()[j];
        EXPECT_FALSE(pickup.activeSelf()) << j;
        EXPECT_EQ(pickup.transform().position().y, parked[j]) << j;
    }
    // Only the first is placed, at one of the two points.
    const OrvexEngine::GameObject placed = *controller.pickupObjects->begin();
    EXPECT_TRUE(placed.activeSelf());
    const OrvexEngine::Vector3 at = placed.transform().position();
    bool onAPoint = false;
    // Which of the two points is taken is not fixed, so either is accepted, but the position has
    // to match it exactly.
    for (const char* zone : {"PickupZone1", "PickupZone2"}) {
        const Orvex::Vector3f point = scene.Track().Find(zone)->GetTransformComponent()->GetPosition();
        onAPoint = onAPoint || OrvexEngine::Vector3(point.x, point.y, point.z) == at;
    }
    EXPECT_TRUE(onAPoint);
}

TEST(TrackSide, APickupTheLocalCarDrivesThroughGoesToTheCarAndLeavesTheTrack) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    LoopbackAudio audio;
    GameSettings& settings = AddGameSettings(scene);
    GivePickups(scene, settings, &audio);
    ASSERT_TRUE(Released(scene));
    BaseGameLogic& controller = scene.Controller();
    const OrvexEngine::GameObject pickup = *controller.pickupObjects->begin();
    ASSERT_TRUE(pickup.activeSelf());
    const OrvexEngine::Vector3 at = pickup.transform().position();
    // Car 0 is the local car, the one whose pickups are heard and counted here.
    PlaceCar(scene.Car(0), Orvex::Vector3f(at.x, at.y, at.z));
    scene.RunFrames(2);
    EXPECT_FALSE(pickup.activeSelf());
    // The local car's pickup sound of the nitro pickup.
    EXPECT_EQ(LoopbackAudio::AtPoints(), (std::vector<std::string>{"Nitro 1.00 1.00 once playing"}));

    // A small bonus pickup counts until the race has ended.
    controller.PickupMiniCollect();
    EXPECT_EQ(controller.cashPickupsCollected, 1);
    EXPECT_EQ(controller.bonusCollectCount, 1);
    // The finish comes between two identical calls, so the count staying at 1 after the second
    // shows that the end of the race stops the counting.
    controller.RaceFinish();
    controller.PickupMiniCollect();
    EXPECT_EQ(controller.cashPickupsCollected, 1);
}

// The game's own pickup sound, as the builder gives it to the game's settings, is heard in the
// mix when the local car takes the nitro pickup.
TEST(TrackSide, TheGamesPickupSoundIsHeardWhenTheLocalCarTakesAPickup) {
    // Before the clip, which the sound kit loads only with a device.
    LoopbackAudio audio;
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    GameSettings& settings = AddGameSettings(scene);
    GivePickups(scene, settings);
    Orvex::AudioClip* sound = MakePickupSound();
    settings.pickupSounds->begin()[0] = HandleOf<OrvexEngine::Object>(sound);
    ASSERT_TRUE(Released(scene));
    const OrvexEngine::GameObject pickup = *scene.Controller().pickupObjects->begin();
    // The level before the pickup is the base for the comparison, since the race may already be
    // making sound of its own.
    const double before = audio.Level();
    const OrvexEngine::Vector3 at = pickup.transform().position();
    PlaceCar(scene.Car(0), Orvex::Vector3f(at.x, at.y, at.z));
    // Stops on the frame the pickup goes instead of after a fixed number. The tone lasts 0.1 s,
    // five frames, and has to be still playing for the two checks that follow.
    ASSERT_TRUE(scene.RunUntil([&] { return !pickup.activeSelf(); }, 10));
    EXPECT_EQ(LoopbackAudio::AtPoints(), (std::vector<std::string>{"Pickup 1.00 1.00 once playing"}));
    EXPECT_GT(audio.Level(), before + 0.01) << "heard over the race";
    // A hundred frames are 2 s, ample for a tone of 0.1 s. The source has to be gone before the
    // clip it plays is destroyed.
    EXPECT_TRUE(scene.RunUntil([] { return LoopbackAudio::AtPoints().empty(); }, 100));
    // The clip belongs to whoever made it, so the test destroys it.
    Orvex::DestroySingleObject(sound);
}

TEST(TrackSide, WithoutASpawnPointOrAPickupPrefabThePickupsStopLogged) {
    struct Case {
        bool points, prefabs;
        const char* line;
    };
    // Each case takes away one of the two things the pickups need and leaves the other, so the
    // logged line has to name the one that is missing.
    for (const Case c : {Case{false, true, "The pickups are not placed: the track has no pickup spawn point"},
                         Case{true, false, "The pickups are not placed: the game has no pickup prefab"}}) {
        // Made before the scene, so that lines logged during the set-up are captured too.
        const Orvex::ConsoleCapture console;
        RaceScene scene(TrackRace(RaceTrack::kCars, 1));
        GameSettings& settings = AddGameSettings(scene);
        if (c.prefabs)
            GivePickups(scene, settings);
        if (!c.points)
            scene.Track().Find("PickupZones")->SetActive(false);
        // The race still has to become ready: missing pickups are logged and do not hold up the
        // start.
        ASSERT_TRUE(Released(scene)) << c.line;
        EXPECT_NE(console.GetText().find(c.line), std::string::npos) << console.GetText();
    }
}

// The times in the name are 0.375 s for the gate and 1.5 s for the door. Car 1 is moved from one
// trigger to the other, so its arrival at the door is also its departure from the gate.
TEST(TrackSide, TheBoomGateOpensIn0375sAndTheDoorIn15sWhileACarIsInside) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(Released(scene));
    Orvex::GameObject* car = scene.Car(1);
    auto* gate = ScriptOn<BoomGateTrigger>(scene.Track().Find("BoomGate"));
    auto* door = ScriptOn<DoorTrigger>(scene.Track().Find("Door"));
    const OrvexEngine::Vector3 doorStart = door->leftDoorStartPos;

    PlaceCar(car, RaceTrack::PointOnLap(RaceTrack::kBoomGateDegrees));
    // Opening 90 degrees in 0.375 s is 240 a second, or 4.8 a frame. After 18 frames the gate
    // stands at 86.4; the 19th would make 91.2 and is held at exactly 90.
    scene.RunFrames(18);
    EXPECT_LT(gate->_gateRot, 90.0f);
    scene.RunFrame();
    EXPECT_EQ(gate->_gateRot, 90.0f);
    // The gate turns the negative way about z, so an opening of 90 degrees reads as 270.
    EXPECT_NEAR(Near(gate->gateTF.localEulerAngles().z), 270.0f, 1e-3f);

    PlaceCar(car, RaceTrack::PointOnLap(RaceTrack::kDoorDegrees));
    // The door slides 4.5 units in 1.5 s, which is 0.06 a frame: 74 frames give 4.44 and the 75th
    // gives 4.5.
    scene.RunFrames(74);
    EXPECT_NEAR(door->_doorPos, 4.44f, 1e-4f);
    scene.RunFrame();
    EXPECT_NEAR(door->_doorPos, 4.5f, 1e-5f);
    const OrvexEngine::Vector3 moved = door->leftDoor.position() - doorStart;
    EXPECT_NEAR(moved.magnitude(), 4.5f, 1e-4f);
    // The gate closes once the car has gone, and stays shut.
    EXPECT_EQ(gate->_gateRot, 0.0f);
    // A count that stayed above zero would hold the gate open, so leaving has to undo what
    // entering added.
    EXPECT_EQ(gate->_numCarsInTrigger, 0);
}

TEST(TrackSide, TheApronPushesACarAndTheRingBeyondSendsItBackUntilTheRaceEnds) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(Released(scene));
    Orvex::GameObject* carObject = scene.Car(1);
    CarBaseLogic& car = *ScriptOn<CarBaseLogic>(carObject);

    // A single frame is run, so the remaining time still has its full value when it is compared.
    PlaceCar(carObject, RaceTrack::PointOnLap(RaceTrack::kApronDegrees, RaceTrack::kApronOffset));
    scene.RunFrame();
    EXPECT_EQ(car.accel, RaceTrack::kAutoAcceleration);
    EXPECT_EQ(car.accelRemainTime, RaceTrack::kAutoAccelerationSeconds);

    // The second argument is an offset from the lap's radius. Taking kRadius off the ring's inner
    // radius plus 2 puts the car 2 units inside the ring.
    PlaceCar(carObject, RaceTrack::PointOnLap(300.0f, RaceTrack::kRespawnRingInner + 2.0f - RaceTrack::kRadius));
    scene.RunFrame();
    EXPECT_TRUE(car.isResetting);

    scene.Controller().RaceFinish();
    // The zones are numbered from 1. They are checked with no frame in between, so RaceFinish
    // itself has to switch them off.
    for (int32_t zone = 1; zone <= RaceTrack::kRespawnZones; ++zone)
        EXPECT_FALSE(scene.Track().Find("ForceRespawn" + std::to_string(zone))->IsActive()) << zone;
}

TEST(TrackSide, AnAcceleratorOfTheOtherDirectionSwitchesItselfOff) {
    for (const bool reverse : {false, true}) {
        RaceScene scene(TrackRace(RaceTrack::kCars, 1));
        // Set before the first frame, so that the script already finds the direction when it
        // starts. The race runs forward, so the reversed accelerator is the one that goes
        // inactive.
        ScriptOn<AutoAccelerator>(scene.Track().Find("AutoAccelerator"))->reverse = reverse;
        scene.RunFrames(2);
        EXPECT_EQ(scene.Track().Find("AutoAccelerator")->IsActive(), !reverse) << reverse;
    }
}

TEST(TrackSide, ASandZoneSetsTheCarsTerrainAndLeavingAnyZoneRevertsToTheBase) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(Released(scene));
    Orvex::GameObject* carObject = scene.Car(1);
    CarBaseLogic& car = *ScriptOn<CarBaseLogic>(carObject);
    auto* sand = ScriptOn<TerrainTransmitter>(scene.Track().AddSceneObject("Sand", kRaceTrackAssemblyName, "TerrainTransmitter"));
    sand->terrainType = static_cast<int32_t>(TerrainType::Sand);
    // Read before the car enters a zone, as the value that leaving has to restore.
    const int32_t base = car.baseTerrainType;
    const auto collider = HandleOf<OrvexEngine::Collider>(
        LogicColliderOf(carObject)->QueryComponentDerivedFrom(Orvex::Collider::kClassID));

    // The handlers are called directly with the car's collider, so the added zones need no
    // collider and no physics step.
    sand->OnTriggerEnter(collider);
    EXPECT_EQ(car.currentTerrainType, static_cast<int32_t>(TerrainType::Sand));
    EXPECT_EQ(sand->carBaseLogic, &car);
    sand->OnTriggerExit(collider);
    EXPECT_EQ(car.currentTerrainType, base);
    // A zone with its own dust lends the car its emitter while the car is inside.
    auto* dust = ScriptOn<TerrainTransmitterCustomEmitter>(
        scene.Track().AddSceneObject("Dust", kRaceTrackAssemblyName, "TerrainTransmitterCustomEmitter"));
    // The emitter field takes a component, and the object's own transform serves here, because the
    // test compares handles and emits nothing.
    dust->emitter = HandleOf<OrvexEngine::Component>(scene.Track().Find("Dust")->GetTransformComponent());
    dust->OnTriggerEnter(collider);
    EXPECT_EQ(car.dustEmitter, dust->emitter);
    EXPECT_EQ(car.dustEmitterTransform, dust->emitter.transform());
    // Leaving clears the emitter but keeps its transform on the car; the two checks below hold
    // both halves of that.
    dust->OnTriggerExit(collider);
    EXPECT_FALSE(car.dustEmitter);
    EXPECT_EQ(car.dustEmitterTransform, dust->emitter.transform());
    // A collider that is no car's changes nothing.
    sand->OnTriggerEnter(HandleOf<OrvexEngine::Collider>(
        scene.Track().Find("BoomGate")->QueryComponentDerivedFrom(Orvex::Collider::kClassID)));
    EXPECT_EQ(car.currentTerrainType, base);
}

// Goes from the handle to the engine's object through the pointer cached in it. The handle has to
// refer to a living system, since the pointer is used unchecked.
Orvex::ParticleSystem& Native(OrvexEngine::ParticleSystem system) {
    return *static_cast<Orvex::ParticleSystem*>(system.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
}

// Which of the systems play: emitting, not stopped.
std::vector<int32_t> Playing(ArrayOf<OrvexEngine::ParticleSystem>* systems) {
    // Indices are added in ascending order, so the result can be compared directly with an ordered
    // list.
    std::vector<int32_t> playing;
    int32_t index = 0;
    for (const OrvexEngine::ParticleSystem system : *systems) {
        if (Native(system).IsPlaying() && !Native(system).IsStopped())
            playing.push_back(index);
        ++index;
    }
    return playing;
}

TEST(TrackSide, AParticleClipEventPlaysAndStopsTheSystemsItsBitsSelect) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    auto* event = ScriptOn<ParticleEvent>(scene.Track().AddSceneObject("Clip", kRaceTrackAssemblyName, "ParticleEvent"));
    // One system for each bit of the 32-bit mask, so that the top bit is tried as well.
    constexpr int32_t kSystems = 32;
    event->particleEffect = reinterpret_cast<ArrayOf<OrvexEngine::ParticleSystem>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::ParticleSystem>(), kSystems));
    for (OrvexEngine::ParticleSystem& system : *event->particleEffect) {
        system = OrvexEngine::GameObject("Sparks").AddComponent<OrvexEngine::ParticleSystem>();
        // At 50 particles a second, the ten frames run further down (0.2 s) are time for about
        // ten, enough to tell a playing system from a stopped one.
        Native(system).GetEmissionModule().m_Rate.SetScalar(50.0f);
    }
    std::vector<int32_t> all(kSystems);
    for (int32_t i = 0; i < kSystems; ++i)
        all[static_cast<size_t>(i)] = i;
    ASSERT_EQ(Playing(event->particleEffect), all) << "the systems play on waking";

    // -1 has its 32 bits set, yet system 31 plays on: bits 0 to 30 select a system and the sign
    // bit does not.
    event->StopParticles(-1);
    EXPECT_EQ(Playing(event->particleEffect), std::vector<int32_t>{31}) << "bit 31 never selects";
    // Stopped by hand, as no mask reaches it, so that the next checks start with nothing playing.
    event->particleEffect->begin()[31].Stop();
    event->StartParticles(0);
    EXPECT_EQ(Playing(event->particleEffect), std::vector<int32_t>{}) << "no bits select nothing";
    // INT32_MIN is bit 31 alone, so the mask holds bits 0, 2 and 31, of which 0 and 2 start a
    // system.
    event->StartParticles(0b101 | INT32_MIN);
    EXPECT_EQ(Playing(event->particleEffect), (std::vector<int32_t>{0, 2}));
    scene.RunFrames(10);
    EXPECT_GT(Native(event->particleEffect->begin()[0]).GetParticleCount(), 0u);
    // System 1 was stopped before a frame had run, so it never had time to emit.
    EXPECT_EQ(Native(event->particleEffect->begin()[1]).GetParticleCount(), 0u);
    // Bit 0 stops system 0 and leaves system 2 playing, which shows that a stop touches nothing
    // outside its mask.
    event->StopParticles(0b1);
    EXPECT_EQ(Playing(event->particleEffect), std::vector<int32_t>{2});
}

// The crowd by the line cheers on its animation clip's event, a second into each play of the
// clip, and the cheer is heard in the mix.
TEST(TrackSide, TheCrowdsClipStartsItsCheerASecondIntoEachPlay) {
    // Before the track, whose cheer it loads.
    LoopbackAudio audio;
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    const OrvexEngine::AudioSource cheer =
        OrvexEngine::GameObject::Find("Crowd").GetComponent<OrvexEngine::AudioSource>();
    // Reads the state from the end of the description, after the clip's name, its two values and
    // the play mode.
    const auto playing = [&] { return LoopbackAudio::Describe(cheer).ends_with("playing"); };
    EXPECT_FALSE(playing());
    ASSERT_TRUE(scene.RunUntil(playing, 100));
    EXPECT_NEAR(scene.Time(), 1.0f, 0.05f);
    EXPECT_EQ(LoopbackAudio::Describe(cheer), "CrowdCheer 1.00 1.00 once playing");
    EXPECT_GT(audio.Level(), 0.01);
    // Waits for the first cheer to end, as the next wait would otherwise succeed at once on the
    // same cheer.
    ASSERT_TRUE(scene.RunUntil([&] { return !playing(); }, 100));
    EXPECT_LT(audio.Level(), 0.001);
    ASSERT_TRUE(scene.RunUntil(playing, 500));
    // The second cheer starts 8 s after the first, at 1 + 8 = 9 s, so the clip repeats every 8 s
    // and its event fires again.
    EXPECT_NEAR(scene.Time(), 9.0f, 0.05f);
}

} // namespace
} // namespace Game::TrackSideTests
