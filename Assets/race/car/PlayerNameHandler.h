// Assets/race/car/PlayerNameHandler.h
#pragma once
// Keeps a car's name tag, and its driver card when it has one, over the car on screen, in the
// race camera's viewport units.
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"

#include <cstdint>
#include <string>

namespace Game {

struct PlayerNameHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Transform _transformMPPlayerName;
    OrvexEngine::Camera _refMainCamera;
    OrvexEngine::GUITexture texDriver;
    OrvexEngine::GameObject goDriver;
    OrvexEngine::Vector3 driverOffset;
    OrvexEngine::Vector3 nickNameOffset;
    OrvexEngine::Vector3 scale;

    void Start();
    void LateUpdate();
    // Binds the tag and sizes its font to the screen: 20 points on a 1200-pixel-wide screen.
    void SetTransformMPPlayerName(OrvexEngine::Transform nameTrans);
    // The driver card beside the name, once its picture has loaded.
    void SetCard(int32_t carId, OrvexEngine::Texture tex);

    // Whether a car's driver shows a card in this race: a crew driver (thousands digit 1) in the
    // races against other players, or for a ghost in the clan attack and defence races.
    static bool HasCard(bool ghost, int32_t driverNo);
    // The card picture's name in the bundle "Driver": "crew_dr_" + the driver's last two digits + "s_"
    // + the driver's number.
    static std::string CardResource(int32_t driverNo);
};

} // namespace Game
