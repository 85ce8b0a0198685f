// Tools/ContentBuilder/RaceTrack/RaceTrack.h
#pragma once
// A small oval race track of boxes in the running engine, as a race scene holds it: the race
// controller on "GameLogic", the spawner, the main camera with its start, reverse and end poses,
// "MPNames", "CarShader", eight grid slots each way, eight lap markers "Marker0" to "Marker7" under
// "LapMarkers" (marker 0 on the line), the cars' shadow planes, the tagged direction, weather and
// obstacle objects, the sky, the ground on layer 16 and the walls; the display and the countdown
// sound as the resources "Hud/HUD_UI" and "Sounds/StartSound"; the result frame "Race/RaceResult",
// its pop-up "Popup/Panel-Popup" and the modes' result screens "Race/<mode>"; the car prefab the spawner copies
// for each car, with the cars' models and metadata as "Car/<n>/Model" and "Car/<n>/Data" and the
// loader that hands them out. The tags and layers are registered
// with the tag manager first. The objects are built inactive and activated together, so the race
// controller wakes with every field the scene gives it.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/ContentBuilder/Screens/ScreenContent.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <span>
#include <utility>
#include <vector>

namespace Orvex {
class Camera;
class Component;
class Font;
class GameObject;
class ManagedClass;
class Material;
class Mesh;
class PhysicMaterial;
class ScriptAsset;
class ScriptBehaviour;
struct ScriptBehaviourLayout;
class Object;
class ResourceManager;
class Texture2D;
} // namespace Orvex

namespace Game {

struct GameSettings;
struct UIAtlas;
struct GameUIHandler;
struct AtlasCell;
struct RankChangeAnimationHandler;
struct UIButton;
class ScreenBuilder;

class RaceTrack : public ScreenContent {
public:
    static constexpr int32_t kMarkers = 8;
    static constexpr int32_t kCars = 4;
    static constexpr int32_t kGridSlots = 8;
    static constexpr float kRadius = 40.0f;
    static constexpr float kMarkerSize = 12.0f;
    // The road's half width either side of the oval's line.
    static constexpr float kRoadHalfWidth = 7.0f;
    // The track's world: the grass square, which ends where its ground collider does, so that a car
    // driven past it falls and is put back.
    static constexpr float kWorldHalfSize = 2 * kRadius;
    static constexpr int32_t kGroundLayer = 16;
    // The display's, the result screens' and the tutorial's layers, which their own cameras draw.
    static constexpr int32_t kHudLayer = 8;
    static constexpr int32_t kResultLayer = 9;
    static constexpr int32_t kTutorialLayer = 12;
    static constexpr const char* kHudPanel = "Camera/Anchor/Panel/";
    // The mission rank's form, wider than the display, which its camera's fit shows whole.
    static constexpr int32_t kRankFormWidth = 620;
    // The road's grey, which the camera looks down on from behind the player's car.
    static constexpr std::array<uint8_t, 4> kRoadColour = {90, 90, 100, 255};
    static constexpr int32_t kSkyTextureSize = 4;
    // The cars' numbers the track has models and metadata for: this one and the seven after it.
    static constexpr int32_t kFirstCarNo = 1000;
    // And the cars the game's loopback peer gives a new player and races against.
    static constexpr int32_t kPeerCarNos[] = {1011, 2011, 2021};
    // The computer drivers' lines: points on each, and the slow line's lane off the centre. A driver
    // steers for the point after the one it has reached and never brakes, so the points stand close
    // (7.5 degrees apart): with farther ones a tuned car under nitro runs wide off this tight oval.
    static constexpr int32_t kLinePoints = 48;
    static constexpr float kSlowLineOffset = -1.0f;
    // Below the HUD.
    static constexpr const char* kLapRank = "Camera/Anchor/Panel/LapRank";
    static constexpr const char* kRemainTimeText = "Camera/Anchor/Panel/MessageWindow/RemainTimeText";
    static constexpr const char* kCrewBonus = "Camera/Anchor/PanelCrewBonus";
    static constexpr const char* kSteeringSlider = "Camera/PanelSlider/Slider";
    // The track side: "PickupZone1".. on the line, the boom gate and the door across it, the
    // auto-accelerator on the outer apron, clear of the cars' line, and beyond the apron a ring of
    // force-respawn zones "ForceRespawn1".. out to the world's edge, which put a car that ran off
    // the road back at its last marker.
    static constexpr int32_t kPickupZones = 3;
    static constexpr float kPickupZoneDegrees[kPickupZones] = {100.0f, 190.0f, 280.0f};
    static constexpr float kBoomGateDegrees = 150.0f;
    static constexpr float kDoorDegrees = 240.0f;
    static constexpr float kApronDegrees = 60.0f;
    static constexpr float kApronOffset = 16.0f;
    static constexpr int32_t kRespawnZones = 24;
    static constexpr float kRespawnRingInner = kRadius + 22.0f;
    static constexpr float kAutoAcceleration = 5.0f;
    static constexpr float kAutoAccelerationSeconds = 1.0f;

