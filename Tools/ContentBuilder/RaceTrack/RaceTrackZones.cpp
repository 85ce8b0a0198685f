// The track's side: three pickup spawn points on the line, a boom gate and a door across it, an
// auto-accelerator on the outer apron, off the cars' line, the ring of force-respawn zones beyond
// the apron, the crowd by the line, which cheers on its animation's events, the end camera's view
// and the pickup prefab the game's settings hold.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race/track/BoomGateTrigger.h"
#include "Assets/race/track/DoorTrigger.h"
#include "Assets/race/track/AutoAccelerator.h"
#include "Assets/race/track/PickupTransmitter.h"
#include "Assets/race/track/AudioEvent.h"
#include "Assets/race/track/TrackScripts.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/ToneClip.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Game {
namespace {

constexpr float kZoneSize = 8.0f;
constexpr float kPickupSize = 1.5f;
constexpr float kDoorOffset = 3.0f;
constexpr float kEndFieldOfView = 48.0f;
constexpr float kEndFarClip = 900.0f;
constexpr float kRespawnZoneHeight = 8.0f;
// The crowd on the outer apron by the line, and how often it cheers.
constexpr float kCrowdOffset = RaceTrack::kRoadHalfWidth + 5.0f;
constexpr const char* kCrowdCheer = "CrowdCheer";
constexpr double kCheerFrequency = 520.0;
constexpr float kCheerEvery = 8.0f;
constexpr float kCheerAt = 1.0f;

template <typename Layout>
Layout* ScriptOn(Orvex::GameObject& object) {
    auto* script =
        static_cast<Orvex::ScriptBehaviour*>(object.QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

OrvexEngine::Transform TransformHandle(Orvex::GameObject& object) {
    return OrvexEngine::Transform(
        Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object.GetTransformComponent())));
}

void MakeTrigger(Orvex::GameObject& object, float size) {
    auto* collider = static_cast<Orvex::BoxCollider*>(object.QueryComponentExactType(Orvex::BoxCollider::kClassID));
    collider->SetIsTrigger(true);
    collider->SetSize(Orvex::Vector3f(size, size, size));
}

} // namespace

Orvex::GameObject* RaceTrack::ZoneOnLap(const std::string& name, float degrees, float laneOffset, const char* className) {
    Orvex::GameObject* zone = Make(name, PointOnLap(degrees, laneOffset), {"BoxCollider"});
    MakeTrigger(*zone, kZoneSize);
    return AddScript(*zone, kRaceTrackAssemblyName, className) ? zone : nullptr;
}

bool RaceTrack::AddTrackZones() {
    Orvex::GameObject* points = Make("PickupZones", Orvex::Vector3f(0, 0, 0), {});
    for (int32_t zone = 1; zone <= kPickupZones; ++zone)
        Parent(*Make("PickupZone" + std::to_string(zone), PointOnLap(kPickupZoneDegrees[zone - 1]), {}), *points);

    Orvex::GameObject* gate = ZoneOnLap("BoomGate", kBoomGateDegrees, 0.0f, "BoomGateTrigger");
    Orvex::GameObject* door = ZoneOnLap("Door", kDoorDegrees, 0.0f, "DoorTrigger");
    Orvex::GameObject* push = ZoneOnLap("AutoAccelerator", kApronDegrees, kApronOffset, "AutoAccelerator");
    if (gate == nullptr || door == nullptr || push == nullptr || !AddRespawnRing() || !AddCrowd())
        return false;
    Orvex::GameObject* boom = Make("Boom", PointOnLap(kBoomGateDegrees), {});
    Parent(*boom, *gate);
    ScriptOn<BoomGateTrigger>(*gate)->gateTF = TransformHandle(*boom);
    Orvex::GameObject* left = Make("DoorLeft", PointOnLap(kDoorDegrees, -kDoorOffset), {});
    Orvex::GameObject* right = Make("DoorRight", PointOnLap(kDoorDegrees, kDoorOffset), {});
    Parent(*left, *door);
    Parent(*right, *door);
    ScriptOn<DoorTrigger>(*door)->leftDoor = TransformHandle(*left);
    ScriptOn<DoorTrigger>(*door)->rightDoor = TransformHandle(*right);
    AutoAccelerator* accelerator = ScriptOn<AutoAccelerator>(*push);
    accelerator->accel = kAutoAcceleration;
    accelerator->accelTime = kAutoAccelerationSeconds;

    // The end camera's own view, which the main camera takes after the finish; it renders nothing itself.
    Orvex::GameObject* end = Find("EndCam");
    const char* const camera[] = {"Camera", nullptr};
    Orvex::AddComponentsByName(*end, camera);
    auto* endCamera = static_cast<Orvex::Camera*>(end->QueryComponentExactType(Orvex::Camera::kClassID));
    endCamera->SetFieldOfView(kEndFieldOfView);
    endCamera->SetFar(kEndFarClip);
    endCamera->SetEnabled(false);

    Orvex::GameObject* pickup =
        MakePrefab("Pickup", {{kRaceTrackAssemblyName, "PickupTransmitter"}}, &RaceTrack::AddPickupCollider);
    if (pickup == nullptr)
        return false;
    m_PickupPrefab = pickup->GetInstanceID();
    return true;
}

