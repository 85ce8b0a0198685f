/*
 * Builds a complete race scene in code: a circular track with ground, road, wall, sky, markers,
 * cameras and scripts, plus the prefabs the race loads by name. Build registers tags, makes the
 * prefabs and then the scene's named objects, and ends by filling in the race controller's fields.
 * Every object made is remembered by instance id in lists for scene objects, prefabs, assets and
 * script assets, which Find, the activation passes and the destructor work through. Build has to
 * succeed before Activate or ActivateAsStored wakes the scene. A failed step makes Build return
 * false, and the destructor clears what the lists hold.
 */
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"
#include "Tools/ContentBuilder/Screens/WrittenTween.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include "Assets/data/DataScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/Vector3Utility.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {
namespace {

// A tag's place in this list decides the number it is registered under, so new tags belong at the
// end; inserting one earlier renumbers those after it.
constexpr const char* kUserTags[] = {"Car",     "GhostCar",  "PlayerCar", "IgnoreMe", "ReverseObject", "ForwardObject",
                                     "Rain",    "RainOn",    "RainOff",   "Obstacles", "sky"};
// Layer numbers are fixed here, while the wall looks its layer up by name. The display and result
// layers are also masked out of the main camera by number, through the same constants.
constexpr std::pair<int32_t, const char*> kNamedLayers[] = {{RaceTrack::kHudLayer, "HUD"}, {RaceTrack::kResultLayer, "RaceResult"}, {10, "Obstacles"},
                                                            {11, "Walls"}};
// The offset of a lane from the track's line, not the gap between lanes: the two cars of a grid
// row stand at -2.5 and +2.5, 5 units apart.
constexpr float kLaneWidth = 2.5f;
// What the player sees: green grass, a grey road of pieces round the line, and the skies.
constexpr std::array<uint8_t, 4> kGrassColour = {64, 140, 60, 255};
// Shared by the road and the wall, so that their pieces line up: 32 pieces of 11.25 degrees each.
constexpr int32_t kRoadPieces = 32;
constexpr std::array<uint8_t, 4> kWallColour = {150, 75, 50, 255};
constexpr float kWallHeight = 1.0f;
constexpr float kWallThickness = 0.5f;
constexpr float kTopViewPitch = 55.0f;
// Angles along the lap from the start line. The start camera stands 16 degrees away from the line
// and looks at the point 4 degrees away, so it faces the grid and the line beyond; the reverse
// camera mirrors this.
constexpr float kStartCamDegrees = 16.0f;
constexpr float kGridLookDegrees = 4.0f;
constexpr float kEndCamDegrees = 12.0f;
// Serves as both the height of a slab's centre and half its thickness, so a slab reaches from 0,
// the top of the ground, to 0.04.
constexpr float kRoadHeight = 0.02f;
constexpr Orvex::Vector3f kSkyHalfSize(450.0f, 200.0f, 450.0f);
constexpr std::pair<const char*, std::array<uint8_t, 4>> kSkies[] = {
    {"sky", {110, 175, 235, 255}}, {"sky_n", {20, 24, 60, 255}}, {"sky_r", {130, 140, 150, 255}}};

// Component lists handed to the object factory end with a null pointer; without it the factory
// would read past the array.
const char* const kTransformOnly[] = {"Transform", nullptr};

// The cast checks no class: the caller must name the layout of the script that the query finds.
// GameLogic carries two scripts, with BaseGameLogic attached first, so their order is best left
// alone. The result is null when the object has no script.
template <typename Layout>
Layout* ScriptOf(Orvex::GameObject& object) {
    auto* script =
        static_cast<Orvex::ScriptBehaviour*>(object.QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

} // namespace

// Names already known are skipped, so repeated calls, one for each Build, do no harm. Numbers come
// from the index and not from a running count: "PlayerCar", at index 2, takes kFirstUserTag + 2
// even if the two before it were known.
void RegisterRaceTags() {
    for (size_t i = 0; i < std::size(kUserTags); ++i) {
        if (Orvex::TagManager::StringToTag(kUserTags[i]) < 0)
            Orvex::TagManager::RegisterDefaultTag(Orvex::TagManager::kFirstUserTag + static_cast<int32_t>(i),
                                                 kUserTags[i]);
    }
    for (const auto& [layer, name] : kNamedLayers) {
        if (Orvex::TagManager::StringToLayer(name) < 0)
            Orvex::TagManager::RegisterDefaultLayer(layer, name);
    }
}

// Teardown runs from users to what they use: scene objects and prefabs, then meshes, materials and
// textures, then script assets. The sky's material has to be looked up first, while the sky object
// and its renderer still exist.
RaceTrack::~RaceTrack() {
    // The copy of the sky's material the race made its own goes with the track.
    if (Orvex::GameObject* sky = Find("sky")) {
        auto* renderer = static_cast<Orvex::Renderer*>(sky->QueryComponentDerivedFrom(Orvex::Renderer::kClassID));
        const int32_t material = renderer != nullptr && renderer->GetMaterialCount() > 0
                                     ? renderer->GetMaterial(0).GetInstanceID()
                                     : 0;
        // If the race never replaced the material, it is the one MakeMaterial recorded, and the
        // search prevents a second entry. With no material the id is 0, and the asset loop below
        // passes over ids that resolve to nothing.
        if (std::find(m_Assets.begin(), m_Assets.end(), material) == m_Assets.end())
            m_Assets.push_back(material);
    }
    // Newest first, so parts go before the prefab or holder made ahead of them. Each id is
    // resolved at its own turn because an object may already be gone, destroyed during the race or
    // along with its parent.
    for (auto ids : {&m_Roots, &m_Prefabs}) {
        for (auto it = ids->rbegin(); it != ids->rend(); ++it) {
            if (Orvex::GameObject* object = Orvex::PPtr<Orvex::GameObject>::Resolve(*it))
                Orvex::DestroyObjectHighLevel(object, true);
        }
    }
    for (const int32_t asset : m_Assets) {
        if (Orvex::Object* object = Orvex::PPtr<Orvex::Object>::Resolve(asset))
            Orvex::DestroySingleObject(object);
    }
    // Last, once no component names them.
    for (const auto& [klass, id] : m_ScriptAssets) {
        if (Orvex::Object* script = Orvex::PPtr<Orvex::Object>::Resolve(id))
            Orvex::DestroySingleObject(script);
    }
}

// Zero degrees is the point at -Z, and the angle grows towards +X: 0 gives (0, 1, -kRadius) and 90
// gives (kRadius, 1, 0). A positive lane offset lies outside the line, a negative one inside. The
// height is 1 throughout, so callers that need another set y themselves.
Orvex::Vector3f RaceTrack::PointOnLap(float degrees, float laneOffset) {
    const double angle = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float radius = kRadius + laneOffset;
    return Orvex::Vector3f(static_cast<float>(radius * std::sin(angle)), 1.0f,
                           static_cast<float>(-radius * std::cos(angle)));
}

// Integer division puts two slots in a row: slots 0 and 1 share the first row, and slot 5 falls in
// row 2, at kFirstRowDegrees + 2 * kGridRowDegrees.
float RaceTrack::SlotDegrees(int32_t slot) {
    return kFirstRowDegrees + kGridRowDegrees * static_cast<float>(slot / 2);
}

Orvex::Vector3f RaceTrack::GridSlot(int32_t slot, bool reverse) {
    const float behind = SlotDegrees(slot);
    const float lane = (slot % 2 == 0 ? -1.0f : 1.0f) * kLaneWidth;
    return PointOnLap(reverse ? behind : -behind, lane);
}

// Searches the objects Make created, parented ones included, but not the prefabs. With duplicate
// names the first one made wins, and a destroyed object is skipped. Much of Build relies on these
// exact names.
Orvex::GameObject* RaceTrack::Find(const std::string& name) const {
    for (int32_t id : m_Roots) {
        Orvex::GameObject* object = Orvex::PPtr<Orvex::GameObject>::Resolve(id);
        if (object != nullptr && name == object->GetName())
            return object;
    }
    return nullptr;
}

// The object is created inactive and waits for an activation pass, which lets scripts, parents and
// fields be set before it wakes. It joins m_Roots, and the destructor later removes it.
Orvex::GameObject* RaceTrack::Make(const std::string& name, const Orvex::Vector3f& position,
                                   std::initializer_list<const char*> components, const char* tag) {
    std::vector<const char*> names = {"Transform"};
    names.insert(names.end(), components.begin(), components.end());
    names.push_back(nullptr);
    Orvex::GameObject* object = Orvex::CreateGameObjectWithHideFlags(name.c_str(), false, 0, names.data());
    object->GetTransformComponent()->SetPosition(position);
    // The tag must be registered beforehand: an unknown name gives a negative number, which does
    // not survive the cast. This is why Build registers the tags before it makes its first object.
    if (tag != nullptr)
        object->SetTag(static_cast<uint16_t>(Orvex::TagManager::StringToTag(tag)));
    m_Roots.push_back(object->GetInstanceID());
    return object;
}

// The child stays in m_Roots after it gains a parent, so that list holds more than top-level
// objects; Activate tells the two kinds apart by their parent.
void RaceTrack::Parent(Orvex::GameObject& child, Orvex::GameObject& parent) {
    child.GetTransformComponent()->SetParent(parent.GetTransformComponent());
}

// Finds the class by name in the global namespace of the assembly. A missing assembly and a
// missing class end the same way, with a console line and null, which callers pass on as a failed
// build.
Orvex::ScriptBehaviour* RaceTrack::AttachScript(Orvex::GameObject& object, const char* assembly, const char* className) {
    Orvex::ManagedImage* image = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(assembly);
    Orvex::ManagedClass* klass = image != nullptr ? image->FindClass("", className) : nullptr;
    if (klass == nullptr) {
        Orvex::PrintfConsole("The race track has no class %s in %s\n", className, assembly);
        return nullptr;
    }
    return AttachScript(object, *klass);
}

Orvex::ScriptBehaviour* RaceTrack::AttachScript(Orvex::GameObject& object, Orvex::ManagedClass& klass) {
    auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
        Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    script->SetScript(ScriptAssetFor(klass), nullptr);
    object.AttachComponent(*script);
    WrittenTween::KeepCurve(*script);
    return script;
}

// Each class's components share one script asset, which a written track stores as their script.
Orvex::PPtr<Orvex::ScriptAsset> RaceTrack::ScriptAssetFor(Orvex::ManagedClass& klass) {
    // A class seen for the first time gets an entry with id 0, which resolves to nothing, so an
    // asset is created. The reference writes its id back into the map. An asset destroyed in the
    // meantime is replaced by the same path.
    auto& id = m_ScriptAssets[&klass];
    if (Orvex::PPtr<Orvex::ScriptAsset>::Resolve(id) == nullptr)
        id = Orvex::ScriptAsset::CreateForClass(reinterpret_cast<Orvex::ScriptingClass*>(&klass))->GetInstanceID();
    return Orvex::PPtr<Orvex::ScriptAsset>(id);
}

// Scripts go on the root in the order given, then the optional member function adds the children.
Orvex::GameObject* RaceTrack::MakePrefab(const char* name,
                                         std::initializer_list<std::pair<const char*, const char*>> scripts,
                                         bool (RaceTrack::*children)(Orvex::GameObject&)) {
    Orvex::GameObject* prefab = Orvex::CreateGameObjectWithHideFlags(name, false, 0, kTransformOnly);
    // Recorded before the steps that can fail, so that the destructor also removes a half-built
    // prefab.
    m_Prefabs.push_back(prefab->GetInstanceID());
    for (const auto& [assembly, className] : scripts) {
        if (!AddScript(*prefab, assembly, className))
            return nullptr;
    }
    if (children != nullptr && !(this->*children)(*prefab))
        return nullptr;
    // An asset: awake only in its copies.
    prefab->SetIsPersistent(true);
    // The persistent mark has to be set by now, or the prefab itself would wake instead of its
    // copies.
    prefab->Activate();
    return prefab;
}

// Walks a path such as "Driver/Speed/Value" one name at a time and makes each missing part, so
// paths with a common beginning share their parents. Among children of the same name the first is
// taken. An empty path returns the prefab itself.
Orvex::GameObject* RaceTrack::PrefabChild(Orvex::GameObject& prefab, const std::string& path) {
    Orvex::Transform* parent = prefab.GetTransformComponent();
    size_t start = 0;
    while (start < path.size()) {
        // On the last name find returns npos, which min cuts to the path's length; start then
        // lands one past the end and the loop stops. For "Driver/Speed", end is 6 and the next
        // start 7, then end is 12 and start 13.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        Orvex::Transform* found = nullptr;
        for (size_t child = 0; child < parent->GetChildrenCount() && found == nullptr; ++child) {
            if (std::string(parent->GetChild(child)->GetGameObject()->GetName()) == name)
                found = parent->GetChild(child);
        }
        if (found == nullptr) {
            Orvex::GameObject* made = Orvex::CreateGameObjectWithHideFlags(name.c_str(), false, 0, kTransformOnly);
            // Recorded after its parent, so the destructor's backward pass reaches it first.
            m_Prefabs.push_back(made->GetInstanceID());
            made->GetTransformComponent()->SetParent(parent);
            // Part of an asset, active in its copies.
            made->SetIsPersistent(true);
            made->Activate();
            found = made->GetTransformComponent();
        }
        parent = found;
        start = end + 1;
    }
    return parent->GetGameObject();
}

// Run by MakePrefab on the still inactive root. Each step is joined to the result so far with &&,
// so after a first failure no further script is attached and the false result reaches Build
// through a null prefab.
bool RaceTrack::AddHudWidgets(Orvex::GameObject& hud) {
    bool scripts = true;
    for (const char* row : {"1", "2", "3"}) {
        for (const char* cell : {"Rank", "LapTime"})
            scripts = scripts && AddScript(*PrefabChild(hud, std::string(kLapRank) + "/" + row + "/" + cell),
                                           kUIAssemblyName, "UILabel");
    }
    // The board shows once its first lap is in.
    PrefabChild(hud, kLapRank)->GetTransformComponent()->SetLocalScale(Orvex::Vector3f(0, 0, 0));
    scripts = scripts && AddScript(*PrefabChild(hud, kRemainTimeText), kUIAssemblyName, "UILabel");

    // The crew bonus panel: a block for each member, the mechanic's hidden until one is found.
    Orvex::GameObject* crew = PrefabChild(hud, kCrewBonus);
    scripts = scripts && AddScript(*crew, kUIAssemblyName, "TweenPosition");
    // The slide-in waits for the race's set-up to start it.
    if (auto* tween = static_cast<Orvex::ScriptBehaviour*>(crew->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID)))
        tween->SetEnabled(false);
    const std::string panel = std::string(kCrewBonus) + "/";
    for (const char* label : {"Driver/Speed/Value", "Driver/Accel1/Value", "Driver/Accel2/Value", "Driver/Accel3/Value",
                              "Driver/Label_lv", "Driver/Name", "Mechanic/NitroVol/Value", "Mechanic/NitroPower/Value",
                              "Mechanic/NitroCharge/Value", "Mechanic/NitroSpeed/Value", "Mechanic/Label_lv",
                              "Mechanic/Name"})
        scripts = scripts && AddScript(*PrefabChild(hud, panel + label), kUIAssemblyName, "UILabel");
    for (const char* block : {"Driver", "Mechanic"}) {
        const std::string texture = panel + block + "/Texture";
        scripts = scripts && AddScript(*PrefabChild(hud, texture), kUIAssemblyName, "UITexture") &&
                  AddScript(*PrefabChild(hud, texture + "/Grade"), kUIAssemblyName, "UISprite") &&
                  AddScript(*PrefabChild(hud, texture + "/Texture_frame"), kUIAssemblyName, "UITexture");
    }
    PrefabChild(hud, panel + "NoMechanic");

    // The mission subject, large and at the side, both hidden until a mission race shows them.
    for (const char* label : {"Camera/Anchor/Panel/MissionSubject/Mode", "Camera/Anchor/Panel/MissionSubject/Subject",
                              "Camera/Anchor/Panel/MissionSubjectLeft/Subject"})
        scripts = scripts && AddScript(*PrefabChild(hud, label), kUIAssemblyName, "UILabel");
    // SetActive comes after the labels are in place. PrefabChild returns the parts made above and
    // creates the ones that are named here for the first time, such as "SkipBG" in the next loop.
    for (const char* hidden : {"Camera/Anchor/Panel/MissionSubject", "Camera/Anchor/Panel/MissionSubjectLeft",
                               "Camera/Anchor/Panel/BG"})
        PrefabChild(hud, hidden)->SetActive(false);
    for (const char* hidden : {"Mechanic", "SkipBG"})
        PrefabChild(hud, panel + hidden)->SetActive(false);
    return scripts && AddDisplay(hud);
}

// Tags and layers come first because Make and AddWall look them up by name. The prefabs follow, as
// the display is needed again for the drivers' objects. The scene's fields are written last, once
// every object they point to exists.
bool RaceTrack::Build(Orvex::ResourceManager& resources, Orvex::Font* font) {
    RegisterRaceTags();
    // The font is kept by id, with 0 standing for none.
    m_Font = font != nullptr ? font->GetInstanceID() : 0;
    Orvex::GameObject* hud =
        MakePrefab("Hud/HUD_UI", {}, &RaceTrack::AddHudWidgets);
    Orvex::GameObject* sound = MakePrefab("StartSound", {{kStartupAssemblyName, "StartSoundHandler"}});
    if (hud == nullptr || sound == nullptr)
        return false;
    resources.AddResource("hud/hud_ui", Orvex::PPtr<Orvex::Object>(hud->GetInstanceID()));
    resources.AddResource("sounds/startsound", Orvex::PPtr<Orvex::Object>(sound->GetInstanceID()));

    Orvex::GameObject* logic = Make("GameLogic", Orvex::Vector3f(0, 0, 0), {});
    Make("Spawner", Orvex::Vector3f(0, 0, 0), {});
    Orvex::GameObject* eye = Make("Main Camera", Orvex::Vector3f(0, 60, -60), {"Camera"}, "MainCamera");
    // The race, without the display's and the result screens' layers, which their own cameras draw.
    static_cast<Orvex::Camera*>(eye->QueryComponentExactType(Orvex::Camera::kClassID))
        ->SetCullingMask(~((1u << kHudLayer) | (1u << kResultLayer) | (1u << kTutorialLayer)));
    Orvex::GameObject* names = Make("MPNames", Orvex::Vector3f(0, 0, 0), {});
    // A name tag for every car and one more for the ghost, which takes the number after them.
    for (int32_t car = 0; car <= m_Cars; ++car)
        Parent(*Make("MPNameText" + std::to_string(car), Orvex::Vector3f(0, 0, 0), {"GUIText"}), *names);
    Make("CarShader", Orvex::Vector3f(0, 0, 0), {});
    // The top view looks down on the car from behind, along the track's +Z.
    eye->GetTransformComponent()->SetRotation(
        Orvex::EulerToQuaternion(Orvex::Vector3f(kTopViewPitch * std::numbers::pi_v<float> / 180.0f, 0.0f, 0.0f)));
    // The countdown's poses look along the grid at its cars, the sky behind them; the end's at the line.
    MakePose("StartCam", PointOnLap(-kStartCamDegrees) + Orvex::Vector3f(0, 5, 0), PointOnLap(-kGridLookDegrees));
    MakePose("ReverseStartCam", PointOnLap(kStartCamDegrees) + Orvex::Vector3f(0, 5, 0), PointOnLap(kGridLookDegrees));
    // Placed 12 degrees past the line at a height of 9 (the lap's 1 plus 8), looking back at the
    // line itself.
    MakePose("EndCam", PointOnLap(kEndCamDegrees) + Orvex::Vector3f(0, 8, 0), PointOnLap(0.0f));
    bool scripts = AddScript(*logic, kRaceControlAssemblyName, "BaseGameLogic") &&
                   AddScript(*logic, kRaceControlAssemblyName, "GlobalEventController") &&
                   AddScript(*Find("Spawner"), kRaceDriversAssemblyName, "Spawner") &&
                   AddScript(*Find("CarShader"), kDataAssemblyName, "CarShader");

    scripts = scripts && AddCars(resources, *Find("Spawner"));
    Orvex::GameObject* markers = Make("LapMarkers", Orvex::Vector3f(0, 0, 0), {});
    // Steps of 45 degrees close the circle with eight markers, so the step and kMarkers have to
    // change together. Marker 2 stands at 90 degrees, a quarter of the lap on.
    for (int32_t marker = 0; marker < kMarkers; ++marker) {
        const float degrees = 45.0f * static_cast<float>(marker);
        Orvex::GameObject* box = Make("Marker" + std::to_string(marker), PointOnLap(degrees), {"BoxCollider"});
        // The race turns a marker about its own up axis for a reverse race.
        box->GetTransformComponent()->SetRotation(HeadingOnLap(degrees, false));
        auto* collider = static_cast<Orvex::BoxCollider*>(box->QueryComponentExactType(Orvex::BoxCollider::kClassID));
        // A trigger reports a car's passage without stopping it.
        collider->SetIsTrigger(true);
        collider->SetSize(Orvex::Vector3f(kMarkerSize, kMarkerSize, kMarkerSize));
        scripts = scripts && AddScript(*box, kRaceControlAssemblyName, "LapCounter");
        // The holder stands at the origin unturned, so the marker's position and rotation read the
        // same under it as in the world. The road and wall holders rely on this too.
        Parent(*box, *markers);
    }
    // The shadow planes start at a height of 0.05, just above the road's surface at 0.04.
    Orvex::GameObject* shadows = Make("Cars_Shadows", Orvex::Vector3f(0, 0, 0), {});
    for (int32_t car = 0; car < m_Cars; ++car)
        Parent(*Make("ShadowPlane" + std::to_string(car), Orvex::Vector3f(0, 0.05f, 0), {}), *shadows);
    // One bare object for each of these tags, without a collider, placed beneath the ground slab,
    // which reaches from -1 to 0.
    for (const char* tag : {"ReverseObject", "ForwardObject", "RainOn", "RainOff", "Obstacles"})
        Make(std::string(tag) + "Box", Orvex::Vector3f(0, -5, 0), {}, tag);
    scripts = scripts && AddRain() && AddSky(resources);
    Orvex::GameObject* ground = Make("Ground", Orvex::Vector3f(0, -0.5f, 0), {"BoxCollider", "MeshFilter", "MeshRenderer"});
    ground->SetLayer(kGroundLayer);
    // The collider takes full sizes and Dress takes half sizes. Both describe a slab one unit
    // thick, and with its centre at -0.5 its top lies at 0, the height on which the road and wall
    // are based.
    static_cast<Orvex::BoxCollider*>(ground->QueryComponentExactType(Orvex::BoxCollider::kClassID))
        ->SetSize(Orvex::Vector3f(2 * kWorldHalfSize, 1, 2 * kWorldHalfSize));
    scripts = scripts && Dress(*ground, Orvex::Vector3f(kWorldHalfSize, 0.5f, kWorldHalfSize), kGrassColour) &&
              AddRoad() && AddWall();

    scripts = scripts && AddDriverObjects(*hud);
    scripts = scripts && AddTrackZones();
    // Among the game data's assets, where the game's settings name it.
    if (scripts)
        resources.AddResource(kPickupResource, Orvex::PPtr<Orvex::Object>(m_PickupPrefab));
    scripts = scripts && AddResultPrefabs(resources);
    return scripts && SetSceneFields();
}

// The sky box with a material of its own, and the clear, night and rain skies it takes, small plain
// textures under "SkyTexture/" by those names.
bool RaceTrack::AddSky(Orvex::ResourceManager& resources) {
    Orvex::GameObject* sky = Make("sky", Orvex::Vector3f(0, 100, 0), {"MeshFilter", "MeshRenderer"}, "sky");
    Orvex::Material* material = MakeMaterial("sky", RaceTrackShaders::SkyShaderText());
    if (material == nullptr)
        return false;
    // A box round the whole track, seen from inside, its floor below the ground.
    Orvex::Mesh* dome = Orvex::ProduceBoxMesh("Sky", kSkyHalfSize, 0, Orvex::Vector3f(0, -100, 0));
    m_Assets.push_back(dome->GetInstanceID());
    static_cast<Orvex::MeshFilter*>(sky->QueryComponentExactType(Orvex::MeshFilter::kClassID))
        ->SetSharedMesh(Orvex::PPtr<Orvex::Mesh>(dome->GetInstanceID()));
    // The main texture's slot, empty until the race names the sky.
    int32_t mainTex = Orvex::FastPropertyName::kNotInitialised;
    Orvex::FastPropertyName::Init(mainTex, "_MainTex");
    material->SetSavedTexture(mainTex, Orvex::PPtr<Orvex::Texture>());
    auto* renderer = static_cast<Orvex::Renderer*>(sky->QueryComponentDerivedFrom(Orvex::Renderer::kClassID));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(Orvex::PPtr<Orvex::Material>(material->GetInstanceID()), 0);
    // Each sky is registered under "skytexture/" and its own name, "sky_n" as "skytexture/sky_n",
    // so the names in kSkies are also the lookup keys.
    for (const auto& [name, colour] : kSkies) {
        Orvex::Texture2D* texture = MakePlainTexture(name, kSkyTextureSize, kSkyTextureSize, colour);
        if (texture == nullptr)
            return false;
        resources.AddResource((std::string("skytexture/") + name).c_str(),
                              Orvex::PPtr<Orvex::Object>(texture->GetInstanceID()));
    }
    return true;
}

// The qualified TextAsset::SetScript stores the text without going through the shader's own
// SetScript, the one MakeShader uses to parse. Bad shader text is therefore not reported here;
// null means that an object could not be made.
Orvex::Material* RaceTrack::MakeMaterial(const char* what, const char* shaderText) {
    auto* shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    // Stored as text, which the player parses against its device.
    if (shader != nullptr)
        shader->TextAsset::SetScript(shaderText);
    Orvex::Material* material = shader != nullptr ? Orvex::Material::CreateMaterial(*shader, 0) : nullptr;
    if (material == nullptr) {
        Orvex::PrintfConsole("The race track's %s material cannot be made\n", what);
        return nullptr;
    }
    // From here on the destructor takes care of both, so callers must not destroy the material
    // themselves.
    m_Assets.push_back(shader->GetInstanceID());
    m_Assets.push_back(material->GetInstanceID());
    return material;
}

// No rotation can be found when the position and target coincide, and then no object is made at
// all. Poses that SetSceneFields looks up by name therefore need a target clearly apart from their
// position.
void RaceTrack::MakePose(const std::string& name, const Orvex::Vector3f& position, const Orvex::Vector3f& target) {
    Orvex::Quaternionf look;
    if (Orvex::LookRotationToQuaternion(target - position, Orvex::Vector3f(0, 1, 0), look))
        Make(name, position, {})->GetTransformComponent()->SetRotation(look);
}

// The object must have been made with a MeshFilter and a renderer, as both are used without a
// check. Each call makes a material and a mesh of its own, so recolouring one road piece leaves
// the others alone.
bool RaceTrack::Dress(Orvex::GameObject& object, const Orvex::Vector3f& halfSize, const std::array<uint8_t, 4>& colour) {
    Orvex::Material* material = MakeMaterial(object.GetName(), RaceTrackShaders::PlainShaderText());
    if (material == nullptr)
        return false;
    int32_t color = Orvex::FastPropertyName::kNotInitialised;
    Orvex::FastPropertyName::Init(color, "_Color");
    // Bytes become fractions, 140 turning into about 0.549. The array's fourth value is not used;
    // the colour is set opaque.
    material->SetSavedColor(color, Orvex::ColorRGBAf(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f));
    Orvex::Mesh* mesh = Orvex::ProduceBoxMesh(object.GetName(), halfSize, 0);
    m_Assets.push_back(mesh->GetInstanceID());
    static_cast<Orvex::MeshFilter*>(object.QueryComponentExactType(Orvex::MeshFilter::kClassID))
        ->SetSharedMesh(Orvex::PPtr<Orvex::Mesh>(mesh->GetInstanceID()));
    auto* renderer = static_cast<Orvex::Renderer*>(object.QueryComponentDerivedFrom(Orvex::Renderer::kClassID));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(Orvex::PPtr<Orvex::Material>(material->GetInstanceID()), 0);
    return true;
}

// The road along the oval's line, a flat slab a piece, just over the grass; only the ground
// holds the cars.
bool RaceTrack::AddRoad() {
    Orvex::GameObject* road = Make("Road", Orvex::Vector3f(0, 0, 0), {});
    // A piece is as long as its share of the circle plus half a unit, so that straight neighbours
    // overlap at the line instead of leaving gaps.
    const float length = 2.0f * std::numbers::pi_v<float> * kRadius / kRoadPieces + 0.5f;
    for (int32_t piece = 0; piece < kRoadPieces; ++piece) {
        const float degrees = 360.0f * static_cast<float>(piece) / kRoadPieces;
        Orvex::Vector3f at = PointOnLap(degrees);
        at.y = kRoadHeight;
        Orvex::GameObject* slab = Make("Road" + std::to_string(piece), at, {"MeshFilter", "MeshRenderer"});
        // Along the tangent, as a car on the line heads.
        slab->GetTransformComponent()->SetRotation(
            Orvex::EulerToQuaternion(Orvex::Vector3f(0.0f, -degrees * std::numbers::pi_v<float> / 180.0f, 0.0f)));
        // The slab's length lies along its own X axis, which the yaw turns onto the tangent: piece
        // 8, at 90 degrees, is turned by -90 and runs along Z. A change of axis here needs a
        // matching change of rotation.
        if (!Dress(*slab, Orvex::Vector3f(length * 0.5f, kRoadHeight, kRoadHalfWidth), kRoadColour))
            return false;
        Parent(*slab, *road);
    }
    return true;
}

// Low enough for the camera to look over, high enough to stop a car, just inside the road's edge.
bool RaceTrack::AddWall() {
    Orvex::GameObject* wall = Make("Wall", Orvex::Vector3f(0, 0, 0), {});
    const uint32_t layer = static_cast<uint32_t>(Orvex::TagManager::StringToLayer("Walls"));
    wall->SetLayer(layer);
    // Despite its name this is a lane offset, negative for the inside. Adding half the thickness
    // puts the wall's outer face exactly on the road's inner edge.
    const float radius = -kRoadHalfWidth - kWallThickness * 0.5f;
    // Measured on the wall's own smaller circle; the road's piece length would make the blocks
    // overlap more.
    const float length = 2.0f * std::numbers::pi_v<float> * (kRadius + radius) / kRoadPieces + 0.5f;
    const Orvex::Vector3f halfSize(length * 0.5f, kWallHeight * 0.5f, kWallThickness * 0.5f);
    for (int32_t piece = 0; piece < kRoadPieces; ++piece) {
        const float degrees = 360.0f * static_cast<float>(piece) / kRoadPieces;
        Orvex::Vector3f at = PointOnLap(degrees, radius);
        // Half the height, so that the block stands on the ground with its top at 1.
        at.y = kWallHeight * 0.5f;
        Orvex::GameObject* block =
            Make("Wall" + std::to_string(piece), at, {"BoxCollider", "MeshFilter", "MeshRenderer"});
        block->SetLayer(layer);
        block->GetTransformComponent()->SetRotation(
            Orvex::EulerToQuaternion(Orvex::Vector3f(0.0f, -degrees * std::numbers::pi_v<float> / 180.0f, 0.0f)));
        // The collider wants the full size where the mesh takes half, hence the doubling; the two
        // have to stay the same shape so that cars stop where the wall is seen.
        static_cast<Orvex::BoxCollider*>(block->QueryComponentExactType(Orvex::BoxCollider::kClassID))
            ->SetSize(halfSize * 2.0f);
        if (!Dress(*block, halfSize, kWallColour))
            return false;
        Parent(*block, *wall);
    }
    return true;
}

// Unlike the other objects, this one is activated at once, so its script cannot rely on parts made
// later. If the script is missing the result is null, but the bare object stays in the scene's
// list.
Orvex::GameObject* RaceTrack::AddSceneObject(const std::string& name, const char* assembly, const char* className) {
    Orvex::GameObject* object = Make(name, Orvex::Vector3f(0, 0, 0), {});
    if (!AddScript(*object, assembly, className))
        return nullptr;
    object->Activate();
    return object;
}

// Writes straight into the script's managed instance, so it needs the controller attached and the
// camera and pose objects made. False means the controller's script has no instance.
bool RaceTrack::SetSceneFields() {
    auto* controller = ScriptOf<BaseGameLogic>(*Find("GameLogic"));
    if (controller == nullptr)
        return false;
    controller->mainCam = HandleOf<OrvexEngine::Transform>(Find("Main Camera")->GetTransformComponent());
    const auto poses = [](Orvex::GameObject* pose) {
        // The controller holds its start poses as arrays; each gets a managed array with a single
        // entry.
        auto* array = reinterpret_cast<ArrayOf<OrvexEngine::GameObject>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), 1));
        *array->begin() = HandleOf<OrvexEngine::GameObject>(pose);
        return array;
    };
    controller->startCams = poses(Find("StartCam"));
    controller->reverseCams = poses(Find("ReverseStartCam"));
    controller->endCam0 = HandleOf<OrvexEngine::GameObject>(Find("EndCam"));
    return true;
}

