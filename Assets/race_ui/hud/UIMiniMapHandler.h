// Assets/race_ui/hud/UIMiniMapHandler.h
#pragma once
// The track's overview picture on the HUD with a marker for every car: each frame the markers
// follow the cars' world positions across the track's area, the player's turning with the car.
#include "Assets/data/MiniMapData.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct UIMiniMapHandler : Orvex::ScriptBehaviourLayout {
    // Slot 0 is the player's car.
    ArrayOf<OrvexEngine::Transform>* cars;
    ArrayOf<OrvexEngine::GameObject>* marker;
    ArrayOf<OrvexEngine::Transform>* markerTrans;
    OrvexEngine::Transform mapCorner_TL;
    OrvexEngine::Transform mapCorner_BR;
    OrvexEngine::Transform sceneCorner_TL;
    OrvexEngine::Transform sceneCorner_BR;
    int32_t numOfPlayer;
    bool localPlayerMarked;
    float mapWidth;
    float mapHeight;
    MiniMapData* mapData;

    void Awake();
    void Start();
    // The map number is not used: the track scene has one picture.
    void Initialise(int32_t map);
    void LinkCarToMiniMap(int32_t car, OrvexEngine::Transform tf, bool localPlayer);
    void Update();

private:
    void FindMapData();
    void ShowMarker(int32_t slot, bool shown);
};

} // namespace Game
