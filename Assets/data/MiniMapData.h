// Assets/data/MiniMapData.h
#pragma once
// How a track's minimap marker is placed and turned, on the scene's "MiniMapTexture" object; the
// player's input takes the reverse offset on a reversed track.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Game {

struct MiniMapData : Orvex::ScriptBehaviourLayout {
    float MarkerMapOrientation;
    Orvex::Vector3Layout MarkerBasis;
    float MarkerDirectionAngle;
    float DirectionOffset;
    float DirectionOffsetReverse;

    void Start() {}
    void Update() {}
};

} // namespace Game