// In the order of making, parented objects included and destroyed ones left out.
std::vector<Orvex::GameObject*> RaceTrack::SceneObjects() const {
    std::vector<Orvex::GameObject*> objects;
    for (int32_t id : m_Roots) {
        if (Orvex::GameObject* object = Orvex::PPtr<Orvex::GameObject>::Resolve(id))
            objects.push_back(object);
    }
    return objects;
}

std::vector<Orvex::Object*> RaceTrack::ScriptAssets() const {
    std::vector<Orvex::Object*> scripts;
    for (const auto& [klass, id] : m_ScriptAssets) {
        if (Orvex::Object* script = Orvex::PPtr<Orvex::Object>::Resolve(id))
            scripts.push_back(script);
    }
    return scripts;
}

// The counterpart of Activate for a track that is to be stored: every object is marked persistent
// before it is activated, the same order MakePrefab uses, so the scripts do not wake here.
void RaceTrack::ActivateAsStored() {
    for (Orvex::GameObject* object : SceneObjects()) {
        object->SetIsPersistent(true);
        object->Activate();
    }
}

// Wakes the scene for running. The controller is held back to the very end, so that it finds the
// other objects awake and their bodies and boxes loaded.
void RaceTrack::Activate() {
    Orvex::GameObject* logic = Find("GameLogic");
    // Children first, which wake with their parents.
    for (const bool roots : {false, true}) {
        // The first pass takes objects with a parent and the second those without, so "Marker0" is
        // activated before "LapMarkers".
        for (int32_t id : m_Roots) {
            Orvex::GameObject* object = Orvex::PPtr<Orvex::GameObject>::Resolve(id);
            if (object != nullptr && object != logic &&
                (object->GetTransformComponent()->GetParent() == nullptr) == roots)
                object->Activate();
        }
    }
    // A separate pass after every other object has been activated. Ids are resolved afresh, so an
    // object that went away while the scene woke is skipped. On each object the body is loaded
    // before its box.
    for (int32_t id : m_Roots) {
        Orvex::GameObject* object = Orvex::PPtr<Orvex::GameObject>::Resolve(id);
        if (object == nullptr)
            continue;
        if (auto* body = static_cast<Orvex::Rigidbody*>(object->QueryComponentExactType(Orvex::Rigidbody::kClassID)))
            body->OnLoaded(0);
        if (auto* box = static_cast<Orvex::BoxCollider*>(object->QueryComponentExactType(Orvex::BoxCollider::kClassID)))
            box->OnLoaded(0);
    }
    logic->Activate();
}

} // namespace Game