    // A track with that many cars, "Car0" on, up to one for each grid slot.
    explicit RaceTrack(int32_t cars = kCars) : m_Cars(std::clamp(cars, 1, kGridSlots)) {}
    ~RaceTrack();
    RaceTrack(const RaceTrack&) = delete;
    RaceTrack& operator=(const RaceTrack&) = delete;

    // Registers the prefabs with the resources; false, with a line, when a class is missing. The
    // display's texts are drawn in the font, when one is given.
    bool Build(Orvex::ResourceManager& resources, Orvex::Font* font = nullptr);
    // Wakes the scene's objects, the race controller last.
    void Activate();
    // Every scene object, parents before their children as built.
    std::vector<Orvex::GameObject*> SceneObjects() const;
    // The script assets of the track's script components, one a class.
    std::vector<Orvex::Object*> ScriptAssets() const;
    // Marks every scene object active as a written scene stores it, waking none: each becomes an
    // asset first, so the track is only fit for writing after.
    void ActivateAsStored();

    Orvex::GameObject* Find(const std::string& name) const;
    // One more active scene object with one script, gone with the track; null, with a line, when
    // the class is missing.
    Orvex::GameObject* AddSceneObject(const std::string& name, const char* assembly, const char* className);
    // The pickup the game's settings place: a trigger with its pickup's transmitter, among the
    // resources at that path.
    static constexpr const char* kPickupResource = "race/pickup";
    Orvex::GameObject* PickupPrefab() const;
    // The cars' collider material the game's settings hand the car generator, and the hull the
    // car prefab's convex mesh collider starts with (a model's "CarCollider" replaces it).
    Orvex::PhysicMaterial* CarPhysic() const;
    Orvex::Mesh* PrefabCarCollider() const;
    // The point on the oval's centre line at the angle in degrees, counted from the line in the
    // driving direction (marker k stands at k * 45 degrees).
    static Orvex::Vector3f PointOnLap(float degrees, float laneOffset = 0.0f);
    // Slots two by two behind the line, the reverse grid mirrored. The computer drivers all steer
    // for the same point of their line at the start; with each row a line point behind the one
    // ahead, a row reaches that point as the row ahead leaves it, and the cars fall in one behind
    // another instead of meeting there.
    static constexpr float kFirstRowDegrees = 3.0f;
    static constexpr float kGridRowDegrees = 360.0f / kLinePoints;
    // How far behind the line the slot stands, in degrees of the lap.
    static float SlotDegrees(int32_t slot);
    static Orvex::Vector3f GridSlot(int32_t slot, bool reverse);
    // A car on the slot stands level and faces the way its grid races.
    static Orvex::Quaternionf SlotRotation(int32_t slot, bool reverse);
    // The car frame's pose at the angle of the lap: level, along the oval's tangent in the driving
    // direction, against it in reverse. A lap marker stands so, since a car put back on the track
    // takes its marker's pose.
    static Orvex::Quaternionf HeadingOnLap(float degrees, bool reverse);

