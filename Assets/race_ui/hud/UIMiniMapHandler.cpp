/*
 * Turns the cars' world positions into marker positions on the HUD map. Initialise copies the
 * track picture, reads the corners of the map and the scene and allocates the car array, so it
 * must run before LinkCarToMiniMap stores cars in it. Update then places each shown marker by its
 * car's share of the way between the scene corners. One slot number joins a car, its marker object
 * and its marker transform across the three arrays.
 */
#include "Assets/race_ui/hud/UIMiniMapHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

constexpr int32_t kMarkers = 8;

// Gives null for a missing array or an index outside it, so callers need only one check and arrays
// of different lengths can share slot numbers.
template <typename T>
T* Slot(ArrayOf<T>* array, int32_t index) {
    if (array == nullptr || index < 0 || index >= static_cast<int32_t>(array->end() - array->begin()))
        return nullptr;
    return array->begin() + index;
}

// The track's cars and, when it has one, its ghost.
int32_t CarSlots() {
    // With five players and a ghost this gives 6. Without race data it gives 0; the car array is
    // then empty, linked cars are not stored and Update hides their markers.
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (race == nullptr)
        return 0;
    return race->numOfPlayer + (race->ghostCarGo.Get() ? 1 : 0);
}

} // namespace

void UIMiniMapHandler::FindMapData() {
    // A failed search keeps the earlier mapData. Initialise does not search itself, so the
    // orientation it applies depends on Awake or Start having found the data.
    if (const OrvexEngine::GameObject texture = OrvexEngine::GameObject::Find("MiniMapTexture"))
        mapData = texture.GetComponent<MiniMapData>();
}

void UIMiniMapHandler::Awake() {
    FindMapData();
}

void UIMiniMapHandler::Start() {
    FindMapData();
}

void UIMiniMapHandler::ShowMarker(int32_t slot, bool shown) {
    if (OrvexEngine::GameObject* object = Slot(marker, slot); object != nullptr && *object)
        object->SetActive(shown);
}

void UIMiniMapHandler::Initialise(int32_t) {
    const OrvexEngine::Transform own = OrvexEngine::ScriptBehaviour(this).transform();
    const OrvexEngine::GameObject picture = OrvexEngine::GameObject::Find("MiniMapTexture");
    const OrvexEngine::Transform map = own.Find("Map");
    if (picture && map) {
        UITexture* source = picture.GetComponent<UITexture>();
        UITexture* shown = map.gameObject().GetComponent<UITexture>();
        if (source != nullptr && shown != nullptr)
            shown->mainTexture = source->mainTexture;
    }
    mapCorner_TL = own.Find("UI_hud_MiniMap_ExtentsTopLeft");
    mapCorner_BR = own.Find("UI_hud_MiniMap_ExtentsBottomRight");
    if (const OrvexEngine::GameObject corner = OrvexEngine::GameObject::Find("SceneTopLeft"))
        sceneCorner_TL = corner.transform();
    if (const OrvexEngine::GameObject corner = OrvexEngine::GameObject::Find("SceneBottomRight"))
        sceneCorner_BR = corner.transform();
    cars = static_cast<ArrayOf<OrvexEngine::Transform>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Transform>(), CarSlots()));
    // Markers stay hidden until a car is linked to their slot; slots beyond the marker array are
    // ignored.
    for (int32_t slot = 0; slot < kMarkers; ++slot)
        ShowMarker(slot, false);
    localPlayerMarked = false;
    if (mapData != nullptr && mapData->MarkerMapOrientation != 0.0f) {
        if (const OrvexEngine::Transform layer = own.Find("UI_hud_MiniMap_MarkerMapOrientation"))
            layer.Rotate(OrvexEngine::Vector3::forward(), mapData->MarkerMapOrientation);
    }
    if (mapCorner_TL && mapCorner_BR) {
        // Right minus left and bottom minus top: with y growing upwards the height comes out
        // negative, and Update's formula counts on that sign.
        mapWidth = mapCorner_BR.position().x - mapCorner_TL.position().x;
        mapHeight = mapCorner_BR.position().y - mapCorner_TL.position().y;
    }
}

