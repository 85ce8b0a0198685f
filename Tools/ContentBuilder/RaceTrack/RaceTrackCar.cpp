// Tools/ContentBuilder/RaceTrack/RaceTrackCar.cpp
// The track's car prefab of boxes with its head lights and impact handler, the models (body and
// wheel boxes), skins and metadata of the cars it takes, the loader that hands them out, and the
// spawner's grid slots facing the driving direction.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/data/DataScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/car/CarCollisionEffectHandler.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/drivers/CarGenerator.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/startup/CarAssetPaths.h"
#include "Assets/startup/StartupScripts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include <cctype>
#include <cstring>
#include <numbers>
#include <set>
#include <vector>

namespace Game {
namespace {

// The car frame: heading local +X, up local +Z; the body's box sits on the root's plane.
// Shorter than a grid row, so that cars on the grid stand clear of each other.
const Orvex::Vector3f kBodySize(1.6f, 1.0f, 0.6f);
// Half the body's height, so the box reaches from Z 0 to 0.6 and its underside lies on the root's
// plane.
const Orvex::Vector3f kBodyCentre(0.0f, 0.0f, 0.3f);
// Measured from the car's centre to an axle: the axles lie at X 0.6 and -0.6, 1.2 apart.
constexpr float kWheelBase = 0.6f;
// Likewise from the centre line to a wheel, at Y -0.5 on the left and 0.5 on the right. With a
// half width of 0.12 a wheel reaches from 0.38 to 0.62, past the body's side at 0.5.
constexpr float kTrack = 0.5f;
constexpr float kAxleHeight = 0.3f;
// Wide enough to stand out of the body's sides, so that a car seen from above shows its tyres.
const Orvex::Vector3f kWheelHalfSize(0.17f, 0.12f, 0.17f);
// The head lamps at the body's front corners, shining ahead.
const Orvex::Vector3f kHeadLampLeft(0.8f, -0.35f, 0.1f);
// Counted from the lamps' parent below CarBody, not from the car's root. X 0.8 is the body's front
// face, half its length of 1.6.
const Orvex::Vector3f kHeadLampRight(0.8f, 0.35f, 0.1f);
constexpr float kHeadLampRange = 20.0f;
constexpr float kHeadLampAngle = 40.0f;
// The Euler angles go to EulerToQuaternion in radians: 90 degrees times this is about 1.571. The
// spot angle is passed on in degrees instead.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// The object's script of the class.
template <typename Layout>
Layout* ScriptNamed(Orvex::GameObject& object, const char* className) {
    // Goes through the components in order and takes the first match. Components that are no
    // scripts, and scripts without a managed instance, are passed over.
    for (size_t at = 0; at < object.GetComponentCount(); ++at) {
        auto* script = dynamic_cast<Orvex::ScriptBehaviour*>(object.GetComponentAt(at));
        auto* instance = script != nullptr ? reinterpret_cast<Orvex::ManagedObject*>(script->GetInstance()) : nullptr;
        // Only the class name is compared, and the cast to Layout rests on that alone, so a caller
        // must pass the name that belongs to the layout.
        if (instance != nullptr && std::strcmp(instance->m_Class->GetName(), className) == 0)
            return reinterpret_cast<Layout*>(instance);
    }
    return nullptr;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A failure is only logged and not reported to the caller.
void AddComponent(Orvex::GameObject& object, const char* name) {
    std::string error;
    if (Orvex::AddComponentByName(object, name, error) == nullptr)
        Orvex::PrintfConsole("The race track cannot add %s: %s\n", name, error.c_str());
}

// The query is for the exact class, not a derived one, which is what makes the static cast valid.
template <typename T>
T* ComponentOf(Orvex::GameObject& object) {
    return static_cast<T*>(object.QueryComponentExactType(T::kClassID));
}

} // namespace

// A grid slot lies behind the line, so its lap angle is negative when driving forward and positive
// in reverse. With 10 degrees behind, the yaw comes out as 10 forward and 180 - 10 = 170 in
// reverse.
Orvex::Quaternionf RaceTrack::SlotRotation(int32_t slot, bool reverse) {
    const float behind = SlotDegrees(slot);
    return HeadingOnLap(reverse ? behind : -behind, reverse);
}

Orvex::Quaternionf RaceTrack::HeadingOnLap(float degrees, bool reverse) {
    // Level is Euler X 270; the oval's tangent turns by the lap's angle.
    const float yaw = (reverse ? 180.0f : 0.0f) - degrees;
    // The 270 degrees about X turn the car's local +Z up, leaving its heading along X. At lap
    // angle 0 the car therefore faces +X, or -X in reverse; at 90 degrees the yaw is -90, or 90 in
    // reverse.
    return Orvex::EulerToQuaternion(Orvex::Vector3f(270.0f * kDegrees, yaw * kDegrees, 0.0f));
}

// The position is relative to the parent named in the path: "SteerPivotLeft/WheelFrontLeft" at
// zero sits right on its pivot.
Orvex::GameObject* RaceTrack::CarPart(Orvex::GameObject& prefab, const std::string& path,
                                      std::initializer_list<const char*> components,
                                      const Orvex::Vector3f& localPosition) {
    Orvex::GameObject* part = PrefabChild(prefab, path);
    for (const char* component : components)
        AddComponent(*part, component);
    part->GetTransformComponent()->SetLocalPosition(localPosition);
    return part;
}

// The same box as the body, but shifted by kBodyCentre, because the collider sits on the car's
// root and not on the raised CarBody child.
Orvex::Mesh* RaceTrack::MakeCarColliderMesh(const char* name) {
    return MakeCarMesh(name, kBodySize * 0.5f, kBodyCentre);
}

Orvex::Mesh* RaceTrack::MakeCarMesh(const std::string& name, const Orvex::Vector3f& halfSize,
                                    const Orvex::Vector3f& centre) {
    Orvex::Mesh* mesh = Orvex::ProduceBoxMesh(name.c_str(), halfSize, 0, centre);
    // Listed by id among the track's assets, so callers need not register the mesh themselves.
    m_Assets.push_back(mesh->GetInstanceID());
    return mesh;
}

// Resolved from the id MakeCarPrefab stores, so it has a mesh to give only after that ran.
Orvex::Mesh* RaceTrack::PrefabCarCollider() const {
    return Orvex::PPtr<Orvex::Mesh>::Resolve(m_PrefabCarCollider);
}

Orvex::PhysicMaterial* RaceTrack::CarPhysic() const {
    return Orvex::PPtr<Orvex::PhysicMaterial>::Resolve(m_CarPhysic);
}

// Builds the prefab in order: components on the root, child parts, scripts on the children, then
// the references between them. The references come last because they need the parts and script
// instances to exist. Null means that a script could not be added or found, or that the sound
// sources do not number five.
Orvex::GameObject* RaceTrack::MakeCarPrefab() {
    Orvex::GameObject* car = MakePrefab("RaceCar", {{kRaceCarAssemblyName, "CarBaseLogic"},
                                                    {kRaceCarAssemblyName, "CarBodyRoll"},
                                                    {kRaceCarAssemblyName, "PlayerNameHandler"},
                                                    {kRaceCarAssemblyName, "CarCollisionEffectHandler"},
                                                    {kRaceDriversAssemblyName, "CarGenerator"},
                                                    {kRaceDriversAssemblyName, "WallChecker"}});
    if (car == nullptr)
        return nullptr;
    // The engine's, the skid's, the two nitro sounds' and the impacts' sources.
    for (const char* component :
         {"Rigidbody", "MeshCollider", "AudioSource", "AudioSource", "AudioSource", "AudioSource", "AudioSource"})
        AddComponent(*car, component);
    // The body's one collider is the hull of its box.
    auto* hull = ComponentOf<Orvex::MeshCollider>(*car);
    Orvex::Mesh* prefabHull = MakeCarColliderMesh("RaceCarCollider");
    m_PrefabCarCollider = prefabHull->GetInstanceID();
    // The convex flag is set before the mesh is given, so the collider is already a hull when the
    // mesh arrives.
    hull->SetConvexForLoading(true);
    hull->SetSharedMesh(Orvex::PPtr<Orvex::Mesh>(m_PrefabCarCollider));
    auto* material = static_cast<Orvex::PhysicMaterial*>(Orvex::Object::Produce(
        Orvex::PhysicMaterial::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    // Reset puts in the defaults, so the name must follow it, and OnLoaded comes last, once the
    // values are in place.
    material->Reset();
    material->SetName("CarPhysic");
    material->OnLoaded(0);
    // The id is kept for CarPhysic and also listed among the assets.
    m_CarPhysic = material->GetInstanceID();
    m_Assets.push_back(m_CarPhysic);
    // The lap counter's collider first, where the race's tests look for it.
    Orvex::GameObject* logic = CarPart(*car, "LogicCollider", {"BoxCollider"}, kBodyCentre);
    // The mesh filters of the body and wheels get no mesh here; the boxes lie in the model prefabs
    // that AddCarModel makes.
    CarPart(*car, "CarBody", {"MeshFilter", "MeshRenderer"}, kBodyCentre);
    // As a trigger it only reports overlaps, leaving the hull as the car's solid collider.
    ComponentOf<Orvex::BoxCollider>(*logic)->SetIsTrigger(true);
    // The pivots carry the front wheels' positions, and the wheels hang below them at zero, so
    // that turning a pivot steers its wheel on the spot.
    Orvex::GameObject* pivotLeft = CarPart(*car, "SteerPivotLeft", {}, {kWheelBase, -kTrack, kAxleHeight});
    Orvex::GameObject* pivotRight = CarPart(*car, "SteerPivotRight", {}, {kWheelBase, kTrack, kAxleHeight});
    Orvex::GameObject* frontLeft = CarPart(*car, "SteerPivotLeft/WheelFrontLeft", {"MeshFilter", "MeshRenderer"}, {});
    Orvex::GameObject* frontRight = CarPart(*car, "SteerPivotRight/WheelFrontRight", {"MeshFilter", "MeshRenderer"}, {});
    // The rear wheels do not steer and so are placed directly under the car.
    Orvex::GameObject* rearLeft =
        CarPart(*car, "WheelRearLeft", {"MeshFilter", "MeshRenderer"}, {-kWheelBase, -kTrack, kAxleHeight});
    Orvex::GameObject* rearRight =
        CarPart(*car, "WheelRearRight", {"MeshFilter", "MeshRenderer"}, {-kWheelBase, kTrack, kAxleHeight});
    // 0.2 behind the body's rear face at X -0.8, and close to the ground.
    Orvex::GameObject* dust = CarPart(*car, "DustEmitSource", {}, {-1.0f, 0.0f, 0.1f});
    // The beams start 0.2 ahead of the front face. AddCarModel writes the same numbers into each
    // car's data, so both places must change together.
    Orvex::GameObject* beamLeft = CarPart(*car, "BeamLeft", {}, {1.0f, -0.4f, 0.4f});
    Orvex::GameObject* beamRight = CarPart(*car, "BeamRight", {}, {1.0f, 0.4f, 0.4f});
    // The computer driver's look-out for cars ahead.
    Orvex::GameObject* avoidance = CarPart(*car, "AvoidanceTrigger", {"BoxCollider"}, {3.0f, 0.0f, kAxleHeight});
    // A solid box here, centred 3.0 ahead of the root, would push other cars away instead of
    // noticing them.
    ComponentOf<Orvex::BoxCollider>(*avoidance)->SetIsTrigger(true);
    // The head lamps three levels below the car, as the PC lights find it; the group goes on day
    // tracks.
    Orvex::GameObject* lamps[] = {CarPart(*car, "CarBody/HeadLights/HeadLightLeft", {"Light"}, kHeadLampLeft),
                                  CarPart(*car, "CarBody/HeadLights/HeadLightRight", {"Light"}, kHeadLampRight)};
    // The lamp paths above bring in the HeadLights group, so this must follow them. The chain
    // stops at the first script that fails, and the result is carried through the lamp loop and
    // tested once below.
    bool scripts = AddScript(*logic, kRaceControlAssemblyName, "CarLapCounterHandler") &&
                   AddScript(*avoidance, kRaceDriversAssemblyName, "CarAICollisionHandler") &&
                   AddScript(*PrefabChild(*car, "CarBody/HeadLights"), kRaceCarAssemblyName, "HeadLightHandler");
    for (Orvex::GameObject* lamp : lamps) {
        auto* light = ComponentOf<Orvex::Light>(*lamp);
        light->SetType(Orvex::kLightSpot);
        light->SetRange(kHeadLampRange);
        light->SetSpotAngle(kHeadLampAngle);
        // A spot shines along its local forward: the car's heading.
        lamp->GetTransformComponent()->SetLocalRotation(
            Orvex::EulerToQuaternion(Orvex::Vector3f(0.0f, 90.0f * kDegrees, 0.0f)));
        // `scripts` is tested first, so after one failure no further script is added, though the
        // lamps still get their settings.
        scripts = scripts && AddScript(*lamp, kRaceCarAssemblyName, "HeadLightHandlerPC");
    }

    auto* logicScript = ScriptNamed<CarBaseLogic>(*car, "CarBaseLogic");
    auto* roll = ScriptNamed<CarBodyRoll>(*car, "CarBodyRoll");
    auto* generator = ScriptNamed<CarGenerator>(*car, "CarGenerator");
    // All are checked before the first field is written.
    if (!scripts || logicScript == nullptr || roll == nullptr || generator == nullptr)
        return nullptr;
    // The array order is front left, front right, rear left, rear right; the pivots below likewise
    // go left before right.
    logicScript->carTyres = ArrayOfHandles<OrvexEngine::Transform>(
        {frontLeft->GetTransformComponent(), frontRight->GetTransformComponent(), rearLeft->GetTransformComponent(),
         rearRight->GetTransformComponent()});
    logicScript->carSteeringPivot = ArrayOfHandles<OrvexEngine::Transform>(
        {pivotLeft->GetTransformComponent(), pivotRight->GetTransformComponent()});
    // A script is itself a managed object and is assigned as it is, while engine components have
    // to go through HandleOf.
    logicScript->carBodyRoll = roll;
    logicScript->dustEmitSource = HandleOf<OrvexEngine::Transform>(dust->GetTransformComponent());
    generator->carBaseLogic = logicScript;
    // Despite its name the field takes the mesh collider, not the material made above.
    generator->physicMaterial = HandleOf<OrvexEngine::MeshCollider>(hull);
    generator->beamLeft = HandleOf<OrvexEngine::Transform>(beamLeft->GetTransformComponent());
    generator->beamRight = HandleOf<OrvexEngine::Transform>(beamRight->GetTransformComponent());
    generator->steerPivotLeft = HandleOf<OrvexEngine::Transform>(pivotLeft->GetTransformComponent());
    generator->steerPivotRight = HandleOf<OrvexEngine::Transform>(pivotRight->GetTransformComponent());
    generator->wheelReerLeft = HandleOf<OrvexEngine::Transform>(rearLeft->GetTransformComponent());
    generator->wheelReerRight = HandleOf<OrvexEngine::Transform>(rearRight->GetTransformComponent());
    // PrefabChild is asked again for a path already made and gives that same child.
    generator->body = HandleOf<OrvexEngine::MeshFilter>(ComponentOf<Orvex::MeshFilter>(*PrefabChild(*car, "CarBody")));
    generator->frontLeftwheel = HandleOf<OrvexEngine::MeshFilter>(ComponentOf<Orvex::MeshFilter>(*frontLeft));
    generator->frontRightwheel = HandleOf<OrvexEngine::MeshFilter>(ComponentOf<Orvex::MeshFilter>(*frontRight));
    generator->rearLeftwheel = HandleOf<OrvexEngine::MeshFilter>(ComponentOf<Orvex::MeshFilter>(*rearLeft));
    generator->rearRightwheel = HandleOf<OrvexEngine::MeshFilter>(ComponentOf<Orvex::MeshFilter>(*rearRight));
    auto* impacts = ScriptNamed<CarCollisionEffectHandler>(*car, "CarCollisionEffectHandler");
    if (impacts == nullptr)
        return nullptr;
    // The sources in the order they were added: engine, skid, nitro firing, empty tank, impacts.
    std::vector<OrvexEngine::AudioSource> sources;
    // Sources are told apart by their position alone, so adding an AudioSource in between, or
    // reordering them, would swap the sounds.
    for (size_t at = 0; at < car->GetComponentCount(); ++at)
        if (auto* source = dynamic_cast<Orvex::AudioSource*>(car->GetComponentAt(at)))
            sources.push_back(HandleOf<OrvexEngine::AudioSource>(source));
    // Guards the fixed indices 0 to 4 below against a source that could not be added.
    if (sources.size() != 5)
        return nullptr;
    logicScript->carAudio = sources[0];
    logicScript->carAudio_Skidding = sources[1];
    logicScript->asNitroFire = sources[2];
    logicScript->asNitroEmpty = sources[3];
    impacts->m_sourceToPlayFrom = sources[4];
    return car;
}

// Folder and skin go by the mapped model number, which several car numbers can share, while the
// car's name uses the number passed in.
bool RaceTrack::AddCarModel(Orvex::ResourceManager& resources, int32_t carNo) {
    const int32_t modelNo = CarAssetPaths::MapCarNumber(carNo, true, "", 0);
    const std::string folder = "Car/" + std::to_string(modelNo);
    Orvex::GameObject* model = MakePrefab((folder + "/Model").c_str(), {});
    Orvex::GameObject* data = MakePrefab((folder + "/Data").c_str(), {{kDataAssemblyName, "CarPrefabData"}});
    if (model == nullptr || data == nullptr)
        return false;
    // Body and wheels are centred on their own origin, because the prefab's children already hold
    // their offsets; a shifted body mesh would be raised twice. Only the collider carries its
    // offset in the mesh.
    const std::pair<const char*, Orvex::Mesh*> parts[] = {
        {"Body", MakeCarMesh(folder + "/Body", kBodySize * 0.5f, Orvex::Vector3f(0, 0, 0))},
        {"FrontWheel", MakeCarMesh(folder + "/FrontWheel", kWheelHalfSize, Orvex::Vector3f(0, 0, 0))},
        {"RearWheel", MakeCarMesh(folder + "/RearWheel", kWheelHalfSize, Orvex::Vector3f(0, 0, 0))},
        {"CarCollider", MakeCarColliderMesh((folder + "/CarCollider").c_str())}};
    // Each part becomes a child of the model whose mesh filter holds the box, with no renderer.
    for (const auto& [part, mesh] : parts) {
        Orvex::GameObject* holder = PrefabChild(*model, part);
        AddComponent(*holder, "MeshFilter");
        ComponentOf<Orvex::MeshFilter>(*holder)->SetSharedMesh(Orvex::PPtr<Orvex::Mesh>(mesh->GetInstanceID()));
    }
    auto* values = ScriptNamed<CarPrefabData>(*data, "CarPrefabData");
    if (values == nullptr)
        return false;
    values->carName = Orvex::ManagedStringFromUTF8(("Car" + std::to_string(carNo)).c_str());
    values->engineSound = static_cast<int32_t>(EngineSound::Racer);
    values->beamLeft = {1.0f, -0.4f, 0.4f};
    values->beamRight = {1.0f, 0.4f, 0.4f};
    // The same wheel positions as in MakeCarPrefab, from the same constants, so that the data and
    // the prefab agree.
    values->steerPivotLeft = {kWheelBase, -kTrack, kAxleHeight};
    values->steerPivotRight = {kWheelBase, kTrack, kAxleHeight};
    values->wheelReerLeft = {-kWheelBase, -kTrack, kAxleHeight};
    values->wheelReerRight = {-kWheelBase, kTrack, kAxleHeight};
    // Resource paths are entered in lower case, so "Car/7/Model" is listed as "car/7/model", while
    // the prefab keeps its mixed-case name.
    resources.AddResource(Lower(folder + "/Model").c_str(), Orvex::PPtr<Orvex::Object>(model->GetInstanceID()));
    resources.AddResource(Lower(folder + "/Data").c_str(), Orvex::PPtr<Orvex::Object>(data->GetInstanceID()));
    return AddCarSkin(resources, Lower(folder + "/Skin"), modelNo);
}

// The spawner must already carry its Spawner script. False is returned at the first part that
// fails.
bool RaceTrack::AddCars(Orvex::ResourceManager& resources, Orvex::GameObject& spawner) {
    Orvex::GameObject* prefab = MakeCarPrefab();
    auto* spawning = ScriptNamed<Spawner>(spawner, "Spawner");
    if (prefab == nullptr || spawning == nullptr)
        return false;
    spawning->carPrefab = HandleOf<OrvexEngine::GameObject>(prefab);
    std::set<int32_t> folders;
    // The peers' numbers come first, followed by kGridSlots consecutive numbers. Where a peer and
    // a grid car share a model, the peer's number therefore names it.
    std::vector<int32_t> carNos(std::begin(kPeerCarNos), std::end(kPeerCarNos));
    for (int32_t carNo = kFirstCarNo; carNo < kFirstCarNo + kGridSlots; ++carNo)
        carNos.push_back(carNo);
    for (int32_t carNo : carNos) {
        // The set holds model numbers. If two cars map to the same one, the second insert fails
        // and AddCarModel is skipped, so no resource path is entered twice.
        if (folders.insert(CarAssetPaths::MapCarNumber(carNo, true, "", 0)).second && !AddCarModel(resources, carNo))
            return false;
    }
    // The grid slots are the spawner's children, level and facing the way they race.
    for (int32_t slot = 0; slot < kGridSlots; ++slot) {
        // Slots count from 0 but names from 1: slot 0 gives "RaceSpawn1" and "RaceSpawn_Reverse1",
        // each with its own place and heading.
        for (const bool reverse : {false, true}) {
            Orvex::GameObject* point = Make((reverse ? "RaceSpawn_Reverse" : "RaceSpawn") + std::to_string(slot + 1),
                                            GridSlot(slot, reverse), {});
            point->GetTransformComponent()->SetRotation(SlotRotation(slot, reverse));
            Parent(*point, spawner);
        }
    }
    if (!AddCrewCards(resources) || !AddCarEffects())
        return false;
    // The loader the spawner asks for each car's parts.
    Make("AssetBundleManager", Orvex::Vector3f(0, 0, 0), {});
    return AddScript(*Find("AssetBundleManager"), kStartupAssemblyName, "AssetBundleManager");
}

} // namespace Game