    // The cars' looks and effects (RaceTrackEffects.cpp): each model's skin "Car/<n>/Skin", a square
    // of the model's own paint with a toy's glass and lamps painted on; the crew cards
    // "Driver/crew_dr_<NN>s_<driverNo>" of these drivers, each of its own size; the shared emitters,
    // the impact handler and the spray prefabs, which the game's settings hold for the cars.
    static constexpr int32_t kSkinSize = 64;
    static constexpr int32_t kCrewCardDrivers[] = {11005, 11012};
    static std::array<uint8_t, 4> SkinColour(int32_t modelNo);
    // The windows' glass every skin shows, off its middle, which keeps the paint.
    static constexpr std::array<uint8_t, 4> kSkinGlass = {35, 60, 95, 255};
    static std::pair<int32_t, int32_t> CrewCardSize(int32_t driverNo);
    void GiveCarEffects(GameSettings& settings) const;

private:
    // The described screens' objects below their prefabs, for the screens' builder.
    Orvex::GameObject* ScreenChild(Orvex::GameObject& screen, const std::string& path) override;
    Orvex::ScriptBehaviour* AddScreenScript(Orvex::GameObject& object, Orvex::ManagedClass& klass) override;
    bool AddMessageButton(Orvex::GameObject& object, Orvex::ScriptBehaviourLayout& target, const char* method,
                          float width, float height) override;

