// Tools/ContentBuilder/RaceTrack/RaceTrack.h
#pragma once
// A small oval race track of boxes in the running engine, as a race scene holds it: the race
// controller on "GameLogic", the spawner, the main camera with its start, reverse and end poses,
// "MPNames", "CarShader", eight grid slots each way, eight lap markers "Marker0" to "Marker7" under
// "LapMarkers" (marker 0 on the line), the cars' shadow planes, the tagged direction, weather and
// obstacle objects, the sky, the ground on layer 16 and the walls; the display and the countdown
// sound as the resources "Hud/HUD_UI" and "Sounds/StartSound"; and, until the cars' own models
// exist, kinematic cars "Car0" to "Car3" tagged "Car", each with its lap counter on a child
// "LogicCollider", which their driver moves round the oval. The tags and layers are registered
// with the tag manager first. The objects are built inactive and activated together, so the race
// controller wakes with every field the scene gives it.
#include "Runtime/Core/Math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
class GameObject;
class ScriptBehaviour;
class Object;
class ResourceManager;
} // namespace Orvex

namespace Game {

class RaceTrack {
public:
    static constexpr int32_t kMarkers = 8;
    static constexpr int32_t kCars = 4;
    static constexpr int32_t kGridSlots = 8;
    static constexpr float kRadius = 40.0f;
    static constexpr float kMarkerSize = 12.0f;
    static constexpr int32_t kGroundLayer = 16;
    // Below the HUD.
    static constexpr const char* kLapRank = "Camera/Anchor/Panel/LapRank";
    static constexpr const char* kRemainTimeText = "Camera/Anchor/Panel/MessageWindow/RemainTimeText";
    static constexpr const char* kCrewBonus = "Camera/Anchor/PanelCrewBonus";

    // A track with that many cars, "Car0" on, up to one for each grid slot.
    explicit RaceTrack(int32_t cars = kCars) : m_Cars(std::clamp(cars, 1, kGridSlots)) {}
    ~RaceTrack();
    RaceTrack(const RaceTrack&) = delete;
    RaceTrack& operator=(const RaceTrack&) = delete;

    // Registers the prefabs with the resources; false, with a line, when a class is missing.
    bool Build(Orvex::ResourceManager& resources);
    // Wakes the scene's objects, the race controller last.
    void Activate();

    Orvex::GameObject* Find(const std::string& name) const;
    // One more active scene object with one script, gone with the track; null, with a line, when
    // the class is missing.
    Orvex::GameObject* AddSceneObject(const std::string& name, const char* assembly, const char* className);
    Orvex::GameObject* Car(int32_t carNo) const { return Find("Car" + std::to_string(carNo)); }
    // The point on the oval's centre line at the angle in degrees, counted from the line in the
    // driving direction (marker k stands at k * 45 degrees).
    static Orvex::Vector3f PointOnLap(float degrees, float laneOffset = 0.0f);
    // Slots two by two behind the line, 3 degrees a row, the reverse grid mirrored.
    static Orvex::Vector3f GridSlot(int32_t slot, bool reverse);

private:
    Orvex::GameObject* Make(const std::string& name, const Orvex::Vector3f& position,
                            std::initializer_list<const char*> components, const char* tag = nullptr);
    bool AddScript(Orvex::GameObject& object, const char* assembly, const char* className) {
        return AttachScript(object, assembly, className) != nullptr;
    }
    // The component added, null with a line when the class is missing.
    Orvex::ScriptBehaviour* AttachScript(Orvex::GameObject& object, const char* assembly, const char* className);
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
    bool SetSceneFields();

    int32_t m_Cars;
    // Every scene object and every prefab, destroyed in reverse.
    std::vector<int32_t> m_Roots;
    std::vector<int32_t> m_Prefabs;
};

// The user tags and named layers of the race scenes, registered once.
void RegisterRaceTags();

} // namespace Game