// Each zone a box across its sector of the ring, from the apron's edge to the world's, wide enough
// at the outer edge to meet its neighbours and tall enough to catch a car in the air.
bool RaceTrack::AddRespawnRing() {
    Orvex::GameObject* ring = Make("ForceRespawnZones", Orvex::Vector3f(0, 0, 0), {});
    const float depth = kWorldHalfSize - kRespawnRingInner;
    const float width = 2.0f * kWorldHalfSize * std::tan(std::numbers::pi_v<float> / kRespawnZones) + 1.0f;
    for (int32_t zone = 0; zone < kRespawnZones; ++zone) {
        const float degrees = 360.0f * static_cast<float>(zone) / kRespawnZones;
        Orvex::GameObject* box = ZoneOnLap("ForceRespawn" + std::to_string(zone + 1), degrees,
                                           kRespawnRingInner + depth * 0.5f - kRadius, "ForceRespawn");
        if (box == nullptr)
            return false;
        box->GetTransformComponent()->SetRotation(
            Orvex::EulerToQuaternion(Orvex::Vector3f(0.0f, -degrees * std::numbers::pi_v<float> / 180.0f, 0.0f)));
        static_cast<Orvex::BoxCollider*>(box->QueryComponentExactType(Orvex::BoxCollider::kClassID))
            ->SetSize(Orvex::Vector3f(width, kRespawnZoneHeight, depth));
        Parent(*box, *ring);
    }
    return true;
}

// The crowd's animation plays its clip over and over, each time starting the crowd's sounds (all
// of them, mask 0) through its clip-event receiver.
bool RaceTrack::AddCrowd() {
    Orvex::GameObject* crowd = Make("Crowd", PointOnLap(0.0f, kCrowdOffset), {"AudioSource"});
    Orvex::ScriptBehaviour* events = AttachScript(*crowd, kRaceTrackAssemblyName, "AudioEvent");
    Orvex::AudioClip* cheer = MakeToneClip(kCrowdCheer, kCheerFrequency);
    m_Assets.push_back(cheer->GetInstanceID());
    Orvex::AnimationEvent start;
    start.time = kCheerAt;
    start.functionName = "StartSounds";
    Orvex::AnimationClip* clip = Orvex::MakeTimelineClip(kCrowdCheer, kCheerEvery, {start});
    Orvex::AnimatorController* controller = clip != nullptr ? Orvex::MakeOnceController(kCrowdCheer, *clip) : nullptr;
    if (clip != nullptr)
        m_Assets.push_back(clip->GetInstanceID());
    if (events == nullptr || controller == nullptr)
        return false;
    clip->GetRuntimeClip()->m_LoopTime = true;
    m_Assets.push_back(controller->GetInstanceID());
    // Bound as a loaded one is, for the races that play the track without writing it.
    controller->OnLoaded(0);
    auto* source = static_cast<Orvex::AudioSource*>(crowd->QueryComponentExactType(Orvex::AudioSource::kClassID));
    source->SetAudioClip(cheer);
    source->SetPlayOnAwake(false);
    ScriptOn<AudioEvent>(*crowd)->audioSource = ArrayOfHandles<OrvexEngine::AudioSource>({source});
    std::string error;
    auto* animator = static_cast<Orvex::Animator*>(Orvex::AddComponentByName(*crowd, "Animator", error));
    if (animator == nullptr)
        return false;
    animator->SetController(Orvex::PPtr<Orvex::RuntimeAnimatorController>(controller->GetInstanceID()));
    return true;
}

bool RaceTrack::AddPickupCollider(Orvex::GameObject& pickup) {
    const char* const collider[] = {"BoxCollider", nullptr};
    Orvex::AddComponentsByName(pickup, collider);
    MakeTrigger(pickup, kPickupSize);
    return true;
}

Orvex::GameObject* RaceTrack::PickupPrefab() const {
    return Orvex::PPtr<Orvex::GameObject>::Resolve(m_PickupPrefab);
}

} // namespace Game