    Orvex::GameObject* Make(const std::string& name, const Orvex::Vector3f& position,
                            std::initializer_list<const char*> components, const char* tag = nullptr);
    // A material of the shader's text, kept with the track's assets; null with a line when it fails.
    Orvex::Material* MakeMaterial(const char* what, const char* shaderText);
    // A box mesh of that size on the object's filter and a plain material of the colour on its renderer.
    bool Dress(Orvex::GameObject& object, const Orvex::Vector3f& halfSize, const std::array<uint8_t, 4>& colour);
    bool AddRoad();
    // The wall along the road's inner edge, a piece a road piece, on the layer the computer drivers'
    // wall rays see.
    bool AddWall();
    // A camera pose at the position looking at the target.
    void MakePose(const std::string& name, const Orvex::Vector3f& position, const Orvex::Vector3f& target);
    // A legacy emitter that emits only when asked, with an animator that ages its particles and a
    // renderer that draws them as billboards of the material.
    Orvex::GameObject* MakeEmitter(const std::string& name, const Orvex::Material& material);
    // The rain tagged "Rain" over the track: stretched drops the race starts in wet weather.
    bool AddRain();
    bool AddScript(Orvex::GameObject& object, const char* assembly, const char* className) {
        return AttachScript(object, assembly, className) != nullptr;
    }
    // The component added, null with a line when the class is missing.
    Orvex::ScriptBehaviour* AttachScript(Orvex::GameObject& object, const char* assembly, const char* className);
    Orvex::ScriptBehaviour* AttachScript(Orvex::GameObject& object, Orvex::ManagedClass& klass);
    Orvex::PPtr<Orvex::ScriptAsset> ScriptAssetFor(Orvex::ManagedClass& klass);
    void Parent(Orvex::GameObject& child, Orvex::GameObject& parent);
    // An asset object with its scripts and the children `children` gives it.
    Orvex::GameObject* MakePrefab(const char* name, std::initializer_list<std::pair<const char*, const char*>> scripts,
                                  bool (RaceTrack::*children)(Orvex::GameObject&) = nullptr);
    // The prefab's object at the path below it, those on the way made as needed.
    Orvex::GameObject* PrefabChild(Orvex::GameObject& prefab, const std::string& path);
    // The lap-time board's rows, the message line, the crew bonus panel and the mission subject.
    bool AddHudWidgets(Orvex::GameObject& hud);
    // The display's own widgets, panels, controls, start lights and mini-map (RaceTrackHud.cpp).
    bool AddDisplay(Orvex::GameObject& hud);
    // The display's atlas, font and layout, and its camera over the race (RaceTrackHudArt.cpp).
    // An atlas of one-colour cells and drawn pictures on the object, its texture and material kept
    // with the track.
    UIAtlas* AddAtlas(Orvex::GameObject& object, const char* name, std::span<const AtlasCell> cells,
                      std::span<const Orvex::PictureCell> pictures = {});
    bool DressDisplay(Orvex::GameObject& hud, GameUIHandler& display);
    // The mission rank panel's rows and next button on the display's atlas
    // (RaceTrackMissionRankArt.cpp).
    bool DressMissionRank(Orvex::GameObject& hud, GameUIHandler& display, UIAtlas& atlas);
    bool AddMissionRankNext(Orvex::GameObject& hud, GameUIHandler& display, UIAtlas& atlas);
    // The brake's, the nitro bolts' and the arrows' touch areas and the slider's box
    // (RaceTrackHudControls.cpp).
    bool AddControlTouchAreas(Orvex::GameObject& hud);
    bool AddPauseButtons(Orvex::GameObject& hud, GameUIHandler& display);
    // An orthographic camera over the race that draws only the layer, above cameras of less depth.
    static void SetDisplayCamera(Orvex::Camera& camera, int32_t layer, float depth);
    // The display's camera on the object fitted to the window: the display as laid on a phone's
    // upright screen, and whole in a narrower window and while its rank form or options show;
    // false when the fit's script is missing.
    bool FitDisplayCamera(Orvex::GameObject& eye, Orvex::GameObject& hud);
    // The result pages' camera fitted so that the widest page shows whole in a portrait window.
    bool FitResultCamera(Orvex::GameObject& eye);
    bool SetSceneFields();
    // The car prefab "RaceCar" on the spawner, the cars' "Car/<n>/Model" and "Car/<n>/Data", the
    // spawner's grid slots and the loader.
    bool AddCars(Orvex::ResourceManager& resources, Orvex::GameObject& spawner);
    Orvex::GameObject* MakeCarPrefab();
    bool AddCarModel(Orvex::ResourceManager& resources, int32_t carNo);
    // A hull of the car's body box, gone with the track.
    Orvex::Mesh* MakeCarColliderMesh(const char* name);
    Orvex::GameObject* CarPart(Orvex::GameObject& prefab, const std::string& path,
                               std::initializer_list<const char*> components, const Orvex::Vector3f& localPosition);
    // The player's driver and its slider on the display; the computer drivers' lines and manager.
    bool AddDriverObjects(Orvex::GameObject& hud);
    bool AddSky(Orvex::ResourceManager& resources);
    // The result frame, its pop-up and the modes' result screens (RaceTrackResults.cpp).
    bool AddResultPrefabs(Orvex::ResourceManager& resources);
    bool AddResultFrame(Orvex::GameObject& frame);
    // The shop's limited offer on the frame's panel, its buttons wired to the offer.
    bool AddLimitSeller(Orvex::GameObject& panel);
    // The result frame's camera and panel, and the cup, mission and practice pages' atlas, font and
    // layout (RaceTrackResultArt.cpp).
    bool DressResultFrame(Orvex::GameObject& frame);
    bool DressCupResult(Orvex::GameObject& screen);
    bool DressMissionResult(Orvex::GameObject& screen);
    bool DressLeagueResult(Orvex::GameObject& screen);
    // The race ranking's page when race, else the standings'.
    bool DressLeagueRankChange(Orvex::GameObject& screen, bool race);
    bool DressCupRankChange(Orvex::GameObject& screen);
    bool DressPracticeResult(Orvex::GameObject& screen);
    // The words on a clan page's two header bands, a won race's and a lost one's.
    struct HeaderWords {
        const char* success;
        const char* fail;
    };
    // A clan page's looks, its own labels (the large one first) under its header.
    bool DressClanResult(Orvex::GameObject& screen, std::initializer_list<const char*> labels, HeaderWords words);
    struct PageArt;
    bool DressResultPage(Orvex::GameObject& screen, const PageArt& art);
    // The common pop-up's panel over the pages, its atlas, font and the forms' looks.
    bool DressPopup(Orvex::GameObject& popup);
    // The limited offer's panel, atlas, sprites and texts.
    bool DressLimitSeller(Orvex::GameObject& panel);
    struct PanelArt;
    bool DressPanel(Orvex::GameObject& object, const PanelArt& art);
    // The page's result animation on an animator of its own, whose events its scripts take.
    bool AddResultAnimation(Orvex::GameObject& screen, const char* name);
    bool AddPopupWidgets(Orvex::GameObject& popup);
    bool AddLeagueResult(Orvex::GameObject& screen);
    bool AddPracticeResult(Orvex::GameObject& screen);
    bool AddCupResult(Orvex::GameObject& screen);
    bool AddMissionResult(Orvex::GameObject& screen);
    bool AddSpecialMissionResult(Orvex::GameObject& screen);
    // The mission page's gained-part panel with its background's collider, and the page's tap hint.
    bool AddGainParts(ScreenBuilder& layout);
    bool AddCupRankChange(Orvex::GameObject& screen);
    bool AddLeagueRaceRankChange(Orvex::GameObject& screen);
    bool AddLeagueRankChange(Orvex::GameObject& screen);
    bool AddClanAttackResult(Orvex::GameObject& screen);
    bool AddClanDefenceResult(Orvex::GameObject& screen);
    bool AddClanMissionResult(Orvex::GameObject& screen);
    bool AddClanRecordResult(Orvex::GameObject& screen);
    struct ScreenParts;
    bool AddRankRow(ScreenParts& parts, const std::string& row, float y, float otherY);
    bool AddRowSlide(Orvex::GameObject& row, float y, float otherY);
    bool AddSlotRows(ScreenParts& parts);
    RankChangeAnimationHandler* AddRankChangeEnd(Orvex::GameObject& screen);
    // The animator the marker plays; the animation's controller is the artist's, so none is bound.
    bool AddMarkerAnimator(Orvex::GameObject& end, RankChangeAnimationHandler* marker);
    // A button on the object whose taps call the target's method by name; its new collider, null on failure.
    Orvex::Component* AddButton(Orvex::GameObject& object, Orvex::ScriptBehaviourLayout* target, const char* method);
    // The button's taps call the target's method; its collider takes the size when one is given.
    Orvex::Component* WireButton(Orvex::GameObject& object, UIButton& button, Orvex::ScriptBehaviourLayout* target,
                                 const char* method, float width = 0.0f, float height = 0.0f);
    template <typename Screen>
    void AddExperienceBar(Screen& page, ScreenParts& parts);
    template <typename Screen>
    bool AddClanResult(Orvex::GameObject& screen, const char* className,
                       std::initializer_list<const char*> labels, HeaderWords words);
    // The script's own layout, null with a line when the class is missing.
    template <typename Layout>
    Layout* ResultScript(Orvex::GameObject& object, const char* assembly, const char* className);
    // The track side's zones and the pickup prefab.
    bool AddTrackZones();
    bool AddRespawnRing();
    bool AddCrowd();
    Orvex::GameObject* ZoneOnLap(const std::string& name, float degrees, float laneOffset, const char* className);
    bool AddPickupCollider(Orvex::GameObject& pickup);
    // The cars' skins, crew cards, shared emitters and spray prefabs.
    bool AddCarSkin(Orvex::ResourceManager& resources, const std::string& path, int32_t modelNo);
    bool AddCrewCards(Orvex::ResourceManager& resources);
    bool AddCarEffects();
    // A texture of one colour, gone with the track; null, with a line, when it cannot be made.
    Orvex::Texture2D* MakePlainTexture(const std::string& name, int32_t width, int32_t height,
                                       const std::array<uint8_t, 4>& colour);
    // Meshes of the car's body and wheels, for the models.
    Orvex::Mesh* MakeCarMesh(const std::string& name, const Orvex::Vector3f& halfSize, const Orvex::Vector3f& centre);

    int32_t m_Cars;
    int32_t m_Font = 0;
    // Every scene object and every prefab, destroyed in reverse.
    std::vector<int32_t> m_Roots;
    std::vector<int32_t> m_Prefabs;
    int32_t m_PickupPrefab = 0;
    // Assets of no game object (the sky's shader, material and textures, the cars' collider meshes
    // and material), destroyed after the objects that use them.
    std::vector<int32_t> m_Assets;
    int32_t m_PrefabCarCollider = 0;
    int32_t m_CarPhysic = 0;
    // The spray prefabs: the wet road's, the wet sand's and the sands of tracks 905 and 906.
    std::array<int32_t, 4> m_SprayPrefabs{};
    std::map<Orvex::ManagedClass*, int32_t> m_ScriptAssets;
};

// The user tags and named layers of the race scenes, registered once.
void RegisterRaceTags();

} // namespace Game