void UIMiniMapHandler::LinkCarToMiniMap(int32_t, OrvexEngine::Transform tf, bool localPlayer) {
    // Slot 0 is held back for the player whatever the linking order. Linking another car, the
    // player, then a third gives slots 1, 0 and 2, so the slots have no gaps once the player is
    // in.
    const int32_t slot = localPlayer ? 0 : (localPlayerMarked ? numOfPlayer : numOfPlayer + 1);
    if (OrvexEngine::Transform* car = Slot(cars, slot))
        *car = tf;
    ShowMarker(slot, true);
    if (localPlayer)
        localPlayerMarked = true;
    numOfPlayer += 1;
}

void UIMiniMapHandler::Update() {
    if (numOfPlayer <= 0 || !sceneCorner_TL || !sceneCorner_BR)
        return;
    const OrvexEngine::Vector3 topLeft = sceneCorner_TL.position();
    const OrvexEngine::Vector3 bottomRight = sceneCorner_BR.position();
    // Chooses which world axis runs across the map: x when the basis is (1, 0, 0), otherwise z,
    // also when there is no map data.
    const bool alongX = mapData != nullptr && OrvexEngine::Vector3(mapData->MarkerBasis) == OrvexEngine::Vector3(1, 0, 0);
    for (int32_t slot = 0; slot < numOfPlayer; ++slot) {
        OrvexEngine::GameObject* shown = Slot(marker, slot);
        OrvexEngine::Transform* placed = Slot(markerTrans, slot);
        if (shown == nullptr || placed == nullptr || !*shown || !shown->activeSelf())
            continue;
        OrvexEngine::Transform* car = Slot(cars, slot);
        if (car == nullptr || !*car) {
            // A marker hidden here is skipped by the check above on later frames, until
            // LinkCarToMiniMap shows it again.
            shown->SetActive(false);
            continue;
        }
        const OrvexEngine::Vector3 at = car->position();
        const float fx = (at.x - topLeft.x) / (bottomRight.x - topLeft.x);
        const float fz = (at.z - topLeft.z) / (bottomRight.z - topLeft.z);
        const float a = alongX ? fx : fz;
        const float b = alongX ? fz : fx;
        // Offsets are from the map's centre. With width 200, height -100, a = 0.25 and b = 0.75
        // the marker lands at x = 50, y = -25; its depth is kept.
        placed->localPosition({mapWidth * (0.5f - a), mapHeight * (b - 0.5f), placed->localPosition().z});
    }
    OrvexEngine::GameObject* own = Slot(marker, 0);
    OrvexEngine::Transform* ownMarker = Slot(markerTrans, 0);
    OrvexEngine::Transform* ownCar = Slot(cars, 0);
    if (own == nullptr || !*own || !own->activeSelf() || ownMarker == nullptr || ownCar == nullptr || !*ownCar)
        return;
    OrvexEngine::Vector3 right = ownCar->right();
    right.y = 0.0f;
    float alpha = OrvexEngine::Vector3::Angle(right, {1, 0, 0});
    // Angle gives only 0 to 180 degrees, so the side is read from the z axis. A right vector of
    // (0, 0, 1) gives 90, turned into 270; (0, 0, -1) stays at 90.
    if (OrvexEngine::Vector3::Angle(right, {0, 0, 1}) < 90.0f)
        alpha = 360.0f - alpha;
    const OrvexEngine::Vector3 angles = ownMarker->localEulerAngles();
    ownMarker->localEulerAngles(
        {angles.x, angles.y, alpha - 180.0f + (mapData != nullptr ? mapData->MarkerDirectionAngle : 0.0f)});
}

} // namespace Game
